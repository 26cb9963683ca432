/*
 * Drives two date-range report windows and the doctor fee look-up through their real widgets,
 * against a test database and templates that print the parameters they receive. The date-range
 * tests go through a table of two openers, so one body can run on both windows by way of their
 * shared base type. Handlers for report windows and expected messages have to be registered before
 * the click that triggers them, because the windows run modally and the handler is what closes
 * them. The printed lines are then compared with the values each report code should pass. The
 * look-up tests fill a charge slip in the database and read the result grid back.
 */
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmDateRangeWithID.h"
#include "reports/frmDoctorPF.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/ui/FlexGrid.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The two date-range windows with their own filter, on a database of their own: the workstation's
// clock on 15 February 2024, clerk 1002, every template a slip printing its parameters.
class DbDateRangeTwins : public DbSessionTest
{
protected:
    DbDateRangeTwins()
    {
        // The clock is pinned so the default range is predictable: 15 February 2024 gives
        // 02/01/2024 to 02/29/2024, 2024 being a leap year. The replaced clock is kept for the
        // destructor.
        previousClock = core::setWorkstationClock([] { return QDateTime(QDate(2024, 2, 15), QTime(9, 0)); });
        core::State &s = core::state();
        s.hospital.HospitalName = "Saint Test Hospital";
        s.hospital.HospitalAddress = "1 Test Road";
        s.session.UserEmployeeCode = "1002";
        // The number of names written here is the number of values a slip can show, so it has to
        // match what the tests look for: three, four and six.
        folder.writeSlip("ProcedureReportPF.rpt", {"P1", "P2", "P3"});
        folder.writeSlip("RadOncoReport.rpt", {"P1", "P2", "P3", "P4"});
        folder.writeSlip("RadOncoReportStatistical.rpt", {"P1", "P2", "P3", "P4", "P5", "P6"});
    }
    // The clock is set process-wide, so leaving the pinned one in place would carry February 2024
    // into tests that run afterwards.
    ~DbDateRangeTwins() override { core::setWorkstationClock(previousClock); }

public:
    // Opens the window of type W with the code, runs `act` while it is open, closes it.
    template <class W> void open(const QString &code, const std::function<void(W &)> &act)
    {
        // The form is a shared instance, so the code is assigned on each opening and replaces
        // whatever an earlier opening left there.
        W &w = ui::form<W>();
        w.ReportCode = code;
        // Registered before showModal, which does not return until the window is closed. The
        // handler holds act by reference, which is sound because it runs inside this call.
        frame().windows.onShow<W>([&](W &shown) {
            act(shown);
            // The act may already have closed the window, so Cancel is pressed only if it is still
            // showing.
            if (shown.isVisible())
                shown.cmdCancel->click();
        });
        ui::showModal(w);
    }

protected:
    // The next report window: its caption, what it printed and whether it offered the export.
    void expectReport(QStringList &lines, bool *excel = nullptr)
    {
        // Both targets are written when the report opens, not here, so they must outlive that
        // moment. The call can come before open or inside its act, as long as it precedes the
        // click on OK.
        frame().windows.onShow<frmReport>([&lines, excel](frmReport &w) {
            lines << w.windowTitle();
            if (w.document()) {
                QStringList printed = reporttext::documentLines(*w.document());
                // Page separator lines are dropped so that the list holds the caption followed by
                // printed text only.
                printed.removeIf([](const QString &line) { return line.startsWith("--- page"); });
                lines << printed;
            }
            // isVisibleTo asks whether the button is shown relative to its window, so the answer
            // does not depend on the window itself being on screen.
            if (excel)
                *excel = w.cmdExport->isVisibleTo(&w);
            // Closing the report hands control back to the date-range window that opened it.
            w.cmdClose->click();
        });
    }

    TemplateFolder folder;
    std::function<QDateTime()> previousClock;
};

// A window of either kind, opened on a code, the act run on its shared part.
using Opener = std::function<void(DbDateRangeTwins &, const QString &, const std::function<void(frmDateRangeTwin &)> &)>;

// One row of the table that lets a test body run on either window. The name labels failures, and
// the title is the caption expected on the window.
struct Twin
{
    const char *name;
    Opener open;
    const char *title;
};

// The order matters: index 0 is the doctor window and index 1 the procedure window, and tests rely
// on it both directly and through a parallel array of codes.
const Twin Twins[] = {
    {"doctor fees",
     [](DbDateRangeTwins &t, const QString &code, const std::function<void(frmDateRangeTwin &)> &act) {
         t.open<frmDateRangeWithID>(code, [&](frmDateRangeWithID &w) { act(w); });
     },
     "Doctor PF Report"},
    {"procedures",
     [](DbDateRangeTwins &t, const QString &code, const std::function<void(frmDateRangeTwin &)> &act) {
         t.open<frmDateRangeProcedure>(code, [&](frmDateRangeProcedure &w) { act(w); });
     },
     "Procedure Report"},
};

// Each code of both windows, lower case as some openers send it: its report window, the values
// its template received (the window's own filter as it stands or as typed) and the export.
TEST_F(DbDateRangeTwins, EachCodeShowsItsTemplateWithItsValues)
{
    // The filter runs before OK is clicked and sets the window's own control, or leaves it as
    // opened.
    struct Case
    {
        const char *code;
        std::function<void(frmDateRangeTwin &)> filter;
        QStringList wanted;
        bool excel;
    };
    // The text is captured by value because the returned filter outlives this call. The cast is
    // valid only for the doctor window, so these cases must run with Twins[0].
    const auto doctor = [](const QString &typed) {
        return [typed](frmDateRangeTwin &w) { static_cast<frmDateRangeWithID &>(w).txtDoctorID->setText(typed); };
    };
    const auto asOpened = [](frmDateRangeTwin &) {};
    // Index 3 counts from zero, which makes it the fourth entry, "CT Simulation", the value
    // expected as P3. The cast needs Twins[1].
    const auto thirdType = [](frmDateRangeTwin &w) { static_cast<frmDateRangeProcedure &>(w).cmbSearch->setCurrentIndex(3); };
    const Case withId[] = {
        {"doctorpf", doctor("D0001"), {"Doctor's Professional Fee", "P1=02/01/2024", "P2=02/29/2024", "P3=D0001"}, false},
        {"DOCTORPF", doctor(""), {"Doctor's Professional Fee", "P1=02/01/2024", "P2=02/29/2024", "P3="}, false},
    };
    const Case procedure[] = {
        {"radoncoreport", asOpened,
         {"PROCEDURE REPORT", "P1=02/01/2024", "P2=02/29/2024", "P3=All Procedures", "P4=true"}, true},
        {"RADONCOREPORT_OUT", thirdType,
         {"PROCEDURE REPORT", "P1=02/01/2024", "P2=02/29/2024", "P3=CT Simulation", "P4=false"}, true},
        {"RadOncoReportStatistical", asOpened,
         {"STATISTICAL REPORT", "P1=Saint Test Hospital", "P2=1 Test Road", "P3=", "P4=02/01/2024", "P5=02/29/2024",
          "P6=All Procedures"}, true},
    };
    const auto run = [this](const Twin &twin, const Case &c) {
        SCOPED_TRACE(c.code);
        QStringList lines;
        // Starts as the opposite of the expected value, so a report that never opens fails the
        // final comparison instead of passing by chance.
        bool excel = !c.excel;
        twin.open(*this, c.code, [&](frmDateRangeTwin &w) {
            EXPECT_EQ(w.windowTitle(), twin.title);
            EXPECT_EQ(w.mskRange1->text(), "02/01/2024");
            EXPECT_EQ(w.mskRange2->text(), "02/29/2024");
            c.filter(w);
            expectReport(lines, &excel);
            w.cmdOk->click();
            EXPECT_TRUE(w.isVisible()) << "the window stays open for another run";
        });
        // Only the listed lines are required; others may be present. One trailing blank is
        // tolerated, so an empty value printed as "P3= " still matches "P3=".
        for (const QString &line : c.wanted)
            EXPECT_TRUE(lines.contains(line) || lines.contains(line + " ")) << line.toStdString() << "\n"
                                                                          << lines.join("\n").toStdString();
        EXPECT_EQ(excel, c.excel);
    };
    for (const Case &c : withId)
        run(Twins[0], c);
    for (const Case &c : procedure)
        run(Twins[1], c);
}

// Pins the order as well as the texts of the list, since other code here picks a type by its
// index, and checks that the user can choose but not type.
TEST_F(DbDateRangeTwins, TheProcedureTypesAreTheSevenWithTheFirstChosen)
{
    open<frmDateRangeProcedure>("RADONCOREPORT", [](frmDateRangeProcedure &w) {
        QStringList types;
        for (int i = 0; i < w.cmbSearch->count(); ++i)
            types << w.cmbSearch->itemText(i);
        EXPECT_EQ(types, QStringList({"All Procedures", "Daily Treatment", "Treatment Planning", "CT Simulation",
                                      "2D Immobilization Devices", "3D Immobilization Devices",
                                      "IMRT Immobilization Devices"}));
        EXPECT_EQ(w.cmbSearch->currentIndex(), 0);
        EXPECT_FALSE(w.cmbSearch->isEditable());
    });
}

// The dates as both windows check them, and what an unknown code or a missing template does.
TEST_F(DbDateRangeTwins, TheDatesAreCheckedAlikeInBothWindows)
{
    struct Case
    {
        const char *name;
        const char *begin, *end;
        const char *code;
        const char *message;    // empty: none
        bool report;
    };
    // The first two rows sit on either side of the limit: an end one day earlier is refused, an
    // equal day is accepted. A null code stands for the window's own valid one, while "MONTH" is
    // known to neither window and gives no message and no report.
    const Case cases[] = {
        {"end before the beginning", "02/10/2024", "02/09/2024", nullptr,
         "The ending date must be equal or greater than ending date.", false},
        {"equal dates", "02/10/2024", "02/10/2024", nullptr, "", true},
        {"an ending date that is no date", "02/10/2024", "02/30/2024", nullptr, "Type mismatch", false},
        {"an unknown code", "02/01/2024", "02/29/2024", "MONTH", "", false},
    };
    // Parallel to Twins: the code at an index must be one that the window at the same index
    // accepts.
    const char *const codes[] = {"DOCTORPF", "RADONCOREPORT"};
    for (size_t t = 0; t < std::size(Twins); ++t)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(Twins[t].name) + ": " + c.name);
            QStringList lines;
            // A report handler is registered only where a report is due, since verify is called on
            // the windows after each case.
            if (c.report)
                expectReport(lines);
            // Tests the first character, so an empty string counts as no message. The pointer
            // itself must not be null.
            if (*c.message)
                frame().messages.expect(c.message);
            Twins[t].open(*this, c.code ? c.code : codes[t], [&](frmDateRangeTwin &w) {
                w.mskRange1->setText(c.begin);
                w.mskRange2->setText(c.end);
                w.cmdOk->click();
            });
            frame().messages.verify();
            frame().windows.verify();
            // Catches a message that appeared without being expected, which matters for the
            // accepted dates and the unknown code.
            EXPECT_EQ(frame().messages.shown().empty(), !*c.message);
            // The conversion to std::string compares the text; comparing two char pointers would
            // compare addresses. This message has the bare Ok style, while the other carries an
            // exclamation icon.
            if (std::string(c.message) == "Type mismatch") {
                EXPECT_EQ(frame().messages.shown().back().style, ui::Ok) << "a plain box";
            } else if (*c.message) {
                EXPECT_EQ(frame().messages.shown().back().icon(), ui::Exclamation);
            }
            EXPECT_EQ(lines.isEmpty(), !c.report);
            // The frame serves the whole loop, so shown messages are reset here; otherwise the
            // emptiness check of the next case would see those of this one.
            frame().messages = {};
        }
}

// The code is left empty because OK is never clicked, so no report is looked up.
TEST_F(DbDateRangeTwins, OnlyTheBeginningDateIsCheckedWhenItIsLeftAndEnterMovesOn)
{
    for (const Twin &twin : Twins) {
        SCOPED_TRACE(twin.name);
        twin.open(*this, "", [](frmDateRangeTwin &w) {
            w.mskRange1->setText("13/45/2024");
            frame().messages.expect("Invalid date 13/45/2024.");
            // The check is called directly, so its result can be read: false means the date was
            // refused. Month 13 and day 45 are both out of range.
            EXPECT_FALSE(w.mskRange1_Validate());
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
            EXPECT_EQ(frame().messages.shown().back().title, "Radiology") << "no title of its own";

            // A widget can hold the keyboard focus only in the active window, and the loop below
            // depends on setFocus taking effect.
            w.activateWindow();
            for (QLineEdit *box : {w.mskRange1, w.mskRange2}) {
                // A valid date replaces the refused one first, so that leaving the beginning box
                // raises no second message.
                box->setText("02/01/2024");
                box->setFocus();
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // sendEvent delivers the key at once and does not take ownership, so the event may
                // live on the stack and the focus can be checked on the next line.
                QApplication::sendEvent(box, &enter);
                EXPECT_FALSE(box->hasFocus()) << "Enter moves to the next control";
            }
        });
        frame().messages.verify();
    }
}

// Goes through three states of the template folder in turn: no copy, only a customised copy, then
// both. Each step builds on the files left by the one before.
TEST_F(DbDateRangeTwins, AMissingTemplateIsNamedAndTheCustomisedCopyIsShownWhenBothExist)
{
    // The fixture's constructor wrote this template, so it has to be removed to get the missing
    // case.
    QFile::remove(folder.folder.filePath("reports/RadOncoReportStatistical.rpt"));
    frame().messages.expect("RadOncoReportStatistical.rpt does not exists. Please inform Technical Support.");
    open<frmDateRangeProcedure>("RADONCOREPORTSTATISTICAL", [](frmDateRangeProcedure &w) { w.cmdOk->click(); });
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);

    // Only a customised copy: still missing, as the window looks at the standard folder.
    folder.writeSlip("customised/RadOncoReportStatistical.rpt", {"Customised"});
    frame().messages.expect("RadOncoReportStatistical.rpt does not exists.");
    open<frmDateRangeProcedure>("RADONCOREPORTSTATISTICAL", [](frmDateRangeProcedure &w) { w.cmdOk->click(); });
    frame().messages.verify();

    // The two copies name their parameter differently, so the printed name tells which was shown.
    // "Customised=Saint Test Hospital" means the customised copy was used and received the value
    // that the standard one prints as P1.
    folder.writeSlip("RadOncoReportStatistical.rpt", {"P1"});
    QStringList lines;
    expectReport(lines);
    open<frmDateRangeProcedure>("RADONCOREPORTSTATISTICAL", [](frmDateRangeProcedure &w) { w.cmdOk->click(); });
    EXPECT_TRUE(lines.contains("Customised=Saint Test Hospital")) << lines.join("\n").toStdString();
}

TEST_F(DbDateRangeTwins, UnloadingLogsTheExitAndClearsTheCompanySearch)
{
    for (const Twin &twin : Twins) {
        SCOPED_TRACE(twin.name);
        // Leaves exactly one login row per window, so row 0 in the query below is the one inserted
        // here and does not carry the exit remark of the previous round.
        db().execute("DELETE FROM radiology.tbRadiology_UserLogin");
        insert("radiology.tbRadiology_UserLogin",
               {{"EmployeeID", "1002"}, {"LogInDate", TestDatabase::FixedNow}, {"Remarks", "Open Reports; "}});
        // The properties are set while the window is open, and open then closes it with Cancel,
        // which triggers the unloading under test.
        twin.open(*this, "DOCTORPF", [](frmDateRangeTwin &w) {
            w.enableSearchingByCompany = true;
            w.RevID = "XR";
        });
        // Fetches the same instance again after it was closed. Both branches are cast to the base
        // because a conditional expression needs one common type, and the title is compared as a
        // std::string to compare text.
        frmDateRangeTwin &w = twin.title == std::string("Doctor PF Report")
                                  ? static_cast<frmDateRangeTwin &>(ui::form<frmDateRangeWithID>())
                                  : static_cast<frmDateRangeTwin &>(ui::form<frmDateRangeProcedure>());
        EXPECT_FALSE(w.enableSearchingByCompany);
        EXPECT_EQ(w.RevID, "XR") << "the other properties keep their values";
        EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
                  "Open Reports; Exit Verification of Result; ");
    }
}

// The doctor fee look-up on a slip of its own: an X-ray slip with a radiologist's reader's fee and
// an internist's professional fee.
class DbDoctorPF : public DbSessionTest
{
protected:
    DbDoctorPF()
    {
        insert("patient_data.tbMaster", {{"HospNum", "100101"}, {"LastName", "RAMOS"}, {"FirstName", "JOSEFINA"},
                                         {"MiddleName", "CRUZ"}});
        insert("build_file.tbCoDoctor", {{"DoctorID", "D0001"}, {"Lastname", "VILLANUEVA"}, {"Firstname", "RAMON"},
                                         {"Radiologist", "Y"}});
        insert("build_file.tbCoDoctor", {{"DoctorID", "D0004"}, {"Lastname", "PASCUAL"}, {"Firstname", "LOURDES"},
                                         {"Radiologist", "N"}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"}});
        const QDateTime at(QDate(2024, 2, 3), QTime(9, 30));
        // Three charges share the slip, but only the two under MD are fees; there the item is the
        // doctor's ID. The XR line is the examination itself.
        const struct { const char *revenue, *item; double amount; } charges[] = {
            {"XR", "XR001", 450}, {"MD", "D0001", 90}, {"MD", "D0004", 300}};
        for (const auto &c : charges)
            insert("billing.tbPatientCharges", {{"IDNum", "2410001"}, {"HospNum", "100101"}, {"RevenueID", c.revenue},
                                                {"ItemID", c.item}, {"Quantity", 1.0}, {"Amount", pesos(c.amount)},
                                                {"RefNum", "C000301X"}, {"DateCharge", at}});
    }

    // Searches for a slip in a modal look-up window and runs the checks while the result is still
    // displayed. The window is closed here, so the checks must not rely on it afterwards.
    void find(const QString &slip, const std::function<void(frmDoctorPF &)> &after)
    {
        frame().windows.onShow<frmDoctorPF>([&](frmDoctorPF &w) {
            w.txtChargeSlip->setText(slip);
            w.cmdFind->click();
            after(w);
            w.close();
        });
        ui::showModal(ui::form<frmDoctorPF>());
    }
};

std::vector<int> widths(const FlexGrid &grid)
{
    std::vector<int> w;
    for (int c = 0; c < grid.Cols(); ++c)
        w.push_back(grid.ColWidth(c));
    return w;
}

// Twelve columns. The zeros hide columns 6, 7 and 11, which still hold the revenue code, the ID
// number and the doctor's ID.
const std::vector<int> Widths{1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};

TEST_F(DbDoctorPF, TheSlipsFeesFillTheGridWithTheirWidths)
{
    find("C000301X", [](frmDoctorPF &w) {
        EXPECT_EQ(w.windowTitle(), "Doctor Professional Fee");
        const FlexGrid &g = *w.grdDetails;
        // One heading row and two fee rows. ASSERT stops the test here if rows are missing, before
        // cells are read.
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(widths(g), Widths);
        QStringList first;
        for (int c = 0; c < g.Cols(); ++c)
            first << g.TextMatrix(1, c);
        // Columns 2 and 3 are left out of the comparison; the slices cover 0 to 1, 4 to 7 and 8 to
        // 11.
        EXPECT_EQ(first.mid(0, 2), QStringList({"C000301X", "RAMOS, JOSEFINA CRUZ"}));
        EXPECT_EQ(first.mid(4, 4), QStringList({"XR001", "CHEST PA", "XR", "2410001"}));
        EXPECT_EQ(first.mid(8), QStringList({"VILLANUEVA, RAMON", "Reader's Fee", "90", "D0001"}));
        // The second row belongs to the doctor not marked as a radiologist, hence "Professional
        // Fee" where the radiologist's row says "Reader's Fee".
        EXPECT_EQ(g.TextMatrix(2, 8), "PASCUAL, LOURDES");
        EXPECT_EQ(g.TextMatrix(2, 9), "Professional Fee");
    });
}

// The search that fills the grid comes first, so that keeping and emptying the rows can be told
// apart.
TEST_F(DbDoctorPF, AnUnknownSlipEmptiesTheGridAndAnEmptyBoxKeepsIt)
{
    find("C000301X", [](frmDoctorPF &w) {
        w.txtChargeSlip->clear();
        w.cmdFind->click();
        EXPECT_EQ(w.grdDetails->Rows(), 3) << "an empty box changes nothing";

        w.txtChargeSlip->setText("NOSUCHSLIP");
        w.cmdFind->click();
        // Only the fixed heading rows remain, and the column widths must survive the emptying.
        EXPECT_EQ(w.grdDetails->Rows(), w.grdDetails->FixedRows());
        EXPECT_EQ(widths(*w.grdDetails), Widths);
    });
}

} // namespace
