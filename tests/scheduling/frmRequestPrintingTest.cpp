#include "scheduling/frmRequestPrinting.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/AdministratorLogIn.h"
#include "support/Rows.h"
#include "support/Staff.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2026, 3, 10), QTime(9, 30));

// X-ray's clinic requests: R1 of SANTOS (A1), R2 of SANTIAGO (A2) printed, R3 of REYES (A3) in
// two lines; CT has one of its own.
class DbRequestPrinting : public DbSessionTest
{
protected:
    DbRequestPrinting()
    {
        db().setFixedNow(Now);
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "SANTIAGO", .firstName = "JOSE", .middleName = "LIM"});
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "REYES", .firstName = "LINA", .middleName = "DY"});
        // R1 and R2 were charged under slips of their own; R3 is not charged yet.
        const struct { const char *request, *hospNum, *idNum, *revenue, *item, *printed; QVariant slip; } lines[] = {
            {"R1", "H1", "A1", "XR", "XR001", "", "OPC-1"},  {"R2", "H2", "A2", "XR", "XR002", "Y", "OPC-2"},
            {"R3", "H3", "A3", "XR", "XR003", "", {}},       {"R3", "H3", "A3", "XR", "XR004", "", {}},
            {"R4", "H1", "A4", "CT", "CT001", "", "OPC-4"},
        };
        for (const auto &l : lines)
            insert("patient_data.tbOPDCommunicationFile",
                   {{"IdNum", l.idNum}, {"HospNum", l.hospNum}, {"RequestNum", l.request}, {"RevenueID", l.revenue},
                    {"ItemID", l.item}, {"Description", QStringLiteral("EXAM ") + l.item}, {"Quantity", 1},
                    {"Amount", pesos(1250.5)}, {"Printed", l.printed}, {"RefNum", l.slip}});
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"LogInDate", Now}, {"Remarks", ""}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.hospital.HospitalName = "GEN HOSP";
        s.hospital.HospitalAddress = "MAIN ST";
        s.hospital.HospitalExtraLine = "EXTRA";
        s.handover.ChargeSlipNo = "CS9";
        ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    }
    ~DbRequestPrinting() override
    {
        ModFunc::setAppPath(QString());
        ui::windows().clear();
    }

    frmRequestPrinting &window() { return ui::form<frmRequestPrinting>(); }
    // Each line: hospital number, request, item; "hidden" and "coloured" when so.
    QStringList lines()
    {
        FlexGrid &g = *window().grdRequest;
        const int row = g.Row();
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) {
            g.setRow(r);
            g.setCol(1);
            QString line = g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 10) + "|" + g.TextMatrix(r, 5);
            if (g.RowHeight(r) == 0)
                line += " hidden";
            if (g.CellBackColor() == frmRequestPrinting::PrintedColor)
                line += " coloured";
            out << line;
        }
        g.setRow(row);
        return out;
    }
    QStringList printed()
    {
        const db::Recordset rs = db().query(
            "SELECT RequestNum, ItemID FROM patient_data.tbOPDCommunicationFile WHERE Printed = 'Y' ORDER BY ID");
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "RequestNum") + "|" + rs.text(i, "ItemID");
        return out;
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
};

} // namespace

// The whole queue hides and colours printed lines unless asked to show them; a search lists
// matching lines plainly.
TEST_F(DbRequestPrinting, TheQueueHidesPrintedLinesAndASearchListsThemPlainly)
{
    frmRequestPrinting &w = window();
    w.Form_Load();
    EXPECT_EQ(lines(), (QStringList{"H1|R1|XR001", "H2|R2|XR002 hidden coloured", "H3|R3|XR003", "H3|R3|XR004"}));
    EXPECT_EQ(w.grdRequest->TextMatrix(1, 3), "SANTOS, ANA CRUZ");
    EXPECT_EQ(w.grdRequest->TextMatrix(1, 8), "1250.50");
    EXPECT_EQ(w.grdRequest->TextMatrix(0, 6), "Exam Name ");
    EXPECT_EQ(w.grdRequest->ColWidth(4), 0);
    EXPECT_EQ(w.cboSearch->count(), 3);
    EXPECT_FALSE(w.lblOpenAddInfo->isVisible());

    w.chkShow->click();
    EXPECT_TRUE(w.ShowPrinted);
    EXPECT_EQ(lines().at(1), "H2|R2|XR002 coloured");
    w.chkShow->click();
    EXPECT_EQ(lines().at(1), "H2|R2|XR002 hidden coloured");

    const struct
    {
        int category;
        const char *typed;
        QStringList found;
    } searches[] = {
        {0, "san", {"H1|R1|XR001", "H2|R2|XR002"}},
        {0, "", {"H1|R1|XR001", "H2|R2|XR002", "H3|R3|XR003", "H3|R3|XR004"}},
        {1, "A3", {"H3|R3|XR003", "H3|R3|XR004"}},
        {2, "H2", {"H2|R2|XR002"}},
        {2, "%", {"||"}},
    };
    for (const auto &s : searches) {
        SCOPED_TRACE(s.typed);
        w.cboSearch->setCurrentIndex(s.category);
        w.txtSearch->setText(QStringLiteral("x"));
        w.txtSearch->setText(QLatin1String(s.typed));
        EXPECT_EQ(lines(), s.found);
        EXPECT_EQ(w.grdRequest->Row(), 1);
    }

    // A name kept with a backtick for its apostrophe is found by the name typed as it is written.
    db().execute("UPDATE patient_data.tbMaster SET LastName = 'O`NEIL-PEÑA' WHERE HospNum = 'H3'");
    w.cboSearch->setCurrentIndex(0);
    for (const char *typed : {"O'NEIL", "o'neil-pe", "O`NEIL"}) {
        SCOPED_TRACE(typed);
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, QString::fromUtf8(typed));
        EXPECT_EQ(w.txtSearch->text(), QString::fromUtf8(typed));
        EXPECT_EQ(lines(), (QStringList{"H3|R3|XR003", "H3|R3|XR004"}));
    }

    w.cboSearch->clear();
    frame().messages.expect("Choose a category before searching.");
    w.txtSearch->setText("S");
    EXPECT_EQ(frame().messages.shown().back().title, "ERROR");
}

// Print previews the chosen line's form with its eight values and marks that request printed
// when the preview is over; a line the clerk cannot see is never printed.
TEST_F(DbRequestPrinting, PrintFormsTheChosenVisibleLineAndMarksItPrinted)
{
    frmRequestPrinting &w = window();
    w.Form_Load();
    {
        // After the load the current line is the last one; here, a hidden printed line.
        db().execute("UPDATE patient_data.tbOPDCommunicationFile SET Printed = 'Y' WHERE RequestNum = 'R3'");
        w.chkShow->click();
        w.chkShow->click();
        const RecordingReportSink sink;
        frame().messages.expect("Select a request to print.");
        w.cmdPrint->click();
        EXPECT_TRUE(sink.calls.isEmpty());
        db().execute("UPDATE patient_data.tbOPDCommunicationFile SET Printed = '' WHERE RequestNum = 'R3'");
    }
    w.chkShow->click();
    w.chkShow->click();
    w.grdRequest->setRow(3);
    {
        const RecordingReportSink sink;
        w.cmdPrint->click();
        EXPECT_EQ(sink.calls,
                  (QStringList{"open OPDRequestPrinting.rpt RADIOLOGY [GEN HOSP|MAIN ST|EXTRA|XR|R3|E1|" +
                                   QVariant(Now).toString() + "|]",
                               "show Radiology Request Form preview"}));
    }
    EXPECT_EQ(printed(), (QStringList{"R2|XR002", "R3|XR003", "R3|XR004"}));
    EXPECT_EQ(lines().at(2), "H3|R3|XR003 hidden coloured") << "the queue is loaded again";
    EXPECT_EQ(logText(), "Click Print Request Form; ");

    // Without the template the launcher tells, and nothing is marked.
    w.grdRequest->setRow(1);
    {
        QTemporaryDir empty;
        ModFunc::setAppPath(empty.path());
        const RecordingReportSink sink;
        w.cmdPrint->click();
        EXPECT_EQ(sink.calls.size(), 1);
        ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    }
    EXPECT_EQ(printed().size(), 3);

    // An empty queue offers nothing to print.
    core::state().department.CurrentRevenueID = "MM";
    w.chkShow->click();
    EXPECT_EQ(w.grdRequest->Rows(), 2);
    frame().messages.expect("Select a request to print.");
    w.cmdPrint->click();
}

// The form names the printed line's own charge slip (never the last number the program took) and
// the user who acted: the administrator the department asks for, else the logged-in user. A
// refused log-in prints and marks nothing.
TEST_F(DbRequestPrinting, TheFormNamesTheLinesOwnSlipAndTheActingUser)
{
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    struct Case { const char *name; int row; bool loginId; bool approve; const char *user; const char *slip;
                  QStringList marked; };
    const Case cases[] = {
        {"R1, no administrator asked", 1, false, false, "E1", "OPC-1", {"R1|XR001", "R2|XR002"}},
        {"R3 has no slip", 3, false, false, "E1", "", {"R2|XR002", "R3|XR003", "R3|XR004"}},
        {"R1, administrator approved", 1, true, true, "A1", "OPC-1", {"R1|XR001", "R2|XR002"}},
        {"R1, administrator refused", 1, true, false, nullptr, nullptr, {"R2|XR002"}},
    };
    frmRequestPrinting &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE patient_data.tbOPDCommunicationFile SET Printed = '' WHERE RequestNum <> 'R2'");
        core::state().setup.SetupLoginID = false;
        if (c.loginId)
            answerAdministratorLogIn(c.approve);
        w.Form_Load();
        w.grdRequest->setRow(c.row);
        const QString request = w.grdRequest->TextMatrix(c.row, 10);
        const RecordingReportSink sink;
        w.cmdPrint->click();
        frame().messages.verify();
        EXPECT_EQ(printed(), c.marked);
        EXPECT_EQ(core::state().session.AdminEmployeeCode, "") << "the approval ends with the print";
        if (!c.user) {
            EXPECT_TRUE(sink.calls.isEmpty());
            continue;
        }
        ASSERT_FALSE(sink.calls.isEmpty());
        EXPECT_EQ(sink.calls.front(), "open OPDRequestPrinting.rpt RADIOLOGY [GEN HOSP|MAIN ST|EXTRA|XR|" + request + "|"
                                          + c.user + "|" + QVariant(Now).toString() + "|" + c.slip + "]");
    }
}

// The form opens where the window opens it, on the department's database, and shows the request.
TEST_F(DbRequestPrinting, TheFormOpensOnTheDepartmentsDatabase)
{
    ModFunc::OpenReport(QStringLiteral(TEST_SOURCE_DIR "/reports/OPDRequestPrinting.rpt"), "RADIOLOGY",
                        {"GEN HOSP", "MAIN ST", "EXTRA", "XR", "R3", "E1", Now, "CS9"});
    ASSERT_TRUE(core::state().handover.ReportOpened);
    frame().windows.onShow<frmReport>([](frmReport &r) { r.close(); });
    ModFunc::ShowReport(false, "Radiology Request Form", 0, 1, {}, {}, {}, {}, {});
    frame().windows.verify();
}

// The close box keeps "Show Printed Request" for the next opening; "&Close" clears it.
TEST_F(DbRequestPrinting, ShowPrintedOutlivesTheCloseBoxButNotClose)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        frame().windows.onShow<frmRequestPrinting>([&](frmRequestPrinting &w) {
            w.chkShow->click();
            if (byButton)
                w.cmdClose->click();
            else
                w.close();
        });
        ui::showModal(window());
        bool shown = false;
        frame().windows.onShow<frmRequestPrinting>([&](frmRequestPrinting &w) {
            shown = !lines().at(1).contains("hidden");
            EXPECT_FALSE(w.chkShow->isChecked());
            w.cmdClose->click();
        });
        ui::showModal(window());
        EXPECT_EQ(shown, !byButton);
    }
}

// The department's note of a visit is kept and read back; "|" stands for the visit's history.
TEST_F(DbRequestPrinting, TheAdditionalDiagnosisIsKeptPerVisit)
{
    insert("patient_data.tbOutPatientHistory", {{"IDNum", "A1"}, {"ChiefComplaint", "HEADACHE"},
                                                {"BriefHistory", "FELL DOWN"}});
    db().execute("UPDATE patient_data.tbMaster SET TelNum = '0917' WHERE HospNum = 'H1'");
    frmRequestPrinting &w = window();
    w.Form_Load();
    w.grdRequest->setRow(1);
    w.lblOpenAddInfo_Click();
    EXPECT_TRUE(w.frmAddInfo->isVisibleTo(&w));
    EXPECT_EQ(w.txtContactNum->text(), "0917");
    EXPECT_EQ(w.txtMedia->text(), "");
    w.txtMedia->setText("IODINE 'X'");
    w.txtParticular->setText("|");
    w.txtRelevant->setText("|");
    w.lblCloseAddInfo_Click();
    EXPECT_FALSE(w.frmAddInfo->isVisibleTo(&w));
    w.txtMedia->setText("changed");
    w.lblOpenAddInfo_Click();
    EXPECT_EQ(w.txtMedia->text(), "IODINE 'X'");
    EXPECT_EQ(w.txtParticular->text(), "HEADACHE");
    EXPECT_EQ(w.txtRelevant->text(), "FELL DOWN");
    w.txtMedia->setText("NONE");
    w.lblCloseAddInfo_Click();
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRequestFormDiag").integer(0, "n"), 1);
    w.Label12_Click();
}
