/*
 * Sends both patient searches to one stored procedure and gives its rows out in two ways:
 * PatientInformationFound copies a single row into the shared object's fields, while PatientList
 * returns the recordset and leaves the fields alone. Both report an exception to the user and then
 * answer as if nothing was found, so the return value alone does not tell a failure from an empty
 * result.
 */
#include "lookups/clsAssessInfo.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"

#include <QCoreApplication>

namespace {

// The search: stored names carry backticks for apostrophes, so the text is sent so too.
db::Recordset search(qint16 option1, qint16 option2, const QString &text)
{
    const QString stored = names::stored(text);
    return core::db().call(QStringLiteral("radiology.Radio_CashAssessmentInfo_WithLastNameSearching"),
                           {QString::number(option1), QString::number(option2), stored});
}

} // namespace

clsAssessInfo &clsAssessInfo::shared()
{
    // Built at the first call and returned by reference, so a successful search in one window
    // replaces the patient another window may still be reading.
    static clsAssessInfo instance;
    return instance;
}

bool clsAssessInfo::PatientInformationFound(qint16 option1, qint16 option2, const QString &text)
{
    // The whole program shows it is busy: the cash assessment window, whose pointer this was, need
    // not be open.
    const ui::Hourglass hourglass;
    try {
        QCoreApplication::processEvents();
        const db::Recordset rs = search(option1, option2, text);
        // Several matches count as not found, just like none: with 0 or 3 rows the answer is false
        // and the fields still hold the earlier patient.
        if (rs.count() != 1)
            return false;
        const std::pair<QString *, const char *> fields[] = {
            {&Idnumber, "IdNum"},   {&HospNumber, "HospNum"},   {&FirstName, "FirstName"}, {&LastName, "LastName"},
            {&MiddleName, "MiddleName"}, {&ZipCode, "ZipCode"}, {&Address, "Address"},     {&Sex, "Sex"},
            {&BirthDate, "BirthDate"}, {&CivilStatus, "CivilStatusId"}, {&Age, "Age"},  {&ReqDocID, "ReqDocID"},
            {&ReqDocName, "ReqDocName"},
        };
        // The row count was checked above, so row 0 is the one patient.
        for (const auto &[field, column] : fields)
            *field = rs.text(0, column);
        return true;
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("PatientInformationFound ") + errors::logged(QStringLiteral("Patient look-up"), e));
        return false;
    }
}

std::optional<db::Recordset> clsAssessInfo::PatientList(qint16 option1, qint16 option2, const QString &text)
{
    try {
        db::Recordset rs = search(option1, option2, text);
        if (rs.empty())
            return std::nullopt;
        return rs;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(QStringLiteral("Patient look-up"), e) + QStringLiteral(" Patient Listing."));
        return std::nullopt;
    }
}
