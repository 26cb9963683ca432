/*
 * Builds the one constant set of in-patient pricing settings: a grid plan that says which column
 * holds each charge field, and the switches for mark-ups, conditions, code entry and totals. The
 * out-patient variant starts as a copy of this one and the charge-account variant as a copy of
 * that, so a value changed here reaches both unless they set it again.
 */
#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

LayoutPlan inPatientLayout()
{
    constexpr int Upper = EntryFlags::UpperCase;
    constexpr int Number = EntryFlags::UnsignedNumber;
    LayoutPlan plan;
    // One more than the highest column used, 40, as columns count from 0.
    plan.cols = 41;
    plan.columns = {
        {1, {"Department", 1000, false, true, Upper}},
        {2, {"Code", 900, false, true, Upper}},
        {3, {"Exam", 3000}},
        {4, {"Price", 1000, true, false, Number}},
        {5, {"Quantity", 1000, false, false, Number}},
        {6, {"Amount", 1000}},
        {9, {"Can Edit?"}},
        {10, {"Regular Price"}},
        {11, {"Portable Price"}},
        {19, {"FixRate"}},
        {20, {"Location"}},
        {21, {"InventoryCode"}},
        {22, {"Highest Mark-up Limit"}},
        {23, {"Beyond Regular Hrs Mark-up"}},
        {24, {"Company Mark-up"}},
        {25, {"Stat Mark-up"}},
        {26, {"ER Patient"}},
        {27, {"Holiday"}},
        {40, {"Routine"}},
    };
    // Code reaches a cell through this map, so a field and its heading in columns must move
    // together. Some fields, such as Classification on 7 and StatFlag on 28, have no entry in
    // columns.
    plan.fields = {
        {F::Department, 1}, {F::Code, 2}, {F::Description, 3}, {F::Price, 4}, {F::Quantity, 5}, {F::Amount, 6},
        {F::Classification, 7}, {F::FilmEntry, 8}, {F::CanEdit, 9}, {F::RegularPrice, 10},
        {F::PortablePrice, 11}, {F::Film1, 12}, {F::Film2, 13}, {F::Film3, 14}, {F::Film4, 15},
        {F::Film5, 16}, {F::Film6, 17}, {F::Film7, 18}, {F::FixedRate, 19}, {F::Location, 20},
        {F::InventoryCode, 21}, {F::LimitMarkup, 22}, {F::BeyondMarkup, 23}, {F::CompanyMarkup, 24},
        {F::StatMarkup, 25}, {F::ERMarkup, 26}, {F::HolidayMarkup, 27}, {F::StatFlag, 28},
        {F::RequestNum, 29}, {F::ReaderCode, 34}, {F::ReaderName, 35}, {F::ReaderFee, 36}, {F::PFCode, 37},
        {F::PFName, 38}, {F::PFFee, 39}, {F::RequestType, 40},
    };
    plan.filmHeader = "Enter Film";
    // Fields and column plans pair up by position: code, name, fee. The out-patient layout relies
    // on the name being second.
    plan.doctors = {
        {DoctorColumns::Switch::ItemReader, {F::ReaderCode, F::ReaderName, F::ReaderFee},
         {ColumnPlan{"Reader", 1000, false, true}, ColumnPlan{"Reader Name", 2500},
          ColumnPlan{"ReaderFee", 1000, false}}},
        {DoctorColumns::Switch::ItemPF, {F::PFCode, F::PFName, F::PFFee},
         {ColumnPlan{"PF", 1000, false, true}, ColumnPlan{"PFName", 2500}, ColumnPlan{"PFFee", 1000, false}}},
    };
    return plan;
}

PricingVariant make()
{
    // What is not set below keeps the default of PricingVariant.
    PricingVariant v;
    v.name = "In-patient";
    v.layout = inPatientLayout();
    v.markup.scope = MarkupVariant::Scope::GivenLine;
    v.markup.statFromLineFlag = true;
    v.markup.writesRequestType = true;
    v.conditions.timeFailureStopsEntry = true;
    v.conditions.stat = ConditionVariant::StatRule::Site;
    v.conditions.er = ConditionVariant::ERRule::Always;
    // A line is priced with the conditions in force, whether a box was ticked before its exam
    // was typed or after.
    v.codeEntry.rowAmountMarksUp = true;
    // The total is what the save charges: the lines, and the fees it writes for them.
    v.totals = {{TotalBox::Total, {F::Amount, F::ReaderFee, F::PFFee}, true}};
    return v;
}

} // namespace

const PricingVariant &inPatientVariant()
{
    // Built on the first call, so the out-patient variant can copy it whatever the order in which
    // the files' statics are initialised.
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
