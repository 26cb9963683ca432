/*
 * Runs the borrowed and returned films report windows against a fixed lending history and compares
 * the text they print. open() shows an options window, lets the test act and closes it; view()
 * picks an option, presses View and collects the report's caption and lines. The option becomes a
 * letter that radiology.spRpt_FilmLoans receives, so the tests check the recorded call as well as
 * the order of the lines. Templates are looked up under the application path, which the fixture
 * points at the source tree and puts back afterwards.
 */
#include "films/frmBorrowReport.h"
#include "films/frmReturnReport.h"

#include "core/State.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/FilmLoanRows.h"
#include "support/RecordedCalls.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The lending history of rows::addLendingHistory at Saint Test Hospital, seen from X-ray, with
// the templates the program ships.
class DbLendingReports : public DbSessionTest
{
protected:
    DbLendingReports()
    {
        rows::addLendingHistory(db());
        insert("patient_data.tbHospitalInfo", {{"Company", "SAINT TEST HOSPITAL"}, {"Address1", "1 TEST ROAD"}});
        core::state().department.CurrentRevenueID = "XR";
        // setAppPath hands back the path it replaces, which is kept for the destructor because the
        // setting outlives the test.
        previousPath = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
        db().setRecordCalls(true);
    }
    ~DbLendingReports() override
    {
        ModFunc::setAppPath(previousPath);
        ui::windows().clear();
    }

    // Opens the window, runs `act` while it is open, and closes it.
    template <class W> void open(const std::function<void(W &)> &act)
    {
        // The handler is registered before showModal, which returns once Close has been pressed.
        // The action must leave the window open, since the check and the Close click come after
        // it.
        frame().windows.onShow<W>([&act](W &w) {
            act(w);
            EXPECT_TRUE(w.isVisible());                  // a report leaves the options open
            w.cmdClose->click();
        });
        ui::showModal(ui::form<W>());
    }
    // Chooses the option and views the report: the report window's caption, then its lines.
    QStringList view(LendingReportWindow &w, int option)
    {
        // The report window opens inside the click on View, so its handler has to be in place
        // first and must close it. The caption is added before the document is looked at, so it is
        // the first entry even when there is no document. Page marks and the Printed line are left
        // out, as the comparisons are about the loans.
        QStringList lines;
        frame().windows.onShow<frmReport>([&lines](frmReport &report) {
            lines << report.windowTitle();
            if (report.document())
                for (const QString &line : reporttext::documentLines(*report.document()))
                    if (!line.startsWith("--- page") && !line.startsWith("Printed "))
                        lines << line;
            report.cmdClose->click();
        });
        w.optSort[size_t(option)]->setChecked(true);
        w.cmdView->click();
        return lines;
    }
    QString previousPath;
};

// Follows the order of optSort, which is also what the option numbers given to view() count in.
QStringList captions(const LendingReportWindow &w)
{
    QStringList found;
    for (const QRadioButton *option : w.optSort)
        found << option->text();
    return found;
}

} // namespace

TEST_F(DbLendingReports, EachWindowOpensOnPatientName)
{
    open<frmBorrowReport>([](frmBorrowReport &w) {
        EXPECT_EQ(w.windowTitle(), "Borrowed Films Report Options");
        EXPECT_EQ(w.Label6->text(), "Borrowed Films");
        EXPECT_EQ(captions(w), (QStringList{"Patient Name", "Examination", "Result Date", "Borrower", "Date Borrowed",
                                            "Location", "Encoder"}));
        EXPECT_TRUE(w.optSort[0]->isChecked());
        EXPECT_EQ(w.SortLetter(), "A");
    });
    open<frmReturnReport>([](frmReturnReport &w) {
        EXPECT_EQ(w.windowTitle(), "Returned Films Report Options");
        EXPECT_EQ(w.Label6->text(), "Returned Films Report");
        EXPECT_EQ(captions(w), (QStringList{"Patient Name", "Examination", "Result Date", "Borrower", "Date Borrowed",
                                            "Location", "Encoder (Borrow)", "Returned by", "Date Returned",
                                            "Encoder (Return)"}));
        EXPECT_TRUE(w.optSort[0]->isChecked());
    });
}

// The letter reaches the template's parameters (the borrowed films' twice: to sort and to name
// the order) and orders the report.
TEST_F(DbLendingReports, TheChosenOptionOrdersTheReport)
{
    struct Case { bool returned; int option; const char *letter; QStringList wanted; };
    // The letter follows the option's position, counted from 0: 3 gives D, 6 gives G and 9 gives
    // J. By borrower DR. ABAD comes first and MS. LIM last, although MS. LIM's loan, MERCADO's,
    // leads the list by patient.
    const Case cases[] = {
        {false, 0, "A", {"Borrowed Films Report", "Arranged by Patient Name", "MERCADO, ALMA", "RAMOS, ANA CRUZ | R1",
                         "RAMOS, ANA CRUZ | R4"}},
        {false, 3, "D", {"Borrowed Films Report", "Arranged by Borrower", "DR. ABAD", "DR. CRUZ, JUAN", "MS. LIM"}},
        {false, 6, "G", {"Borrowed Films Report", "Arranged by Encoder", "| E2", "| SANTOS, MARIA"}},
        {true, 9, "J", {"Returned Films Report", "Arranged by Encoder (Return)", "NURSE BELLO"}},
        {true, 0, "A", {"Returned Films Report", "Arranged by Patient Name", "DR. REYES"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.letter) + (c.returned ? " returned" : " borrowed"));
        db().clearCalls();
        QStringList lines;
        const auto act = [&](LendingReportWindow &w) { lines = view(w, c.option); };
        if (c.returned)
            open<frmReturnReport>(act);
        else
            open<frmBorrowReport>(act);
        // The second value tells the two reports apart, B for films still out and R for returned
        // ones.
        EXPECT_EQ(recordedCalls(db(), "radiology.spRpt_FilmLoans"),
                  QStringList{QStringLiteral("XR|%1|%2").arg(c.returned ? "R" : "B", c.letter)});
        // The search for a text starts after the line that matched the one before, so texts that
        // are present but in the wrong order fail.
        qsizetype from = 0;
        for (const QString &wanted : c.wanted) {
            const auto at = std::find_if(lines.begin() + from, lines.end(),
                                         [&wanted](const QString &line) { return line.contains(wanted); });
            // Ends the test on a miss, since the end of the list is no position to go on from.
            ASSERT_NE(at, lines.end()) << wanted.toStdString() << "\n" << lines.join('\n').toStdString();
            from = at - lines.begin() + 1;
        }
    }
}

TEST_F(DbLendingReports, TheBorrowedFilmsReportReadsWhole)
{
    QStringList lines;
    open<frmBorrowReport>([&](frmBorrowReport &w) { lines = view(w, 0); });
    // Days runs from the date borrowed to the test's 2/3/2024: 01/30 gives 4, 02/02 gives 1 and
    // 02/03 gives 0. R2 is absent because it was returned, and R1 stands before R4 within the same
    // patient.
    EXPECT_EQ(lines, (QStringList{
        "Borrowed Films Report",
        "SAINT TEST HOSPITAL",
        "1 TEST ROAD",
        "BORROWED FILMS",
        "X-RAY",
        "Arranged by Patient Name",
        "Patient | Request # | Examination | Result Date | Borrowed By | Location | Date Borrowed | Days | Encoder",
        "MERCADO, ALMA | R3 | HAND | 01/11/2024 | MS. LIM | OPD | 02/02/2024 10:00 AM | 1 | E2",
        "RAMOS, ANA CRUZ | R1 | CHEST PA | 01/11/2024 | DR. CRUZ, JUAN | WARD 1 | 01/30/2024 10:00 AM | 4 | SANTOS, MARIA",
        "RAMOS, ANA CRUZ | R4 | SKULL | 01/11/2024 | DR. ABAD | ER | 02/03/2024 10:00 AM | 0 | SANTOS, MARIA",
        "Films out on loan: 3",
    })) << lines.join('\n').toStdString();
}

TEST_F(DbLendingReports, TheReturnedFilmsReportReadsWhole)
{
    QStringList lines;
    // Option 8 is Date Returned, the ninth caption. With a single returned loan, R2, this checks
    // the layout and not the order.
    open<frmReturnReport>([&](frmReturnReport &w) { lines = view(w, 8); });
    // The narrow columns of the wider report take two lines for a heading, a time, a name.
    EXPECT_EQ(lines, (QStringList{
        "Returned Films Report",
        "SAINT TEST HOSPITAL",
        "1 TEST ROAD",
        "RETURNED FILMS",
        "X-RAY",
        "Arranged by Date Returned",
        "Patient | Request | Examination | Result | Borrowed By | Location | Borrowed | Encoder | Returned By | Returned | Encoder",
        "# | Date",
        "RAMOS, ANA CRUZ | R2 | KNEE | 01/11/2024 | DR. REYES | ICU | 01/20/2024 | E2 | NURSE BELLO | 01/25/2024 | SANTOS,",
        "10:00 AM | 04:00 PM | MARIA",
        "Loans returned: 1",
    })) << lines.join('\n').toStdString();
}

// The template must stand in the reports folder, even where a customised copy would be used.
TEST_F(DbLendingReports, AMissingTemplateIsToldAndTheWindowStaysOpen)
{
    TemplateFolder folder;
    const auto missing = [](const QString &file) {
        frame().messages.expect(QStringLiteral("The file %1/reports/%2 does not exists. Please inform Technical Support.")
                                    .arg(QDir::fromNativeSeparators(ModFunc::AppPath()), file));
    };
    // The copy has the report's name and parameters, yet the message is still wanted because the
    // standard file is absent.
    folder.writeSlip("customised/BorrowedFilms.rpt", {"RevenueID", "SortBy", "OrderName"});
    missing("BorrowedFilms.rpt");
    open<frmBorrowReport>([](frmBorrowReport &w) { w.cmdView->click(); });
    missing("ReturnedFilms.rpt");
    open<frmReturnReport>([](frmReturnReport &w) { w.cmdView->click(); });
    frame().messages.verify();
    // The template is looked for before the loans are read, so a missing one leads to no call.
    EXPECT_TRUE(recordedCalls(db(), "radiology.spRpt_FilmLoans").isEmpty());
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
}
