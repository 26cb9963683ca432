#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/components/CodeSearch.h"
#include "support/SessionDatabase.h"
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
        insert("patient_data.tbPatient", {{"IDNum", "2400002"}, {"HospNum", "100002"}, {"RoomID", "S301"},
                                          {"AccountNum", "C001"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "B"},
                                           {"RateC", pesos(999)}});
        insert("build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"CTExam", "CRANIAL CT"}, {"RateC", pesos(999)}});
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "MM"}, {"OtherRevenueID", "MM009"},
                                               {"OtherRevenue", "BREAST MARKER"}, {"RateC", pesos(300)}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"},
                                               {"RateC", pesos(495)}, {"ReaderFeeC", pesos(99)}, {"OpenQuantity", "1"},
                                               {"FixRate", "N"}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "CT"}, {"ItemID", "CT001"}, {"Description", "CRANIAL CT"},
                                               {"RateC", pesos(4950)}, {"HMORateC", pesos(4455)}, {"FixRate", "N"}});
        core::state().hospital.SiteCode = "MNL";
        host.admission = "2400004";
        host.room = "S301";
    }

    bool price(const QString &department, const QString &form, const QString &code)
    {
        core::state().department.CurrentRevenueID = department;
        core::state().department.CurrentDepartmentForm = form;
        core::state().handover.PendingRequestRevenueID = department;
        line.setText(F::Department, department);
        line.setText(F::Code, code);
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

    Searchlet::CodeSearch search;
    DatabasePorts ports;
    RecordingPricingHost host;
    MemoryChargeGrid grid{3, ChargeLineLayout(inPatientVariant().layout, {}).cols()};
    PricingEngine engine{inPatientVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};
};

} // namespace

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
