#pragma once
#include <QColor>
#include <QString>

#include <initializer_list>
#include <optional>

class QWidget;

namespace core {
struct DepartmentSetup;
}

// The user's three colours for the program's windows: a background, a band (the coloured title
// band across the top of most windows and what sits on it) and an "other" colour (the text of
// titles and band labels). They are kept per user in the settings store as the numbers the
// department's workstations have always written: 00BBGGRR for a colour, 0x80000000 plus an index
// for one of the system's colours. A window follows them only while its department's
// SetupColorScheme switch is on; it reads them each time it loads, so a change shows at the next
// load.
namespace security {

// The store's keys and their defaults: the button face, middle grey and black.
inline constexpr qint32 DefaultBackColor = qint32(0x8000000F);
inline constexpr qint32 DefaultBandColor = 0x808080;
inline constexpr qint32 DefaultOtherColor = 0;
extern const QString BackColorKey;
extern const QString BandColorKey;
extern const QString OtherColorKey;

// A stored text as a colour value: the number its leading digits make (text that does not start
// with one reads as 0, black), rounded; a number beyond 32 bits is no colour and reads as
// defaultValue, as does no text at all.
qint32 colorValue(const std::optional<QString> &stored, qint32 defaultValue);
// The value stored under key, or defaultValue when nothing is.
qint32 storedColorValue(const QString &key, qint32 defaultValue);
// Stores the three values, in this order, as signed decimal text.
void storeColorValues(qint32 back, qint32 band, qint32 other);

// The colour a value stands for: a system colour is taken from the application's palette (index
// 15 is the button face); an index the palette has no role for reads as the button face.
QColor toColor(qint32 value);
// The value of a colour the user picked (always a plain colour, never a system one).
qint32 fromColor(const QColor &color);

struct ColorScheme
{
    QColor back;
    QColor band;
    QColor other;

    // The stored colours, the defaults where none are stored; nothing while the department's
    // switch is off, so that the caller keeps its design colours.
    static std::optional<ColorScheme> load(const core::DepartmentSetup &setup);
    // The stored colours whatever the switch says.
    static ColorScheme stored();

    // Each widget gets the colour on its own; a null entry (a control this window lacks) is
    // skipped.
    void applyBack(std::initializer_list<QWidget *> widgets) const;
    // The background of each widget and, for a frame drawn as a shape, its border too. What the
    // band holds keeps its own text colour: a text on a band never takes the band's colour, only
    // the other colour where its window gives it that (applyOther).
    void applyBand(std::initializer_list<QWidget *> widgets) const;
    // The border of each frame drawn as a shape, its fill and what it holds left as they are.
    void applyBorder(std::initializer_list<QWidget *> widgets) const;
    // The text colour of each widget: of a frame, its caption; the controls inside keep theirs.
    void applyOther(std::initializer_list<QWidget *> widgets) const;

    // The same three steps one widget at a time, for callers that hold a list of their own.
    static void paintBackground(QWidget *widget, const QColor &color);
    static void paintBand(QWidget *widget, const QColor &color);
    static void paintBorder(QWidget *widget, const QColor &color);
    static void paintText(QWidget *widget, const QColor &color);
};

} // namespace security
