#pragma once
#include <QtGlobal>
#include <array>

namespace core {

// The answers of the editors' "Create Table" dialog, handed to the Insert Table button that
// opened it. Process-wide like the other hand-over values (State.h) and reset with them; kept
// in a header of their own so the editors' dialog does not rebuild every user of State.h.
struct TableHandOver
{
    bool TableCancelled = true;
    qint16 TableRows = 0;
    qint16 TableColumns = 0;
    // Twips, column 1 first: as many as the dialog allows columns.
    std::array<double, 22> TableColumnWidths{};
    bool TableCentered = false;
};

TableHandOver &tableHandOver();

} // namespace core
