#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

LayoutPlan outPatientLayout()
{
    LayoutPlan plan = inPatientVariant().layout;
    plan.cols = 43;
    // The department column keeps the grid's own width.
    plan.setColumn(1, {"Department", -1, false, true, EntryFlags::UpperCase});
    plan.setColumn(2, {"Code", 1000, false, true, EntryFlags::UpperCase});
    plan.setColumn(7, {"Classifiction"});
    plan.setColumn(10, {"Regular"});
    plan.setColumn(11, {"Portable"});
    plan.setColumn(19, {"FixedRate"});
    plan.setColumn(20, {"LocationID"});
    // The mark-up columns sit one further right; column 22 is left empty.
    plan.clearColumn(22);
    plan.setColumn(23, {"Highest Mark-up Limit"});
    plan.setColumn(24, {"Beyond Regular Hrs Mark-up"});
    plan.setColumn(25, {"Company Mark-up"});
    plan.setColumn(26, {"Stat Mark-up"});
    plan.setColumn(27, {"ER Patient"});
    plan.setColumn(28, {"Holiday"});
    plan.setColumn(40, {"Routine", 750});
    plan.place(F::LimitMarkup, 23);
    plan.place(F::BeyondMarkup, 24);
    plan.place(F::CompanyMarkup, 25);
    plan.place(F::StatMarkup, 26);
    plan.place(F::ERMarkup, 27);
    plan.place(F::HolidayMarkup, 28);
    plan.place(F::StatFlag, 29);
    plan.drop(F::RequestNum);
    plan.place(F::Discount, 41);
    plan.place(F::NetAmount, 42);
    plan.filmHeader = "Film?";
    for (DoctorColumns &doctor : plan.doctors)
        doctor.shown[1].width = 3000;
    return plan;
}

PricingVariant make()
{
    PricingVariant v = inPatientVariant();
    v.name = "Out-patient";
    v.layout = outPatientLayout();
    v.markup.scope = MarkupVariant::Scope::EveryLine;
    v.markup.blocks = {Condition::Beyond, Condition::ER, Condition::Holiday, Condition::Portable, Condition::Stat};
    v.markup.singlesTimesQuantity = true;
    v.markup.writesRequestType = false;
    v.totals = {{TotalBox::Total, {F::Amount, F::ReaderFee, F::PFFee}},
                {TotalBox::Discount, {F::Discount}},
                {TotalBox::NetAmount, {F::NetAmount}}};
    v.specializedRates = true;
    v.doctorFee.prefix = "PROF. FEE: DR. ";
    v.doctorFee.searchMode = true;
    v.conditions.wholeNumberLimits = true;
    v.conditions.readsCompanyMode = true;
    v.conditions.holidayMarkUpActiveOnSunday = true;
    v.conditions.timeFailureStopsEntry = false;
    v.conditions.stat = ConditionVariant::StatRule::SiteWithoutER;
    v.conditions.er = ConditionVariant::ERRule::NotAtSiteZUB;
    return v;
}

} // namespace

const PricingVariant &outPatientVariant()
{
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
