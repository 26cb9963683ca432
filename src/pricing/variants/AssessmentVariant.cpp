/*
 * Builds the pricing settings of one request window as data: which grid column holds each field,
 * which surcharges apply, and how code entry and cursor moves behave. make() starts from the
 * in-patient variant, replaces the layout and overrides single settings; assessmentVariant() hands
 * out the one finished result. No pricing is done here, so a changed value takes effect only where
 * the engine reads it.
 */
#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

// Captions in columns and positions in fields are tied only by column number, so moving a field
// means changing both. Fields run up to 28, hence 29 columns counted from 0.
LayoutPlan assessmentLayout()
{
    constexpr int Upper = EntryFlags::UpperCase;
    LayoutPlan plan;
    plan.cols = 29;
    plan.columns = {
        {1, {"Department", 1000, false, true, Upper}},
        {2, {"Code", 1000, false, true, Upper}},
        {3, {"Particular", 4000}},
        {4, {"Price", 1000}},
        {5, {"Quantity", 1000, false, false, EntryFlags::SignedNumber}},
        {6, {"Amount", 1000}},
        {7, {"Regular Price"}},
        {8, {"Portable Price"}},
        {9, {"Classification"}},
        {10, {"FixedPrice"}},
        // The location column carries the fixed-price header too.
        {11, {"FixedPrice"}},
        {20, {"Highest Mark-up Limit"}},
        {21, {"Beyond Regular Hrs Mark-up"}},
        {22, {"Company Mark-up"}},
        {23, {"Stat Mark-up"}},
        {24, {"ER Patient"}},
        {25, {"Holiday"}},
    };
    // The film button's cell is captioned as the out-patient grid's.
    plan.filmHeader = "Film?";
    // A doctor-fee line's "Y" goes into the fixed-price column: it is the line's Can Edit.
    plan.fields = {
        {F::Department, 1}, {F::Code, 2}, {F::Description, 3}, {F::Price, 4}, {F::Quantity, 5}, {F::Amount, 6},
        {F::RegularPrice, 7}, {F::PortablePrice, 8}, {F::Classification, 9}, {F::FixedRate, 10},
        {F::CanEdit, 10}, {F::Location, 11}, {F::FilmEntry, 12}, {F::Film1, 13}, {F::Film2, 14},
        {F::Film3, 15}, {F::Film4, 16}, {F::Film5, 17}, {F::Film6, 18}, {F::Film7, 19},
        {F::LimitMarkup, 20}, {F::BeyondMarkup, 21}, {F::CompanyMarkup, 22}, {F::StatMarkup, 23},
        {F::ERMarkup, 24}, {F::HolidayMarkup, 25}, {F::ReaderCode, 26}, {F::ReaderName, 27},
        {F::ReaderFee, 28},
    };
    // These three captions belong to columns 26 to 28, which the caption list above leaves out. No
    // professional-fee field is mapped, so feeCharged() answers false for one here.
    plan.doctors = {
        {DoctorColumns::Switch::EnableRadioPF, {F::ReaderCode, F::ReaderName, F::ReaderFee},
         {ColumnPlan{"ReaderID", 1000, false, true}, ColumnPlan{"Reader", 3500},
          ColumnPlan{"Reader's Fee", 1000, false}},
         true},
    };
    return plan;
}

PricingVariant make()
{
    // A copy, so the overrides stay out of the shared in-patient variant. Whatever is not assigned
    // below follows that variant, including later changes to it.
    PricingVariant v = inPatientVariant();
    v.name = "Assessment";
    v.layout = assessmentLayout();
    v.markup.scope = MarkupVariant::Scope::EveryLine;
    v.markup.blocks = {Condition::Portable, Condition::Beyond, Condition::ER, Condition::Holiday, Condition::Stat};
    v.markup.statFromLineFlag = false;
    v.markup.singlesTimesQuantity = true;
    v.markup.starPricesWithPortable = true;
    v.markup.fold = MarkupVariant::Fold::Assessment;
    v.markup.writesRequestType = false;
    // The portable surcharge is the department's portable mark-up, counted once as every window
    // counts it: the Price stays the exam's regular price.
    v.markup.priceFollowsPortable = false;
    v.examChain = PricingVariant::ExamChain::CashAssessment;
    // Replaces the whole inherited list. Reader's fees stay out: lines of 500 and 250 with a fee
    // of 100 give 750.00.
    v.totals = {{TotalBox::Gross, {F::Amount}}};
    v.doctorFee.prefix = "PROF. FEE: DR. ";
    v.doctorFee.searchMode = true;
    v.conditions.closesWithoutSetupRow = true;
    v.conditions.timeFailureStopsEntry = false;
    v.conditions.stat = ConditionVariant::StatRule::None;
    v.conditions.er = ConditionVariant::ERRule::None;
    v.conditions.evaluateChecksStat = false;
    v.conditions.holidayClickTotalsAgain = true;
    v.conditions.portableClickEntersCell = true;

    CodeEntryVariant &entry = v.codeEntry;
    entry.switchesOnDepartmentCode = false;
    entry.revenueLoadsSetup = false;
    entry.locksQuantityOnCode = false;
    entry.codeSwitch = CodeEntryVariant::Switch::Argument;
    entry.lineRevenueBeforeSetupCheck = false;
    entry.checksCode = false;
    entry.stock = CodeEntryVariant::Stock::None;
    // Price is left out so that it stays open for typing the doctor's fee.
    entry.doctorRestored = {F::Quantity, F::Amount};
    entry.examFound.locksPriceQuantityAmount = true;
    // Must name all three fields locked before the move, or one would stay locked afterwards.
    entry.examFound.restored = {F::Price, F::Quantity, F::Amount};
    entry.examFound.unlocksQuantity = false;
    // The row amount is computed by the afterExam step instead, whether or not an exam was found.
    entry.examFound.rowAmount = false;
    entry.afterExam = CodeEntryVariant::AfterExam::RowAmount;
    entry.amountAfterCode = true;
    entry.yutaEmptiesReader = false;
    entry.readerNotFoundMessage = true;
    entry.clearanceTestAtQOVA = false;
    // An "RD" line matches both the second and third rules; applied in this order, the doctor-fee
    // rule reopens the Price that the second one locked.
    entry.moveRules = {
        {FlagRule::When::DepartmentC2, {{F::Price, false}}},
        {FlagRule::When::DepartmentOther, {{F::Price, true}}},
        {FlagRule::When::DoctorFeeDepartment, {{F::Price, false}, {F::Quantity, false}, {F::Amount, true}}},
    };
    entry.filmStep = CodeEntryVariant::FilmStep::DefaultFilm;
    entry.amountOnlyWithQuantity = false;
    entry.rowAmountMarksUp = true;
    return v;
}

} // namespace

const PricingVariant &assessmentVariant()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
