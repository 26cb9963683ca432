/*
 * Turns an employee's saved list of right numbers into enabled commands and set flags.
 * LoadUserRights first clears everything through DisableAllCommands, then reads the list with
 * ReadSavedRights and passes each number to grant. Command states go to the command registry and
 * flags to core::state().rights, so both outlive a single load and must be reset before the next.
 * What a right gives also depends on the workstation, hospital and posting settings held in
 * core::state() at the time of the load. GetPRights stands apart: it asks the saved list directly
 * and touches neither registry nor flags.
 */
#include "security/UserRights.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/CommandRegistry.h"
#include "reports/frmReportBrowserCommands.h"
#include "results/editor/frmSpellCheckWordCommands.h"
#include "shell/frmMainCommands.h"

#include <initializer_list>

namespace {

using Commands = std::initializer_list<const char *>;

// Works on the registry by command name, so no window needs to exist when rights are loaded.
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
    // Converting the number back to text enforces the exact spelling: "06" parses as 6, but "6"
    // differs from "06", so the result is 0. "52" and words give 0 as well, and grant does nothing
    // for 0.
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number >= 1 && number <= 51 && QString::number(number) == text ? number : 0;
}

// What one right grants; some only on a workstation that may charge or enter results, one only
// with manual posting, one only at one site.
void grant(int right)
{
    // Both references name the same state object; flags is the part written to. Granting only adds
    // and gives the same result when repeated, so neither the order of the rights nor a duplicate
    // in the list matters.
    const core::State &s = core::state();
    core::Rights &flags = core::state().rights;
    const bool charging = s.workstation.WorkstationCharging;
    switch (right) {
    case 1:
        // On a workstation that may not charge, rights 1, 2, 3 and 28 enable nothing and their
        // commands stay as DisableAllCommands left them.
        if (charging) {
            setCaption(frmMainCommand::cmdMainRequest, "Request");
            enable({frmMainCommand::cmdMainRequest, frmMainCommand::btnAssessment, frmMainCommand::mnuAssessment});
        }
        break;
    case 2:
        if (charging)
            enable({frmMainCommand::cmdCharge, frmMainCommand::mnuOutPatient, frmMainCommand::mnuCashList});
        break;
    case 3:
        if (charging)
            enable({frmMainCommand::btnInRequest, frmMainCommand::mnuInPatient});
        break;
    case 4:
        if (s.workstation.WorkstationResultEntry) {
            setCaption(frmMainCommand::cmdMainResults, "Results");
            enable({frmMainCommand::cmdMainResults, frmMainCommand::mnuResultEntry});
        }
        break;
    // Rights 6, 36, 38, 39, 41 and 44 set only a flag and enable no command. Rights 46 and 50 do
    // both.
    case 6: flags.RightVerifyResult = true; break;
    case 7: enable({frmMainCommand::btnBorrow, frmMainCommand::btnBorrowedFilmsStatus}); break;
    case 9:
        enable({frmReportBrowserCommand::btnMenuCensus, frmReportBrowserCommand::mnuCen,
                frmReportBrowserCommand::mnuCenSec, frmReportBrowserCommand::mnuCensusDaily});
        break;
    case 10:
        // Report 11 is enabled with the others but stays hidden.
        enable({frmReportBrowserCommand::btnMenu1_0, frmReportBrowserCommand::btnMenu1_2,
                frmReportBrowserCommand::cmdRadReport_0, frmReportBrowserCommand::cmdRadReport_2,
                frmReportBrowserCommand::cmdRadReport_3, frmReportBrowserCommand::cmdRadReport_4,
                frmReportBrowserCommand::cmdRadReport_5, frmReportBrowserCommand::cmdRadReport_7,
                frmReportBrowserCommand::cmdRadReport_11});
        break;
    case 11: enable({frmMainCommand::btnFilms}); break;
    case 12: enable({frmMainCommand::btnExam}); break;
    case 13: enable({frmMainCommand::btnInterpretation}); break;
    case 14:
    // Rights 14 and 34 open the same command, so taking away one of them changes nothing while the
    // employee holds the other.
    case 34: enable({frmMainCommand::btnDefault}); break;
    case 15: enable({frmMainCommand::btnCancellation, frmMainCommand::mnuRequestCancellation}); break;
    case 16: enable({frmMainCommand::btnAdjust}); break;
    case 17: enable({frmMainCommand::btnWaste}); break;
    case 18: enable({frmMainCommand::cmdWalkInUpdate}); break;
    case 19: enable({frmMainCommand::cmdDuplicate, frmMainCommand::mnuRequestForm}); break;
    case 20: enable({frmMainCommand::cmdSlip}); break;
    case 21: enable({frmMainCommand::cmdLedger, frmMainCommand::mnuPatientLedger}); break;
    case 22: enable({frmMainCommand::cmdFileNumbers}); break;
    case 23: enable({frmMainCommand::cmdCensus}); break;
    case 24: enable({frmMainCommand::cmdUserlogs}); break;
    case 25: enable({frmMainCommand::cmdPendingReq, frmMainCommand::mnuPendingRequest}); break;
    case 26: enable({frmMainCommand::btnPHRequest, frmMainCommand::mnuPharmacyRequest}); break;
    case 27: enable({frmMainCommand::btnCSRequest, frmMainCommand::mnuCSRRequest}); break;
    case 28:
        if (charging)
            enable({frmMainCommand::cmdReceivableEntry});
        break;
    case 29: enable({frmMainCommand::btnAssessmentStatus}); break;
    case 30: enable({frmMainCommand::btnRequestStatus, frmMainCommand::btnRequestStat}); break;
    case 31: enable({frmReportBrowserCommand::btnMenu1_3}); break;
    case 32:
        enable({frmMainCommand::cmdAppointment, frmMainCommand::mnuListAppointment,
                frmMainCommand::mnuNewAppointment});
        break;
    case 33: enable({frmMainCommand::mnuTat}); break;
    case 35: enable({frmMainCommand::mnuCancelResult}); break;
    case 36: flags.RightPreviousResults = true; break;
    case 37: enable({frmMainCommand::lblRequest, frmMainCommand::mnuPrintRequests}); break;
    case 38: flags.RightPrintWorklist = true; break;
    case 39: flags.RightPrintResult = true; break;
    case 40: enable({frmMainCommand::cmdPrepaid, frmMainCommand::mnuPrepaidRequests}); break;
    case 41: flags.RightEmailResults = true; break;
    case 42: enable({frmMainCommand::btnDischargePatient}); break;
    case 43:
        // Without manual posting the button is hidden, yet enabled all the same.
        if (s.ris.RisManualPosting)
            setCaption(frmMainCommand::lblManualPosting, "Manual Posting");
        // Visibility follows the setting both ways: with manual posting off, this right also hides
        // what an earlier load had shown.
        setVisible({frmMainCommand::btnRequestEntry, frmMainCommand::lblManualPosting}, s.ris.RisManualPosting);
        enable({frmMainCommand::btnRequestEntry});
        break;
    case 44: flags.RightPrintRequestForm = true; break;
    case 45: enable({frmMainCommand::DoctorPF, frmMainCommand::cmdPF, frmMainCommand::DoctorPFReport}); break;
    case 46:
        flags.RightInventory = true;
        enable({frmMainCommand::inv, frmMainCommand::cmdInventory});
        break;
    case 47: enable({frmMainCommand::cmbModifyRP}); break;
    case 48: enable({frmMainCommand::cmbCathAdd}); break;
    case 49: enable({frmReportBrowserCommand::btnMenuCardiology}); break;
    case 50:
        flags.RightSpellDictionary = true;
        enable({frmSpellCheckWordCommand::cmdAdd, frmSpellCheckWordCommand::cmdOptions});
        break;
    case 51:
        // At any other site the right changes nothing. Here and in DisableAllCommands only the
        // visibility of this command is switched, not its enabled state.
        if (s.hospital.SiteCode == QLatin1String("QOVA"))
            setVisible({frmMainCommand::cmbDp}, true);
        break;
    default:   // 5 and 8 grant nothing
        break;
    }
}

} // namespace

namespace ModFunc {

// The counterpart of grant: it takes back what an earlier load switched on. A command added to
// grant must be added here too, or the next user on this workstation keeps it from the one before.
void DisableAllCommands()
{
    disable({frmMainCommand::btnAssessment, frmMainCommand::btnInRequest, frmMainCommand::cmdMainResults,
             frmMainCommand::cmdMainRequest, frmMainCommand::btnBorrow});
    // A command the user may not use keeps its caption, greyed, so the clerk sees what is there.
    setCaption(frmMainCommand::cmdMainResults, "Results");
    setCaption(frmMainCommand::cmdMainRequest, "Request");

    // The patient's statement and the weekly radiologists' reports are not offered: once gone,
    // nothing brings them back.
    disable({frmReportBrowserCommand::btnMenu1_0, frmReportBrowserCommand::btnMenuCensus,
             frmReportBrowserCommand::btnMenu1_2, frmReportBrowserCommand::btnMenu1_3,
             frmReportBrowserCommand::cmdRadReport_0, frmReportBrowserCommand::cmdRadReport_2,
             frmReportBrowserCommand::cmdRadReport_3, frmReportBrowserCommand::cmdRadReport_4,
             frmReportBrowserCommand::cmdRadReport_5, frmReportBrowserCommand::cmdRadReport_7,
             frmReportBrowserCommand::cmdRadReport_11, frmReportBrowserCommand::mnuCen,
             frmReportBrowserCommand::mnuCenSec, frmReportBrowserCommand::mnuTopDoctorsHMO,
             frmReportBrowserCommand::cmdRadReport_6});
    // Emptied and hidden for good: grant shows neither button again. Report 6, like
    // mnuTopDoctorsHMO above, is not enabled by any right either.
    setCaption(frmReportBrowserCommand::cmdRadReport_6, "");
    setCaption(frmReportBrowserCommand::cmdRadReport_11, "");
    setVisible({frmReportBrowserCommand::cmdRadReport_6, frmReportBrowserCommand::cmdRadReport_11}, false);

    disable({frmMainCommand::cmdCharge, frmMainCommand::btnFilms, frmMainCommand::btnExam,
             frmMainCommand::btnInterpretation, frmMainCommand::btnDefault, frmMainCommand::btnCancellation,
             frmMainCommand::btnAdjust, frmMainCommand::btnWaste, frmMainCommand::btnAssessmentStatus,
             frmMainCommand::btnRequestStatus, frmMainCommand::btnRequestStat, frmMainCommand::cmdPrepaid,
             frmMainCommand::cmdWalkInUpdate, frmMainCommand::cmdDuplicate, frmMainCommand::cmdSlip,
             frmMainCommand::cmdLedger, frmMainCommand::cmdFileNumbers, frmMainCommand::cmdCensus,
             frmMainCommand::cmdPendingReq, frmMainCommand::btnPHRequest, frmMainCommand::btnCSRequest,
             frmMainCommand::cmdReceivableEntry, frmMainCommand::btnBorrowedFilmsStatus});
    disable({frmMainCommand::mnuPendingRequest, frmMainCommand::mnuTat, frmMainCommand::mnuCancelResult,
             frmMainCommand::mnuAssessment, frmMainCommand::mnuOutPatient, frmMainCommand::mnuCashList,
             frmMainCommand::mnuInPatient,
             frmMainCommand::mnuPharmacyRequest, frmMainCommand::mnuCSRRequest, frmMainCommand::mnuResultEntry,
             frmMainCommand::mnuRequestCancellation, frmMainCommand::mnuRequestForm, frmMainCommand::mnuPatientLedger});
    disable({frmMainCommand::cmdAppointment, frmMainCommand::cmdUserlogs, frmMainCommand::lblRequest});
    disable({frmMainCommand::mnuListAppointment, frmMainCommand::mnuNewAppointment, frmMainCommand::mnuPrintRequests,
             frmMainCommand::mnuPrepaidRequests});

    disable({frmMainCommand::btnDischargePatient});
    if (core::state().ris.RisManualPosting)
        disable({frmMainCommand::btnRequestEntry});

    // The two entries that rights 45 and 9 switch on beside their menus go off with them, so
    // no later user inherits them.
    disable({frmMainCommand::DoctorPF, frmMainCommand::cmdPF, frmMainCommand::DoctorPFReport, frmMainCommand::inv,
             frmMainCommand::cmdInventory, frmMainCommand::cmbModifyRP, frmMainCommand::cmbCathAdd,
             frmReportBrowserCommand::btnMenuCardiology, frmReportBrowserCommand::mnuCensusDaily});
    disable({frmSpellCheckWordCommand::cmdAdd, frmSpellCheckWordCommand::cmdOptions});
    // Hidden again on each load, so the command appears only after right 51 is granted anew.
    setVisible({frmMainCommand::cmbDp}, false);

    // A fresh object resets every flag at once, including flags added to core::Rights later. It
    // also clears UserRadioSectionID, so that must be filled after this call.
    core::state().rights = core::Rights();
}

void LoadUserRights()
{
    // Must come first. If one of the reads below throws, the employee is left with the commands
    // off rather than with the previous user's rights.
    DisableAllCommands();
    core::State &s = core::state();
    const QString employee = s.session.CurrentUser.employeecode.trimmed();
    // Set after the reset above, which would otherwise wipe it.
    s.rights.UserRadioSectionID = GetUserSectionID(employee);

    // A saved "|1|4|35" arrives as "1", "4" and "35". On a workstation that enters results but
    // does not charge, 4 opens the results commands and 35 the cancelling menu, while 1 enables no
    // command and only sets the flag below.
    for (const QString &saved : ReadSavedRights(employee)) {
        // Blanks around the number are dropped before the exact test, so " 6 " counts as right 6.
        // Texts that are no right become 0 and pass through grant without effect.
        const int right = rightNumber(saved.trimmed());
        grant(right);
        // Right 1 also opens the professional-fee reports, whatever the workstation may do.
        if (right == 1)
            s.rights.RightRequestEntry = true;
    }
}

QStringList ReadSavedRights(const QString &employee)
{
    // The copy is replaced and read in one transaction, so a load of the same employee on
    // another workstation cannot empty it between this load's refill and its read.
    db::Connection &db = core::db();
    // The delete and the select share this parameter, so both touch only this employee's rows and
    // leave other employees' copies alone.
    const db::Params params{{":employee", employee}};
    db::Transaction tx(db);
    // Clearing comes before the refill; otherwise rights from an earlier load, since taken away,
    // would be read back along with the current ones.
    db.execute("DELETE FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = :employee", params);
    db.call("radiology.spRadio_GetSavedUserRights", {employee});
    // ID order makes the result repeatable, though LoadUserRights gives the same outcome in any
    // order.
    const db::Recordset rows =
        db.query("SELECT RightsID FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = :employee ORDER BY ID", params);
    tx.commit();
    // The texts are gathered after the commit, so the transaction lasts only as long as the
    // database work.
    QStringList rights;
    for (int row = 0; row < rows.count(); ++row)
        rights << rows.text(row, "RightsID");
    return rights;
}

// Trims the code itself, so a padded one finds its row here, while GetPRights uses its argument
// unchanged.
QString GetUserSectionID(const QString &employeeId)
{
    const db::Recordset rs = core::db().query(
        "SELECT RadioSectionID FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
        {{":employee", employeeId.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "RadioSectionID");
}

} // namespace ModFunc

namespace security {

// Reads the saved list afresh, so it works for an employee who is not the one logged in and sees a
// change made since the last load. Splitting "|1|4|35" gives "", "1", "4" and "35", and a whole
// piece must match: "135" does not count. Pieces are not trimmed, so " 35" fails here although
// LoadUserRights would accept it. Without a row the list is empty and the answer is false.
bool GetPRights(const QString &employeeCode)
{
    const db::Recordset rs = core::db().query(
        "SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
        {{":employee", employeeCode}});
    const QString list = rs.empty() ? QString() : rs.text(0, "EmployeeRights");
    return list.split(QLatin1Char('|')).contains(QLatin1String("35"));
}

} // namespace security
