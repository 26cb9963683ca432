#include "pricing/PricingVariant.h"

namespace pricing {

namespace {

using F = ChargeField;

PricingVariant make()
{
    PricingVariant v = outPatientVariant();
    v.name = "Charge account";
    // The out-patient line up to its STAT flag: no doctor, request-type or discount columns.
    v.layout.truncate(34);
    v.markup.portableTimesQuantity = true;
    v.markup.doctorLinesTakePortable = true;
    v.markup.foldEveryLine = true;
    v.markup.fold = MarkupVariant::Fold::EveryColumn;
    v.totals = {{TotalBox::Total, {F::Amount}}};
    v.examChain = PricingVariant::ExamChain::ChargeAccount;
    v.doctorFee.clearsAmount = false;
    v.doctorFee.writesCanEdit = false;
    v.conditions.readsCompanyMode = false;
    v.conditions.hidesZeroBoxes = true;
    v.conditions.holidaysInForceOnly = false;
    v.conditions.stat = ConditionVariant::StatRule::Always;
    v.conditions.er = ConditionVariant::ERRule::Always;

    // Written from the out-patient's code entry.
    CodeEntryVariant &entry = v.codeEntry;
    entry.codeSwitch = CodeEntryVariant::Switch::ArgumentThenSetup;
    entry.stock = CodeEntryVariant::Stock::None;
    entry.doctorRestored = {F::Price, F::Quantity};
    entry.examFound = CodeEntryVariant::ExamFound{};
    // The fixed-rate flag alone decides the quantity: the open-quantity answer another window's
    // look-up left behind must not close it.
    entry.examFound.quantityFromOpen = false;
    entry.examFound.amountBeforeMove = true;
    // A typed line takes the surcharges of the conditions in force (beyond hours, a holiday found
    // at opening, a box ticked before it) and shows in the total at once.
    entry.examFound.marksUpLine = true;
    entry.examFound.restored = {F::Price, F::Quantity};
    entry.examFound.unlocksQuantity = false;
    entry.examFound.rowAmount = false;
    entry.afterExam = CodeEntryVariant::AfterExam::Nothing;
    entry.moveRules = {
        {FlagRule::When::CanEditYes, {{F::Price, false}, {F::Quantity, false}, {F::Amount, false}}},
        {FlagRule::When::CanEditOther, {{F::Price, true}, {F::Quantity, true}}},
        {FlagRule::When::NotCurrentDepartment, {{F::Price, false}, {F::Quantity, false}}},
    };
    entry.scalesDiscount = false;
    entry.rowAmountMarksUp = false;
    return v;
}

} // namespace

const PricingVariant &chargeAccountVariant()
{
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
