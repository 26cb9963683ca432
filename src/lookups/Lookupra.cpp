/*
 * Finds department records by text or code through one stored procedure per search class. The base
 * class builds the calls and list queries from what a subclass supplies (procedure, leading
 * arguments, patient or code class), and the subclass's load() copies the first row into its
 * Record. A search normally validates the text, shows the list if that fails, loads the accepted
 * code with FillUpProperty() and hands the Record over with deliver(). The filters RevenueID and
 * SectionID must be set before any of the calls that send them.
 */
#include "lookups/Lookupra.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace Lookupra {

namespace {

const QString ExactMode = QStringLiteral("1");
const QString CountMode = QStringLiteral("2");
const QString ListMode = QStringLiteral("0");
// A patient class's one row of a code chosen in its list.
const QString RecordMode = QStringLiteral("3");

void loadPatient(Findora::PatientRecord &r, const db::Recordset &rs)
{
    // Cleared before the empty test, so a code that finds nothing never leaves the previous
    // patient's data behind.
    r = {};
    if (rs.empty())
        return;
    r.Idnumber = rs.text(0, "Idnumber");
    r.HospitalNumber = rs.text(0, "HospitalNumber");
    r.AccountNum = rs.text(0, "AccountNum");
    r.LastName = rs.text(0, "LastName");
    r.FirstName = rs.text(0, "FirstName");
    r.MiddleName = rs.text(0, "MiddleName");
    r.BirthDate = rs.text(0, "BirthDate");
    r.Age = rs.text(0, "Age");
    r.Sex = rs.text(0, "Sex");
    r.CivilStatus = rs.text(0, "CivilStatus");
    r.HouseStreet = rs.text(0, "HouseStreet");
    r.Barangay = rs.text(0, "Barangay");
    r.Town = rs.text(0, "Town");
    r.Province = rs.text(0, "Province");
    r.company = rs.text(0, "company");
    r.CompanyClassID = rs.text(0, "CompanyClassID");
}

} // namespace

db::Recordset SearchClass::call(const QString &mode, const QString &text) const
{
    // The arguments are positional: a section search sends RevenueID, "1", text, while a file
    // number search sends RevenueID, "1", "0", "0", text.
    std::vector<QVariant> arguments = leading();
    arguments.push_back(mode);
    if (isPatientClass()) {
        // These two fill the positions that SearchQuery() gives to CurrentPlace and
        // SearchTypePlace. Without them the text would land in the wrong parameter.
        arguments.push_back(QStringLiteral("0"));
        arguments.push_back(QStringLiteral("0"));
    }
    arguments.push_back(text);
    return core::db().call(procedure(), db::Arguments(std::move(arguments)));
}

bool SearchClass::Validate(QString &criteria)
{
    // Kept before the call, so SearchCriteria() returns the typed text even when nothing matches
    // or the call throws.
    m_criteria = criteria;
    return call(ExactMode, criteria).count() == 1;
}

bool SearchClass::ValidatePatient(QString &criteria)
{
    m_criteria = criteria;
    const db::Recordset rs = call(ExactMode, criteria);
    if (rs.count() != 1)
        return false;
    // Only the caller's text is replaced; m_criteria keeps what was typed. If SANTOS finds one row
    // with Idnumber 320OP, criteria becomes 320OP and a list would still start from SANTOS. A
    // result without the column leaves the text alone.
    if (isPatientClass() && rs.hasColumn(QStringLiteral("Idnumber")))
        criteria = rs.text(0, "Idnumber");
    return true;
}

void SearchClass::FillUpProperty(const QString &code)
{
    // Patient classes load by "3" and code classes by "1". The row count is not checked: load()
    // takes the first row, or clears the record when there is none.
    load(call(isPatientClass() ? RecordMode : ExactMode, code));
}

lookups::ListQuery SearchClass::SearchCount() const
{
    if (isPatientClass())
        return {};
    const std::vector<QVariant> before = leading();
    // Rebuilt as ListQuery arguments because the query mixes fixed values with named places that
    // are filled in later.
    std::vector<lookups::ListQuery::Argument> arguments(before.begin(), before.end());
    arguments.push_back(QVariant(CountMode));
    arguments.push_back(lookups::ListQuery::place(lookups::ListQuery::Criteria));
    return {procedure(), std::move(arguments)};
}

lookups::ListQuery SearchClass::SearchQuery() const
{
    const std::vector<QVariant> before = leading();
    std::vector<lookups::ListQuery::Argument> arguments(before.begin(), before.end());
    arguments.push_back(QVariant(ListMode));
    // The places stand between mode and text, as in call(). An outpatient list is therefore "0",
    // Current, SearchType, Criteria.
    if (isPatientClass()) {
        arguments.push_back(lookups::ListQuery::place(CurrentPlace));
        arguments.push_back(lookups::ListQuery::place(SearchTypePlace));
    }
    arguments.push_back(lookups::ListQuery::place(lookups::ListQuery::Criteria));
    return {procedure(), std::move(arguments)};
}

void clsInterpretation::load(const db::Recordset &rs)
{
    // Reset first, as in the other load() methods, so an empty result leaves an empty record.
    Record = {};
    if (rs.empty())
        return;
    Record.Code = rs.text(0, "Code");
    Record.Description = rs.text(0, "Description");
    Record.SectionID = rs.text(0, "SectionID");
    Record.SectionName = rs.text(0, "SectionName");
    Record.Interpretation = rs.text(0, "Interpretation");
    Record.Normal = rs.text(0, "Normal");
}

void clsRadioSection::load(const db::Recordset &rs)
{
    Record = {};
    if (rs.empty())
        return;
    Record.SectionID = rs.text(0, "SectionID");
    Record.SectionName = rs.text(0, "SectionName");
}

void clsRadioEmployee::load(const db::Recordset &rs)
{
    Record = {};
    if (rs.empty())
        return;
    // The record's field is named ResultCode, but the column it comes from is Code.
    Record.ResultCode = rs.text(0, "Code");
    Record.LastName = rs.text(0, "LastName");
    Record.FirstName = rs.text(0, "FirstName");
    Record.MiddleName = rs.text(0, "MiddleName");
}

void clsOutpatientSearch::load(const db::Recordset &rs)
{
    // loadPatient() sees only the PatientRecord part, so BillingDate has to be set here for both
    // outcomes.
    loadPatient(Record, rs);
    Record.BillingDate = rs.empty() ? QString() : rs.text(0, "BillingDate");
}

void clsInpatientSearch::load(const db::Recordset &rs)
{
    loadPatient(Record, rs);
    // loadPatient() does not reach these inpatient fields. They are cleared before the empty test
    // so that no room or doctor of an earlier patient remains.
    Record.RoomID.clear();
    Record.RoomClassID.clear();
    Record.AdmDate.clear();
    Record.AttendingDr.clear();
    Record.AttendingDrID.clear();
    Record.BillingDate.clear();
    if (rs.empty())
        return;
    Record.RoomID = rs.text(0, "RoomID");
    Record.RoomClassID = rs.text(0, "RoomClassID");
    Record.AdmDate = rs.text(0, "AdmDate");
    Record.AttendingDr = rs.text(0, "AttendingDr");
    Record.AttendingDrID = rs.text(0, "AttendingDrID");
    Record.BillingDate = rs.text(0, "BillingDate");
    // A doctor without a name comes back as the bare separator.
    if (Record.AttendingDr == QLatin1String(","))
        Record.AttendingDr.clear();
}

bool clsFileNumSearch::Found(QString &fileNum)
{
    m_criteria = fileNum;
    // Only the call gets the trimmed number; m_criteria keeps the text as typed. Unlike
    // Validate(), several rows also count as found, and the record is loaded at once, or cleared
    // when there is no row.
    const db::Recordset rs = call(ExactMode, fileNum.trimmed());
    load(rs);
    return !rs.empty();
}

void clsFileNumSearch::load(const db::Recordset &rs)
{
    Record = {};
    if (rs.empty())
        return;
    Record.FileNum = rs.text(0, "FileNum");
    Record.HospNum = rs.text(0, "HospNum");
    Record.LastName = rs.text(0, "LastName");
    Record.FirstName = rs.text(0, "FirstName");
    Record.MiddleName = rs.text(0, "MiddleName");
    Record.ControlNum = rs.integerOrZero(0, "ControlNum");
}

std::unique_ptr<SearchClass> create(int searchType)
{
    // Each call makes a new object with empty filters and an empty Record, so nothing carries over
    // from an earlier search.
    switch (searchType) {
    case Findora::clsFindora::Interpretations: return std::make_unique<clsInterpretation>();
    case Findora::clsFindora::Sections: return std::make_unique<clsRadioSection>();
    case Findora::clsFindora::Employees: return std::make_unique<clsRadioEmployee>();
    case Findora::clsFindora::Outpatients: return std::make_unique<clsOutpatientSearch>();
    case Findora::clsFindora::Inpatients: return std::make_unique<clsInpatientSearch>();
    case Findora::clsFindora::FileNumbers: return std::make_unique<clsFileNumSearch>();
    default: return {};
    }
}

} // namespace Lookupra
