/*
 * Drives the colour dialog through its own widgets and checks the swatch palettes, the colours the
 * picker was opened with and the values kept in the settings. Each test passes its clicks to open,
 * which runs them inside the modal showing and comes back once they have closed the dialog.
 * Answers for the colour picker, the login dialog and messages are queued before the showing,
 * because the clicks use them up in that order. The last test adds a session database and a login
 * that Apply has to get past.
 */
#include "security/frmColorScheme.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/settings/UserSettings.h"
#include "security/ColorScheme.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Application = QStringLiteral("TavemoColor");
const QString Section = QStringLiteral("FormColor");

QString stored(const char *key)
{
    return settings::GetSetting(Application, Section, QLatin1String(key), QStringLiteral("<none>"));
}

void store(const char *key, const QString &value)
{
    settings::SaveSetting(Application, Section, QLatin1String(key), value);
}

QColor background(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

// Taken from the application palette, so the expected colour follows the style the tests run under
// and is not a fixed value.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Opens the dialog and runs the user's actions on it; the test decides how it ends.
void open(const std::function<void(frmColorScheme &)> &act)
{
    // Registered first, since showModal does not return until the dialog is closed. An action that
    // leaves the dialog open would block the test.
    frame().windows.onShow<frmColorScheme>(act);
    ui::showModal(ui::form<frmColorScheme>());
}

TEST(frmColorScheme, SwatchesShowTheStoredColoursOnlyWhileTheSwitchIsOn)
{
    // Stored colours have red in the lowest byte: 255 is 0x0000FF and so red, 65280 is 0x00FF00
    // and so green.
    store("BackColor", QStringLiteral("255"));        // red
    store("BandColor", QStringLiteral("65280abc"));   // green, by its leading number
    // As 32 bits this is 0x8000000F. The high bit marks a system colour and the low byte, 15, is
    // the button face, so the swatch must match the palette and not a fixed colour.
    store("OtherColor", QStringLiteral("-2147483633"));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        core::state().setup.SetupColorScheme = on;
        open([on](frmColorScheme &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("RADIOLOGY: Color Selection"));
            // With the switch off the stored values are still there but must be ignored, and the
            // swatches show the dialog's own colours.
            EXPECT_EQ(background(w.lblBackColor), on ? QColor(Qt::red) : buttonFace());
            EXPECT_EQ(background(w.lblBandColor), on ? QColor(Qt::green) : QColor(0x80, 0x80, 0x80));
            EXPECT_EQ(background(w.lblOther), on ? buttonFace() : QColor(Qt::black));
            w.cmdClose->click();
        });
    }
}

// The colour dialog starts from the colour chosen last in this opening, not from the swatch; a
// cancelled dialog changes nothing; each choice is previewed on the dialog and its title.
TEST(frmColorScheme, ASwatchClickChoosesFromTheLastChosenColourAndPreviews)
{
    // One answer is used for each swatch click, in this order; nullopt stands for a cancelled
    // picker.
    frame().dialogs.expectColor(QColor(Qt::blue));
    frame().dialogs.expectColor(std::nullopt);
    frame().dialogs.expectColor(QColor(Qt::yellow));
    frame().dialogs.expectColor(QColor(Qt::cyan));
    open([](frmColorScheme &w) {
        QTest::mouseClick(w.lblBandColor, Qt::LeftButton);
        EXPECT_EQ(background(w.lblBandColor), QColor(Qt::blue));
        EXPECT_EQ(background(w.Label1), QColor(Qt::blue));

        QTest::mouseClick(w.lblBackColor, Qt::LeftButton);   // cancelled
        EXPECT_EQ(background(w.lblBackColor), buttonFace());

        QTest::mouseClick(w.lblBackColor, Qt::LeftButton);
        EXPECT_EQ(background(w.lblBackColor), QColor(Qt::yellow));
        EXPECT_EQ(background(&w), QColor(Qt::yellow));

        QTest::mouseClick(w.lblOther, Qt::LeftButton);
        // The third colour is previewed as the text colour of the title, while the band colour is
        // its background.
        EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(Qt::cyan));
        w.cmdClose->click();
    });
    // The colours the picker started from, click by click: black at first, then blue, blue again
    // because the cancelled pick changed nothing, then yellow for lblOther although that swatch
    // was never set.
    const std::vector<QColor> expected{Qt::black, Qt::blue, Qt::blue, Qt::yellow};
    EXPECT_EQ(frame().dialogs.colorsAsked(), expected);

    // A new opening starts from black again, with the design's look.
    frame().dialogs.expectColor(std::nullopt);
    open([](frmColorScheme &w) {
        EXPECT_EQ(background(w.Label1), QColor(0x80, 0x80, 0x80));
        QTest::mouseClick(w.lblOther, Qt::LeftButton);
        w.cmdClose->click();
    });
    // The list runs on over both openings, so the new entry is its last one.
    EXPECT_EQ(frame().dialogs.colorsAsked().back(), QColor(Qt::black));
}

TEST(frmColorScheme, ApplyStoresTheThreeValuesAsSignedTextAndCloses)
{
    frame().dialogs.expectColor(QColor(0x12, 0x34, 0x56));
    open([](frmColorScheme &w) {
        QTest::mouseClick(w.lblBandColor, Qt::LeftButton);
        w.cmdApply->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stored("BackColor"), QStringLiteral("-2147483633"));   // the button face, still a system colour
    // Red 0x12 goes to the low byte and blue 0x56 to the high one, which gives 0x563412, stored as
    // the decimal text "5649426".
    EXPECT_EQ(stored("BandColor"), QString::number(0x563412));
    // No colour was chosen here, yet Apply writes this key too: 0 is black.
    EXPECT_EQ(stored("OtherColor"), QStringLiteral("0"));
}

TEST(frmColorScheme, CloseStoresNothing)
{
    frame().dialogs.expectColor(QColor(Qt::red));
    open([](frmColorScheme &w) {
        QTest::mouseClick(w.lblBackColor, Qt::LeftButton);
        w.cmdClose->click();
    });
    // This holds only if values stored by earlier tests are gone when this one starts.
    for (const char *key : {"BackColor", "BandColor", "OtherColor"})
        EXPECT_EQ(stored(key), QStringLiteral("<none>")) << key;
}

class DbColorSchemeApply : public DbSessionTest
{
protected:
    DbColorSchemeApply()
    {
        // Together with SetupLoginID this makes Apply ask through frmDeptUserLogin first. The
        // tests above set neither, and their Apply stores at once.
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        core::state().setup.SetupLoginID = true;
    }
};

// With the department asking for an administrator, a refused check stores nothing and the
// dialog stays open with the chosen swatches.
TEST_F(DbColorSchemeApply, ARefusedAdministratorCheckStoresNothingAndKeepsTheDialogOpen)
{
    frame().dialogs.expectColor(QColor(Qt::red));
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &dialog) { dialog.cmdCancel->click(); });
    frame().messages.expect(QStringLiteral("Access denied!"));
    open([](frmColorScheme &w) {
        QTest::mouseClick(w.lblBackColor, Qt::LeftButton);
        w.cmdApply->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(background(w.lblBackColor), QColor(Qt::red));
        // The refused Apply left the dialog open, so it has to be closed here for open to return.
        w.cmdClose->click();
    });
    EXPECT_EQ(stored("BackColor"), QStringLiteral("<none>"));
}

} // namespace
