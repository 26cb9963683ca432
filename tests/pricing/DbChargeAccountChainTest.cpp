#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/components/CodeSearch.h"
#include "support/SessionDatabase.h"
#include "support/windows/RecordingPricingHost.h"
#include "support/MarkupValue.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

// An HMO of class "P" and its in-patient 2470001 in a class B room; a CT exam with its rates in
// the master and an X-ray exam, both of the charge-account window's catalogue.
class DbChargeAccountChain : public DbSessionTest
{
protected:
    DbChargeAccountChain()
    {
        // The engine already exists here, because member initializers run before this body; its
        // ports hold the address of search, so the connection set now still reaches it.
        search.Connection = components::ConnectionSource(&db());
        insert("build_file.tbCoRoom", {{"RoomID", "W202"}, {"RoomClassID", "B"}, {"stationID", "2W"}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C001"}, {"Company", "DEMO HEALTH PLAN"}, {"CompanyClassID", "P"}});
        insert("patient_data.tbPatient", {{"IDNum", "2470001"}, {"HospNum", "100701"}, {"RoomID", "W202"},
                                          {"AccountNum", "C001"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"RateB", pesos(1000)}});
        insert("build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"CTExam", "CRANIAL CT"}, {"Classification", "B"},
                                         {"RateB", pesos(4000)}, {"RateF", pesos(500)}});
        core::state().hospital.SiteCode = "MNL";
        host.admission = "2470001";
        host.visit = "2470001";
        host.RoomClassID = "B";
    }

    bool price(const QString &department, const QString &form, const QString &code)
    {
        core::state().department.CurrentRevenueID = department;
        core::state().department.CurrentDepartmentForm = form;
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

    // The order of declaration matters: the engine's initializer uses search, ports, host and
    // grid, and line uses the engine.
    Searchlet::CodeSearch search;
    DatabasePorts ports;
    RecordingPricingHost host;
    MemoryChargeGrid grid{3, ChargeLineLayout(chargeAccountVariant().layout, {}).cols()};
    PricingEngine engine{chargeAccountVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};
};

} // namespace

// The class B rate of 1000.00 plus 10 percent gives 1100.00. The seeded master row has no
// Classification, yet the line ends up with A.
TEST_F(DbChargeAccountChain, AnHMOPatientUnderCompanyModeOneGetsTheClassRatePlusTheCompanyMarkUp)
{
    core::state().setup.SetupCompany = "1";
    engine.settings().CompanyMarkUp = markupValue(10);
    ASSERT_TRUE(price("XR", "XRAY", "XR001"));
    EXPECT_EQ(line.text(F::Price), "1100.00");
    EXPECT_EQ(line.text(F::Description), "CHEST PA");
    EXPECT_EQ(line.text(F::Classification), "A");
    EXPECT_EQ(line.text(F::FixedRate), "False");
}

// Type 9 at this site selects RateF: 500.00 plus 10 percent is 550.00, where the class B rate
// would have given 4400.00.
TEST_F(DbChargeAccountChain, AnAdmissionOfTypeNineAtSiteZUBTakesTheMastersFRate)
{
    core::state().hospital.SiteCode = "ZUB";
    engine.settings().CompanyMarkUp = markupValue(10);
    insert("patient_data.tbPatient2", {{"IDNum", "2470001"}, {"AdmissionTypeID", "9"}});
    ASSERT_TRUE(price("CT", "CTSCAN", "CT001"));
    EXPECT_EQ(line.text(F::Price), "550.00");
    EXPECT_EQ(line.text(F::Classification), "B");
}
