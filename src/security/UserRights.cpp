#include "security/UserRights.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/CommandRegistry.h"

#include <initializer_list>

namespace {

using Commands = std::initializer_list<const char *>;

void setEnabled(Commands commands, bool enabled)
{
    for (const char *command : commands)
        ui::commands().setEnabled(QLatin1String(command), enabled);
}

void enable(Commands commands)
{
    setEnabled(commands, true);
}

void disable(Commands commands)
{
    setEnabled(commands, false);
}

void setVisible(Commands commands, bool visible)
{
    for (const char *command : commands)
        ui::commands().setVisible(QLatin1String(command), visible);
}

void setCaption(const char *command, const char *caption)
{
    ui::commands().setCaption(QLatin1String(command), QLatin1String(caption));
}

// A right's number, when the text is exactly one of "1" to "51".
int rightNumber(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number >= 1 && number <= 51 && QString::number(number) == text ? number : 0;
}

// What one right grants; some only on a workstation that may charge or enter results, one only
// with manual posting, one only at one site.
void grant(int right)
{
    const core::State &s = core::state();
    core::Rights &flags = core::state().rights;
    const bool charging = s.workstation.WorkstationCharging;
    switch (right) {
    case 1:
        if (charging) {
            setCaption("frmMain.cmdMain(1)", "Request");
            enable({"frmMain.cmdMain(1)", "frmMain.btnAssessment", "frmMain.mnuAssessment"});
        }
        break;
    case 2:
        if (charging)
            enable({"frmMain.cmdCharge", "frmMain.mnuOutPatient"});
        break;
    case 3:
        if (charging)
            enable({"frmMain.btnInRequest", "frmMain.mnuInPatient"});
        break;
    case 4:
        if (s.workstation.WorkstationResultEntry) {
            setCaption("frmMain.cmdMain(0)", "Results");
            enable({"frmMain.cmdMain(0)", "frmMain.mnuResultEntry"});
        }
        break;
    case 6: flags.RightVerifyResult = true; break;
    case 7: enable({"frmMain.btnBorrow", "frmMain.btnBorrowedFilmsStatus"}); break;
    case 9:
        enable({"frmReportBrowser.btnMenu1(1)", "frmReportBrowser.mnuCen", "frmReportBrowser.mnuCenSec",
                "frmReportBrowser.mnuCensusDaily"});
        break;
    case 10:
        // Report 11 is enabled with the others but stays hidden.
        enable({"frmReportBrowser.btnMenu1(0)", "frmReportBrowser.btnMenu1(2)", "frmReportBrowser.cmdRadReport(0)",
                "frmReportBrowser.cmdRadReport(2)", "frmReportBrowser.cmdRadReport(3)", "frmReportBrowser.cmdRadReport(4)",
                "frmReportBrowser.cmdRadReport(5)", "frmReportBrowser.cmdRadReport(7)",
                "frmReportBrowser.cmdRadReport(11)"});
        break;
    case 11: enable({"frmMain.btnFilms"}); break;
    case 12: enable({"frmMain.btnExam"}); break;
    case 13: enable({"frmMain.btnInterpretation"}); break;
    case 14:
    case 34: enable({"frmMain.btnDefault"}); break;
    case 15: enable({"frmMain.btnCancellation", "frmMain.mnuRequestCancellation"}); break;
    case 16: enable({"frmMain.btnAdjust"}); break;
    case 17: enable({"frmMain.btnWaste"}); break;
    case 18: enable({"frmMain.cmdWalkInUpdate"}); break;
    case 19: enable({"frmMain.cmdDuplicate", "frmMain.mnuRequestForm"}); break;
    case 20: enable({"frmMain.cmdSlip"}); break;
    case 21: enable({"frmMain.cmdLedger", "frmMain.mnuPatientLedger"}); break;
    case 22: enable({"frmMain.cmdFileNumbers"}); break;
    case 23: enable({"frmMain.cmdCensus"}); break;
    case 24: enable({"frmMain.cmdUserlogs"}); break;
    case 25: enable({"frmMain.cmdPendingReq", "frmMain.mnuPendingRequest"}); break;
    case 26: enable({"frmMain.btnPHRequest", "frmMain.mnuPharmacyRequest"}); break;
    case 27: enable({"frmMain.btnCSRequest", "frmMain.mnuCSRRequest"}); break;
    case 28:
        if (charging)
            enable({"frmMain.cmdReceivableEntry"});
        break;
    case 29: enable({"frmMain.btnAssessmentStatus"}); break;
    case 30: enable({"frmMain.btnRequestStatus", "frmMain.btnRequestStat"}); break;
    case 31: enable({"frmReportBrowser.btnMenu1(3)"}); break;
    case 32: enable({"frmMain.cmdAppointment"}); break;
    case 33: enable({"frmMain.mnuTat"}); break;
    case 35: enable({"frmMain.mnuCancelResult"}); break;
    case 36: flags.RightPreviousResults = true; break;
    case 37: enable({"frmMain.lblRequest"}); break;
    case 38: flags.RightPrintWorklist = true; break;
    case 39: flags.RightPrintResult = true; break;
    case 40: enable({"frmMain.cmdPrepaid"}); break;
    case 41: flags.RightEmailResults = true; break;
    case 42: enable({"frmMain.btnDischargePatient"}); break;
    case 43:
        // Without manual posting the button is hidden, yet enabled all the same.
        if (s.ris.RisManualPosting)
            setCaption("frmMain.Label1(11)", "Manual Posting");
        setVisible({"frmMain.btnRequestEntry", "frmMain.Label1(11)"}, s.ris.RisManualPosting);
        enable({"frmMain.btnRequestEntry"});
        break;
    case 44: flags.RightPrintRequestForm = true; break;
    case 45: enable({"frmMain.DoctorPF", "frmMain.cmdPF", "frmMain.DoctorPFReport"}); break;
    case 46:
        flags.RightInventory = true;
        enable({"frmMain.inv", "frmMain.cmdInventory"});
        break;
    case 47: enable({"frmMain.cmbModifyRP"}); break;
    case 48: enable({"frmMain.cmbCathAdd"}); break;
    case 49: enable({"frmReportBrowser.btnMenu1(4)"}); break;
    case 50:
        flags.RightSpellDictionary = true;
        enable({"frmSpellCheckWord.cmdAdd", "frmSpellCheckWord.cmdOptions"});
        break;
    case 51:
        if (s.hospital.SiteCode == QLatin1String("QOVA"))
            setVisible({"frmMain.cmbDp"}, true);
        break;
    default:   // 5 and 8 grant nothing
        break;
    }
}

} // namespace

namespace ModFunc {

void DisableAllCommands()
{
    disable({"frmMain.btnAssessment", "frmMain.btnInRequest", "frmMain.cmdMain(0)", "frmMain.cmdMain(1)",
             "frmMain.btnBorrow"});
    // A command the user may not use keeps its caption, greyed, so the clerk sees what is there.
    setCaption("frmMain.cmdMain(0)", "Results");
    setCaption("frmMain.cmdMain(1)", "Request");

    // The patient's statement and the weekly radiologists' reports are not offered: once gone,
    // nothing brings them back.
    disable({"frmReportBrowser.btnMenu1(0)", "frmReportBrowser.btnMenu1(1)", "frmReportBrowser.btnMenu1(2)",
             "frmReportBrowser.btnMenu1(3)", "frmReportBrowser.cmdRadReport(0)", "frmReportBrowser.cmdRadReport(2)",
             "frmReportBrowser.cmdRadReport(3)", "frmReportBrowser.cmdRadReport(4)", "frmReportBrowser.cmdRadReport(5)",
             "frmReportBrowser.cmdRadReport(7)", "frmReportBrowser.cmdRadReport(11)", "frmReportBrowser.mnuCen",
             "frmReportBrowser.mnuCenSec", "frmReportBrowser.mnuTopDoctorsHMO", "frmReportBrowser.cmdRadReport(6)"});
    setCaption("frmReportBrowser.cmdRadReport(6)", "");
    setCaption("frmReportBrowser.cmdRadReport(11)", "");
    setVisible({"frmReportBrowser.cmdRadReport(6)", "frmReportBrowser.cmdRadReport(11)"}, false);

    disable({"frmMain.cmdCharge", "frmMain.btnFilms", "frmMain.btnExam", "frmMain.btnInterpretation",
             "frmMain.btnDefault", "frmMain.btnCancellation", "frmMain.btnAdjust", "frmMain.btnWaste",
             "frmMain.btnAssessmentStatus", "frmMain.btnRequestStatus", "frmMain.btnRequestStat", "frmMain.cmdPrepaid",
             "frmMain.cmdWalkInUpdate", "frmMain.cmdDuplicate", "frmMain.cmdSlip", "frmMain.cmdLedger",
             "frmMain.cmdFileNumbers", "frmMain.cmdCensus", "frmMain.cmdPendingReq", "frmMain.btnPHRequest",
             "frmMain.btnCSRequest", "frmMain.cmdReceivableEntry", "frmMain.btnBorrowedFilmsStatus"});
    disable({"frmMain.mnuPendingRequest", "frmMain.mnuTat", "frmMain.mnuCancelResult", "frmMain.mnuAssessment",
             "frmMain.mnuOutPatient", "frmMain.mnuInPatient", "frmMain.mnuPharmacyRequest", "frmMain.mnuCSRRequest",
             "frmMain.mnuResultEntry", "frmMain.mnuRequestCancellation", "frmMain.mnuRequestForm",
             "frmMain.mnuPatientLedger"});
    disable({"frmMain.cmdAppointment", "frmMain.cmdUserlogs", "frmMain.lblRequest"});

    disable({"frmMain.btnDischargePatient"});
    if (core::state().ris.RisManualPosting)
        disable({"frmMain.btnRequestEntry"});

    // The two entries that rights 45 and 9 switch on beside their menus go off with them, so
    // no later user inherits them.
    disable({"frmMain.DoctorPF", "frmMain.cmdPF", "frmMain.DoctorPFReport", "frmMain.inv", "frmMain.cmdInventory",
             "frmMain.cmbModifyRP", "frmMain.cmbCathAdd", "frmReportBrowser.btnMenu1(4)",
             "frmReportBrowser.mnuCensusDaily"});
    disable({"frmSpellCheckWord.cmdAdd", "frmSpellCheckWord.cmdOptions"});
    setVisible({"frmMain.cmbDp"}, false);

    core::state().rights = core::Rights();
}

void LoadUserRights()
{
    DisableAllCommands();
    core::State &s = core::state();
    const QString employee = s.session.CurrentUser.employeecode.trimmed();
    s.rights.UserRadioSectionID = GetUserSectionID(employee);

    // The copy is replaced and read in one transaction, so a load of the same employee on
    // another workstation cannot empty it between this load's refill and its read.
    db::Connection &db = core::db();
    const db::Params params{{":employee", employee}};
    db::Transaction tx(db);
    db.execute("DELETE FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = :employee", params);
    db.call("radiology.spRadio_GetSavedUserRights", {employee});
    const db::Recordset rows =
        db.query("SELECT RightsID FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = :employee ORDER BY ID", params);
    tx.commit();

    for (int row = 0; row < rows.count(); ++row) {
        const int right = rightNumber(rows.text(row, "RightsID").trimmed());
        grant(right);
        // Right 1 also opens the professional-fee reports, whatever the workstation may do.
        if (right == 1)
            s.rights.RightRequestEntry = true;
    }
}

QString GetUserSectionID(const QString &employeeId)
{
    const db::Recordset rs = core::db().query(
        "SELECT RadioSectionID FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
        {{":employee", employeeId.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "RadioSectionID");
}

} // namespace ModFunc

namespace security {

bool GetPRights(const QString &employeeCode)
{
    const db::Recordset rs = core::db().query(
        "SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
        {{":employee", employeeCode}});
    const QString list = rs.empty() ? QString() : rs.text(0, "EmployeeRights");
    return list.split(QLatin1Char('|')).contains(QLatin1String("35"));
}

} // namespace security
