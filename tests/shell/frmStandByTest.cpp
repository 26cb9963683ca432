/*
 * Loads the lock screen once for each row of a table and reads the colours from its palette and
 * from those of Label1 and lblUser. Stored settings and the SetupColorScheme switch are put in
 * place before the form is created and Form_Load runs. Both live outside the form and outlast a
 * row, so each pass sets them again.
 */
#include "shell/frmStandBy.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The lock screen follows the user's colour scheme while the department's switch is on, with the
// scheme's defaults where nothing is stored, and keeps its design colours while it is off.
TEST(frmStandBy, TakesTheColourSchemeOnlyWhileTheSwitchIsOn)
{
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    struct Case
    {
        const char *what;
        bool on;
        bool stored;
        QColor back, band, other;
    };
    const Case cases[] = {
        {"switch off", false, true, QColor(0xE0, 0xE0, 0xE0), QColor(0x00, 0x00, 0x80), Qt::white},
        {"stored colours", true, true, Qt::red, Qt::green, Qt::blue},
        {"nothing stored", true, false, buttonFace, QColor(0x80, 0x80, 0x80), Qt::black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first on each pass; otherwise "nothing stored" would find the colours saved by
        // the row before it.
        settings::DeleteSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"));
        // The values are decimal with red in the lowest byte: 255 is red, 65280 (255 * 256) green
        // and 16711680 (255 * 65536) blue.
        if (c.stored)
            for (const auto &[key, value] : {std::pair{"BackColor", "255"}, std::pair{"BandColor", "65280"},
                                             std::pair{"OtherColor", "16711680"}})
                settings::SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QLatin1String(key),
                                      QLatin1String(value));
        core::state().setup.SetupColorScheme = c.on;
        frmStandBy lock;
        lock.Form_Load();
        EXPECT_EQ(lock.palette().color(QPalette::Window), c.back);
        for (const QLabel *label : {lock.Label1, lock.lblUser}) {
            EXPECT_EQ(label->palette().color(QPalette::Window), c.band);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.other);
        }
    }
}

} // namespace
