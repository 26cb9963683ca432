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
