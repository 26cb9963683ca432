#include "results/entry/frmResultEntry.h"

#include "core/AuditLog.h"
#include "core/ResultState.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "security/AdministratorCheck.h"
#include "worklists/WorklistPreferences.h"
#include "worklists/frmStatusPatientList.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString GateTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");

} // namespace

// A name box emptied by hand takes its code with it.
void frmResultEntry::cleanUpReaders()
{
    if (txtRadiologist->text().trimmed().isEmpty())
        txtRadio->clear();
    if (txtRadTech->text().trimmed().isEmpty())
        txtRadTechID->clear();
}

// The text as the saves compare it: blanks around it do not count, the stored one is taken as
// it is.
bool frmResultEntry::textUnchanged() const
{
    return txtInterpretation->Text().trimmed() == LoadedText;
}

// The start of both drafts: a result verified meanwhile is refused at once (never saved back
// without its verifier), as is any other saved meanwhile over the one the window shows; then the
// draft carries no verifier.
bool frmResultEntry::startDraft(results::Command command)
{
    if (refusedNow(command))
        return false;
    // A result the window opened verified: named with its verifier, as a refusal of a save over
    // a result stored meanwhile is.
    if (!LoadedResult.verifier.isEmpty()) {
        refuseSave(LoadedResult, false, QStringLiteral("A verified result is not saved again as a draft."));
        return false;
    }
    if (examDateMissing())
        return false;
    VerifyByID.clear();
    cleanUpReaders();
    return true;
}

// Where the hospital requires an exam date, a result is not saved while the picker is empty.
bool frmResultEntry::examDateMissing()
{
    if (!core::state().ris.RisRequireExamDate || hasExamDate())
        return false;
    ui::msgBox(QStringLiteral("Please Enter Exam Date."), ui::Ok | ui::Information, GateTitle);
    return true;
}

void frmResultEntry::cmdSave_Click()
{
    if (!startDraft(results::Command::Draft))
        return;
    const core::State &s = core::state();
    if (s.hospital.SiteCode != QLatin1String("KELDOS")
        && (propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU"))
        && txtRadioID->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please fill up the entry for the NucMed Physician."), ui::Ok | ui::Information);
        cmdRadiologist_Click();
        return;
    }
    if (txtInterpretation->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    if (PropRequestStatus != QLatin1String("X") && textUnchanged()) {
        ui::msgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    // The window's own department decides whether the administrator is asked, as for Verify:
    // another section's Select may have switched the program's current department since.
    const security::ActingUser acting(department.setup.SetupLoginID);
    if (!acting.approved())
        return;
    IsVerifying = false;
    const QString hospNum = txtHospNo->text();
    const QString admNum = txtAdmNo->text();
    const auto audit = [&](db::Connection &c) {
        audit::write(c, {acting.employeeCode(), department.form}, audit::saveResultAsDraft(hospNum, admNum));
    };
    const bool saved = PropRequestStatus != QLatin1String("X") ? SaveExistingResult(acting.employeeCode(), audit)
                                                               : SaveResult(acting.employeeCode(), audit);
    if (!saved)
        return;
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode, QStringLiteral("Click Save as Draft for patient ")
                                                                           + hospNum.trimmed()
                                                                           + QStringLiteral(" and Trans#: ")
                                                                           + txtTransNo->text() + QStringLiteral("; "));
    LoadedText = txtInterpretation->Text();
    PropRequestStatus = QStringLiteral("Y");
    RefreshWorklist();
    close();
}

void frmResultEntry::RefreshWorklist()
{
    // A worklist that is not open has nothing to show again.
    if (worklist::autoSearch() && ui::isLoaded<frmStatusPatientList>())
        ui::form<frmStatusPatientList>().Search();
}
