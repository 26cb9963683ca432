#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/components/CodeSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/windows/PricingTestWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

// An X-ray department that prices walk-ins by the cash basis 1 (RateG, for walk-ins as its setup
// says), with a STAT mark-up of 100 and a portable one of half the price; a chest PA with its cash
// rates and readers' fees; an in-patient in the ICU.
class DbCashExamPricing : public DbSessionTest
{
protected:
    DbCashExamPricing()
    {
        addSetupRow(db(), "XR", {{"CashBasis", "1"}, {"Markup", 100.0}, {"MarkUpOperator", "+"}, {"PMarkUp", 0.5},
                                 {"Operator", "*"}, {"EvaluCashBaseWalkIn", "1"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "A"},
                                           {"RateA", pesos(500)}, {"RateG", pesos(400)}, {"FixRate", "N"}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"},
                                               {"RateA", pesos(500)}, {"RateG", pesos(450)}, {"ReaderFeeA", pesos(100)},
                                               {"ReaderFeeG", pesos(120)}, {"OpenQuantity", "0"}});
        insert("build_file.tbCoRoom", {{"RoomID", "ICU1"}, {"RoomClassID", "G"}, {"stationID", "ICU"}});
        insert("patient_data.tbPatient", {{"IDNum", "2400003"}, {"HospNum", "100003"}, {"RoomID", "ICU1"},
                                          {"AccountNum", "100003"}});
        core::State &s = core::state();
        s.hospital.SiteCode = "MNL";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.ris.RisSetting24 = true;
        search.Connection = components::ConnectionSource(&db());
    }

    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    Searchlet::CodeSearch search;
    DatabasePorts ports;
};

} // namespace

// An exam typed for a walk-in and for an ICU in-patient, then STAT and Portable ticked.
TEST_F(DbCashExamPricing, AnExamPricedAtTheCashRateThenMarkedUpByTheBoxes)
{
    struct Case
    {
        const char *name;
        CashPatient type;
        const char *admission;
        const char *price, *readerFee, *withStat, *portablePrice, *withPortable;
    };
    const Case cases[] = {
        // The department's cash basis 1 for walk-ins: RateG of the exam master.
        {"walk-in", CashPatient::WalkIn, "100601", "400.00", "100", "500.00", "400.00", "700.00"},
        // No cash basis for in-patients here, but the ICU class G under setting 24.
        {"ICU in-patient", CashPatient::Inpatient, "2400003", "400.00", "120", "500.00", "400.00", "700.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PricingTestWindow w(assessmentVariant(), withSearch());
        w.open();
        w.engine().GetMarkUps();
        w.PatientType = c.type;
        w.AdmissionNumber = c.admission;
        FlexChargeGrid grid(*w.grdTable);
        ChargeLine line(grid, w.engine().layout(), 1);
        line.setText(F::Department, "XR");
        line.setText(F::Code, "XR001");
        grid.setCurrent(1, w.engine().layout().column(F::Code));
        core::state().handover.LineRevenueID = "XR";
        QString criteria = "XR001";
        ASSERT_TRUE(w.engine().ValidateExams(criteria));
        EXPECT_EQ(line.text(F::Price), c.price);
        EXPECT_EQ(line.text(F::ReaderFee), c.readerFee);
        EXPECT_EQ(line.text(F::FixedRate), "Y");
        line.setText(F::Quantity, "1");
        w.engine().ComputeRowAmount();
        EXPECT_EQ(line.text(F::Amount), c.price);

        w.chkStat->click();
        EXPECT_EQ(line.text(F::Amount), c.withStat);
        EXPECT_EQ(w.txtGross->text(), c.withStat);
        // Ticked Portable: the price stays; the department's portable mark-up (half the price)
        // adds the surcharge once, with STAT on top.
        w.chkPortable->click();
        EXPECT_EQ(line.text(F::Price), c.portablePrice);
        EXPECT_EQ(line.text(F::Amount), c.withPortable);
        EXPECT_EQ(w.txtGross->text(), c.withPortable);
        // Unticked: the STAT surcharge alone again.
        w.chkPortable->click();
        EXPECT_EQ(line.text(F::Price), c.price);
        EXPECT_EQ(line.text(F::Amount), c.withStat);
    }
}
