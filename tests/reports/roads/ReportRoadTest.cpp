// The reports road on the demo: the administrator runs the in-patient daily census of the demo's
// day from the report browser and the department's income report of the demo month from "Old
// Reports", prints each preview to a PDF file, and the total each page shows is the sum of the
// charges the database holds for the same day or month.
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmReport.h"
#include "reports/frmReportBrowser.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/PrintedReports.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DbReportRoad : public DbDemoProgram
{
protected:
    void programFolderWith(std::initializer_list<const char *> templates) { printedreports::ship(m_program, templates); }
    static void printToPdf(frmReport &report, const QString &pdf) { printedreports::printToPdf(report, pdf); }
    static QString pdfText(const QString &path) { return printedreports::pdfText(path); }
    // The amounts on the page's line that starts with `caption`, as written there.
    static QStringList amountsOn(const QString &page, const QString &caption)
    {
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(caption)) {
                QStringList amounts;
                const QRegularExpression amount(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]{2}"));
                for (auto it = amount.globalMatch(line); it.hasNext();)
                    amounts << it.next().captured();
                return amounts;
            }
        return {};
    }
    // The charges saved in the database, net of their reversals, as the page writes an amount.
    QString chargesSaved(const QString &where, const db::Params &params)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COALESCE(SUM(C.Amount), 0) AS Total FROM billing.tbPatientCharges C WHERE ") + where,
            params);
        return QLocale(QLocale::English).toString(rs.money(0, "Total").toDouble(), 'f', 2);
    }

    TemplateFolder m_program;
    QTemporaryDir m_out;
};

TEST_F(DbReportRoad, TheDailyAndTheMonthlyTotalsAreTheChargesSaved)
{
    ASSERT_NO_FATAL_FAILURE(programFolderWith({"DailyReport.rpt", "DailyReportUngroup.rpt", "RadioIncomeReportQOVA.rpt"}));
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    // The program's server clock is the demo's.
    core::db().setFixedNow(db().serverNow());
    const QDate day = db().serverNow().date();
    frmMain &main = ui::form<frmMain>();

    // The in-patient daily census of the server's day, as the daily window proposes it.
    const QString daily = m_out.filePath("daily.pdf");
    press(main.Panels->cmdMain[3]);
    frmReportBrowser &browser = ui::form<frmReportBrowser>();
    ASSERT_TRUE(browser.isVisible());
    QTest::mouseClick(browser.btnMenu1[1], Qt::LeftButton);
    QPushButton *census = browser.button(QStringLiteral("cmdInDaily"));
    ASSERT_TRUE(census && census->isVisible());
    EXPECT_EQ(census->text(), "In-Patient Daily Census");
    frame().windows.onShow<frmDaily>([&](frmDaily &w) {
        EXPECT_EQ(w.mskRange1->text(), day.toString("MM/dd/yyyy"));
        press(w.cmdOk);
        press(w.cmdCancel);
    });
    frame().windows.onShow<frmReport>([&](frmReport &report) { printToPdf(report, daily); });
    press(census);
    frame().windows.verify();
    frame().messages.verify();
    const QString dailyPage = pdfText(daily);
    const QStringList dailyTotal = amountsOn(dailyPage, QStringLiteral("Total ("));
    ASSERT_EQ(dailyTotal.size(), 1) << dailyPage.toStdString();
    EXPECT_EQ(dailyTotal[0], chargesSaved(QStringLiteral(
                                 "C.DateCharge >= :from AND C.DateCharge < :to "
                                 "AND C.RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = 1) "
                                 "AND C.IDNum IN (SELECT IDNum FROM patient_data.tbPatient)"),
                             {{":from", QDateTime(day, QTime())}, {":to", QDateTime(day.addDays(1), QTime())}}))
        << dailyPage.toStdString();

    // The income report of the demo month, its dates typed.
    const QDate first(day.year(), day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QString monthly = m_out.filePath("monthly.pdf");
    frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
        for (const auto &[box, date] : {std::pair{w.mskRange1, first}, std::pair{w.mskRange2, last}}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClicks(box, date.toString("MMddyyyy"));
        }
        press(w.cmdOk);
    });
    frame().windows.onShow<frmReport>([&](frmReport &report) { printToPdf(report, monthly); });
    activate(main);
    QMenuBar *bar = main.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main.mnuOptions->menuAction()).center());
    ASSERT_TRUE(main.mnuOptions->isVisible());
    // The pointer rests on "Old Reports" and its menu opens.
    QTest::mouseMove(main.mnuOptions, main.mnuOptions->actionGeometry(main.mnuOldReports->menuAction()).center());
    QTest::mouseClick(main.mnuOptions, Qt::LeftButton, {},
                      main.mnuOptions->actionGeometry(main.mnuOldReports->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(main.mnuOldReports->isVisible(), 3000);
    QTest::mouseClick(main.mnuOldReports, Qt::LeftButton, {},
                      main.mnuOldReports->actionGeometry(main.mnuReportIncome).center());
    frame().windows.verify();
    frame().messages.verify();
    const QString monthlyPage = pdfText(monthly);
    const QStringList grand = amountsOn(monthlyPage, QStringLiteral("Grand total"));
    ASSERT_EQ(grand.size(), 3) << monthlyPage.toStdString();
    EXPECT_EQ(grand[0], chargesSaved(QStringLiteral("C.DateCharge >= :from AND C.DateCharge < :to AND C.RevenueID = 'XR'"),
                                     {{":from", QDateTime(first, QTime())}, {":to", QDateTime(last.addDays(1), QTime())}}))
        << monthlyPage.toStdString();
}

} // namespace

// The one-day reports on the demo as the administrator runs them: the report browser's daily
// census and 24-hour film buttons, and "Old Reports"' professional-fee and discharge lists. Each
// opens the small date window on the server's day; a date that cannot be is named and runs
// nothing; OK on the day runs the report, printed here to PDF and read back, and leaves the
// window open for another date.

namespace {

class DbDailyReportsRoad : public DbDemoProgram
{
protected:
    // "Old Reports" under "Options", then its item, as the pointer goes.
    static void clickOldReport(QAction *frmMain::*item)
    {
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QMenuBar *bar = main.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main.mnuOptions->menuAction()).center());
        ASSERT_TRUE(main.mnuOptions->isVisible());
        const QPoint old = main.mnuOptions->actionGeometry(main.mnuOldReports->menuAction()).center();
        QTest::mouseMove(main.mnuOptions, old);
        QTest::mouseClick(main.mnuOptions, Qt::LeftButton, {}, old);
        QTRY_VERIFY_WITH_TIMEOUT(main.mnuOldReports->isVisible(), 3000);
        QTest::mouseClick(main.mnuOldReports, Qt::LeftButton, {}, main.mnuOldReports->actionGeometry(main.*item).center());
    }
    // "Reports", the browser's menu `menu`, the button of that name.
    static void clickBrowserButton(int menu, const char *name)
    {
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        press(main.Panels->cmdMain[3]);
        frmReportBrowser &browser = ui::form<frmReportBrowser>();
        ASSERT_TRUE(browser.isVisible());
        QTest::mouseClick(browser.btnMenu1[menu], Qt::LeftButton);
        QPushButton *button = browser.button(QLatin1String(name));
        ASSERT_TRUE(button && button->isVisible()) << name;
        press(button);
    }
    // The first page's size as pdfinfo gives it ("792 x 612 pts (letter)").
    static QString pageSize(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        if (!p.waitForFinished(30000))
            return {};
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Page size:")))
                return line.mid(10).trimmed();
        return {};
    }
    static void retype(QLineEdit *box, const QString &digits)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, digits);
    }

    TemplateFolder m_program;
    QTemporaryDir m_out;
};

TEST_F(DbDailyReportsRoad, EachDailyReportRunsOnTheDayAndShowsTheDemosDay)
{
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(
        m_program, {"DailyReport.rpt", "DailyReportUngroup.rpt", "RadioFilm.rpt", "DailyCensusProfFee.rpt",
                    "DailyDischargePFMonitor.rpt", "DailyDischargeList.rpt", "DischargeNoticeMonitoring.rpt"}));
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const QDate day = db().serverNow().date();
    core::db().setFixedNow(QDateTime(day, QTime(10, 0)));

    struct Case
    {
        const char *caption;
        int browserMenu;                  // the browser's menu of the button, or -1: "Old Reports"
        const char *button;               // the browser's button
        QAction *frmMain::*item;          // the "Old Reports" item
        bool asksForRequests;             // "Do you want to include patients exam requests?"
        const char *prepared;             // the rows a procedure prepares before the report
        std::vector<const char *> shows;  // texts of the printed page
        bool letterAcross = false;        // printed on Letter paper, landscape
    };
    const Case cases[] = {
        {"In-Patient Daily Census", 1, "cmdInDaily", nullptr, false, "radiology.tbRptCensus",
         {"RAMOS", "CHEST PA", "SKULL APL", "C000201X", "PASCUAL, LOURDES"}, true},
        {"Out-Patient Daily Census", 1, "cmdOutDaily", nullptr, false, "radiology.tbRptCensus",
         {"MERCADO", "DIAZ", "LUMBOSACRAL SPINE APL", "OR000501", "900.00"}, true},
        {"Xray Film 24 Hours Report", 0, "cmdRadReport(9)", nullptr, false, nullptr, {"RAMOS", "MERCADO"}},
        {"Daily Summary of Professional Fees", -1, nullptr, &frmMain::mnuDailyProfFees2, true, nullptr,
         {"RAMOS", "DOMINGO", "150.00"}},
        {"Patient Discharge List of Professional Fee Charges", -1, nullptr, &frmMain::mnuDischargePF, true, nullptr,
         {"MENDOZA", "DOMINGO", "400.00"}},
        {"Daily Discharge List", -1, nullptr, &frmMain::mnuDailyDischargeList, false, "patient_data.tbRptDischarges",
         {"MENDOZA", "DELA CRUZ"}},
        {"List of Discharge Notices", -1, nullptr, &frmMain::mnuDischargeNotice, false, nullptr, {"RAMOS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        const QString pdf = m_out.filePath(QLatin1String(c.caption) + ".pdf");
        bool stayed = false;
        const qsizetype reportsBefore = frame().windows.shown().count(QStringLiteral("frmReport"));
        frame().windows.onShow<frmDaily>([&](frmDaily &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            EXPECT_EQ(w.mskRange1->text(), day.toString("MM/dd/yyyy"));
            // A day that does not exist is named; nothing runs and the window stays.
            retype(w.mskRange1, QStringLiteral("02302024"));
            frame().messages.expect(QStringLiteral("Invalid date 02/30/2024."));
            press(w.cmdOk);
            frame().messages.verify();
            EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmReport")), reportsBefore);
            retype(w.mskRange1, day.toString("MMddyyyy"));
            if (c.asksForRequests)
                frame().messages.expect(QStringLiteral("Do you want to include patients exam requests?"), ui::Answer::Yes);
            frame().windows.onShow<frmReport>([&](frmReport &report) { printedreports::printToPdf(report, pdf); });
            press(w.cmdOk);
            frame().windows.verify();
            frame().messages.verify();
            stayed = w.isVisible();
            press(w.cmdCancel);
        });
        if (c.browserMenu >= 0)
            ASSERT_NO_FATAL_FAILURE(clickBrowserButton(c.browserMenu, c.button));
        else
            ASSERT_NO_FATAL_FAILURE(clickOldReport(c.item));
        frame().windows.verify();
        frame().messages.verify();
        EXPECT_TRUE(stayed) << "OK leaves the window open for another date";
        if (c.prepared)
            EXPECT_GT(rowsIn(c.prepared), 0);
        const QString page = printedreports::pdfText(pdf);
        for (const char *text : c.shows)
            EXPECT_TRUE(page.contains(QLatin1String(text))) << text << "\n" << page.toStdString();
        if (c.letterAcross)
            EXPECT_TRUE(pageSize(pdf).startsWith(QStringLiteral("792 x 612"))) << pageSize(pdf).toStdString();
        if (c.browserMenu >= 0)
            ui::form<frmReportBrowser>().close();
    }
}

} // namespace
