#include "database/procedures/ReceivableProcedures.h"
#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// One stay charged to an account: an admission (kind "I") or an out-patient registration (kind
// "O"), with its patient and its company. A personal account is the patient's own hospital number
// and has no company row.
QString billedStays(const db::Connection &c, const char *table, const char *kind, const char *room,
                    const char *discharge)
{
    return QStringLiteral(
               "SELECT s.HospNum, s.IDNum, m.LastName, m.FirstName, m.MiddleName, %3 AS RoomID, s.AdmDate, "
               "%4 AS DischargeDate, '%2' AS Kind, m.CivilStatus, m.Sex, m.BirthDate, s.AdmDate AS AgeDate, "
               "m.HouseStreet, m.Barangay, m.Town, m.Province, s.AccountNum, k.Company, k.CompanyClassID "
               "FROM %1 s JOIN patient_data.tbMaster m ON m.HospNum = s.HospNum "
               "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = s.AccountNum "
               "WHERE COALESCE(s.AccountNum, '') <> '' AND (%5 OR s.IDNum = :text OR s.HospNum = :text)")
        .arg(QLatin1String(table), QLatin1String(kind), QLatin1String(room), QLatin1String(discharge),
             c.startsWith(QStringLiteral("m.LastName"), QStringLiteral(":pattern")));
}

// In: the search text. Out: the admissions and out-patient registrations charged to an account
// whose patient's last name begins with the text, or whose admission or hospital number is the
// text, by last name: hospital number, admission number, last, first and middle name, room,
// admission and discharge date, kind, civil status, sex, birth date, age at admission (0 when
// unknown), house and street, barangay, town, province, account ("number company") and the
// company's class.
db::Recordset spGlobal_BilledPatients(db::Connection &c, const db::Arguments &in)
{
    const QString text = in.text(0);
    const db::Recordset rs = c.query(
        billedStays(c, "patient_data.tbPatient", "I", "s.RoomID", "s.BillingDate") + QStringLiteral(" UNION ALL ")
            + billedStays(c, "patient_data.tbOutPatient", "O", "''", "s.BillingDate")
            + QStringLiteral(" ORDER BY 3, 4, 2"),
        {{":text", text}, {":pattern", names::prefixPattern(text)}});
    static const QStringList columns = {
        "HospNum",    "IDNum",   "LastName", "FirstName", "MiddleName", "RoomID",   "AdmDate",
        "DischargeDate", "Kind", "CivilStatus", "Sex",    "BirthDate",  "Age",      "HouseStreet",
        "Barangay",   "Town",    "Province", "Account",   "CompanyClassID",
    };
    std::vector<QVariantList> rows;
    rows.reserve(size_t(rs.count()));
    for (int i = 0; i < rs.count(); ++i) {
        const QDate born = rs.date(i, "BirthDate");
        const QDate admitted = rs.date(i, "AgeDate");
        const QString age = born.isValid() && admitted.isValid() ? ageOn(born, admitted) : QStringLiteral("0");
        rows.push_back({rs.text(i, "HospNum"), rs.text(i, "IDNum"), rs.text(i, "LastName"), rs.text(i, "FirstName"),
                        rs.text(i, "MiddleName"), rs.text(i, "RoomID"), dateText(rs.date(i, "AdmDate")),
                        dateText(rs.date(i, "DischargeDate")), rs.text(i, "Kind"), rs.text(i, "CivilStatus"), rs.text(i, "Sex"),
                        dateText(born), age, rs.text(i, "HouseStreet"), rs.text(i, "Barangay"), rs.text(i, "Town"),
                        rs.text(i, "Province"), rs.text(i, "AccountNum") + QLatin1Char(' ') + rs.text(i, "Company"),
                        rs.text(i, "CompanyClassID")});
    }
    return db::Recordset(columns, std::move(rows));
}

// In: a birth date. Out: Age, whole years on the server's date; no row for a text that is no date.
db::Recordset Lab_GetAge(db::Connection &c, const db::Arguments &in)
{
    const QVariant value = in.value(0);
    QDate born = value.typeId() == QMetaType::QDate ? value.toDate() : QDate();
    if (!born.isValid()) {
        const QString text = in.text(0).trimmed();
        for (const char *form : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
            born = QDate::fromString(text, QLatin1String(form));
            if (born.isValid())
                break;
        }
    }
    if (!born.isValid())
        return {};
    return db::Recordset({"Age"}, {{ageOn(born, c.serverNow().date()).toInt()}});
}

// In: the department's group type (the revenue code names the department), admission number,
// revenue code. Out: the admission's open ward lines of that department, as the all-sections
// procedure gives them.
db::Recordset spRadio_NurseRequestByIdNum(db::Connection &c, const db::Arguments &in)
{
    return c.call(QStringLiteral("radiology.spRadio_NurseRequestByIdNum_AllSecs"),
                  {in.text(1), QStringLiteral("0"), in.text(2)});
}

// In: an admission or visit number, and 0. Marks the stay as due for billing's receivable update
// at the server's time: one row per stay, the time of its last request.
db::Recordset sp_Kevo_UpdateReceivableOtherInfo(db::Connection &c, const db::Arguments &in)
{
    const QString idNum = in.text(0).trimmed();
    const db::Params params{{":idnum", idNum}, {":now", c.serverNow()}};
    if (c.execute("UPDATE billing.tbReceivableUpdate SET UpdatedAt = :now WHERE IDNum = :idnum", params) == 0)
        c.execute("INSERT INTO billing.tbReceivableUpdate (IDNum, UpdatedAt) VALUES (:idnum, :now)", params);
    return {};
}

} // namespace

void registerReceivableProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spGlobal_BilledPatients", spGlobal_BilledPatients);
    catalog.procedure("laboratory.Lab_GetAge", Lab_GetAge);
    catalog.procedure("radiology.spRadio_NurseRequestByIdNum", spRadio_NurseRequestByIdNum);
    catalog.procedure("billing.sp_Kevo_UpdateReceivableOtherInfo", sp_Kevo_UpdateReceivableOtherInfo);
}

} // namespace procedures
