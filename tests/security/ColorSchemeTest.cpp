/*
 * Checks how stored colour settings become the colours of a window. Text from the settings is read
 * as a 32-bit number, the number becomes a QColor, and a scheme of three such colours (back, band,
 * other) is loaded when the department's switch is on and painted on the widgets handed to it. The
 * first tests take these steps one at a time; the last two paint real widgets and read their
 * palettes back, including those of child widgets, which in Qt inherit from their parents.
 */
#include "security/ColorScheme.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace security;

// Writes raw text under a colour's key, so a test can store what storeColorValues has not
// formatted.
void store(const QString &key, const QString &text)
{
    settings::SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), key, text);
}

// Read from the running application's palette because the button colour depends on the style and
// cannot be written as a constant.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

TEST(ColorScheme, StoredTextReadsAsItsLeadingNumber)
{
    // The fallback 77 differs from every parsed result here, so a row shows whether the default
    // was used. Text that is present but empty gives 0, while an absent value gives 77.
    // -2147483633 is 0x8000000F read as a signed number, and 12.6 rounds to 13.
    const struct
    {
        std::optional<QString> stored;
        qint32 expected;
    } cases[] = {
        {std::nullopt, 77},                              // nothing stored: the caller's default
        {QStringLiteral("abc"), 0},                      // no number: black
        {QStringLiteral("255abc"), 255},                 // pure red
        {QStringLiteral(""), 0},
        {QStringLiteral("-2147483633"), qint32(0x8000000F)},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("2147483648"), 77},              // beyond 32 bits: the default
        {QStringLiteral("-2147483649"), 77},
        {QStringLiteral("1e400"), 77},                   // too large for any number
        {QStringLiteral("12.6"), 13},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorValue(c.stored, 77), c.expected) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(ColorScheme, ValuesTurnIntoColours)
{
    // Red sits in the lowest byte, so 255 is pure red. With the top bit set, the value is an index
    // to a system colour instead of a mix of red, green and blue.
    EXPECT_EQ(toColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toColor(0x808080), QColor(128, 128, 128));
    EXPECT_EQ(toColor(0x00FF0000), QColor(0, 0, 255)); // blue in the high byte
    EXPECT_EQ(toColor(DefaultBackColor), buttonFace());
    EXPECT_EQ(toColor(qint32(0x80000000u | 99)), buttonFace()); // an index without a role
    for (const QColor &color : {QColor(1, 2, 3), QColor(255, 255, 255), QColor(0, 0, 0)})
        EXPECT_EQ(toColor(fromColor(color)), color);
}

TEST(ColorScheme, NothingStoredGivesButtonFaceGreyAndBlack)
{
    core::DepartmentSetup setup;
    setup.SetupColorScheme = true;
    const auto scheme = ColorScheme::load(setup);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->back, buttonFace());
    EXPECT_EQ(scheme->band, QColor(128, 128, 128));
    EXPECT_EQ(scheme->other, QColor(0, 0, 0));
}

TEST(ColorScheme, StoredColoursOnlyWhileTheSwitchIsOn)
{
    // The third value, -5, is overwritten by the next line: 16711680 is 0xFF0000, blue in the high
    // byte.
    storeColorValues(255, 0xFF00, -5);
    store(OtherColorKey, QStringLiteral("16711680"));
    core::DepartmentSetup setup;
    // A fresh setup has the switch off, so load returns nothing although all three colours are
    // stored.
    EXPECT_FALSE(ColorScheme::load(setup));
    setup.SetupColorScheme = true;
    const auto scheme = ColorScheme::load(setup);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->back, QColor(255, 0, 0));
    EXPECT_EQ(scheme->band, QColor(0, 255, 0));
    EXPECT_EQ(scheme->other, QColor(0, 0, 255));
}

TEST(ColorScheme, StoresSignedDecimalText)
{
    storeColorValues(DefaultBackColor, DefaultBandColor, DefaultOtherColor);
    const auto text = [](const QString &key) {
        return settings::GetSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), key);
    };
    // The default back colour has its top bit set and is therefore written as a negative number;
    // the band's 8421504 is 0x808080, or 128 * 65536 + 128 * 256 + 128.
    EXPECT_EQ(text(BackColorKey), QStringLiteral("-2147483633"));
    EXPECT_EQ(text(BandColorKey), QStringLiteral("8421504"));
    EXPECT_EQ(text(OtherColorKey), QStringLiteral("0"));
}

TEST(ColorScheme, PaintsTheControlsItIsGivenAndSkipsMissingOnes)
{
    const ColorScheme scheme{QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)};
    QWidget window;
    QFrame shape(&window);
    shape.setFrameShape(QFrame::Box);
    QLabel title(&window);
    scheme.applyBack({&window, nullptr});
    scheme.applyBand({&shape, &title, nullptr});
    // The title has already been through applyBand. It must keep the band's background and take
    // just its text colour from this call.
    scheme.applyOther({&title, nullptr});
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(1, 1, 1));
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(shape.palette().color(QPalette::Window), QColor(2, 2, 2));
    EXPECT_EQ(shape.palette().color(QPalette::WindowText), QColor(2, 2, 2)); // the border
    EXPECT_EQ(title.palette().color(QPalette::Window), QColor(2, 2, 2));
    EXPECT_EQ(title.palette().color(QPalette::WindowText), QColor(3, 3, 3));
}

// What a band, a bordered frame or a captioned frame holds keeps its own text colour: a caption on
// a band is never drawn in the band's colour, and a frame's caption colour stops at the frame.
TEST(ColorScheme, WhatAFrameHoldsKeepsItsOwnTextColour)
{
    const ColorScheme scheme{QColor(1, 1, 1), QColor(0, 0, 128), QColor(255, 255, 0)};
    QWidget window;
    // Both colours are taken before anything is painted, as the reference for what the children
    // must keep.
    const QColor usual = window.palette().color(QPalette::WindowText);
    const QColor usualText = window.palette().color(QPalette::Text);
    QFrame band(&window);
    band.setFrameShape(QFrame::Box);
    QLabel caption(QStringLiteral("Doctors"), &band);
    QFrame body(&window);
    body.setFrameShape(QFrame::Box);
    // The group box and the label inside it test two levels below the bordered frame: the border
    // colour must reach neither.
    QGroupBox names(QStringLiteral("Patient's Name"), &body);
    QLabel last(QStringLiteral("Last Name"), &names);
    QGroupBox dates(QStringLiteral("Dates"), &window);
    QDateEdit from(&dates);
    QLabel today(QStringLiteral("Today"), &dates);
    // A control added to the band's caption afterwards inherits what the caption keeps.
    scheme.applyBand({&band});
    scheme.applyBorder({&body});
    scheme.applyOther({&dates});
    // Created after the painting, so it can get its colour by inheritance alone: the usual colour
    // has to be set on the caption itself for this label to receive it.
    QLabel added(QStringLiteral("added"), &caption);

    EXPECT_EQ(band.palette().color(QPalette::Window), scheme.band);
    EXPECT_EQ(band.palette().color(QPalette::WindowText), scheme.band); // the border
    EXPECT_EQ(body.palette().color(QPalette::WindowText), scheme.band);
    EXPECT_NE(body.palette().color(QPalette::Window), scheme.band);    // a border only
    EXPECT_EQ(dates.palette().color(QPalette::WindowText), scheme.other);
    // The date edit is checked by Text, the role for text in entry fields, and the others by
    // WindowText, which labels and captions use.
    const std::pair<const QWidget *, QPalette::ColorRole> kept[] = {
        {&caption, QPalette::WindowText}, {&added, QPalette::WindowText}, {&names, QPalette::WindowText},
        {&last, QPalette::WindowText},    {&today, QPalette::WindowText}, {&from, QPalette::Text},
    };
    for (const auto &[widget, role] : kept) {
        SCOPED_TRACE(widget->metaObject()->className());
        // A palette holds separate colours for each group, so a child restored for the active
        // window alone would change colour when the window loses focus.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(widget->palette().color(group, role), role == QPalette::Text ? usualText : usual);
    }

    // Loaded again, as a window loads each time it shows: the same.
    scheme.applyBand({&band});
    // The band and the frame already carry scheme colours on this second pass; taking the
    // children's usual colour from them now would give the caption the band's colour.
    scheme.applyOther({&dates});
    EXPECT_EQ(caption.palette().color(QPalette::WindowText), usual);
    EXPECT_EQ(from.palette().color(QPalette::Text), usualText);
}

} // namespace
