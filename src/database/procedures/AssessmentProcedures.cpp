#include "database/procedures/AssessmentProcedures.h"
#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// The patients of each patient set (ours): 1 the hospital's patients as walk-ins ("CASH" for the
// number); 3 admissions whose account billing has not closed, 6 every admission; 4 out-patient
// registrations whose bill is open, 5 every registration; 7 every admission and registration.
// Admissions carry their attending doctor, registrations their doctor.
QString patientSet(int set)
{
    const QString person = QStringLiteral("m.LastName, m.FirstName, m.MiddleName, m.ZipCode, m.HouseStreet, m.Barangay, "
                                          "m.Town, m.Province, m.Sex, m.BirthDate, m.CivilStatus");
    const QString admissions = QStringLiteral("SELECT p.IDNum AS IdNum, m.HospNum, p.AttendingDR1 AS ReqDocID, %1 "
                                              "FROM patient_data.tbPatient p JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum")
                                   .arg(person);
    const QString currentAdmissions =
        admissions + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM patient_data.tbAccountBalance b WHERE b.IDNum = p.IDNum)");
    const QString registrations =
        QStringLiteral("SELECT o.IDNum AS IdNum, m.HospNum, o.DoctorID1 AS ReqDocID, %1 "
                       "FROM patient_data.tbOutPatient o JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum")
            .arg(person);
    switch (set) {
    case 1:
        return QStringLiteral("SELECT 'CASH' AS IdNum, m.HospNum, CAST(NULL AS TEXT) AS ReqDocID, %1 "
                              "FROM patient_data.tbMaster m")
            .arg(person);
    case 3: return currentAdmissions;
    case 4: return registrations + QStringLiteral(" WHERE o.BillingDate IS NULL");
    case 5: return registrations;
    case 6: return admissions;
    case 7: return admissions + QStringLiteral(" UNION ALL ") + registrations;
    default: return {};
    }
}

// In: patient set, search field (1 hospital number or the start of the last name, 2 admission or
// visit number, 3 last name beginning with the text), text. Out, one shape for the record and the list: IdNum (or "CASH"),
// HospNum, LastName, FirstName, MiddleName, ZipCode, Address, Sex, BirthDate ("MM/dd/yyyy"),
// CivilStatusId, Age (whole years on the server's date), ReqDocID, ReqDocName; by last name,
// first name and number. A walk-in's number is his hospital number.
db::Recordset Radio_CashAssessmentInfo_WithLastNameSearching(db::Connection &c, const db::Arguments &in)
{
    const int set = int(in.text(0).trimmed().toInt());
    const int field = int(in.text(1).trimmed().toInt());
    const QString from = patientSet(set);
    if (from.isEmpty() || field < 1 || field > 3)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Radio_CashAssessmentInfo_WithLastNameSearching: patient set '%1' and search "
                                       "field '%2' are not known.")
                            .arg(in.text(0), in.text(1)));
    const QString number = set == 1 ? QStringLiteral("x.HospNum") : QStringLiteral("x.IdNum");
    // The pick list by last name searches with field 1: a hospital number is matched whole, and a
    // last name by its start.
    const QString where = field == 1   ? QStringLiteral("(x.HospNum = :text OR x.LastName LIKE :pattern ESCAPE '\\')")
                          : field == 2 ? number + QStringLiteral(" = :text")
                                       : QStringLiteral("x.LastName LIKE :pattern ESCAPE '\\'");
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT x.IdNum, x.HospNum, x.LastName, x.FirstName, x.MiddleName, x.ZipCode, "
                       "TRIM(COALESCE(x.HouseStreet, '') || ' ' || COALESCE(x.Barangay, '') || ' ' || "
                       "COALESCE(x.Town, '') || ' ' || COALESCE(x.Province, '')) AS Address, x.Sex, x.BirthDate, "
                       "x.CivilStatus AS CivilStatusId, x.ReqDocID, radiology.fn_GetDoctorsName(d.DoctorID) AS ReqDocName "
                       "FROM (%1) x LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = x.ReqDocID "
                       "WHERE %2 ORDER BY x.LastName, x.FirstName, x.IdNum")
            .arg(from, where),
        {{":text", in.text(2)}, {":pattern", names::prefixPattern(in.text(2))}});

    const QStringList columns{"IdNum", "HospNum", "LastName", "FirstName", "MiddleName", "ZipCode", "Address",
                              "Sex", "BirthDate", "CivilStatusId", "Age", "ReqDocID", "ReqDocName"};
    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int r = 0; r < rs.count(); ++r) {
        const QDate born = rs.date(r, "BirthDate");
        QVariantList row;
        for (const QString &column : columns) {
            if (column == QLatin1String("BirthDate"))
                row << (born.isValid() ? QVariant(dateText(born)) : QVariant());
            else if (column == QLatin1String("Age"))
                row << (born.isValid() ? QVariant(ageOn(born, today)) : QVariant());
            else
                row << rs.value(r, column);
        }
        rows.push_back(row);
    }
    return db::Recordset(columns, std::move(rows));
}

} // namespace

void registerAssessmentProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radio_CashAssessmentInfo_WithLastNameSearching",
                      Radio_CashAssessmentInfo_WithLastNameSearching);
}

} // namespace procedures
