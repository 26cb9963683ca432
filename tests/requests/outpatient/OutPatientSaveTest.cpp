/*
 * Tests how an out-patient request is checked and saved. Grid lines are built by hand and given to
 * outpatient::check, which reports a refusal, or to outpatient::save, which takes the numbers and
 * writes charges, request records, fund payments and the audit record. The results are read from
 * the recorded procedure calls or from the tables. Settings live in the global core::state(), so
 * the table-driven tests reset the ones their cases change before each case.
 */
#include "requests/outpatient/OutPatientSave.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "support/RecordingDrugInfo.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>
#include <functional>

using F = pricing::ChargeField;
using outpatient::Line;

namespace {

// Builds a line from the named fields alone; the others keep what a new Line holds. The row is the
// grid row a refusal points back to.
Line line(int row, std::initializer_list<std::pair<F, QString>> cells)
{
    Line l;
    l.row = row;
    for (const auto &[field, text] : cells)
        l[field] = text;
    return l;
}

// An exam of 495 with reader R1 at 150. The "0" in the doctor's code and fee means no such charge,
// so this one line gives two charges: the exam and the reader's fee.
Line exam(int row = 1)
{
    return line(row, {{F::Department, "XR"}, {F::Code, "XR001"}, {F::Description, "CHEST PA"}, {F::Quantity, "1"},
                      {F::Amount, "495"}, {F::RequestType, "Routine"}, {F::ReaderCode, "R1"}, {F::ReaderFee, "150"},
                      {F::PFCode, "0"}, {F::PFFee, "0"}});
}

// Department MD with a doctor's ID as the code makes this a fee line. It names no reader, so it
// gives a single charge.
const Line DoctorFee = line(2, {{F::Department, "MD"}, {F::Code, "D2"}, {F::Description, "PROF. FEE: DR. SANTOS"},
                                {F::Quantity, "1"}, {F::Amount, "300"}, {F::RequestType, "Routine"}});

// X-ray (form XRAY, type 2) with its slip counter at 41 and the request counter at 900; the
// visit 24301OP of H1 DELA ROSA charged to the company C9, whose fund gave H1 500.00 for it;
// the company-fund switch on; employee E1 logged in.
class DbOutPatientSave : public DbSessionTest
{
protected:
    DbOutPatientSave()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE"});
        rows::addDoctor(db(), {.doctorId = "R1", .lastName = "REYES", .firstName = "ANA"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA ROSA", .firstName = "JUAN"});
        rows::addOutPatient(db(), {.idNum = "24301OP", .hospNum = "H1", .accountNum = "C9"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        // The lines carry no mark of their own for a free item or an e-mail charge; these flags on
        // the exam rows tell them apart.
        rows::addExam(db(), {.itemId = "XR901", .description = "REPEAT FILM", .more = {{"isFreeItem", "1"}}});
        rows::addExam(db(), {.itemId = "XR900", .description = "E-MAIL OF RESULT", .more = {{"isEmailCharge", "1"}}});
        insert("radiology.tbXROpd", {{"CSlip", 41}});
        // The syringe the supply lines give out, stocked at the ward pharmacy.
        insert("inventory.tbInvent", {{"LocationID", "20"}, {"ItemID", "10001"}});
        insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
        // The allocation is for revenue XR and its 500.00 covers the exam's 495.00. A charge
        // posted under another revenue, such as MD, does not match it.
        insert("billing.tbPDAFAllocation", {{"SeqNum", "S1"}, {"HospNum", "H1"}, {"IDNum", "24301OP"},
                                            {"AccountNum", "A1"}, {"CompanyID", "C9"}, {"RevenueID", "XR"},
                                            {"Allocated", pesos(500)}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        s.hospital.PDAFEnabled = "1";
        request.admNo = "24301OP";
        request.hospNo = "H1";
        request.doctorID = "D2";
        request.doctor = "SANTOS, JOSE";
        request.roomNo = "OPD";
        request.accountNum = "C9";
        // The apostrophes are there on purpose: the saved charge must carry them as backquotes.
        request.reason = "Cough; r/o 'pneumonia'";
    }

    // A table name cannot be bound as a value, so it is put into the statement text; callers pass
    // literal names.
    int count(const QString &table)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).integer(0, "n"));
    }
    qint64 slipCounter() { return db().query("SELECT CSlip AS v FROM radiology.tbXROpd").integer(0, "v"); }
    // Of the two codes, ADM9 shows up in the exam's charge and the doctor's fee line, and E1 in
    // the reader's fee.
    outpatient::Saved save(const std::vector<Line> &lines)
    {
        return outpatient::save(db(), request, lines, {"ADM9", "E1"}, inpatient::AuditAction::Save, {});
    }

    outpatient::RequestValues request;
};

// The procedures a save sent that write the request, each as name/number of values.
QStringList written(const std::vector<db::ProcedureCall> &calls)
{
    QStringList out;
    for (const db::ProcedureCall &c : calls) {
        // Drops the schema before the first dot. A name without a dot becomes empty and is left
        // out.
        const QString name = c.name.section(QLatin1Char('.'), 1);
        // Both prefixes are needed, because the cash communication procedure has no "sp" in its
        // name. Other recorded calls are dropped, so the expected lists hold just the request's
        // own writes.
        if (name.startsWith(QLatin1String("spRadio_")) || name.startsWith(QLatin1String("Radio_")))
            out << name + QLatin1Char('/') + QString::number(c.arguments.size());
    }
    return out;
}

// Returns the nth call, counted from 0, whose name ends in the given text. The count goes down
// only on a matching name, as && skips the decrement otherwise. Matching the end ignores the
// schema and keeps spRadio_DoctorCharge apart from spRadio_DoctorCharge1. The result refers into
// calls, which must outlive it; with no match it is a static empty call, since a local one would
// dangle.
const db::ProcedureCall &callOf(const std::vector<db::ProcedureCall> &calls, const QString &name, int nth = 0)
{
    for (const db::ProcedureCall &c : calls)
        if (c.name.endsWith(name) && nth-- == 0)
            return c;
    static const db::ProcedureCall none;
    return none;
}

} // namespace

// Each refusal before a number is taken: its message, title and the row whose Quantity the
// editor goes to; free items and O.R. saves pass with nothing to charge.
TEST_F(DbOutPatientSave, ChecksRefuseBeforeANumber)
{
    // Put on row 2, behind a good exam, so that the refusal has to name row 2 and not simply the
    // first line.
    Line zeroAmount = exam(2);
    zeroAmount[F::Amount] = "0.00";
    Line free = line(1, {{F::Department, "XR"}, {F::Code, "XR901"}, {F::Description, "REPEAT FILM"},
                         {F::Quantity, "1"}, {F::Amount, "0.00"}});
    // The amount stays at 495, so only a check that looks at the quantity itself can refuse this
    // line.
    Line zeroQuantity = exam();
    zeroQuantity[F::Quantity] = "0";
    const Line email = line(1, {{F::Department, "XR"}, {F::Code, "XR900"}, {F::Description, "E-MAIL OF RESULT"},
                                {F::Quantity, "1"}, {F::Amount, "100"}});
    // CT is not the current department XR, and the line is neither a doctor's fee nor a stocked
    // item, so there is no way to write it.
    const Line otherDepartment = line(1, {{F::Department, "CT"}, {F::Code, "CT001"}, {F::Description, "CT HEAD"},
                                          {F::Quantity, "1"}, {F::Amount, "3000"}});
    // The given function changes the case's copy of the request or the global state. An empty
    // message means the check passes, and row 0 that no Quantity cell is to be edited.
    const struct Case {
        const char *name;
        std::vector<Line> lines;
        std::function<void(outpatient::RequestValues &)> given;
        QString message, title;
        int quantityRow;
        bool emailPanel;
    } cases[] = {
        {"an exam", {exam()}, [](auto &) {}, "", "", 0, false},
        {"empty grid", {line(1, {{F::Description, "CHEST PA"}})}, [](auto &) {}, "There are no entries to be saved.",
         "", 0, false},
        {"amount 0", {exam(), zeroAmount}, [](auto &) {}, "Please indicate the quantity for the exam 'CHEST PA'.",
         "Outpatient Charges", 2, false},
        {"a free item at 0", {free}, [](auto &) {}, "", "", 0, false},
        {"amount 0 under an O.R. number", {zeroAmount}, [](auto &r) { r.orNumber = "OR55"; }, "", "", 0, false},
        {"a ward request counts the quantity", {zeroQuantity}, [](auto &r) { r.nursingRequest = true; },
         "Please indicate the quantity for the exam 'CHEST PA'.", "Outpatient Charges", 1, false},
        {"an e-mailed result without an address", {email}, [](auto &) { core::state().ris.RisEmailResults = true; },
         "Atleast 1 email address is required.", "", 0, true},
        {"an e-mailed result with one", {email},
         [](auto &r) {
             // Without this switch the e-mail charge asks for no address, so the two e-mail cases
             // turn it on.
             core::state().ris.RisEmailResults = true;
             r.emails[0] = "juan@example.com";
         },
         "", "", 0, false},
        {"unwritable line", {exam(), otherDepartment}, [](auto &) {},
         "CT HEAD cannot be saved: it is neither an exam of the department, a doctor's fee nor a stocked item.", "", 0,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the request and a cleared switch come before the case's own changes, so
        // that nothing carries over from the case before.
        outpatient::RequestValues r = request;
        core::state().ris.RisEmailResults = false;
        c.given(r);
        const outpatient::Checked checked = outpatient::check(r, c.lines);
        // A passed check has no refusal to read, so its absence is compared as empty text and row
        // 0.
        EXPECT_EQ(checked.refusal ? checked.refusal->prompt.text : QString(), c.message);
        EXPECT_EQ(checked.refusal ? checked.refusal->prompt.title : QString(), c.title);
        EXPECT_EQ(checked.refusal ? checked.refusal->quantityRow : 0, c.quantityRow);
        EXPECT_EQ(checked.showEmailPanel, c.emailPanel);
    }
    // After all nine cases the slip counter still stands at 41: checking uses up no number,
    // whether it passes or refuses.
    EXPECT_EQ(slipCounter(), 41);
}

// What a save sends for each kind of grid and request, in order.
TEST_F(DbOutPatientSave, TheStatementsOfEachKindOfSave)
{
    Line ward = exam();
    // The blanks around the number are deliberate: the calls must carry it trimmed, as "NR7", to
    // match the waiting row below.
    ward[F::RequestNum] = " NR7 ";
    ward[F::Classification] = "N7";
    // The ward's line the request was opened for, waiting in the queue.
    insert("station.tbNurseCommunicationFile",
           {{"RequestNum", "NR7"}, {"IDNum", "24301OP"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"RecordStatus", ""}});
    // The calls are listed in the order sent, each with its number of values; the check function
    // then looks at single values by their index from 0.
    const struct Case {
        const char *name;
        std::vector<Line> lines;
        std::function<void(outpatient::RequestValues &)> given;
        QStringList calls;
        std::function<void(const std::vector<db::ProcedureCall> &, const outpatient::Saved &)> check;
    } cases[] = {
        {"an exam with a reader's fee", {exam()}, [](auto &) {},
         {"spRadio_SaveOutCharge/37", "spRadio_DoctorCharge1/8", "spRadio_SaveRequestOnly/13"},
         [](const auto &calls, const outpatient::Saved &saved) {
             const auto &charge = callOf(calls, "spRadio_SaveOutCharge");
             EXPECT_EQ(charge.arguments[7].toString(), "ADM9");
             EXPECT_EQ(charge.arguments[8].toString(), saved.slipNum);
             EXPECT_EQ(charge.arguments[20].toString(), "XR");
             // Each apostrophe of the reason has become a backquote.
             EXPECT_EQ(charge.arguments[29].toString(), "Cough; r/o `pneumonia`");
             EXPECT_EQ(charge.arguments[33].toString(), "R1");
             const auto &fee = callOf(calls, "spRadio_DoctorCharge1");
             EXPECT_EQ(fee.arguments[0].toString(), "O");
             EXPECT_EQ(fee.arguments[1].toString(), saved.slipNum);
             EXPECT_EQ(fee.arguments[4].toString(), "150.00");   // the fee as the save's check read it
             EXPECT_EQ(fee.arguments[5].toString(), "E1");
             EXPECT_EQ(fee.arguments[7].toString(), "C9");
             // With the setting off the reader's fee shares the exam's slip, and no second number
             // is reported.
             EXPECT_TRUE(saved.readerFeeSlipNum.isEmpty());
         }},
        {"the reader's fees under a slip of their own", {exam()},
         [](auto &) { core::state().setup.SetupSeparateRFCS = true; },
         {"spRadio_SaveOutCharge/37", "spRadio_DoctorCharge1/8", "spRadio_SaveRequestOnly/13"},
         [](const auto &calls, const outpatient::Saved &saved) {
             // With the setting on the fee takes a number of its own, and both the fee's charge
             // and its request record carry it, so the two stay together.
             EXPECT_FALSE(saved.readerFeeSlipNum.isEmpty());
             EXPECT_NE(saved.readerFeeSlipNum, saved.slipNum);
             EXPECT_EQ(callOf(calls, "spRadio_DoctorCharge1").arguments[1].toString(), saved.readerFeeSlipNum);
             EXPECT_EQ(callOf(calls, "spRadio_SaveRequestOnly").arguments[8].toString(), saved.readerFeeSlipNum);
         }},
        {"under an O.R. number: cash updates, no fees", {exam()}, [](auto &r) { r.orNumber = "OR123 "; },
         {"spRadio_CashUpdate/3", "spRadio_SaveOutCharge/37", "Radio_UpdateCashCommunicationFile/2"},
         [](const auto &calls, const outpatient::Saved &saved) {
             // The O.R. number serves as the slip number, trimmed of its trailing blank. The cash
             // update gets it as typed, "OR123 ", and the communication file gets it trimmed.
             EXPECT_EQ(saved.slipNum, "OR123");
             EXPECT_EQ(callOf(calls, "spRadio_CashUpdate").arguments[0].toString(), "OR123 ");
             EXPECT_EQ(callOf(calls, "Radio_UpdateCashCommunicationFile").arguments[0].toString(), "OR123");
         }},
        {"a number not starting with OR: an ordinary save, then the cash record", {exam()},
         [](auto &r) { r.orNumber = " OR9"; },
         {"spRadio_SaveOutCharge/37", "spRadio_DoctorCharge1/8", "spRadio_SaveRequestOnly/13",
          "Radio_UpdateCashCommunicationFile/2"},
         [](const auto &calls, const outpatient::Saved &) {
             // The leading blank in " OR9" keeps it from counting as an O.R. number, so the fees
             // are charged as in an ordinary save. It is trimmed only for the cash record at the
             // end.
             EXPECT_EQ(callOf(calls, "Radio_UpdateCashCommunicationFile").arguments[0].toString(), "OR9");
         }},
        {"a doctor's fee line", {DoctorFee}, [](auto &) {}, {"spRadio_DoctorCharge/7", "spRadio_SaveRequestOnly/22"},
         [](const auto &calls, const outpatient::Saved &) {
             const auto &charge = callOf(calls, "spRadio_DoctorCharge");
             EXPECT_EQ(charge.arguments[0].toString(), "O");
             EXPECT_EQ(charge.arguments[4].toString(), "300.00");
             EXPECT_EQ(charge.arguments[5].toString(), "ADM9");
             // The request record of a fee line takes 22 values, against 13 for a reader's fee,
             // and holds ADM9 at index 10.
             EXPECT_EQ(callOf(calls, "spRadio_SaveRequestOnly").arguments[10].toString(), "ADM9");
         }},
        {"a ward request", {ward}, [](auto &r) { r.nursingRequest = true; },
         {"spRadio_SaveOutCharge/37", "spRadio_DoctorCharge1/8", "spRadio_SaveRequestOnly/13",
          "spRadio_InNurseUpdate/6"},
         [](const auto &calls, const outpatient::Saved &) {
             // The ward's classification and request number travel with the charge, and the same
             // number goes to the nurse update that follows the other writes.
             EXPECT_EQ(callOf(calls, "spRadio_SaveOutCharge").arguments[17].toString(), "N7");
             EXPECT_EQ(callOf(calls, "spRadio_SaveOutCharge").arguments[21].toString(), "NR7");
             EXPECT_EQ(callOf(calls, "spRadio_InNurseUpdate").arguments[4].toString(), "NR7");
         }},
        {"site JQ", {exam()}, [](auto &r) {
             core::state().hospital.SiteCode = "JQ";
             r.radTechID = "T5";
         },
         {"spRadio_SaveOutCharge/41", "spRadio_DoctorCharge1/8", "spRadio_SaveRequestOnly/13"},
         [](const auto &calls, const outpatient::Saved &) {
             // This site sends 41 values in place of 37; the technician is the last of them, at
             // index 40.
             EXPECT_EQ(callOf(calls, "spRadio_SaveOutCharge").arguments[40].toString(), "T5");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings go back to their defaults before the case changes them. The tables are not
        // reset, so every case adds to the rows of those before it, and the comparison rests on
        // the calls alone.
        core::state().setup.SetupSeparateRFCS = false;
        core::state().hospital.SiteCode = "MNL";
        outpatient::RequestValues r = request;
        c.given(r);
        // Recording is on just around the save, and the list is cleared first, so the calls belong
        // to this case alone.
        db().setRecordCalls(true);
        db().clearCalls();
        const outpatient::Saved saved =
            outpatient::save(db(), r, c.lines, {"ADM9", "E1"}, inpatient::AuditAction::Save, {});
        // A copy, so that the references callOf returns stay valid after recording is turned off.
        const std::vector<db::ProcedureCall> calls = db().calls();
        db().setRecordCalls(false);
        // Stops the whole test, because a refused save leaves no calls or slip number worth
        // comparing.
        ASSERT_FALSE(saved.refusal);
        EXPECT_EQ(written(calls), c.calls);
        c.check(calls, saved);
    }
}

// A fund visit's exam is drawn from its X-ray allocation (the reader's fee, posted under "MD", finds
// none); the lines and charges are written under one slip with the audit record.
TEST_F(DbOutPatientSave, AFundVisitsChargesAreDrawnFromItsFund)
{
    const outpatient::Saved saved = save({exam(), DoctorFee});
    ASSERT_FALSE(saved.refusal);
    // Two lines and three charges move the counter by one, from 41 to 42, as they share a slip.
    EXPECT_EQ(slipCounter(), 42);
    EXPECT_EQ(count("radiology.tbXRRequest"), 3);      // the exam, the reader's fee, the doctor's fee
    EXPECT_EQ(count("billing.tbPatientCharges"), 3);
    const db::Recordset payments =
        db().query("SELECT ItemID, Amount, RefNum, SeqNum FROM billing.tbCompanyPayment ORDER BY ItemID");
    // Only the exam draws on the fund, 495.00 of its 500.00. The reader's 150 and the doctor's 300
    // fall under MD, which has no allocation.
    ASSERT_EQ(payments.count(), 1);
    EXPECT_EQ(payments.text(0, "ItemID"), "XR001");
    EXPECT_EQ(payments.money(0, "Amount"), Money::fromCents(49500));
    EXPECT_EQ(payments.text(0, "RefNum"), saved.slipNum);
    // The payment names the allocation it was drawn from as well as the slip it pays for.
    EXPECT_EQ(payments.text(0, "SeqNum"), "S1");
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE OPD REQUEST; HOSPNUM:H1; IDNUM:24301OP");
}

// A statement failing on the third line undoes the whole save, the counters included.
TEST_F(DbOutPatientSave, AFailureLeavesNothing)
{
    // The stock line needs a connected drug component, here one from the factory working on the
    // test's own database.
    components::globals().DrugInfo = components::factory().createDrug();
    ASSERT_TRUE(components::globals().DrugInfo->InitConnect(db()));
    // Refusing the stock card insert makes the third line fail at its write, after the exam and
    // the doctor's fee have been sent.
    refuseWrites(database(), "inventory", "tbInvStockCard", "INSERT");
    // Item 10001 at location 20 matches the stock row of the fixture, so the line counts as a
    // stocked item and gets past the check.
    const Line stock = line(3, {{F::Department, "CS"}, {F::Code, "10001"}, {F::Quantity, "2"}, {F::Amount, "30"},
                                {F::Location, "20"}, {F::InventoryCode, "CS"}});
    // A failing statement comes out as an exception, unlike a refused check, which is returned in
    // the result.
    EXPECT_THROW(save({exam(), DoctorFee, stock}), db::Error);
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("billing.tbPatientCharges"), 0);
    EXPECT_EQ(count("billing.tbCompanyPayment"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
    // The slip and request numbers taken by the failed save are given back, so both counters stand
    // where the fixture put them and the next save leaves no gap.
    EXPECT_EQ(slipCounter(), 41);
    EXPECT_EQ(db().query("SELECT RequestNum AS v FROM radiology.tbRequestNumCounter").integer(0, "v"), 900);
}
