#include "database/procedures/WalkInProcedures.h"
#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// A birth date as sent: a date, a date text ("mm/dd/yyyy"), or nothing (NULL, an empty text or
// a text that is no date).
QVariant birthDate(const db::Arguments &in, int i)
{
    const QVariant value = in.value(i);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return in.date(i);
    if (const std::optional<QDateTime> date = rt::ToDate(in.text(i).trimmed()))
        return date->date();
    return QVariant(QMetaType(QMetaType::QDate));
}

// The register's town and province follow the walk-in's zip code.
void syncTown(db::Connection &c, const QString &hospNum, const QString &zipCode)
{
    const db::Recordset place =
        c.query("SELECT Town, Province FROM build_file.tbCoAddress WHERE ZipCode = :zip", {{":zip", zipCode}});
    c.execute("UPDATE patient_data.tbMaster SET Town = :town, Province = :province WHERE HospNum = :hosp",
              {{":town", place.empty() ? QVariant() : place.value(0, "Town")},
               {":province", place.empty() ? QVariant() : place.value(0, "Province")}, {":hosp", hospNum}});
}

// In: walk-in number, last, first and middle names, house and street, barangay, zip code, birth
// date, civil-status code, age, sex. The walk-in patient's row, under the number as hospital
// number, and his row in the hospital's register of patients.
db::Recordset spRadio_AddCashPatient(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, Address2, "
              "ZipCode, BirthDate, CivilStatusId, Age, Sex) "
              "VALUES (:hosp, :last, :first, :middle, :address1, :address2, :zip, :born, :civil, :age, :sex)",
              {{":hosp", in.text(0)}, {":last", in.text(1)}, {":first", in.text(2)}, {":middle", in.text(3)},
               {":address1", in.text(4)}, {":address2", in.text(5)}, {":zip", in.text(6)},
               {":born", birthDate(in, 7)}, {":civil", in.text(8)}, {":age", in.text(9)}, {":sex", in.text(10)}});
    // The hospital's register of patients holds him too, so the windows that search patients
    // (the cash assessment among them) find him by his number.
    c.execute("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, "
              "HouseStreet, Barangay, ZipCode) "
              "VALUES (:hosp, :last, :first, :middle, :sex, :born, :civil, :address1, :address2, :zip)",
              {{":hosp", in.text(0)}, {":last", in.text(1)}, {":first", in.text(2)}, {":middle", in.text(3)},
               {":sex", in.text(10)}, {":born", birthDate(in, 7)}, {":civil", in.text(8)}, {":address1", in.text(4)},
               {":address2", in.text(5)}, {":zip", in.text(6)}});
    syncTown(c, in.text(0), in.text(6));
    return {};
}

// In: search by (0 the start of the last name, 1 the hospital number), text. Out: HospNum,
// LastName, FirstName, MiddleName of the walk-ins found, case ignored, by name.
db::Recordset spGlobal_ListWalkIn(db::Connection &c, const db::Arguments &in)
{
    const bool byNumber = in.text(0).trimmed() == QLatin1String("1");
    return c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName FROM patient_data.tbCashPatient "
                                  "WHERE %1 ORDER BY LastName, FirstName, MiddleName, HospNum")
                       .arg(byNumber ? QStringLiteral("HospNum = :text")
                                     : QStringLiteral("LastName LIKE :pattern ESCAPE '\\'")),
                   {{":text", in.text(1).trimmed()}, {":pattern", names::prefixPattern(in.text(1))}});
}

// In: hospital number. Out: the walk-in's HospNum, LastName, FirstName, MiddleName, BirthDate,
// Age, Sex, CivilStatusId, Address1, Address2, Address3 (the town and province of the zip code)
// and ZipCode; no row for a number not on file. Texts read as empty where none is kept.
db::Recordset spGlobal_LoadWalkIn(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT w.HospNum, COALESCE(w.LastName, '') AS LastName, COALESCE(w.FirstName, '') AS FirstName, "
                   "COALESCE(w.MiddleName, '') AS MiddleName, w.BirthDate, w.Age, w.Sex, w.CivilStatusId, "
                   "COALESCE(w.Address1, '') AS Address1, COALESCE(w.Address2, '') AS Address2, "
                   "CASE WHEN a.ZipCode IS NULL THEN '' ELSE COALESCE(a.Town, '') || ', ' || COALESCE(a.Province, '') END "
                   "AS Address3, COALESCE(w.ZipCode, '') AS ZipCode "
                   "FROM patient_data.tbCashPatient w LEFT JOIN build_file.tbCoAddress a ON a.ZipCode = w.ZipCode "
                   "WHERE w.HospNum = :hosp",
                   {{":hosp", in.text(0)}});
}

// In: hospital number, last, first and middle names, birth date (empty for none), age, sex,
// civil-status code, house and street, barangay, zip code. Out: RowsAffected, the rows changed
// (0 for a number not on file).
db::Recordset spGlobal_UpdateWalkIn(db::Connection &c, const db::Arguments &in)
{
    const int changed = c.execute(
        "UPDATE patient_data.tbCashPatient SET LastName = :last, FirstName = :first, MiddleName = :middle, "
        "BirthDate = :born, Age = :age, Sex = :sex, CivilStatusId = :civil, Address1 = :address1, "
        "Address2 = :address2, ZipCode = :zip WHERE HospNum = :hosp",
        {{":hosp", in.text(0)}, {":last", in.text(1)}, {":first", in.text(2)}, {":middle", in.text(3)},
         {":born", birthDate(in, 4)}, {":age", in.text(5)}, {":sex", in.text(6)}, {":civil", in.text(7)},
         {":address1", in.text(8)}, {":address2", in.text(9)}, {":zip", in.text(10)}});
    if (changed > 0) {
        c.execute("UPDATE patient_data.tbMaster SET LastName = :last, FirstName = :first, MiddleName = :middle, "
                  "BirthDate = :born, Sex = :sex, CivilStatus = :civil, HouseStreet = :address1, Barangay = :address2, "
                  "ZipCode = :zip WHERE HospNum = :hosp",
                  {{":hosp", in.text(0)}, {":last", in.text(1)}, {":first", in.text(2)}, {":middle", in.text(3)},
                   {":born", birthDate(in, 4)}, {":sex", in.text(6)}, {":civil", in.text(7)},
                   {":address1", in.text(8)}, {":address2", in.text(9)}, {":zip", in.text(10)}});
        syncTown(c, in.text(0), in.text(10));
    }
    return db::Recordset({QStringLiteral("RowsAffected")}, std::vector<QVariantList>{QVariantList{changed}});
}

// The paid exam lines of a department type: an O.R. number, status "1", and not a reader's fee.
const QString PaidLines = QStringLiteral(
    "FROM billing.tbCashAssessment a "
    "LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID "
    "WHERE a.Gtype = :gtype AND a.RecordStatus = '1' AND COALESCE(a.ORNumber, '') <> '' "
    "AND COALESCE(a.FeeKind, '') <> 'MD' ");

// In: department type, a search text (empty: every line). Out: ORNumber, PatientName
// ("LAST, FIRST MIDDLE"), ItemID, Description, Amount of the paid lines whose patient's name
// begins with the text, case ignored, or whose O.R. number is the text; newest O.R. first.
db::Recordset spRadio_CashList2(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset paid =
        c.query("SELECT a.ORNumber, a.PatientName, a.ItemID, COALESCE(l.Description, '') AS Description, a.Amount "
                    + PaidLines
                    + "AND (UPPER(COALESCE(a.PatientName, '')) LIKE UPPER(:pattern) ESCAPE '\\' OR a.ORNumber = :text) "
                      "ORDER BY a.TransDate DESC, a.ORNumber, a.ID",
                {{":gtype", in.text(0).trimmed()}, {":pattern", names::prefixPattern(in.text(1))}, {":text", in.text(1)}});
    std::vector<QVariantList> rows;
    for (int i = 0; i < paid.count(); ++i)
        rows.push_back({paid.text(i, "ORNumber"), paid.text(i, "PatientName"), paid.text(i, "ItemID"),
                        paid.text(i, "Description"), paid.money(i, "Amount").toString()});
    return db::Recordset({QStringLiteral("ORNumber"), QStringLiteral("PatientName"), QStringLiteral("ItemID"),
                          QStringLiteral("Description"), QStringLiteral("Amount")},
                         std::move(rows));
}

// In: the start of a last name. Out: the walk-ins found, by name: HospNum, IDNum ("CASH", the
// number a walk-in is charged under), LastName, FirstName, MiddleName, HouseStreet, Barangay,
// Town ("TOWN, PROVINCE" of the zip code), BirthDate, Age, CivilStatus, Sex.
db::Recordset spRadio_CashPatient(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT w.HospNum, 'CASH' AS IDNum, COALESCE(w.LastName, '') AS LastName, "
                   "COALESCE(w.FirstName, '') AS FirstName, COALESCE(w.MiddleName, '') AS MiddleName, "
                   "COALESCE(w.Address1, '') AS HouseStreet, COALESCE(w.Address2, '') AS Barangay, "
                   "CASE WHEN a.ZipCode IS NULL THEN '' ELSE COALESCE(a.Town, '') || ', ' || COALESCE(a.Province, '') END "
                   "AS Town, w.BirthDate, COALESCE(w.Age, '') AS Age, COALESCE(w.CivilStatusId, '') AS CivilStatus, "
                   "COALESCE(w.Sex, '') AS Sex "
                   "FROM patient_data.tbCashPatient w LEFT JOIN build_file.tbCoAddress a ON a.ZipCode = w.ZipCode "
                   "WHERE UPPER(COALESCE(w.LastName, '')) LIKE UPPER(:pattern) ESCAPE '\\' "
                   "ORDER BY w.LastName, w.FirstName, w.MiddleName, w.HospNum",
                   {{":pattern", startsWith(in.text(0))}});
}

// In: O.R. number, department type. Out: Code, Description, Price (the amount of one),
// Quantity, Amount of the exams paid under that O.R. in the department type, as assessed.
db::Recordset spRadio_ListOutExams(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset paid = c.query("SELECT a.ItemID, COALESCE(l.Description, '') AS Description, a.Quantity, a.Amount "
                                           + PaidLines + "AND a.ORNumber = :or ORDER BY a.ID",
                                       {{":gtype", in.text(1).trimmed()}, {":or", in.text(0).trimmed()}});
    std::vector<QVariantList> rows;
    for (int i = 0; i < paid.count(); ++i) {
        const double quantity = paid.number(i, "Quantity");
        const Money amount = paid.money(i, "Amount");
        const Money price = quantity > 0 ? amount / quantity : amount;
        rows.push_back({paid.text(i, "ItemID"), paid.text(i, "Description"), QVariant::fromValue(price),
                        quantity, QVariant::fromValue(amount)});
    }
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Price"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount")},
                         std::move(rows));
}

} // namespace

void registerWalkInProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_AddCashPatient", spRadio_AddCashPatient);
    catalog.procedure("patient_data.spGlobal_ListWalkIn", spGlobal_ListWalkIn);
    catalog.procedure("patient_data.spGlobal_LoadWalkIn", spGlobal_LoadWalkIn);
    catalog.procedure("patient_data.spGlobal_UpdateWalkIn", spGlobal_UpdateWalkIn);
    catalog.procedure("radiology.spRadio_CashList2", spRadio_CashList2);
    catalog.procedure("radiology.spRadio_CashPatient", spRadio_CashPatient);
    catalog.procedure("radiology.spRadio_ListOutExams", spRadio_ListOutExams);
}

} // namespace procedures
