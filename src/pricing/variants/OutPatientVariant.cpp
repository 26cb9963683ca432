#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

LayoutSpec outPatientLayout()
{
    LayoutSpec spec = inPatientVariant().layout;
    spec.cols = 43;
    // The department column keeps the grid's own width.
    spec.setColumn(1, {"Department", -1, false, true, EntryFlags::UpperCase});
    spec.setColumn(2, {"Code", 1000, false, true, EntryFlags::UpperCase});
    spec.setColumn(7, {"Classifiction"});
    spec.setColumn(10, {"Regular"});
    spec.setColumn(11, {"Portable"});
    spec.setColumn(19, {"FixedRate"});
    spec.setColumn(20, {"LocationID"});
    // The mark-up columns sit one further right; column 22 is left empty.
    spec.clearColumn(22);
    spec.setColumn(23, {"Highest Mark-up Limit"});
    spec.setColumn(24, {"Beyond Regular Hrs Mark-up"});
    spec.setColumn(25, {"Company Mark-up"});
    spec.setColumn(26, {"Stat Mark-up"});
    spec.setColumn(27, {"ER Patient"});
    spec.setColumn(28, {"Holiday"});
    spec.setColumn(40, {"Routine", 750});
    spec.place(F::LimitMarkup, 23);
    spec.place(F::BeyondMarkup, 24);
    spec.place(F::CompanyMarkup, 25);
    spec.place(F::StatMarkup, 26);
    spec.place(F::ERMarkup, 27);
    spec.place(F::HolidayMarkup, 28);
    spec.place(F::StatFlag, 29);
    spec.drop(F::RequestNum);
    spec.place(F::Discount, 41);
    spec.place(F::NetAmount, 42);
    spec.filmHeader = "Film?";
    for (DoctorColumns &doctor : spec.doctors)
        doctor.shown[1].width = 3000;
    return spec;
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
