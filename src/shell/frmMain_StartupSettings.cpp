// The settings the start-up loads once for the whole run (the hospital, the feature settings, the
// section caption), those every log-in loads again (the idle limit, the print mode) and the
// workstation's access, loaded at every user set-up.
#include "shell/frmMain.h"

#include "core/SiteLines.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/MessageBox.h"
#include "reports/frmReportBrowserCommands.h"
#include "shell/MainPanels.h"
#include "shell/frmMainCommands.h"

#include <stdexcept>

namespace {

// The feature setting that holds the result print mode.
constexpr int RisResultPrintModeSetting = 38;

// The hospital row must name the hospital, its address and its site.
QString required(const db::Recordset &rs, const char *column)
{
    // Only a null counts as missing; an empty text passes. Row 0 is read unchecked, so the caller
    // must first know that there is a row.
    if (rs.isNull(0, QLatin1String(column)))
        throw std::runtime_error(std::string(column) + " is missing");
    return rs.text(0, QLatin1String(column));
}

} // namespace

// Fills the hospital's fields one by one, so a failure halfway keeps those already read. The
// failure is shown to the user and not thrown on, so the caller carries on; an empty table returns
// without a message.
void frmMain::LoadHospitalInfo()
{
    core::Hospital &h = core::state().hospital;
    // Set before the query, so that a failed query or an empty table leaves both switched off.
    h.PrintChargeSlipCashOnRequest = false;
    h.PDAFEnabled = QStringLiteral("False");
    try {
        const db::Recordset rs = core::db().query(
            "SELECT ClientName, Company, Address1, IsAllowWalkInEntry, "
            "COALESCE(enableRISPrintCSlipCashOnRequest, '0') AS enableRISPrintCSlipCashOnRequest, "
            "COALESCE(PDAF, '0') AS PDAF, "
            "MainTelephones, PetCtExtension, NuclearExtension1, NuclearExtension2, DocumentControlCode, "
            "COALESCE(TaxNumber, '') AS TaxNumber "
            "FROM patient_data.tbHospitalInfo");
        if (rs.empty())
            return;
        // In this order: a row without a hospital name leaves the site code empty.
        h.HospitalName = required(rs, "Company");
        h.HospitalAddress = required(rs, "Address1");
        // The ClientName column supplies the site code, which AdjustReportBrowser and
        // SetSectionCaption compare with fixed codes and GetPhoto puts into a file name.
        h.SiteCode = required(rs, "ClientName");
        h.AllowWalkInEntry = rs.text(0, "IsAllowWalkInEntry");
        h.HospitalExtraLine.clear();
        h.CodeSearchMtsServer.clear();
        // A text that reads as neither yes nor no gives no value. The throw then skips PDAFEnabled
        // and the site lines, while the name, address and site code stay set.
        const auto printSlip = rt::ToBoolean(rs.text(0, "enableRISPrintCSlipCashOnRequest"));
        if (!printSlip)
            throw std::runtime_error("enableRISPrintCSlipCashOnRequest is not a yes or no");
        h.PrintChargeSlipCashOnRequest = *printSlip;
        h.PDAFEnabled = rs.text(0, "PDAF");
        // The values are matched to the fields by position, so their order here must follow the
        // order in which the site lines are declared.
        core::siteLines() = {rs.text(0, "MainTelephones"), rs.text(0, "PetCtExtension"), rs.text(0, "NuclearExtension1"),
                             rs.text(0, "NuclearExtension2"), rs.text(0, "DocumentControlCode"),
                             rs.text(0, "TaxNumber").trimmed()};
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Institution Information not set. (") + errors::logged(this, e) + QStringLiteral(" @hosp.info)"),
                   ui::Ok | ui::Critical, QStringLiteral("Radiology"));
    }
}

// The whole table, in setting order. A failure here stops the start-up. A setting number that
// is not a number reads as 0 (no setting), a missing name or value as empty.
void frmMain::ReadRisSettings()
{
    const db::Recordset rs = core::db().query(
        "SELECT SettingID, SettingName, SettingValue FROM radiology.tbRisSettings ORDER BY SettingID");
    // Cleared only after the query has succeeded, so a failed read leaves the earlier list whole.
    m_risSettings.clear();
    m_risSettings.reserve(std::size_t(rs.count()));
    for (int row = 0; row < rs.count(); ++row) {
        // The number is stored in 16 bits, so it is checked before it is narrowed: 40000 would
        // otherwise wrap to -25536, and becomes 0 instead.
        const qint64 id = rs.integer(row, "SettingID");
        m_risSettings.push_back({qint16(id >= 0 && id <= 32767 ? id : 0), rs.text(row, "SettingName"),
                                 rs.text(row, "SettingValue")});
    }
}

// The first row with the number wins, so a duplicate further down has no effect.
QString frmMain::RisSettingValue(int settingId) const
{
    QString value;
    for (const RisSetting &setting : m_risSettings)
        if (setting.SettingID == settingId) {
            value = setting.SettingValue;
            break;
        }
    // From 39 upwards a missing or empty setting counts as "0", while below that it stays empty:
    // without rows, 38 gives an empty text and 39 gives "0". A site lacking 39 therefore loses the
    // professional-fee menus in LoadRisSettings, whereas a 39 holding some other word keeps them.
    if (value.isEmpty() && settingId >= 39)
        return QStringLiteral("0");
    return value;
}

// A yes-or-no setting that does not read as one (a word, or empty) leaves its value off, as
// it was before the load; so does a missing one.
void frmMain::LoadRisSettings()
{
    // Must come first: each lookup below searches the list that this call fills.
    ReadRisSettings();
    core::FeatureSettings &ris = core::state().ris;
    ui::CommandRegistry &commands = ui::commands();

    // Writes the flag only when the text reads as yes or no; otherwise the flag keeps its value.
    const auto setFlag = [this](bool &flag, int settingId) {
        if (const auto value = rt::ToBoolean(RisSettingValue(settingId)))
            flag = *value;
    };
    // Pairs each setting number with the member it fills, so a new yes-or-no setting needs only a
    // row here. Settings 39 to 42 are missing because they drive menus below, and 38 because
    // LoadLogInSettings reads it at every log-in.
    const std::pair<int, bool core::FeatureSettings::*> flags[] = {
        {2, &core::FeatureSettings::RisEmailResults},          {3, &core::FeatureSettings::RisUseFileNumber},
        {4, &core::FeatureSettings::RisEmailRequestDetails},   {6, &core::FeatureSettings::RisManualPosting},
        {7, &core::FeatureSettings::RisPEMEPatients},          {9, &core::FeatureSettings::RisDraftHistory},
        {10, &core::FeatureSettings::RisSetting10},            {11, &core::FeatureSettings::RisCheckRevenueCode},
        {12, &core::FeatureSettings::RisRequireRequestReason}, {13, &core::FeatureSettings::RisSetting13},
        {14, &core::FeatureSettings::RisChargeSlipPerRevenue}, {20, &core::FeatureSettings::RisRequireExamDate},
        {21, &core::FeatureSettings::RisEmailChargeRequired},  {22, &core::FeatureSettings::RisResultOngoing},
        {23, &core::FeatureSettings::RisPrintPatientPhoto},    {24, &core::FeatureSettings::RisSetting24},
        {25, &core::FeatureSettings::RisImageStatus},          {26, &core::FeatureSettings::RisFilmPanel},
        {27, &core::FeatureSettings::RisBlockPersonalAccount}, {28, &core::FeatureSettings::RisSellingPriceIn},
        {29, &core::FeatureSettings::RisPhysicianSignature},   {30, &core::FeatureSettings::RisTechSignature},
        {31, &core::FeatureSettings::RisPackageModule},        {32, &core::FeatureSettings::RisPrepaidModule},
        {34, &core::FeatureSettings::RisCurrentRegistration},  {35, &core::FeatureSettings::RisSendForPayment},
        {36, &core::FeatureSettings::RisResultEntryComponent}, {37, &core::FeatureSettings::RisVerifyRights},
        {43, &core::FeatureSettings::RisSpellCheck},           {44, &core::FeatureSettings::RisInsertTable},
        {45, &core::FeatureSettings::RisInsertImage},          {46, &core::FeatureSettings::RisOngoingExamStatus},
        {47, &core::FeatureSettings::RisMSSClassification},    {48, &core::FeatureSettings::RisRadiologistIsUser},
    };
    for (const auto &[settingId, flag] : flags)
        setFlag(ris.*flag, settingId);
    ris.RisSetting10Value = QStringLiteral("0");

    // Taken as plain text without a check. When missing, 17 and 18 become empty, but 49 to 51
    // become "0" through RisSettingValue.
    const std::pair<int, QString core::FeatureSettings::*> texts[] = {
        {17, &core::FeatureSettings::RisEmailFooter},         {18, &core::FeatureSettings::RisEmailSender},
        {49, &core::FeatureSettings::RisExamClearanceCheck},  {50, &core::FeatureSettings::RisUseNurseRequestAmount},
        {51, &core::FeatureSettings::RisSetting51},
    };
    for (const auto &[settingId, text] : texts)
        ris.*text = RisSettingValue(settingId);

    // The professional-fee menus go when setting 39 is off; on, they stay as they are.
    if (!rt::ToBoolean(RisSettingValue(39)).value_or(true))
        for (const char *menu : {frmMainCommand::DoctorPF, frmMainCommand::DoctorPFReport, frmMainCommand::cmdPF})
            commands.setVisible(QLatin1String(menu), false);

    // Each is kept as yes, no or unreadable, because the shared menu and the single entries treat
    // the last case differently. Say 40 reads yes, 41 no and 42 as neither: cmbTools and
    // cmbModifyRP are shown, cmbCathAdd is hidden, and the entries of 42 stay as they were.
    const auto tools40 = rt::ToBoolean(RisSettingValue(40));
    const auto tools41 = rt::ToBoolean(RisSettingValue(41));
    const auto tools42 = rt::ToBoolean(RisSettingValue(42));
    commands.setVisible(frmMainCommand::cmbTools,
                        tools40.value_or(false) || tools41.value_or(false) || tools42.value_or(false));
    if (tools40)
        commands.setVisible(frmMainCommand::cmbModifyRP, *tools40);
    if (tools41)
        commands.setVisible(frmMainCommand::cmbCathAdd, *tools41);
    // This one setting moves the inventory entry, the report browser's cardiology button and
    // label, and the RisInventoryMenu flag together.
    if (tools42) {
        commands.setVisible(frmMainCommand::inv, *tools42);
        commands.setVisible(frmReportBrowserCommand::btnMenuCardiology, *tools42);
        commands.setVisible(frmReportBrowserCommand::lblCardiologyReports, *tools42);
        ris.RisInventoryMenu = *tools42;
    }
}

// Asks the database directly and not the list kept by ReadRisSettings, so a value changed during
// the run takes effect at the next log-in.
void frmMain::LoadLogInSettings()
{
    core::State &s = core::state();
    const db::Recordset hospital =
        core::db().query("SELECT COALESCE(RISIdleTimeLock, '0') AS RISIdleTimeLock FROM patient_data.tbHospitalInfo");
    // Kept as text; a missing row and a null column both give "0".
    s.hospital.IdleLockMinutes = hospital.empty() ? QStringLiteral("0") : hospital.text(0, "RISIdleTimeLock");

    const db::Recordset printMode = core::db().query(
        "SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id LIMIT 1",
        {{":id", RisResultPrintModeSetting}});
    // The mode changes only if the row exists, its text is a number and that number converts to an
    // integer. Otherwise the mode of the previous log-in stays.
    if (!printMode.empty())
        if (const auto number = rt::ToNumber(printMode.text(0, "SettingValue")))
            if (const auto whole = rt::TryCInt(*number))
                s.ris.RisResultPrintMode = *whole;
}

// The section name is worked out before the revenue code may be replaced below. Later work by
// CurrentRevenueID, such as GetResultFormat and the request cancellation, then uses the replaced
// code.
void frmMain::SetSectionCaption()
{
    core::Department &d = core::state().department;
    d.CurrentSectionName = shell::sectionCaption(d);
    SetMainCaption();

    // Some sites price these sections under codes of their own; the department's own code stays
    // in CurrentRevenueID2 and the slots.
    const QString &site = core::state().hospital.SiteCode;
    // Site and form must both match: OBULTRA becomes O1 at KELDOS and PG at PYV, while MRI at PYV
    // keeps the department's code.
    const QString &form = d.CurrentDepartmentForm;
    if (site == QLatin1String("KELDOS") && form == QLatin1String("MRI"))
        d.CurrentRevenueID = QStringLiteral("MS");
    else if (site == QLatin1String("KELDOS") && form == QLatin1String("MAMMO"))
        d.CurrentRevenueID = QStringLiteral("MG");
    else if (site == QLatin1String("KELDOS") && form == QLatin1String("OBULTRA"))
        d.CurrentRevenueID = QStringLiteral("O1");
    else if (site == QLatin1String("PYV") && form == QLatin1String("OBULTRA"))
        d.CurrentRevenueID = QStringLiteral("PG");

    // The pending-request poll and the user's rights bring them back.
    ui::commands().setVisible(frmMainCommand::cmdPendingReq, false);
    ui::commands().setEnabled(frmMainCommand::mnuPendingRequest, false);
}

void frmMain::SetMainCaption()
{
    setWindowTitle(shell::mainCaption());
}

// A workstation without an access row may do everything.
void frmMain::LoadWorkstationAccess()
{
    // The rights are looked up by workstation name, not by user, and all three are set on either
    // path, so nothing remains from an earlier load.
    core::WorkstationAccess &w = core::state().workstation;
    const db::Recordset rs = core::db().call("radiology.Sp_RadioAccess", {QStringLiteral("2"), w.WorkstationName});
    if (rs.empty()) {
        w.WorkstationResultEntry = w.WorkstationCharging = w.WorkstationPrevResults = true;
        return;
    }
    // Once a row exists, only the exact text "1" grants a right; "True" or an empty text refuses
    // it. Each right is judged separately.
    w.WorkstationResultEntry = rs.text(0, "ResultEntry") == QLatin1String("1");
    w.WorkstationCharging = rs.text(0, "Charging") == QLatin1String("1");
    w.WorkstationPrevResults = rs.text(0, "PrevResults") == QLatin1String("1");
}
