#pragma once
#include <vector>

namespace pricing {

// How the in-cell editor treats each column of a window's grid, indexed by column (column 0,
// the fixed one, is never entered). The layout gives their first values; the code entry and the
// price chain change them as lines are priced, and a change made for one line stays in force
// for the next.
struct EntryFlags
{
    // The typed characters a column accepts.
    enum KeyFilter { AnyKey = 0, UpperCase = 1, SignedNumber = 2, UnsignedNumber = 3 };

    std::vector<bool> ColumnLocked;      // no editor opens; the cursor passes over it
    std::vector<bool> ColumnLookup;      // Enter looks the text up instead of moving on
    std::vector<int> ColumnKeyFilter;    // a KeyFilter
};

} // namespace pricing
