/*
 * Decides whether a request window may go, asking the clerk first when a grid row holds a code.
 * Both ways out share that question, and the flag raised by closing() silences it.
 */
#include "requests/shared/UnsavedLines.h"

#include "pricing/ChargeLineLayout.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>

bool UnsavedLines::held(const FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    const int code = layout.column(pricing::ChargeField::Code);
    // A layout without a code column in this grid counts as holding no lines.
    if (code < 0 || code >= grid.Cols())
        return false;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, code).trimmed().isEmpty())
            return true;
    return false;
}

bool UnsavedLines::mayLeave(const FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    return !held(grid, layout)
           || ui::msgBox(QStringLiteral("Data is not saved. Abandon current entry?"), ui::YesNo | ui::Question)
                  == ui::Answer::Yes;
}

bool UnsavedLines::mayReject(const FlexGrid &grid, const pricing::ChargeLineLayout &layout) const
{
    return m_closing || mayLeave(grid, layout);
}

bool UnsavedLines::mayClose(QCloseEvent &event, const FlexGrid &grid, const pricing::ChargeLineLayout &layout) const
{
    // The order matters: mayLeave shows the message box, so it runs only for a close that came
    // from the window system.
    if (m_closing || !event.spontaneous() || mayLeave(grid, layout))
        return true;
    event.ignore();
    return false;
}
