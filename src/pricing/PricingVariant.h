#pragma once
#include "pricing/ChargeLineLayout.h"
#include "pricing/ConditionVariant.h"
#include "pricing/MarkupVariant.h"
#include "pricing/Totals.h"

#include <QString>
#include <vector>

namespace pricing {

// Everything in which one request window's pricing differs from another's, as data: the
// engine holds the rules, each window hands it its variant.
struct PricingVariant
{
    QString name;
    LayoutPlan layout;
    MarkupVariant markup;
    ConditionVariant conditions;
    std::vector<TotalSum> totals;
    bool specializedRates = false;      // the special HMO rates of a loaded request

    // A doctor-fee line as the doctor's look-up writes it.
    struct DoctorFee
    {
        QString prefix = QStringLiteral("DR. ");   // before "last name, first name"
        bool searchMode = false;                   // the code search's SearchMode is set first
        bool clearsAmount = true;
        bool writesCanEdit = true;                 // "Y": the fee is typed into Price
    } doctorFee;
};

// The in-patient window's variant is the reference; the others are written as their
// differences from it (src/pricing/variants/).
const PricingVariant &inPatientVariant();
const PricingVariant &outPatientVariant();
const PricingVariant &assessmentVariant();
const PricingVariant &chargeAccountVariant();

} // namespace pricing
