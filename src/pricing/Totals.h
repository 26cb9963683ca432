#pragma once
#include "pricing/ChargeField.h"
#include "pricing/PricingHost.h"

#include <QString>
#include <functional>
#include <vector>

namespace pricing {

class ChargeGrid;
class ChargeLineLayout;

// One total box of a window and the fields of every line that add into it.
struct TotalSum
{
    TotalBox box;
    std::vector<ChargeField> fields;
    // A reader's or doctor's fee adds only as the save charges it: its column switched on by the
    // department's settings, the line naming the doctor and the fee above 0.
    bool feesAsCharged = false;
};

// A line's cell by field, as the caller holds the line (a grid's row, a save's line).
using LineText = std::function<QString(ChargeField)>;

// The doctor-code field of a reader's or professional fee (ReaderCode, PFCode); the field itself
// for another.
ChargeField doctorOfFee(ChargeField fee);
// Whether the reader or professional-fee doctor a line names (`code`: ReaderCode or PFCode) is a
// doctor on file: a code its look-up found, which wrote the doctor's name beside it. An empty
// code and "0" name no doctor; a code the look-up refused stands without a name.
bool doctorOnFile(const ChargeLineLayout &layout, ChargeField code, const LineText &text);
// The one rule of what a line's reader's or professional fee charges, which the totals shown and
// every save read: its columns switched on by the department's settings, a doctor on file, and
// the fee above 0. Any other fee is no charge (a ward line's fee loaded under doctor "0").
bool feeCharged(const ChargeLineLayout &layout, ChargeField fee, const LineText &text);

// The window's totals over every line, empty ones included, written "0.00" into their boxes. A
// cell without a number adds 0.
void computeTotals(const ChargeGrid &grid, const ChargeLineLayout &layout, const std::vector<TotalSum> &sums,
                   PricingHost &host);

} // namespace pricing
