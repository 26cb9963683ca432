// What the start-up asks of the setup record and colour parts of the program. The colour ones do
// nothing until their part is in place; the start-up already calls them at their place in the order.
#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "security/DepartmentSetup.h"
#include "security/frmSetup.h"

// The department setup record of the current department. A department without a setup row
// sends a user who may change the settings to the settings window and ends the program for
// anyone else; a row the loader cannot read fails the start-up.
void frmMain::LoadStartupSetup()
{
    core::State &s = core::state();
    const db::Recordset rows = security::readDepartmentSetup(s.department.CurrentRevenueID);
    if (rows.count() == 1) {
        security::SetupRow row(rows, security::Unreadable::Fails);
        row.copyCommon(s.setup);
        s.setup.SetupPacs = row.flag("Pacs");
        s.setup.SetupSeparateRFCS = row.flag("SeparateRFCS");
    } else if (rows.empty()) {
        ui::msgBox(QStringLiteral("Please contact IT department.\nSettings for Revenue Code {%1} has not yet been set.")
                       .arg(s.department.CurrentRevenueID),
                   ui::Ok | ui::Information);
        if (!s.session.CurrentUser.CheckUserSettings()) {
            ui::msgBox(QStringLiteral("System Settings Access Denied."), ui::Ok | ui::Critical,
                       QString::fromLatin1(errors::ErrorTitle));
            Unload();
            return;
        }
        // The fields stay as the settings window leaves them; the row is not read again.
        ui::showModal(ui::form<frmSetup>());
    }

    // The settings window may have switched the department: the options are the current one's.
    const db::Recordset options =
        core::db().query("SELECT COALESCE(DischargeNotice, '0') AS DischargeNotice, "
                         "COALESCE(EnableRadioPF, '0') AS EnableRadioPF FROM radiology.tbRadioOptions "
                         "WHERE RevenueID = :revenue",
                         {{":revenue", s.department.CurrentRevenueID}});
    if (!options.empty())
        s.setup.OptionEnableRadioPF = security::SetupRow(options, security::Unreadable::Fails).flag("EnableRadioPF");
    s.hospital.ComputeDiscountEnabled = false;
}

void frmMain::ApplyColorScheme()
{
}

void frmMain::GetPhoto()
{
}
