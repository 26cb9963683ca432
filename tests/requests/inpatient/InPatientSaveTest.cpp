#include "requests/inpatient/InPatientSave.h"

#include "core/Inventory.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "support/RecordingDrugInfo.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

using F = pricing::ChargeField;
using inpatient::Line;

namespace {

Line line(int row, std::initializer_list<std::pair<F, QString>> cells)
{
    Line l;
    l.row = row;
    for (const auto &[field, text] : cells)
        l[field] = text;
    return l;
}

Line exam(int row = 1)
{
    return line(row, {{F::Department, "XR"}, {F::Code, "XR001"}, {F::Description, "CHEST PA"}, {F::Quantity, "1"},
                      {F::Amount, "495"}, {F::RequestType, "Routine"}});
}

// X-ray (form XRAY, type 2) with its slip counter at 41 and the request counter at 900; admission
// 1001 of H1 DELA ROSA with doctor D2; employee E1 logged in.
class DbInPatientSave : public DbSessionTest
{
protected:
    DbInPatientSave()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE"});
        rows::addDoctor(db(), {.doctorId = "R1", .lastName = "REYES", .firstName = "ANA"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA ROSA", .firstName = "JUAN", .middleName = "CRUZ"});
        rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1", .roomId = "S301"});
        insert("radiology.tbXROpd", {{"CSlip", 41}});
        insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
        // The syringe the supply lines give out, stocked at the ward pharmacy.
        insert("inventory.tbInvent", {{"LocationID", "20"}, {"ItemID", "10001"}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        s.ris.RisExamClearanceCheck = "0";
        request.admNo = "1001";
        request.hospNo = "H1";
        request.doctorID = "D2";
        request.doctor = "SANTOS, JOSE";
        request.roomNo = "S301";
        request.reason = "Fall from bed; r/o 'fracture'";
    }

    int count(const QString &table)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).integer(0, "n"));
    }
    qint64 counter(const char *table, const char *column)
    {
        return db().query(QStringLiteral("SELECT %1 AS v FROM %2").arg(QLatin1String(column), QLatin1String(table)))
            .integer(0, "v");
    }
    // The procedures the writer sent, each as its name and values.
    std::vector<db::ProcedureCall> written(const Line &l, const QString &slip = "C41X")
    {
        db().setRecordCalls(true);
        db().clearCalls();
        inpatient::writeLine(db(), request, l, slip, {"ADM9", "E1"}, {});
        std::vector<db::ProcedureCall> calls = db().calls();
        db().setRecordCalls(false);
        return calls;
    }

    inpatient::RequestValues request;
};

QStringList names(const std::vector<db::ProcedureCall> &calls)
{
    QStringList out;
    for (const db::ProcedureCall &c : calls)
        out << c.name.section(QLatin1Char('.'), 1) + QLatin1Char('/') + QString::number(c.arguments.size());
    return out;
}

QString value(const std::vector<db::ProcedureCall> &calls, int call, int position)
{
    if (call >= int(calls.size()) || position >= int(calls[size_t(call)].arguments.size()))
        return QStringLiteral("<none>");
    return calls[size_t(call)].arguments[size_t(position)].toString();
}

} // namespace

// Each refusal before a number is taken: its message, and the row whose Quantity the editor
// goes to.
TEST_F(DbInPatientSave, ChecksRefuseWithTheirMessages)
{
    insert("patient_data.tbPatient2", {{"IDNum", "1001"}, {"OkeyXRay", 1}});
    const Line described = line(1, {{F::Description, "CHEST PA"}});
    Line zeroAmount = exam();
    zeroAmount[F::Amount] = "0.00";
    Line zeroQuantity = exam(2);
    zeroQuantity[F::Quantity] = "0";
    const Line otherDepartment = line(1, {{F::Department, "CT"}, {F::Code, "CT001"}, {F::Description, "CT HEAD"},
                                          {F::Quantity, "1"}, {F::Amount, "3000"}});
    const struct Case {
        const char *name;
        std::vector<Line> lines;
        QString doctorID;
        bool ward;
        int cleared;        // the admission's X-ray clearance
        QString message;
        int quantityRow;
    } cases[] = {
        {"cleared, typed exam", {exam()}, "D2", false, 1, "", 0},
        {"doctor 0 passes", {exam()}, "0", false, 1, "", 0},
        {"cash basis", {exam()}, "D2", false, 0, "Patient has been placed under cash basis. Please contact the credit "
                                                 "and collections officer.", 0},
        {"unknown doctor", {exam()}, "D9", false, 1, "Please enter patient's requesting doctor", 0},
        {"empty grid", {line(1, {})}, "D2", false, 1, "There are no entries to be saved.", 0},
        // A description without a code is not an entry.
        {"description only", {described}, "D2", false, 1, "There are no entries to be saved.", 0},
        {"typed amount 0", {exam(), zeroAmount}, "D2", false, 1, "Enter the quantity for CHEST PA.", 1},
        {"ward quantity 0", {exam(), zeroQuantity}, "D2", true, 1, "Enter the quantity for CHEST PA.", 2},
        // A ward line is free of charge when the ward says so; only its quantity counts.
        {"ward amount 0", {zeroAmount}, "D2", true, 1, "", 0},
        {"unwritable line", {exam(), otherDepartment}, "D2", false, 1,
         "CT HEAD cannot be saved: it is neither an exam of the department, a doctor's fee nor a stocked item.", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE patient_data.tbPatient2 SET OkeyXRay = :okey", {{":okey", c.cleared}});
        request.doctorID = c.doctorID;
        request.nursingRequest = c.ward;
        std::vector<Line> lines = c.lines;
        const inpatient::Checked checked = inpatient::check(request, lines);
        EXPECT_EQ(checked.refusal ? checked.refusal->prompt.text : QString(), c.message);
        EXPECT_EQ(checked.refusal ? checked.refusal->quantityRow : 0, c.quantityRow);
        EXPECT_TRUE(checked.droppedRows.empty());
    }
}

// With the clearance check on, a line the patient is not cleared for is taken out and named; when
// none is left the save is refused before a number is taken.
TEST_F(DbInPatientSave, ClearanceDropsAndNamesTheLinesNotCleared)
{
    core::state().ris.RisExamClearanceCheck = "1";
    insert("patient_data.tbPatient2", {{"IDNum", "1001"}, {"OkeyXRay", 0}});
    insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
    insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR009"}, {"XrayExam", "ER CHEST"}, {"Unrestricted", "1"}});
    Line emergency = exam(2);
    emergency[F::Code] = "XR009";
    emergency[F::Description] = "ER CHEST";

    std::vector<Line> lines{exam(), emergency};
    inpatient::Checked checked = inpatient::check(request, lines);
    EXPECT_FALSE(checked.refusal);
    EXPECT_EQ(checked.droppedRows, std::vector<int>{1});
    ASSERT_TRUE(checked.dropped);
    EXPECT_TRUE(checked.dropped->text.startsWith("Non-Emergency items cannot be charged for CASH-BASIS patient(s)."));
    EXPECT_TRUE(checked.dropped->text.endsWith("CHEST PA"));
    EXPECT_TRUE(lines[0][F::Code].isEmpty());
    EXPECT_EQ(lines[1][F::Code], "XR009");

    lines = {exam()};
    checked = inpatient::check(request, lines);
    ASSERT_TRUE(checked.refusal);
    EXPECT_EQ(checked.refusal->prompt.text, "There are no entries to be saved.");
}

// What the writer sends for each kind of line, value by value where the kind decides them.
TEST_F(DbInPatientSave, EachKindOfLineSendsItsStatements)
{
    Line withReader = exam();
    withReader[F::ReaderCode] = "R1";
    withReader[F::ReaderFee] = "150";
    Line readerNoFee = withReader;
    readerNoFee[F::ReaderFee] = "0";
    Line withPF = exam();
    withPF[F::PFCode] = "R1";
    withPF[F::PFFee] = "200.5";
    withPF[F::RequestType] = "Stat";
    const Line doctorFee = line(2, {{F::Department, "MD"}, {F::Code, "D2"}, {F::Description, "PROF. FEE: DR. SANTOS"},
                                    {F::Quantity, "1"}, {F::Amount, "300"}, {F::RequestType, "Routine"}});
    const Line stock = line(3, {{F::Department, "CS"}, {F::Code, "10001"}, {F::Description, "SYRINGE"},
                                {F::Quantity, "2"}, {F::Amount, "30"}, {F::Location, "20"}, {F::InventoryCode, "CS"},
                                {F::RequestType, "Routine"}});
    const Line otherLine = line(4, {{F::Department, "CT"}, {F::Code, "CT001"}, {F::Quantity, "1"}});
    Line filmLine = exam();
    filmLine[F::Classification] = "A";
    filmLine[F::Film1] = "2";
    filmLine[F::Film7] = "1";
    Line wardLine = filmLine;                 // a ward line's column 7 is its nurse, not a film mark
    wardLine[F::Classification] = "N7";
    wardLine[F::RequestNum] = "NR1";
    // The ward's line it was bound from, waiting in the queue.
    insert("station.tbNurseCommunicationFile",
           {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"RecordStatus", ""}});

    struct Value { int call; int position; QString text; };
    const struct Case {
        const char *name;
        Line line;
        bool itemReader, itemPF;
        QString site;
        QString form;
        QStringList calls;
        std::vector<Value> values;
    } cases[] = {
        {"exam", exam(), false, false, "MNL", "XRAY", {"spRadio_SaveInCharge/36"},
         {{0, 0, "2"}, {0, 1, "1001"}, {0, 2, "XR001"}, {0, 5, "495.00"}, {0, 9, "ADM9"}, {0, 10, "C41X"},
          {0, 11, ""}, {0, 18, ""}, {0, 19, "SANTOS, JOSE"}, {0, 20, "XR"}, {0, 22, "XR"}, {0, 23, ""},
          {0, 31, "Fall from bed; r/o `fracture`"}, {0, 35, ""}}},
        {"reader with fee", withReader, true, false, "MNL", "XRAY",
         {"spRadio_SaveInCharge/36", "spRadio_DoctorCharge/6", "spRadio_SaveRequestOnly/14"},
         {{0, 35, "R1"}, {1, 0, "I"}, {1, 1, "C41X"}, {1, 3, "R1"}, {1, 4, "150.00"}, {1, 5, "E1"}, {2, 3, "R1"},
          {2, 5, "1"}, {2, 6, "150.00"}, {2, 9, "MD"}, {2, 10, "E1"}, {2, 11, "0"}, {2, 12, "0"}, {2, 13, "-1"}}},
        {"reader without fee", readerNoFee, true, false, "MNL", "XRAY", {"spRadio_SaveInCharge/36"}, {}},
        {"reader setting off", withReader, false, false, "MNL", "XRAY", {"spRadio_SaveInCharge/36"}, {}},
        {"professional fee", withPF, false, true, "MNL", "XRAY",
         {"spRadio_SaveInCharge/36", "spRadio_DoctorCharge/6", "spRadio_SaveRequestOnly/13"},
         {{1, 3, "R1"}, {1, 4, "200.50"}, {2, 6, "200.50"}, {2, 11, "1"}, {2, 12, "Stat"}}},
        {"doctor fee", doctorFee, false, false, "MNL", "XRAY",
         {"spRadio_DoctorCharge/7", "spRadio_SaveRequestOnly/22"},
         {{0, 3, "D2"}, {0, 4, "300.00"}, {0, 5, "ADM9"}, {0, 6, "MD"}, {1, 0, "XR"}, {1, 3, "D2"}, {1, 9, "MD"},
          {1, 10, "ADM9"}, {1, 18, "Fall from bed; r/o `fracture`"}, {1, 20, "0"}, {1, 21, "0"}}},
        {"stock", stock, false, false, "MNL", "XRAY", {"spRadio_SaveRequestOnly/20"},
         {{0, 0, "XR"}, {0, 3, "10001"}, {0, 5, "2"}, {0, 6, "30.00"}, {0, 9, "CS"}, {0, 10, "E1"}, {0, 18, "0"}}},
        {"other", otherLine, false, false, "MNL", "XRAY", {}, {}},
        {"film line on X-ray", filmLine, false, false, "MNL", "XRAY", {"spRadio_SaveInCharge/36"},
         {{0, 11, "2"}, {0, 17, "1"}, {0, 18, ""}}},
        {"film line elsewhere", filmLine, false, false, "MNL", "ULTRA", {"spRadio_SaveInCharge/36"}, {{0, 11, ""}}},
        {"ward line", wardLine, false, false, "MNL", "XRAY", {"spRadio_SaveInCharge/36", "spRadio_InNurseUpdate/6"},
         {{0, 11, ""}, {0, 18, "N7"}, {0, 23, "NR1"}, {1, 2, "XR001"}, {1, 3, "XR"}, {1, 4, "NR1"}}},
        {"site JQ", exam(), false, false, "JQ", "XRAY", {"spRadio_SaveInCharge/38"}, {{0, 36, "N"}, {0, 37, "T5"}}},
        {"site RIV", exam(), false, false, "RIV", "XRAY", {"spRadio_SaveInCharge/39"},
         {{0, 36, "N"}, {0, 37, "T5"}, {0, 38, "re-take"}}},
    };
    RecordingDrugInfo::Item &stockCards = RecordingDrugInfo::install();
    request.radTechID = "T5";
    request.pReason = " re-take ";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::State &s = core::state();
        s.setup.SetupItemReader = c.itemReader;
        s.setup.SetupItemPF = c.itemPF;
        s.hospital.SiteCode = c.site;
        s.department.CurrentDepartmentForm = c.form;
        const std::vector<db::ProcedureCall> calls = written(c.line);
        EXPECT_EQ(names(calls), c.calls);
        for (const Value &v : c.values)
            EXPECT_EQ(value(calls, v.call, v.position), v.text) << "call " << v.call << ", value " << v.position + 1;
    }
    // Only the stock line went to the stock card, under the slip number.
    ASSERT_EQ(stockCards.stockCards.size(), 1u);
}

// A full save writes every line under one slip number, with the request lines the worklist reads.
TEST_F(DbInPatientSave, SaveWritesTheLinesUnderOneSlipNumber)
{
    core::state().ris.RisEmailResults = true;
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "old@example.com"}, {"AddressIndex", 0}});
    request.emails = {"juan@example.com", "", "kin@example.com"};
    request.portable = "1";
    const Line doctorFee = line(2, {{F::Department, "MD"}, {F::Code, "D2"}, {F::Description, "PROF. FEE"},
                                    {F::Quantity, "1"}, {F::Amount, "300"}, {F::RequestType, "Routine"}});
    std::vector<std::pair<QString, int>> supplies;
    const inpatient::Saved saved =
        inpatient::save(db(), request, {exam(), doctorFee, line(3, {})}, {"E1", "E1"}, inpatient::AuditAction::Save,
                        [&](const QString &slip, const QString &code, int row) { supplies.emplace_back(slip + code, row); });
    EXPECT_FALSE(saved.refusal);
    EXPECT_EQ(saved.slipNum, "C41X");
    EXPECT_EQ(counter("radiology.tbXROpd", "CSlip"), 42);
    const db::Recordset lines = db().query(
        "SELECT RequestNum, RefNum, RevenueID, ItemID, Status, LastName, isStat, issupply, isPortable, ImagingReason, "
        "DoctorName FROM radiology.tbXRRequest ORDER BY RequestNum");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "RequestNum"), "900");
    EXPECT_EQ(lines.text(0, "ItemID"), "XR001");
    EXPECT_EQ(lines.text(0, "LastName"), "DELA ROSA");
    EXPECT_EQ(lines.text(0, "Status"), "X");
    EXPECT_EQ(lines.text(0, "isStat"), "0");
    // The portable box ticked: the reports of portable requests find the line.
    EXPECT_EQ(lines.text(0, "isPortable"), "1");
    EXPECT_EQ(lines.text(0, "ImagingReason"), "Fall from bed; r/o `fracture`");
    EXPECT_EQ(lines.text(0, "DoctorName"), "SANTOS, JOSE");
    EXPECT_EQ(lines.text(1, "ItemID"), "D2");
    // The fee is a line of the request under its own code: no examination of the department.
    EXPECT_EQ(lines.text(0, "RevenueID"), "XR");
    EXPECT_EQ(lines.text(1, "RevenueID"), "MD");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lines.text(i, "RefNum"), "C41X");
    const db::Recordset charges =
        db().query("SELECT RevenueID, ItemID, Amount, RefNum FROM billing.tbPatientCharges ORDER BY ChargeID");
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(49500));
    EXPECT_EQ(charges.text(1, "RevenueID"), "MD");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(30000));
    const db::Recordset addresses =
        db().query("SELECT EmailAddress, AddressIndex FROM radiology.tbRISPatientEmailAddresses ORDER BY AddressIndex");
    ASSERT_EQ(addresses.count(), 2);
    EXPECT_EQ(addresses.text(0, "EmailAddress"), "juan@example.com");
    EXPECT_EQ(addresses.integer(1, "AddressIndex"), 2);
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE IN-PATIENT REQUEST; HOSPNUM:H1; IDNUM:1001");
    // The supplies of each coded line, by its own row; none for the empty one.
    EXPECT_EQ(supplies, (std::vector<std::pair<QString, int>>{{"C41XXR001", 1}, {"C41XD2", 2}}));
}

// Three empty address boxes keep the patient's stored addresses; a scheduled request takes up
// only the department's open bookings.
TEST_F(DbInPatientSave, EmptyAddressesAndClosedBookingsAreLeftAlone)
{
    core::state().ris.RisEmailResults = true;
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "old@example.com"}, {"AddressIndex", 0}});
    for (const auto &[revenue, status] : {std::pair{"XR", ""}, {"XR", "C"}, {"CT", ""}})
        insert("radiology.tbRadioSchedule", {{"RevenueID", revenue}, {"IDNum", "1001"}, {"Status", status}});
    request.schedRequest = true;
    inpatient::save(db(), request, {exam()}, {"E1", "E1"}, inpatient::AuditAction::SaveAndPrint, {});
    EXPECT_EQ(count("radiology.tbRISPatientEmailAddresses"), 1);
    const db::Recordset bookings =
        db().query("SELECT RevenueID, Status FROM radiology.tbRadioSchedule ORDER BY SequenceNum");
    EXPECT_EQ(bookings.text(0, "Status"), "X");
    EXPECT_EQ(bookings.text(1, "Status"), "C");
    EXPECT_EQ(bookings.text(2, "Status"), "");
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE/PRINT IPD REQUEST; HOSPNUM:H1; IDNUM:1001");
}

TEST_F(DbInPatientSave, ADepartmentWithoutSlipCounterIsRefused)
{
    db().execute("DELETE FROM radiology.tbXROpd");
    const inpatient::Saved saved =
        inpatient::save(db(), request, {exam()}, {"E1", "E1"}, inpatient::AuditAction::Save, {});
    ASSERT_TRUE(saved.refusal);
    EXPECT_EQ(saved.refusal->text, "No charge-slip number can be taken for XR. Please contact IT Department.");
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
}

// A statement failing on the third line undoes the whole save: lines, charges, addresses, the
// audit record and both counters.
TEST_F(DbInPatientSave, AFailureOnTheThirdLineLeavesNothing)
{
    core::state().ris.RisEmailResults = true;
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "old@example.com"}, {"AddressIndex", 0}});
    request.emails = {"juan@example.com", "", ""};
    components::globals().DrugInfo = components::factory().createDrug();
    ASSERT_TRUE(components::globals().DrugInfo->InitConnect(db()));
    refuseWrites(database(), "inventory", "tbInvStockCard", "INSERT");
    const Line doctorFee = line(2, {{F::Department, "MD"}, {F::Code, "D2"}, {F::Quantity, "1"}, {F::Amount, "300"}});
    const Line stock = line(3, {{F::Department, "CS"}, {F::Code, "10001"}, {F::Quantity, "2"}, {F::Amount, "30"},
                                {F::Location, "20"}, {F::InventoryCode, "CS"}});
    EXPECT_THROW(inpatient::save(db(), request, {exam(), doctorFee, stock}, {"E1", "E1"}, inpatient::AuditAction::Save, {}),
                 db::Error);
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("billing.tbPatientCharges"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
    EXPECT_EQ(db().query("SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses").text(0, "EmailAddress"),
              "old@example.com");
    EXPECT_EQ(counter("radiology.tbXROpd", "CSlip"), 41);
    EXPECT_EQ(counter("radiology.tbRequestNumCounter", "RequestNum"), 900);
}

// The request's file number: saving the patient's own number again, or none, adds no row; one that
// another patient holds refuses the whole save by name; the number "*New" proposed is taken with
// the counter at the save, past the one another workstation stored meanwhile.
TEST_F(DbInPatientSave, TheFileNumberIsThePatientsOwnOrTheSaveIsRefused)
{
    core::State &s = core::state();
    s.ris.RisUseFileNumber = true;
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNumber = '1234', FileNoPrefix = 'XR-' WHERE Department = 'XR'");
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-0007"}, {"HospNum", "H1"}});
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-1235"}, {"HospNum", "H9"},
                                            {"LastName", "LIM"}, {"FirstName", "BEN"}});
    const auto numbersOfH1 = [this] {
        return db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers WHERE HospNum = 'H1'").integer(0, "n");
    };
    struct Case
    {
        const char *box;
        bool proposed;
        const char *refusal;
        qint64 numbersAfter;
    };
    const Case cases[] = {
        {"", false, nullptr, 1},
        {" XR-0007 ", false, nullptr, 1},
        {"XR-1235", false, "The File Num. XR-1235 is assigned to LIM, BEN (hospital number H9). Nothing was saved.", 1},
        {"XR-1235", true, nullptr, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        const int requests = count("radiology.tbXRRequest");
        request.fileNumber = c.box;
        request.fileNumberProposal.reset();
        if (c.proposed)
            request.fileNumberProposal = database::fileNumbers::Proposal{};
        const inpatient::Saved saved = inpatient::save(db(), request, {exam()}, {"E1", "E1"}, inpatient::AuditAction::Save, {});
        EXPECT_EQ(saved.refusal ? saved.refusal->text : QString(), c.refusal ? QString(c.refusal) : QString());
        EXPECT_EQ(count("radiology.tbXRRequest"), c.refusal ? requests : requests + 1);
        EXPECT_EQ(numbersOfH1(), c.numbersAfter);
    }
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers WHERE HospNum = 'H1' "
                         "AND FileNum = 'XR-1236'").integer(0, "n"),
              1);
}

// With unified sections the file number is stored in the department whose holder check ran (the
// window's), with its counter and prefix, whichever department the last line switched to.
TEST_F(DbInPatientSave, WithUnifiedSectionsTheFileNumberStaysInTheWindowsDepartment)
{
    rows::addDepartment(db(), {.gtype = 1, .revenueId = "CT", .form = "CTSCAN"});
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'");
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNumber = '1234', FileNoPrefix = 'XR-' WHERE Department = 'XR'");
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNumber = '5000', FileNoPrefix = 'CT-' WHERE Department = 'CT'");
    insert("radiology.tbCTOpd", {{"CSlip", 7}});
    core::State &s = core::state();
    s.setup.SetupUnifiedSections = true;
    s.ris.RisUseFileNumber = true;
    const Line ct = line(2, {{F::Department, "CT"}, {F::Code, "CT001"}, {F::Description, "CT BRAIN"},
                             {F::Quantity, "1"}, {F::Amount, "3000"}, {F::RequestType, "Routine"}});
    request.fileNumberProposal = database::fileNumbers::Proposal{};
    const inpatient::Saved saved =
        inpatient::save(db(), request, {exam(), ct}, {"E1", "E1"}, inpatient::AuditAction::Save, {});
    ASSERT_FALSE(saved.refusal) << saved.refusal->text.toStdString();
    EXPECT_EQ(count("radiology.tbCTRequest"), 1) << "the last line is the CT section's";
    const db::Recordset numbers =
        db().query("SELECT RevenueID, FileNum FROM radiology.tbRadioFileNumbers WHERE HospNum = 'H1'");
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_EQ(numbers.text(0, "RevenueID"), "XR");
    EXPECT_EQ(numbers.text(0, "FileNum"), "XR-1235");
}

// A line the writers refuse on the way (an exam's supply posted with a quantity beyond the bounds
// of a stock line) refuses the whole save in the writer's words: nothing of it is written.
TEST_F(DbInPatientSave, AWritersRefusalIsToldAndNothingOfTheSaveIsWritten)
{
    components::globals().DrugInfo = components::factory().createDrug();
    ASSERT_TRUE(components::globals().DrugInfo->InitConnect(db()));
    const auto postSupplies = [](const QString &slip, const QString &, int) {
        ModFunc::AppendOutpatientStockCard("CS", "H1", "1001", "10001", slip, 1000, Money(), QString(), "20", "S301");
    };
    const inpatient::Saved saved =
        inpatient::save(db(), request, {exam()}, {"E1", "E1"}, inpatient::AuditAction::Save, postSupplies);
    ASSERT_TRUE(saved.refusal);
    EXPECT_EQ(saved.refusal->text, "Quantity: the quantity must be a whole number from 1 to 999.");
    EXPECT_TRUE(saved.slipNum.isEmpty());
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("billing.tbPatientCharges"), 0);
    EXPECT_EQ(count("inventory.tbInvStockCard"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
    EXPECT_EQ(counter("radiology.tbXROpd", "CSlip"), 41);
    EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");
}
