/*
 * Supplies the shared PatientFileList with what is particular to requests: the titles, the back
 * colour, the column widths, and the lines a stored procedure returns for HospNum in the current
 * department, queried anew at each call.
 */
#include "lookups/frmRequestFile.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "security/ColorScheme.h"

frmRequestFile::frmRequestFile(QWidget *parent)
    : PatientFileList(QStringLiteral("Requests File"), QStringLiteral("Exams"), parent)
{
}

void frmRequestFile::applyColorScheme()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this});
}

db::Recordset frmRequestFile::lines()
{
    return core::db().call(QStringLiteral("radiology.spRadio_RequestFile"),
                           {HospNum, core::state().department.CurrentRevenueID});
}

std::vector<int> frmRequestFile::columnWidths() const
{
    return {300, 1100, 1500, 1500, 4000};
}
