#include "core/State.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/settings/UserSettings.h"
#include "reports/ReportLauncher.h"
#include "security/frmSetup.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "support/Pictures.h"
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ErrorTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");
const QString NoSetupMessage = QStringLiteral("Please contact IT department.\nSettings for Revenue Code {XR} has not yet been set.");

// The start-up's department setup: X-ray is the department the start-up lands in; ADM may
// change the system settings, CLK may not.
class DbStartupSetup : public DbTest
{
protected:
    DbStartupSetup()
    {
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1) VALUES ('', 'H', 'Main St')");
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addEmployee(db(), QStringLiteral("ADM"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::addEmployee(db(), QStringLiteral("CLK"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("ADM"), QStringLiteral("A"));
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbStartupSetup() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }
    bool start(const QString &employee)
    {
        ui::windows().clear();
        core::resetState();
        staff::logInWith(employee, QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());
        return ui::isLoaded<frmMain>();
    }
    const core::DepartmentSetup &setup() const { return core::state().setup; }

private:
    clsCurrentUser::Connector m_previous;
};

// With a row nobody is asked anything, whoever starts the program.
TEST_F(DbStartupSetup, TheDepartmentsRowIsLoadedWithItsOptions)
{
    addSetupRow(db(), QStringLiteral("XR"),
                {{"Bonzi", "1"}, {"LoginID", "1"}, {"ResultEdit", 2}, {"PACSProvider", "TAVEMO"}, {"Pacs", "1"},
                 {"SeparateRFCS", "1"}, {"company", "1"}, {"SchedPerExam", "1"}, {"AllowICURate", "1"}});
    db().execute("INSERT INTO radiology.tbRadioOptions (RevenueID, DischargeNotice, EnableRadioPF) VALUES ('XR', '1', '1')");
    for (const char *employee : {"ADM", "CLK"}) {
        SCOPED_TRACE(employee);
        ASSERT_TRUE(start(QLatin1String(employee)));
        EXPECT_TRUE(setup().SetupBonzi);
        EXPECT_TRUE(setup().SetupLoginID);
        EXPECT_EQ(setup().SetupResultEdit, 2);
        EXPECT_EQ(setup().SetupPacsProvider, QStringLiteral("TAVEMO"));
        EXPECT_TRUE(setup().SetupPacs);
        EXPECT_TRUE(setup().SetupSeparateRFCS);
        EXPECT_TRUE(setup().OptionEnableRadioPF);
        // The pricing and booking settings too, as a department switch loads them.
        EXPECT_EQ(setup().SetupCompany, QStringLiteral("1"));
        EXPECT_TRUE(setup().SetupSchedPerExam);
        EXPECT_TRUE(setup().SetupAllowICURate);
    }
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_TRUE(frame().windows.shown().filter(QStringLiteral("frmSetup")).isEmpty());
}

// Without a row, someone who may change the settings is sent to the settings window and goes on;
// anyone else is refused and the program ends.
TEST_F(DbStartupSetup, WithoutARowTheSettingsWindowOpensOrTheProgramEnds)
{
    frame().messages.expect(NoSetupMessage);
    frame().windows.onShow<frmSetup>([](frmSetup &w) { w.close(); });
    ASSERT_TRUE(start(QStringLiteral("ADM")));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
    EXPECT_FALSE(frame().quit.quitCalled());

    frame().messages.expect(NoSetupMessage);
    frame().messages.expect(QStringLiteral("System Settings Access Denied."));
    EXPECT_FALSE(start(QStringLiteral("CLK")));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_EQ(frame().messages.shown().back().title, ErrorTitle);
    EXPECT_TRUE(frame().quit.quitCalled());
    EXPECT_EQ(frame().windows.shown().filter(QStringLiteral("frmSetup")).size(), 1);
}

// A log-in after a log-off reads the department's settings as the start does: its row gone from
// the server meanwhile, a user who may not change the settings is refused and the program ends,
// with nobody set up after the refusal.
TEST_F(DbStartupSetup, ALogInAfterALogOffToADepartmentWithoutARowEndsTheProgramForAClerk)
{
    addSetupRow(db(), QStringLiteral("XR"));
    ASSERT_TRUE(start(QStringLiteral("ADM")));
    const qint64 logIns = db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiology_UserLogin").integer(0, "n");
    putInPlace(db(), "DELETE FROM radiology.tbRadioSetup");
    frame().messages.expect(NoSetupMessage);
    frame().messages.expect(QStringLiteral("System Settings Access Denied."));
    staff::logInWith(QStringLiteral("CLK"), QStringLiteral("pw"));
    ui::form<frmMain>().Logout(false);
    EXPECT_TRUE(frame().quit.quitCalled());
    EXPECT_EQ(frame().messages.shown().back().text.toStdString(), "System Settings Access Denied.");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiology_UserLogin").integer(0, "n"), logIns);
}

// A switch that is no yes or no stops the start-up at its column and ends the program.
TEST_F(DbStartupSetup, AnUnreadableSwitchEndsTheStartUp)
{
    addSetupRow(db(), QStringLiteral("XR"), {{"Bonzi", "1"}, {"Merlin", QVariant()}, {"Dictation", "1"}});
    frame().messages.expect(QStringLiteral("Merlin"));
    EXPECT_FALSE(start(QStringLiteral("CLK")));
    const ui::Message &shown = frame().messages.shown().back();
    EXPECT_TRUE(shown.text.endsWith(QLatin1String(" Program Settings. "))) << shown.text.toStdString();
    EXPECT_EQ(shown.title, ErrorTitle);
    EXPECT_EQ(frame().quit.exitCode(), 1);
    EXPECT_TRUE(setup().SetupBonzi);
    EXPECT_FALSE(setup().SetupDictation);
}

// --- The colour scheme and the background picture ---

QColor background(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

void storeColors(const QString &back, const QString &band, const QString &other)
{
    settings::SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QStringLiteral("BackColor"), back);
    settings::SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QStringLiteral("BandColor"), band);
    settings::SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QStringLiteral("OtherColor"), other);
}

void activate(QWidget &window)
{
    QEvent activation(QEvent::ActivationChange);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::sendEvent(&window, &activation);
}

// With the switch off the main window keeps its design colours whatever is stored; with it on it
// takes them at the start and again at every activation.
TEST_F(DbStartupSetup, TheMainWindowTakesTheColourSchemeOnlyWhileTheSwitchIsOn)
{
    storeColors(QStringLiteral("255"), QStringLiteral("65280"), QStringLiteral("16711680"));
    addSetupRow(db(), QStringLiteral("XR"), {{"ColorScheme", "0"}});
    ASSERT_TRUE(start(QStringLiteral("CLK")));
    const MainPanels &off = *ui::form<frmMain>().Panels;
    EXPECT_NE(background(&ui::form<frmMain>()), QColor(Qt::red));
    EXPECT_NE(background(off.shpMid), QColor(Qt::green));
    EXPECT_NE(off.lblUser->palette().color(QPalette::WindowText), QColor(Qt::blue));

    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ColorScheme = '1'");
    ASSERT_TRUE(start(QStringLiteral("CLK")));
    frmMain &main = ui::form<frmMain>();
    const MainPanels &p = *main.Panels;
    for (const QWidget *back : std::initializer_list<const QWidget *>{&main, p.Frame1, p.pctMaintenance, p.pctRequest})
        EXPECT_EQ(background(back), QColor(Qt::red)) << back->objectName().toStdString();
    for (const QWidget *band : std::initializer_list<const QWidget *>{p.shpMid, p.shapeRight, p.Shape1, p.Shape5, p.Shape3,
                                                                     p.Frame2, p.pctOtherOptions, p.pctBuildFile,
                                                                     p.lblUser, p.lblCaption, p.lblDate, p.lblServer,
                                                                     p.lblOthers})
        EXPECT_EQ(background(band), QColor(Qt::green)) << band->objectName().toStdString();
    for (const QWidget *text : std::initializer_list<const QWidget *>{p.lblUser, p.lblCaption, p.lblDate, p.lblServer,
                                                                     p.lblOthers, p.Label1[0], p.Label1[12]})
        EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::blue)) << text->objectName().toStdString();
    // The shapes keep their design border: only their fill is the band's.
    EXPECT_NE(p.shpMid->palette().color(QPalette::WindowText), QColor(Qt::green));

    storeColors(QStringLiteral("0"), QStringLiteral("255"), QStringLiteral("0"));
    EXPECT_EQ(background(p.shpMid), QColor(Qt::green));   // not before the next activation
    activate(main);
    EXPECT_EQ(background(&main), QColor(Qt::black));
    EXPECT_EQ(background(p.shpMid), QColor(Qt::red));
}

// With nothing stored the window shows the button face, grey bands and black titles.
TEST_F(DbStartupSetup, WithNoColourStoredTheSchemeShowsItsDefaults)
{
    addSetupRow(db(), QStringLiteral("XR"), {{"ColorScheme", "1"}});
    ASSERT_TRUE(start(QStringLiteral("CLK")));
    const MainPanels &p = *ui::form<frmMain>().Panels;
    EXPECT_EQ(background(p.Frame1), QApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(background(p.shpMid), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(p.lblCaption->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The background picture, with the department's switch on: the site's own file beside the
// program first, else the stored one written into the user's data directory.
class DbMainPicture : public DbStartupSetup
{
protected:
    DbMainPicture()
    {
        db().execute("UPDATE patient_data.tbHospitalInfo SET ClientName = 'SITE'");
        addSetupRow(db(), QStringLiteral("XR"), {{"BGImage", "1"}});
        m_previousAppPath = ModFunc::setAppPath(m_program.path());
    }
    ~DbMainPicture() override { ModFunc::setAppPath(m_previousAppPath); }

    void storePicture(const QVariant &bytes)
    {
        demo::insertRow(db(), QStringLiteral("radiology.tbRadBG"), {{"userid", "ADM"}, {"BGImage", bytes}});
    }
    QString writtenPath() const { return QFileInfo(errors::logPath()).absolutePath() + QStringLiteral("/MainMenuSITE.jpg"); }
    // The shown picture's colour in its middle, or an invalid colour when none is shown.
    QColor shown() const
    {
        const QPixmap picture = ui::form<frmMain>().Panels->imgPhoto->pixmap();
        return picture.isNull() ? QColor() : picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
    }

    QTemporaryDir m_program;

private:
    QString m_previousAppPath;
};

bool near(const QColor &a, const QColor &b)
{
    return a.isValid() && std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
           && std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(DbMainPicture, TheSitesOwnFileBesideTheProgramIsShown)
{
    storePicture(jpegOf(Qt::blue));
    QFile site(m_program.filePath(QStringLiteral("MainMenuSITE.jpg")));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write(jpegOf(Qt::red));
    site.close();
    QFile other(m_program.filePath(QStringLiteral("MainMenuELSE.jpg")));   // another site's file
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(jpegOf(Qt::green));
    other.close();

    ASSERT_TRUE(start(QStringLiteral("CLK")));
    EXPECT_TRUE(near(shown(), Qt::red));
    EXPECT_FALSE(QFileInfo::exists(writtenPath()));
}

TEST_F(DbMainPicture, WithoutTheSitesFileTheStoredPictureIsWrittenAndShown)
{
    storePicture(jpegOf(Qt::blue));
    storePicture(jpegOf(Qt::green));   // only the first row counts
    ASSERT_TRUE(start(QStringLiteral("CLK")));
    EXPECT_TRUE(near(shown(), Qt::blue));
    EXPECT_TRUE(QFileInfo::exists(writtenPath()));
}

// The other loader: "Pictures/BGImage<site>.jpg" beside the program is shown as it is; without
// it the stored picture is written for the user and shown, and the picture box goes hidden to the
// middle of the window.
TEST_F(DbMainPicture, TheOtherLoaderShowsThePicturesFileOrTheStoredOne)
{
    storePicture(jpegOf(Qt::blue));
    ASSERT_TRUE(start(QStringLiteral("CLK")));
    frmMain &w = ui::form<frmMain>();
    QLabel *box = w.Panels->Picture2;
    box->show();
    box->move(3, 4);

    ASSERT_TRUE(QDir(m_program.path()).mkpath("Pictures"));
    QFile site(m_program.filePath(QStringLiteral("Pictures/BGImageSITE.jpg")));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write(jpegOf(Qt::red));
    site.close();
    w.Panels->imgPhoto->clear();
    w.LoadBackgroundImage();
    EXPECT_TRUE(near(shown(), Qt::red));
    EXPECT_TRUE(box->isVisibleTo(&w));
    EXPECT_EQ(box->pos(), QPoint(3, 4));

    ASSERT_TRUE(site.remove());
    const QString written = QFileInfo(errors::logPath()).absolutePath() + QStringLiteral("/BGImageSITE.jpg");
    QFile::remove(written);
    w.Panels->imgPhoto->clear();
    w.LoadBackgroundImage();
    EXPECT_TRUE(near(shown(), Qt::blue));
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(box->isVisibleTo(&w));
    EXPECT_EQ(box->pos(), QPoint(w.width() / 2, w.height() / 2));
    QFile::remove(written);
}

// A picture that cannot be had leaves the window without one; the start-up goes on.
TEST_F(DbMainPicture, NoPictureOrABadOneLeavesTheWindowWithoutOne)
{
    struct Case
    {
        const char *what;
        std::optional<QVariant> stored;
        bool logged;
    };
    const Case cases[] = {
        {"no row", std::nullopt, false},
        {"a NULL picture", QVariant(QMetaType::fromType<QByteArray>()), false},
        {"bytes that are not a picture", QByteArray("not a picture"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM radiology.tbRadBG");
        if (c.stored)
            storePicture(*c.stored);
        ASSERT_TRUE(start(QStringLiteral("CLK")));
        EXPECT_FALSE(shown().isValid());
        EXPECT_FALSE(frame().quit.quitCalled());
        EXPECT_EQ(frame().diagnostics().contains(QLatin1String("background picture")), c.logged);
    }
}

} // namespace
