#include "security/ColorScheme.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace security {

const QString BackColorKey = QStringLiteral("BackColor");
const QString BandColorKey = QStringLiteral("BandColor");
const QString OtherColorKey = QStringLiteral("OtherColor");

namespace {

const QString Application = QStringLiteral("TavemoColor");
const QString Section = QStringLiteral("FormColor");

constexpr quint32 SystemColorFlag = 0x80000000u;

// The system colours by their index, as far as Qt's palette has a role for them.
std::optional<QPalette::ColorRole> systemRole(quint32 index)
{
    switch (index) {
    case 1:  // desktop
    case 4:  // menu
    case 15: // button face
        return index == 15 ? QPalette::Button : QPalette::Window;
    case 5: return QPalette::Base;               // window
    case 7: return QPalette::WindowText;         // menu text
    case 8: return QPalette::Text;               // window text
    case 12: return QPalette::Mid;               // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Dark;              // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;             // button highlight
    case 21: return QPalette::Shadow;            // dark shadow
    case 22: return QPalette::Midlight;          // light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return std::nullopt;
    }
}

void setRole(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

constexpr QPalette::ColorRole TextRoles[] = {QPalette::WindowText, QPalette::ButtonText, QPalette::Text};
constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The controls inside a widget keep the text colours they show now, so that a colour the widget
// takes for its own drawing (a band's border, a frame's caption) never reaches them. What is
// inside them inherits from them, so the widget's own children are enough.
void keepInnerText(QWidget *widget)
{
    for (QWidget *inner : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (inner->isWindow())
            continue;
        QPalette palette = inner->palette();
        for (const QPalette::ColorGroup group : Groups)
            for (const QPalette::ColorRole role : TextRoles)
                palette.setBrush(group, role, inner->palette().brush(group, role));
        inner->setPalette(palette);
    }
}

bool isFramedShape(QWidget *widget)
{
    const auto *shape = qobject_cast<QFrame *>(widget);
    return shape && !widget->inherits("QLabel") && shape->frameShape() != QFrame::NoFrame;
}

} // namespace

qint32 colorValue(const std::optional<QString> &stored, qint32 defaultValue)
{
    if (!stored)
        return defaultValue;
    double number = 0;
    try {
        number = std::round(rt::Val(*stored));
    } catch (const std::overflow_error &) {
        return defaultValue;
    }
    if (number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<qint32>::max()))
        return defaultValue;
    return qint32(number);
}

qint32 storedColorValue(const QString &key, qint32 defaultValue)
{
    // The store answers with a default text for a missing key; a marker no stored number can be
    // tells "nothing stored" from a stored empty text (which reads as 0, black).
    static const QString Missing = QStringLiteral("\x01missing");
    const QString text = settings::GetSetting(Application, Section, key, Missing);
    return colorValue(text == Missing ? std::nullopt : std::optional(text), defaultValue);
}

void storeColorValues(qint32 back, qint32 band, qint32 other)
{
    settings::SaveSetting(Application, Section, BackColorKey, QString::number(back));
    settings::SaveSetting(Application, Section, BandColorKey, QString::number(band));
    settings::SaveSetting(Application, Section, OtherColorKey, QString::number(other));
}

QColor toColor(qint32 value)
{
    const auto bits = quint32(value);
    if (bits & SystemColorFlag) {
        const auto role = systemRole(bits & ~SystemColorFlag).value_or(QPalette::Button);
        return QApplication::palette().color(QPalette::Active, role);
    }
    return QColor(int(bits & 0xFF), int(bits >> 8 & 0xFF), int(bits >> 16 & 0xFF));
}

qint32 fromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

std::optional<ColorScheme> ColorScheme::load(const core::DepartmentSetup &setup)
{
    if (!setup.SetupColorScheme)
        return std::nullopt;
    return stored();
}

ColorScheme ColorScheme::stored()
{
    return {toColor(storedColorValue(BackColorKey, DefaultBackColor)),
            toColor(storedColorValue(BandColorKey, DefaultBandColor)),
            toColor(storedColorValue(OtherColorKey, DefaultOtherColor))};
}

void ColorScheme::paintBackground(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    setRole(widget, QPalette::Window, color);
    widget->setAutoFillBackground(true);
}

void ColorScheme::paintBand(QWidget *widget, const QColor &color)
{
    paintBackground(widget, color);
    paintBorder(widget, color);
}

void ColorScheme::paintBorder(QWidget *widget, const QColor &color)
{
    // A plain frame draws its border in its text colour; what the band holds keeps its own.
    if (!isFramedShape(widget))
        return;
    keepInnerText(widget);
    setRole(widget, QPalette::WindowText, color);
}

void ColorScheme::paintText(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    // A frame's caption takes the colour; the boxes and captions it holds keep theirs.
    keepInnerText(widget);
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : TextRoles)
        palette.setColor(role, color);
    widget->setPalette(palette);
}

void ColorScheme::applyBack(std::initializer_list<QWidget *> widgets) const
{
    for (QWidget *widget : widgets)
        paintBackground(widget, back);
}

void ColorScheme::applyBand(std::initializer_list<QWidget *> widgets) const
{
    for (QWidget *widget : widgets)
        paintBand(widget, band);
}

void ColorScheme::applyBorder(std::initializer_list<QWidget *> widgets) const
{
    for (QWidget *widget : widgets)
        paintBorder(widget, band);
}

void ColorScheme::applyOther(std::initializer_list<QWidget *> widgets) const
{
    for (QWidget *widget : widgets)
        paintText(widget, other);
}

} // namespace security
