/*
 * Finds one registered out-patient and copies his row into the members the getters return.
 * ValidatePatient looks the number up and, unless exactly one row comes back, lets the user pick
 * from a modal list and looks up the pick. fill runs only on success, so after False the members
 * are as they were before the call.
 */
#include "sources/clsOutpatientSearch.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "sources/frmRegisteredOPD.h"

namespace {

db::Recordset exact(const QString &number)
{
    return core::db().call("radiology.spGlobal_RegisteredOPD", {QStringLiteral("0"), QStringLiteral("1"), number});
}

} // namespace

bool clsOutpatientSearch::ValidatePatient(QString admissionNumber)
{
    db::Recordset rs = exact(admissionNumber);
    if (rs.count() != 1) {
        auto &list = ui::form<frmRegisteredOPD>();
        list.PatientRecord = admissionNumber;
        ui::showModal(list);
        if (!list.Valid)
            return false;
        // The list hands back only a number, so the row is read afresh; should several rows share
        // it, the first is used.
        rs = exact(list.ResultCode);
        if (rs.empty()) {
            ui::msgBox(QStringLiteral("The registration chosen is no longer on file."), ui::Information);
            return false;
        }
    }
    fill(rs);
    return true;
}

// Reads row 0 without a check, so the caller must pass a non-empty recordset.
void clsOutpatientSearch::fill(const db::Recordset &rs)
{
    const auto text = [&rs](const char *column) { return rs.text(0, QLatin1String(column)); };
    // The dates as the list shows them, read back as the program reads every date it shows.
    const auto date = [&rs](const char *column, const char *pattern) {
        // A value that is no date becomes an empty text.
        const std::optional<QDateTime> when = rt::ToDate(rs.text(0, QLatin1String(column)));
        return when ? rt::Format(*when, QLatin1String(pattern)) : QString();
    };
    m_idNumber = text("IdNum");
    m_hospitalNumber = text("HospNum");
    m_lastName = text("LastName");
    m_firstName = text("FirstName");
    m_middleName = text("MiddleName");
    m_accountNum = text("AccountNum");
    m_company = text("company");
    m_admDate = date("AdmDate", "mm/dd/yyyy");
    // Same column as the date above: 5 March 2024 14:07 gives "03/05/2024" and "02:07PM", as "mm"
    // after "hh" means minutes.
    m_admTime = date("AdmDate", "hh:mmAM/PM");
    m_dcrDate = date("DcrDate", "mm/dd/yyyy");
    m_dcrTime = date("DcrDate", "hh:mmAM/PM");
    m_billingDate = date("BillingDate", "mm/dd/yyyy");
    m_sex = text("Sex");
    m_birthDate = text("BirthDate");
    m_age = text("Age");
    m_houseStreet = text("HouseStreet");
    m_barangay = text("Barangay");
    m_town = text("Town");
    m_province = text("Province");
    // An empty civil status is replaced by "1", so callers never get an empty one after a
    // successful look-up.
    m_civilStatus = text("CivilStatus").isEmpty() ? QStringLiteral("1") : text("CivilStatus");
}
