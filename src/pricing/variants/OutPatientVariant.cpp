/*
 * Derives the out-patient settings from the in-patient ones. The layout is copied and then widened
 * and rearranged, and make() copies the whole variant before replacing what differs. Whatever is
 * not replaced follows the in-patient values, and the charge-account variant in turn starts from
 * the result.
 */
#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

LayoutPlan outPatientLayout()
{
    LayoutPlan plan = inPatientVariant().layout;
    // Discount and NetAmount take columns 41 and 42, beyond the in-patient grid's last column, 40.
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
    // These moves belong with the headings set above. They form a chain: HolidayMarkup goes from
    // 27 to 28, which StatFlag held, StatFlag goes to 29, which RequestNum held, and RequestNum
    // goes to 22, which LimitMarkup has left. Leaving one out would put two fields in one cell.
    plan.place(F::LimitMarkup, 23);
    plan.place(F::BeyondMarkup, 24);
    plan.place(F::CompanyMarkup, 25);
    plan.place(F::StatMarkup, 26);
    plan.place(F::ERMarkup, 27);
    plan.place(F::HolidayMarkup, 28);
    plan.place(F::StatFlag, 29);
    // A ward line's request number, which the save's ward update names, sits in the empty column.
    plan.place(F::RequestNum, 22);
    plan.place(F::Discount, 41);
    plan.place(F::NetAmount, 42);
    plan.filmHeader = "Film?";
    // Index 1 is the name column of both the reader and the PF group; 2500 becomes 3000.
    for (DoctorColumns &doctor : plan.doctors)
        doctor.shown[1].width = 3000;
    return plan;
}

PricingVariant make()
{
    // A full copy, so settings not named below, such as markup.statFromLineFlag, stay as the
    // in-patient variant has them.
    PricingVariant v = inPatientVariant();
    v.name = "Out-patient";
    v.layout = outPatientLayout();
    v.markup.scope = MarkupVariant::Scope::EveryLine;
    v.markup.blocks = {Condition::Beyond, Condition::ER, Condition::Holiday, Condition::Portable, Condition::Stat};
    v.markup.singlesTimesQuantity = true;
    v.markup.writesRequestType = false;
    // The net box is written before the discount box: its change handling runs in between. A fee
    // adds in as the save charges it (with its doctor).
    v.totals = {{TotalBox::Total, {F::Amount, F::ReaderFee, F::PFFee}, true},
                {TotalBox::NetAmount, {F::NetAmount}},
                {TotalBox::Discount, {F::Discount}}};
    // Unlike the totals above, this set leaves out PFFee and adds ReaderFee to the net box. With
    // an amount of 500, a reader's fee of 100 and a PF fee of 200, both counted, Total is 600 here
    // and 800 there.
    v.totalsWithReaderFee = {{TotalBox::Total, {F::Amount, F::ReaderFee}, true},
                             {TotalBox::NetAmount, {F::NetAmount, F::ReaderFee}, true},
                             {TotalBox::Discount, {F::Discount}}};
    v.totalWithFeesIntoTotalBox = true;
    v.specializedRates = true;
    v.examChain = PricingVariant::ExamChain::OutPatient;
    v.doctorFee.prefix = "PROF. FEE: DR. ";
    v.doctorFee.searchMode = true;
    v.conditions.wholeNumberLimits = true;
    v.conditions.readsCompanyMode = true;
    v.conditions.holidayMarkUpActiveOnSunday = true;
    v.conditions.timeFailureStopsEntry = false;
    v.conditions.stat = ConditionVariant::StatRule::SiteWithoutER;
    v.conditions.er = ConditionVariant::ERRule::NotAtSiteZUB;

    // A reference, so the settings below change v itself.
    CodeEntryVariant &entry = v.codeEntry;
    entry.switchesOnDepartmentCode = false;
    entry.revenueLoadsSetup = false;
    entry.locksQuantityOnCode = false;
    entry.codeSwitch = CodeEntryVariant::Switch::Argument;
    entry.lineRevenueBeforeSetupCheck = false;
    // The window's key handler tests the duplicate code before the look-up.
    entry.checksCode = false;
    entry.stock = CodeEntryVariant::Stock::ZeroOrMoreOrMessage;
    // validateOutPatientExam already locks or opens the quantity by the open-quantity answer, puts
    // 1 in an empty quantity and writes Amount: a price of 250 and a quantity of 2 give 500, while
    // a quantity of 0 gives 250.
    entry.examFound.quantityFromOpen = false;
    entry.examFound.quantityOne = false;
    entry.examFound.restored = {F::Price, F::Quantity, F::Amount};
    entry.examFound.unlocksQuantity = false;
    entry.examFound.rowAmount = false;
    entry.afterExam = CodeEntryVariant::AfterExam::ChargeCounter;
    entry.yutaEmptiesReader = false;
    entry.pfCellZeroFirst = true;
    entry.clearanceTestAtQOVA = false;
    // Price is set to true by the first rule and to false by the two department rules, so keep the
    // order in mind for a line that meets more than one.
    entry.moveRules = {
        {FlagRule::When::CanEditYes, {{F::Amount, true}, {F::Price, true}}},
        {FlagRule::When::Always, {{F::Quantity, false}}},
        {FlagRule::When::DepartmentC2, {{F::Price, false}}},
        {FlagRule::When::DoctorFeeDepartment, {{F::Price, false}}},
    };
    entry.amountOnlyWithQuantity = false;
    entry.scalesDiscount = true;
    entry.rowAmountMarksUp = true;
    return v;
}

} // namespace

const PricingVariant &outPatientVariant()
{
    // The first call also builds the in-patient variant. That one must never call back here, as
    // re-entering a static's initialisation is undefined.
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
