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
    v.doctorFee.clearsAmount = false;
    v.doctorFee.writesCanEdit = false;
    v.conditions.readsCompanyMode = false;
    v.conditions.hidesZeroBoxes = true;
    v.conditions.holidaysInForceOnly = false;
    v.conditions.stat = ConditionVariant::StatRule::Always;
    v.conditions.er = ConditionVariant::ERRule::Always;
    return v;
}

} // namespace

const PricingVariant &chargeAccountVariant()
{
    static const PricingVariant variant = make();
    return variant;
}

} // namespace pricing
