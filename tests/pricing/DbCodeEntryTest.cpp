#include "pricing/CellText.h"
#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "database/Database.h"
#include "platform/components/CodeSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/PricingTestWindow.h"
#include "support/windows/RecordingPricingHost.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

const QString CashBasis = QStringLiteral("Patient has been placed under cash basis.");
const QString NoSetup = QStringLiteral("Please contact IT Department for revenue settings.");

// X-ray (type 2, the clearance column OkeyXRay) with its setup row and CT (type 1) without one,
// both of employee E1; the doctor-fee code MD of X-ray; a chest X-ray XR001 of 495.00 for a
// class C room; doctor D2. Admission 1001 has no clearance row, 1002 is under cash basis for
// X-ray and was cleared by X-ray at discharge, not yet by CT.
class DbCodeEntry : public DbSessionTest
{
protected:
    DbCodeEntry()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT SCAN",
                                   .withSetup = false});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "CT", .name = "CT SCAN", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE",
                               .more = {{"Radiologist", "Y"}}});
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        rows::addAdmission(db(), {.idNum = "1001", .roomId = "S301"});
        rows::addAdmission(db(), {.idNum = "1002", .hospNum = "H2", .roomId = "S301"});
        insert("patient_data.tbPatient2", {{"IDNum", "1002"}, {"OkeyXRay", 0}});
        insert("radiology.tbRadioDischargeClearance", {{"IDNum", "1002"}, {"RevenueID", "XR"},
                                                       {"ClearDate", QDateTime(QDate(2026, 12, 1), QTime(9, 0))}});
        insert("radiology.tbRadioDischargeClearance", {{"IDNum", "1002"}, {"RevenueID", "CT"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"RateC", pesos(999)}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .rates = {{'C', pesos(495)}},
                             .more = {{"OpenQuantity", "1"}, {"FixRate", "N"}}});
        search.Connection = components::ConnectionSource(&db());

        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.handover.PendingRequestRevenueID = "XR";
        s.hospital.SiteCode = "MNL";
    }

    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    // Types the text into the open editor, as the user does, and presses Enter.
    static void type(PricingTestWindow &w, const QString &text)
    {
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        else
            QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

    static std::pair<int, int> cursor(const PricingTestWindow &w) { return {w.grdTable->Row(), w.grdTable->Col()}; }

    DatabasePorts ports;
    Searchlet::CodeSearch search;
};

} // namespace

TEST_F(DbCodeEntry, ClearanceValueOfTheDepartmentsType)
{
    struct Case
    {
        const char *gtype, *admission, *value;
    };
    const Case cases[] = {
        {"2", "9999", "True"},   // no admission row
        {"2", "1001", "1"},      // no clearance row
        {"2", "1002", "0"},
        {"1", "1002", "1"},      // a NULL flag
        {"9", "1002", "1"},      // a type without a clearance column
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.gtype) + " " + c.admission);
        EXPECT_EQ(ports.departmentClearance(c.gtype, c.admission), c.value);
    }
}

TEST_F(DbCodeEntry, DischargeClearanceOfADepartment)
{
    struct Case
    {
        const char *admission, *department;
        bool cleared;
    };
    const Case cases[] = {
        {"1002", "XR", true}, {"1002", "CT", false}, {"1001", "XR", false},
    };
    RecordingPricingHost host;
    MemoryChargeGrid grid(2, ChargeLineLayout(inPatientVariant().layout, {}).cols());
    PricingEngine engine(inPatientVariant(), host, grid, ports.ports());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.admission) + " " + c.department);
        host.admission = c.admission;
        EXPECT_EQ(engine.IsDepartmentCleared(c.department), c.cleared);
    }
}

// The in-patient test window typed in as the user does: a department, an exam and Enter through
// its cells, a doctor's fee on a new line, the reader "0", the total.
TEST_F(DbCodeEntry, LinesTypedInTheTestWindowArePricedAndTotalled)
{
    PricingTestWindow w(inPatientVariant(), withSearch());
    w.cellEditing = true;
    w.open({.itemReader = true});
    w.AdmissionNumber = "1001";
    w.clickCell(1, 1);
    EXPECT_EQ(w.txtEntry->text(), "XR");

    type(w, "XR");
    EXPECT_EQ(cursor(w), std::pair(1, 2));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    type(w, "XR001");
    FlexChargeGrid grid(*w.grdTable);
    ChargeLine exam(grid, w.engine().layout(), 1);
    EXPECT_EQ(exam.text(F::Description), "CHEST PA");
    EXPECT_EQ(exam.text(F::Quantity), "1");
    EXPECT_EQ(exam.text(F::Amount), "495.00");
    EXPECT_EQ(w.txtTotal->text(), "495.00");
    // The price may be typed, then the quantity and the amount; the reader is none.
    EXPECT_EQ(cursor(w), std::pair(1, 4));
    type(w, "495");
    EXPECT_EQ(cursor(w), std::pair(1, 5));
    type(w, "2");
    EXPECT_EQ(w.txtTotal->text(), "990.00");
    type(w, "990.00");
    EXPECT_EQ(cursor(w), std::pair(1, 34));
    EXPECT_EQ(w.txtEntry->text(), "0");
    type(w, "0");
    EXPECT_EQ(exam.text(F::ReaderFee), "0");
    EXPECT_EQ(cursor(w), std::pair(1, 36));
    type(w, "0");
    // Past the last cell of the last line: a new line, its department.
    EXPECT_EQ(cursor(w), std::pair(2, 1));
    EXPECT_EQ(w.grdTable->Rows(), 3);

    type(w, "MD");
    EXPECT_EQ(cursor(w), std::pair(2, 2));
    type(w, "D2");
    ChargeLine fee(grid, w.engine().layout(), 2);
    EXPECT_EQ(fee.text(F::Description), "DR. SANTOS, JOSE");
    EXPECT_EQ(cursor(w), std::pair(2, 4));
    type(w, "500");
    EXPECT_EQ(fee.text(F::Amount), "500.00");
    EXPECT_EQ(w.txtTotal->text(), "1490.00");
}

TEST_F(DbCodeEntry, ACashBasisPatientOrADepartmentWithoutSettingsIsTold)
{
    PricingTestWindow w(inPatientVariant(), withSearch());
    w.cellEditing = true;
    w.open();
    w.AdmissionNumber = "1002";
    w.clickCell(1, 1);
    frame().messages.expect(CashBasis);
    type(w, "XR");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());

    // A CT line: its department has no setup row, so no code is looked up.
    w.clickCell(1, 1);
    type(w, "CT");
    frame().messages.expect(NoSetup);
    type(w, "XR001");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "CT SCAN");
    EXPECT_EQ(cursor(w), std::pair(1, 2));
}

TEST_F(DbCodeEntry, AnUnknownCodeIsToldAndKeptForCorrection)
{
    PricingTestWindow w(inPatientVariant(), withSearch());
    w.cellEditing = true;
    w.open();
    w.AdmissionNumber = "1001";
    w.clickCell(1, 1);
    type(w, "XR");
    frame().messages.expect("Invalid Code");
    type(w, "ZZ999");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "ZZ999");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "X-RAY");
    EXPECT_EQ(cursor(w), std::pair(1, 2));
}

namespace {

class DbDemoCodeEntry : public DbSessionTest
{
protected:
    DbDemoCodeEntry()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "1001";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "1";
        s.handover.PendingRequestRevenueID = "XR";
        search.Connection = components::ConnectionSource(&db());
    }
    DatabasePorts ports;
    Searchlet::CodeSearch search;
};

} // namespace

// The demo's in-patients in the in-patient test window: an exam and a doctor's fee for one who
// is cleared, the cash-basis message for one who is not.
TEST_F(DbDemoCodeEntry, TheDemoPatientsInTheTestWindow)
{
    PricingPorts p = ports.ports();
    p.codeSearch = &search;
    PricingTestWindow w(inPatientVariant(), p);
    w.cellEditing = true;
    w.open();
    w.AdmissionNumber = "2400001";
    w.clickCell(1, 1);
    auto type = [&](const QString &text) {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    type("XR");
    type("XR001");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "CHEST PA");
    const QString examTotal = w.txtTotal->text();
    EXPECT_NE(examTotal, "0.00");
    w.grdTable->setRows(3);
    w.clickCell(2, 1);
    type("MD");
    type("D0004");
    EXPECT_EQ(w.grdTable->TextMatrix(2, 3), "DR. PASCUAL, LOURDES");
    type("500");
    EXPECT_EQ(w.txtTotal->text(), cell::amount(cell::money(examTotal) + Money::fromCents(50000)));

    w.AdmissionNumber = "2400004";
    w.clickCell(1, 1);
    frame().messages.expect(CashBasis);
    type("XR");
    EXPECT_FALSE(w.cmdSave->isEnabled());
}
