#pragma once
#include "core/State.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

namespace core {

// What charge-slip numbering reads of the process-wide state: the site, the per-revenue setting
// and the current department.
struct ChargeSlipScheme
{
    QString SiteCode;
    bool RisChargeSlipPerRevenue = false;
    QString CurrentRevenueID;
    QString CurrentDepartmentForm;
    QString CurrentRefNumSuffix;

    static ChargeSlipScheme current();
};

struct ChargeSlipNumber
{
    QString number;                               // C41S, C7X, CT500
    qint64 counter = 0;                           // the counter value the number was made from
    QString HandOver::*sectionVariable = nullptr; // the section's last-number variable, if any
};

// Takes the next number of the department's scheme from its counter and advances the counter,
// in one statement: two workstations never receive the same number. None when the scheme has
// no counter row (nothing is then written).
std::optional<ChargeSlipNumber> takeChargeSlipNumber(db::Connection &connection, const ChargeSlipScheme &scheme,
                                                     bool inPatient);

} // namespace core

namespace StoredProcs {

// The next charge-slip number of the current department, or empty text when no counter row
// exists. `inPatient` chooses the in-patient counter at the one site that keeps two. Sets
// ChargeSlipNo and the section's variable.
QString GetNextChargeSlipNumber(bool inPatient);
// Empties the seven section variables (not ChargeSlipNo).
void ClearSectionSlipNumbers();
// Three print paths call it; it does nothing.
void DoNothing();

} // namespace StoredProcs
