/*
 * Checks how a code on an in-patient charge line becomes a description, price, classification and
 * reader's fee, first on a few seeded rows and then on the demo data. In the seeded tests a
 * recording host and a memory grid stand in for the window, while the demo test drives a real test
 * window and its grid. Both routes set the current department in core::state(), fill the
 * department and code cells, place the cursor and call ValidateExams. The results are then read
 * from the same line and from the handover state.
 */
#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/components/CodeSearch.h"
#include "support/SessionDatabase.h"
#include "support/windows/PricingTestWindow.h"
#include "support/windows/RecordingPricingHost.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

// A ward patient in a class C room, an HMO patient, an X-ray and a CT exam on the price list
// and the exam masters, and an item of a section without an exam master of its own.
class DbExamPriceChain : public DbSessionTest
{
protected:
    DbExamPriceChain()
    {
        search.Connection = components::ConnectionSource(&db());
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C001"}, {"Company", "DEMO HEALTH PLAN"}, {"CompanyClassID", "P"}});
        insert("patient_data.tbPatient", {{"IDNum", "2400004"}, {"HospNum", "100004"}, {"RoomID", "S301"},
                                          {"AccountNum", "100004"}});
        // AccountNum C001 matches the company row above, which makes this the HMO patient; the
        // other patient's account number has no company row.
        insert("patient_data.tbPatient", {{"IDNum", "2400002"}, {"HospNum", "100002"}, {"RoomID", "S301"},
                                          {"AccountNum", "C001"}});
        // The master's 999.00 differs from the listed 495.00, so a price taken from the wrong
        // table shows at once. The classification is given only here, not in the price list.
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "B"},
                                           {"RateC", pesos(999)}});
        insert("build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"CTExam", "CRANIAL CT"}, {"RateC", pesos(999)}});
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "MM"}, {"OtherRevenueID", "MM009"},
                                               {"OtherRevenue", "BREAST MARKER"}, {"RateC", pesos(300)}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"},
                                               {"RateC", pesos(495)}, {"ReaderFeeC", pesos(99)}, {"OpenQuantity", "1"},
                                               {"FixRate", "N"}});
        // The HMO rate of 4455.00 differs from the ordinary 4950.00, so the price on the line
        // tells which column was used.
        insert("radiology.tbBillExamListing", {{"RevenueID", "CT"}, {"ItemID", "CT001"}, {"Description", "CRANIAL CT"},
                                               {"RateC", pesos(4950)}, {"HMORateC", pesos(4455)}, {"FixRate", "N"}});
        core::state().hospital.SiteCode = "MNL";
        host.admission = "2400004";
        // Only the room is given. The class is left unset on the host, and the first test expects
        // the engine to fill it in as C.
        host.room = "S301";
    }

    bool price(const QString &department, const QString &form, const QString &code)
    {
        core::state().department.CurrentRevenueID = department;
        core::state().department.CurrentDepartmentForm = form;
        core::state().handover.PendingRequestRevenueID = department;
        line.setText(F::Department, department);
        line.setText(F::Code, code);
        // Row 1 is the line under test and column 2 is the code cell in the in-patient layout.
        grid.setCurrent(1, 2);
        QString criteria = code;
        return engine.ValidateExams(criteria);
    }

    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    // Keep this order: withSearch() reads ports and search while the engine is being built, and
    // line needs both the grid and the engine's layout.
    Searchlet::CodeSearch search;
    DatabasePorts ports;
    RecordingPricingHost host;
    // The width comes from the same variant's layout that the engine is given, so the grid has a
    // column for each field of that layout.
    MemoryChargeGrid grid{3, ChargeLineLayout(inPatientVariant().layout, {}).cols()};
    PricingEngine engine{inPatientVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};
};

} // namespace

// The list supplies 495.00 and the fee of 99.00, while classification B comes from the exam
// master. FixRate N reads as False on the line, and the listed OpenQuantity is passed on through
// the handover state.
TEST_F(DbExamPriceChain, AnXRayExamForAClassCPatientTakesTheListedRateAndFees)
{
    ASSERT_TRUE(price("XR", "XRAY", "XR001"));
    EXPECT_EQ(host.messages, QStringList{});
    EXPECT_EQ(host.RoomClassID, "C");
    EXPECT_EQ(line.text(F::Description), "CHEST PA");
    EXPECT_EQ(line.text(F::Price), "495.00");
    EXPECT_EQ(line.text(F::Classification), "B");
    EXPECT_EQ(line.text(F::ReaderFee), "99.00");
    EXPECT_EQ(line.text(F::FixedRate), "False");
    EXPECT_EQ(core::state().handover.ItemOpenQuantity, "1");
}

// With company mode 5 the HMO patient pays the listed 4455.00 instead of 4950.00. Neither CT row
// carries a classification, and the line gets A.
TEST_F(DbExamPriceChain, ACTExamForAnHMOPatientUnderModeFiveTakesTheHMORate)
{
    host.admission = "2400002";
    core::state().setup.SetupCompany = "5";
    ASSERT_TRUE(price("CT", "CTSCAN", "CT001"));
    EXPECT_EQ(line.text(F::Price), "4455.00");
    EXPECT_EQ(line.text(F::Classification), "A");
}

TEST_F(DbExamPriceChain, AnItemOfASectionWithoutExamsByTheShortChain)
{
    core::state().department.CurrentRevenueID = "MM";
    core::state().department.CurrentDepartmentForm = "MAMMO";
    // price() would set the pending request to the department, so this test fills the state and
    // the line by hand and leaves the request empty. The item then takes its 300.00 from the RateC
    // of tbCoOtherRevenue, and its classification stays blank.
    core::state().handover.PendingRequestRevenueID.clear();
    line.setText(F::Department, "MM");
    line.setText(F::Code, "MM009");
    grid.setCurrent(1, 2);
    QString criteria = "MM009";
    ASSERT_TRUE(engine.ValidateExams(criteria));
    EXPECT_EQ(line.text(F::Description), "BREAST MARKER");
    EXPECT_EQ(line.text(F::Price), "300.00");
    EXPECT_EQ(line.text(F::Classification), "");
}

namespace {

// Starts from the demo contents and adds no rows, so the expected values in the cases below depend
// on that data.
class DbDemoExamPricing : public DbSessionTest
{
protected:
    DbDemoExamPricing() : DbSessionTest(TestDatabase::Contents::Demo) {}
    DatabasePorts ports;
};

} // namespace

// The demo's patients and exams in the in-patient test window: a code typed on the first line.
TEST_F(DbDemoExamPricing, ACodeTypedInTheTestWindowBecomesAPricedLine)
{
    struct Case
    {
        // The company field is the SetupCompany mode, not a company's ID.
        const char *admission, *department, *form, *company, *code;
        const char *description, *price, *classification, *readerFee, *openQuantity;
    };
    const Case cases[] = {
        // Not cleared for X-ray charges, but the chest PA may be charged to anyone.
        {"2400004", "XR", "XRAY", "", "XR001", "CHEST PA", "500.00", "A", "100.00", "0"},
        {"2400002", "CT", "CTSCAN", "5", "CT001", "CRANIAL CT SCAN PLAIN", "4860.00", "A", "1080.00", "0"},
        {"2400004", "US", "ULTRA", "", "US003", "THYROID ULTRASOUND", "1430.00", "A", "286.00", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        core::state().department.CurrentRevenueID = c.department;
        core::state().department.CurrentDepartmentForm = c.form;
        core::state().handover.PendingRequestRevenueID = c.department;
        // Set for each case, also when blank: otherwise the mode 5 of the CT case would still
        // apply to the ultrasound after it.
        core::state().setup.SetupCompany = c.company;
        // Declared before the window, so it outlives the engine that uses it through the ports.
        Searchlet::CodeSearch search;
        search.Connection = components::ConnectionSource(&db());
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        PricingTestWindow w(inPatientVariant(), p);
        w.open();
        w.AdmissionNumber = c.admission;
        FlexChargeGrid grid(*w.grdTable);
        ChargeLine line(grid, w.engine().layout(), 1);
        line.setText(F::Department, c.department);
        line.setText(F::Code, c.code);
        grid.setCurrent(1, w.engine().layout().column(F::Code));
        QString criteria = c.code;
        // A failure here ends the whole test, so the later cases do not run; the trace names the
        // code that failed.
        ASSERT_TRUE(w.engine().ValidateExams(criteria));
        EXPECT_EQ(line.text(F::Description), c.description);
        EXPECT_EQ(line.text(F::Price), c.price);
        EXPECT_EQ(line.text(F::Classification), c.classification);
        EXPECT_EQ(line.text(F::ReaderFee), c.readerFee);
        EXPECT_EQ(core::state().handover.ItemOpenQuantity, c.openQuantity);
    }
}
