/*
 * Runs assessment::saveAssessment and takeAssessmentNumber against a session database and checks
 * both what they return and what they leave in the tables. The fixture fills one valid request and
 * the current department; each test alters these, saves grid lines built by the helpers below, and
 * then reads the counter, the assessment rows, the recorded procedure calls or the audit. A save
 * either comes back with a refusal or writes its lines under a number taken from the counter. The
 * department, site code and e-mail setting live in core::state(), so a value set there holds for
 * the later saves of the same test.
 */
#include "requests/assessment/AssessmentSave.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

using F = pricing::ChargeField;
using assessment::Focus;
using assessment::PatientType;

namespace {

// Cells not named stay as a new GridLine has them, so a test spells out only the cells its case
// depends on.
GridLine line(std::initializer_list<std::pair<F, QString>> cells)
{
    GridLine l;
    for (const auto &[field, text] : cells)
        l[field] = text;
    return l;
}

// With reader and fee both left at "0" the line sends no reader's fee record; a fee alone, such as
// 150.00 with reader "0", is enough to send one.
GridLine exam(const QString &code = "XR001", const QString &reader = "0", const QString &fee = "0")
{
    return line({{F::Department, "XR"}, {F::Code, code}, {F::Description, "CHEST PA"}, {F::Quantity, "1"},
                 {F::Amount, "500.00"}, {F::Film1, "2"}, {F::ReaderCode, reader}, {F::ReaderFee, fee}});
}

// On a fee line the code cell holds the doctor's code, not an exam's. Unlike an exam, such a line
// may be saved at 0.00.
GridLine doctorFee(const QString &amount)
{
    return line({{F::Department, "MD"}, {F::Code, "D1"}, {F::Description, "GARCIA"}, {F::Quantity, "1"},
                 {F::Amount, amount}});
}

// X-ray (XRAY, type 2) and CT (CTSCAN, type 3) of employee E1; the assessment counter at 500;
// doctor D1; the chest PA, and the e-mail of a result, which is an e-mail charge.
class DbAssessmentSave : public DbSessionTest
{
protected:
    DbAssessmentSave()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        rows::addExam(db(), {.itemId = "XR900", .description = "E-MAIL OF RESULT", .more = {{"isEmailCharge", "1"}}});
        insert("billing.tbAssessmentNum", {{"AssessmentNum", 500}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        // The current revenue code becomes the prefix of the numbers taken, as in XR500, and the
        // form XRAY is what lets the film count be sent.
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        s.ris.RisEmailResults = true;
        // The stray blanks matter to the expected values: the name goes out as "DELA ROSA, JUAN
        // CRUZ", the hospital number as "H1" and the reason as "COUGH", while the remarks keep
        // their leading blank.
        request.lastName = "DELA ROSA ";
        request.firstName = " JUAN";
        request.middleName = "CRUZ";
        request.hospNo = " H1 ";
        request.patientNumber = "CASH";
        request.doctorID = "D1";
        request.doctor = "DR. GARCIA, ANTONIO";
        request.reason = " COUGH ";
        request.remarks = " URGENT";
        request.radTechID = "T7";
    }
    // Reads the table afresh at each call. The stored value is the next number to try, not the
    // last one given out.
    qint64 counter() { return db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum"); }
    int count(const char *table)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(0, "n"));
    }
    assessment::Saved save(const std::vector<GridLine> &lines, PatientType type = PatientType::WalkIn)
    {
        // The user passed here, ADM9, differs from the session's E1, so the tests can tell the two
        // apart: the assessment entry carries ADM9, the reader's fee record E1.
        return assessment::saveAssessment(db(), request, lines, type, "ADM9");
    }

    // Changes made to this member last until the test ends, so a later save in the same test still
    // sees them.
    payment::PaymentRequest request;
};

QString value(const db::ProcedureCall &call, int position)
{
    return position < int(call.arguments.size()) ? call.arguments[size_t(position)].toString() : "<none>";
}

} // namespace

// The shared counter skips numbers in use; the site with charge-slip counters takes the
// patient type's counter of the revenue code and keeps no check.
TEST_F(DbAssessmentSave, NumbersComeFromTheSitesCounter)
{
    // With the counter at 500 and both XR500 and XR501 in use, the search moves on to XR502 and
    // leaves 503 behind.
    insert("billing.tbCashAssessment", {{"RefNum", "XR500"}, {"AssessNum", "XR500"}});
    insert("billing.tbCashAssessment", {{"RefNum", "XR501"}, {"AssessNum", "XR501"}});
    EXPECT_EQ(assessment::takeAssessmentNumber(db(), PatientType::WalkIn), "XR502");
    EXPECT_EQ(counter(), 503);

    core::state().hospital.SiteCode = "ZERBU";
    insert("clinical_area.tbchargeslipsetup", {{"Revenueid", "XR"}, {"OPDSlip", 77}, {"IPDSlip", 12}});
    insert("billing.tbCashAssessment", {{"RefNum", "XR13"}, {"AssessNum", "XR13"}});
    // The rows run in order on the same two counters, so each expects what the one before left.
    // Out-patients draw on OPDSlip, 77 becoming 78; walk-ins and in-patients share IPDSlip, which
    // goes from 12 to 13 and then to 14.
    const struct Case { PatientType type; const char *number; const char *opd, *ipd; } cases[] = {
        {PatientType::Outpatient, "XR77", "78", "12"},
        {PatientType::WalkIn, "XR12", "78", "13"},
        {PatientType::Inpatient, "XR13", "78", "14"},   // in use as a number, taken all the same
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(assessment::takeAssessmentNumber(db(), c.type), c.number);
        const db::Recordset slips = db().query("SELECT OPDSlip, IPDSlip FROM clinical_area.tbchargeslipsetup");
        EXPECT_EQ(slips.text(0, "OPDSlip"), c.opd);
        EXPECT_EQ(slips.text(0, "IPDSlip"), c.ipd);
        EXPECT_EQ(core::state().handover.CTSlipNum, c.number);
        // The handover keeps the number twice: whole, as XR77, and without the two letters of the
        // revenue code, as 77.
        EXPECT_EQ(core::state().handover.ChargeSlipNo, QString(c.number).mid(2));
    }
    EXPECT_EQ(counter(), 503) << "the shared counter is not touched there";
}

// Every refusal comes before a number: nothing written, the counter where it was.
TEST_F(DbAssessmentSave, RefusalsComeBeforeANumber)
{
    const QString title = QString::fromLatin1(errors::ErrorTitle);
    const GridLine noAmount = [] { GridLine l = exam(); l[F::Amount] = "0.00"; return l; }();
    const GridLine noQuantity = [] { GridLine l = exam(); l[F::Quantity] = "0"; return l; }();
    // An empty change leaves the request valid, so the lines alone cause that refusal. An amount
    // of 0.00 is answered by asking for the quantity, whereas 0.004 is reported with its line
    // number as an amount that cannot be charged.
    const struct Case {
        const char *name;
        std::function<void(payment::PaymentRequest &)> change;
        std::vector<GridLine> lines;
        const char *text;
        core::PromptStyle icon;
        QString title;
        Focus focus;
    } cases[] = {
        {"no name", [](auto &r) { r.lastName = " "; r.firstName.clear(); r.middleName.clear(); }, {exam()},
         "Please enter the patient's lastname.", core::Exclamation, title, Focus::None},
        {"descriptions only", {}, {line({{F::Description, "CHEST PA"}}), line({{F::Department, "XR"}})},
         "There are no entries to be saved.", core::Exclamation, "", Focus::None},
        {"doctor not on file", [](auto &r) { r.doctorID = "D9"; }, {exam()},
         "Please enter patient's requesting doctor", core::Exclamation, title, Focus::DoctorCode},
        {"no doctor code", [](auto &r) { r.doctorID.clear(); }, {exam()},
         "Please enter patient's requesting doctor", core::Exclamation, title, Focus::DoctorCode},
        {"quantity 0", {}, {exam(), noQuantity}, "Please enter the quantity for the exam CHEST PA.", core::Exclamation,
         title, Focus::None},
        {"amount 0.00", {}, {noAmount}, "Please enter the quantity for the exam CHEST PA.", core::Exclamation,
         title, Focus::None},
        {"an amount that is no amount, before a missing quantity", {},
         {[] { GridLine l = exam(); l.row = 1; l[F::Amount] = "0.004"; return l; }()},
         "Line 1, Amount: \"0.004\" is not an amount that can be charged.", core::Exclamation, title, Focus::None},
        {"e-mail charge, no address", {}, {exam(), exam("XR900")}, "Atleast 1 email address is required.",
         core::Information, "", Focus::EmailPanel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters a copy; otherwise a blanked name or doctor code would carry over and
        // refuse the next case for the wrong reason. The fixture's save() always sends the member,
        // hence the direct call below.
        payment::PaymentRequest r = request;
        // Calling an empty std::function would throw, so the cases without a change are skipped
        // here.
        if (c.change)
            c.change(r);
        const assessment::Saved saved = assessment::saveAssessment(db(), r, c.lines, PatientType::WalkIn, "E1");
        ASSERT_TRUE(saved.refusal);
        EXPECT_EQ(saved.refusal->prompt.text, c.text);
        EXPECT_EQ(saved.refusal->prompt.style, core::Ok | c.icon);
        EXPECT_EQ(saved.refusal->prompt.title, c.title);
        EXPECT_EQ(saved.refusal->focus, c.focus);
        EXPECT_EQ(saved.number, "");
        EXPECT_EQ(counter(), 500);
        EXPECT_EQ(count("billing.tbCashAssessment"), 0);
        EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
    }

    // What passes: a last name alone, the doctor "0", a doctor's fee at 0.00, e-mail results off.
    request.firstName.clear();
    request.middleName.clear();
    request.doctorID = "0";
    EXPECT_FALSE(save({exam(), doctorFee("0.00")}).refusal);
    // The same e-mail charge was refused above for want of an address; with e-mail results off it
    // passes without one.
    core::state().ris.RisEmailResults = false;
    EXPECT_FALSE(save({exam("XR900")}).refusal);

    // With no counter row at all the save answers with a refusal naming the revenue code; it does
    // not throw.
    db().execute("DELETE FROM billing.tbAssessmentNum");
    const assessment::Saved none = save({exam()});
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->prompt.text, "No assessment number can be taken for XR. Please contact IT Department.");
}

// What each coded line sends: the site's value forms, the films, the reader's pair, the e-mail
// mark and addresses, the acting user.
TEST_F(DbAssessmentSave, EachCodedLineSendsTheWindowsValues)
{
    // The call index counts only the calls kept by the name filter below, and positions start at
    // 0. The failure message prints position + 1.
    struct Value { int call; int position; QString text; };
    // The site decides the length of the entry call: 30 values, 31 with the technician T7 last for
    // RIV, or 32 for JQ, where an empty value comes before T7. Value 26, the reader, goes out
    // empty when there is no fee and as "0" when there is one.
    const struct Case {
        const char *name;
        const char *site;
        const char *form;
        std::vector<GridLine> lines;
        std::array<QString, 3> addresses;
        QStringList calls;
        std::vector<Value> values;
    } cases[] = {
        {"30 values", "MNL", "XRAY", {exam()}, {},
         {"spRadio_AssessmentEntry/30"},
         {{0, 0, "2"}, {0, 1, "DELA ROSA, JUAN CRUZ"}, {0, 3, "XR"}, {0, 4, "XR001"}, {0, 5, "1"}, {0, 6, "500.00"},
          {0, 7, "ADM9"}, {0, 8, "XR500"}, {0, 9, "CASH"}, {0, 10, "H1"}, {0, 11, "D1"}, {0, 13, "XR"}, {0, 14, "2"},
          {0, 21, "COUGH"}, {0, 25, " URGENT"}, {0, 26, ""}, {0, 28, "0"}}},
        {"RIV", "RIV", "XRAY", {exam()}, {}, {"spRadio_AssessmentEntry/31"}, {{0, 30, "T7"}}},
        {"JQ", "JQ", "XRAY", {exam()}, {}, {"spRadio_AssessmentEntry/32"}, {{0, 30, ""}, {0, 31, "T7"}}},
        {"films outside X-ray", "MNL", "ULTRA", {exam()}, {}, {"spRadio_AssessmentEntry/30"}, {{0, 14, ""}}},
        {"reader 0 with a fee", "MNL", "XRAY", {exam("XR001", "0", "150.00")}, {},
         {"spRadio_AssessmentEntry/30", "spRadio_AssessmentEntryDoctor/15"},
         {{0, 26, "0"}, {1, 2, db().serverNow().toString("MM/dd/yyyy")}, {1, 4, "0"}, {1, 6, "150.00"},
          {1, 7, "E1"}, {1, 9, "H1"}, {1, 10, "CASH"}}},
        {"e-mail charge", "MNL", "XRAY", {exam("XR900")}, {"a@example.com", "", "c@example.com"},
         {"spRadio_SaveEmailAddresses/4", "spRadio_SaveEmailAddresses/4", "spRadio_AssessmentEntry/30"},
         {{0, 0, "H1"}, {0, 1, "XR500"}, {0, 2, "a@example.com"}, {0, 3, "0"}, {1, 2, "c@example.com"},
          {1, 3, "2"}, {2, 28, "1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().hospital.SiteCode = c.site;
        core::state().department.CurrentDepartmentForm = c.form;
        request.emailAddresses = c.addresses;
        // Recording is on only around the save, and the list is emptied first, so neither the
        // resets below nor an earlier case's calls are counted.
        db().setRecordCalls(true);
        db().clearCalls();
        const assessment::Saved saved = save(c.lines);
        db().setRecordCalls(false);
        ASSERT_FALSE(saved.refusal) << saved.refusal->prompt.text.toStdString();
        std::vector<db::ProcedureCall> calls;
        QStringList names;
        for (const db::ProcedureCall &call : db().calls()) {
            // Procedures of other names are passed over, so the expected lists and call indexes
            // hold whatever else the save calls.
            if (!call.name.contains("Assessment") && !call.name.contains("EmailAddresses"))
                continue;
            calls.push_back(call);
            // Drops the schema before the first dot and adds the argument count, giving for
            // example "spRadio_AssessmentEntry/30".
            names << call.name.section('.', 1) + '/' + QString::number(call.arguments.size());
        }
        EXPECT_EQ(names, c.calls);
        for (const Value &v : c.values) {
            ASSERT_LT(v.call, int(calls.size()));
            EXPECT_EQ(value(calls[size_t(v.call)], v.position), v.text) << "call " << v.call << ", value " << v.position + 1;
        }
        // Both resets are needed for the next case to get XR500 again: the counter has moved on,
        // and a leftover row would make 500 a number in use and be skipped.
        db().execute("UPDATE billing.tbAssessmentNum SET AssessmentNum = 500");
        db().execute("DELETE FROM billing.tbCashAssessment");
    }
    // The addresses were rewritten as a whole: only the last save's stand.
    const db::Recordset addresses =
        db().query("SELECT EmailAddress, AddressIndex FROM radiology.tbRISPatientEmailAddresses ORDER BY AddressIndex");
    // The blank middle box was not stored, yet the third address keeps index 2: the index is the
    // position of the box, not a running count.
    ASSERT_EQ(addresses.count(), 2);
    EXPECT_EQ(addresses.text(1, "AddressIndex"), "2");
}

// Lines of two departments under unified sections: each under its own department, the audit
// naming the last, which stays current.
TEST_F(DbAssessmentSave, UnifiedSectionsWriteEachLineUnderItsDepartment)
{
    // CT001 is entered while XR is the current department, so type 3 and the empty film cell on
    // the second row can come only from a switch to the line's own department during the save.
    core::state().setup.SetupUnifiedSections = true;
    GridLine ct = exam("CT001");
    ct[F::Department] = "CT";
    const assessment::Saved saved = save({exam(), ct});
    ASSERT_FALSE(saved.refusal);
    // Ordering by ID gives the rows in the order they were written, so row 0 is the X-ray line.
    const db::Recordset lines =
        db().query("SELECT Gtype, DepartmentID, Film1 FROM billing.tbCashAssessment ORDER BY ID");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "Gtype"), "2");
    EXPECT_EQ(lines.text(0, "Film1"), "2");
    EXPECT_EQ(lines.text(1, "Gtype"), "3");
    EXPECT_EQ(lines.text(1, "DepartmentID"), "CT");
    EXPECT_EQ(lines.text(1, "Film1"), "") << "films only in X-ray";
    const db::Recordset audit = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate");
    EXPECT_EQ(audit.text(0, "DepartmentCode"), "CTSCAN");
    EXPECT_EQ(audit.text(0, "Action"), "ASSESSMENT ENTRY; HOSPNUM: H1 ");
    // The save does not put the earlier department back; code that runs after it finds CT current.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
}

// A failure in the second line leaves nothing: no line, fee record, address or audit record,
// and the counter back where it was.
TEST_F(DbAssessmentSave, AFailureLeavesNothing)
{
    // An address already on file shows whether the rewrite of the patient's addresses is undone
    // along with the rest.
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "old@example.com"}, {"AddressIndex", 0}});
    request.emailAddresses = {"new@example.com", "", ""};
    // The refused insert is the audit record's. The database error leaves the save as db::Error
    // and is not turned into a refusal, so a caller has to handle both outcomes.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    EXPECT_THROW(save({exam("XR900", "R1", "150"), exam("XR001", "R1", "150")}), db::Error);
    EXPECT_EQ(count("billing.tbCashAssessment"), 0);
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(db().query("SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses").text(0, "EmailAddress"),
              "old@example.com");
}
