/*
 * Turns the builders' structs into database rows. Most builders pair their fields with column
 * names and hand them to one helper, which drops the unset ones and passes the rest to
 * demo::insertRow; employees and departments go through the staff helpers instead. The defaults
 * fit together: H1 is the patient of the admission, request line and result, and R1 the request of
 * both line and result, so rows built with defaults refer to each other.
 */
#include "support/Rows.h"

#include "support/SetupRows.h"
#include "support/Staff.h"

namespace rows {

namespace {

// The named columns that were given, then the others as given.
void insert(db::Connection &db, const QString &table, std::initializer_list<std::pair<const char *, QVariant>> named,
            const demo::Row &more)
{
    // Validity decides, not null: a QVariant holding a null QString is valid and goes into the
    // row, while a default-made QVariant is left out.
    demo::Row row;
    for (const auto &[column, value] : named)
        if (value.isValid())
            row.emplace_back(QLatin1String(column), value);
    // These are appended without a check, invalid values included. Nothing merges them with the
    // named columns, so to give a defaulted column here, first set its field to an empty QVariant.
    row.insert(row.end(), more.begin(), more.end());
    demo::insertRow(db, table, row);
}

} // namespace

void addPatient(db::Connection &db, const Patient &p)
{
    insert(db, QStringLiteral("patient_data.tbMaster"),
           {{"HospNum", p.hospNum}, {"LastName", p.lastName}, {"FirstName", p.firstName}, {"MiddleName", p.middleName},
            {"BirthDate", p.birthDate}},
           p.more);
}

void addAdmission(db::Connection &db, const Admission &a)
{
    insert(db, QStringLiteral("patient_data.tbPatient"),
           {{"IDNum", a.idNum}, {"HospNum", a.hospNum}, {"RoomID", a.roomId}, {"AccountNum", a.accountNum},
            {"AdmDate", a.admDate}, {"PatientClass", a.patientClass}, {"AttendingDR1", a.attendingDoctor}},
           a.more);
}

void addOutPatient(db::Connection &db, const OutPatient &o)
{
    insert(db, QStringLiteral("patient_data.tbOutPatient"),
           {{"IDNum", o.idNum}, {"HospNum", o.hospNum}, {"AccountNum", o.accountNum}, {"DoctorID1", o.doctor},
            {"PatientClass", o.patientClass}},
           o.more);
}

void addExam(db::Connection &db, const Exam &e)
{
    // A rate's letter completes its column name: {'A', 500} becomes RateA = 500. The rates travel
    // with the extra columns, so they are not filtered for validity.
    demo::Row more;
    for (const auto &[letter, amount] : e.rates)
        more.emplace_back(QStringLiteral("Rate") + QLatin1Char(letter), amount);
    more.insert(more.end(), e.more.begin(), e.more.end());
    insert(db, QStringLiteral("radiology.tbBillExamListing"),
           {{"RevenueID", e.revenueId}, {"ItemID", e.itemId}, {"Description", e.description}}, more);
}

// The code the demo files a section's own request table under, for lines that name none.
QVariant sectionCode(const QString &table)
{
    static const std::pair<const char *, const char *> codes[] = {
        {"tbXRRequest", "XR"},   {"tbCTRequest", "CT"},   {"tbULRequest", "US"},   {"tbMRIRequest", "RI"},
        {"tbMRIRequest1", "RI"}, {"tbOBULRequest", "WH"}, {"tbMammoMaster", "MM"}, {"tbNucMaster", "NU"},
    };
    // The dot makes the whole table name count, and case does not: radiology.tbctrequest gives CT.
    // A name without a schema matches nothing.
    for (const auto &[name, code] : codes)
        if (table.endsWith(QLatin1Char('.') + QLatin1String(name), Qt::CaseInsensitive))
            return QString::fromLatin1(code);
    // An invalid value, which makes the insert leave RevenueID out for a table not listed.
    return {};
}

void addRequestLine(db::Connection &db, const RequestLine &l)
{
    // A revenue code given by the test wins, even one that does not belong to the table's section.
    insert(db, l.table,
           {{"RequestNum", l.requestNum}, {"HospNum", l.hospNum}, {"IDNum", l.idNum}, {"ItemID", l.itemId},
            {"RevenueID", l.revenueId.isValid() ? l.revenueId : sectionCode(l.table)}, {"Status", l.status}, {"TransDate", l.transDate},
            {"RequestDoctorCode", l.doctor}},
           l.more);
}

void addResult(db::Connection &db, const Result &r)
{
    insert(db, r.table, {{"RequestNum", r.requestNum}, {"HospNum", r.hospNum}, {"isReleased", r.released}}, r.more);
}

void addEmployee(db::Connection &db, const Employee &e)
{
    // The employee is added before his rights, and each right is granted for the same department
    // he is added to.
    staff::addEmployee(db, e.code, e.password, e.department, e.lastName, e.firstName);
    for (const QString &right : e.rights)
        staff::grantRight(db, e.code, right, e.department);
}

void addDepartment(db::Connection &db, const Department &d)
{
    staff::addDepartment(db, {.gtype = d.gtype, .revenue = d.revenueId, .form = d.form, .sectionName = d.sectionName,
                              .deptNum = d.deptNum});
    // The setup row is filed under the department's revenue code, so two departments sharing a
    // code would also share that key.
    if (d.withSetup)
        addSetupRow(db, d.revenueId, d.setup);
}

void addDoctor(db::Connection &db, const Doctor &d)
{
    // The doctor's kind has no field of its own; without flags in the extra columns none is
    // written.
    insert(db, QStringLiteral("build_file.tbCoDoctor"),
           {{"DoctorID", d.doctorId}, {"Lastname", d.lastName}, {"Firstname", d.firstName}, {"Middlename", d.middleName}},
           d.more);
}

void addRevenueCode(db::Connection &db, const RevenueCode &r)
{
    insert(db, QStringLiteral("build_file.tbCoRevenueCode"),
           {{"RevenueID", r.revenueId}, {"ItemName", r.name}, {"DepartmentCode", r.departmentCode}}, r.more);
}

} // namespace rows
