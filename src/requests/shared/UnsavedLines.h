#pragma once
#include <QScopedValueRollback>

class FlexGrid;
class QCloseEvent;
namespace pricing { class ChargeLineLayout; }

// Leaving a request window that holds lines nobody saved asks first, however the clerk leaves:
// Escape (the dialog's reject) or the title bar's close. A window closing itself in code (after
// its save, or after its Exit asked already) goes without a question. Each request window keeps
// one and calls it from its reject() and closeEvent():
//
//     void frmX::reject() { if (m_leaving.mayReject(*grdTable, layout())) QDialog::reject(); }
//     void frmX::closeEvent(QCloseEvent *e) {
//         if (!m_leaving.mayClose(*e, *grdTable, layout())) return;
//         const auto closing = m_leaving.closing();   // QDialog::closeEvent rejects: no second question
//         ...; QDialog::closeEvent(e); }
class UnsavedLines
{
public:
    // Whether a line of the grid holds a code: what leaving now would lose.
    static bool held(const FlexGrid &grid, const pricing::ChargeLineLayout &layout);
    // "Data is not saved. Abandon current entry?" when the grid holds lines; true to leave.
    static bool mayLeave(const FlexGrid &grid, const pricing::ChargeLineLayout &layout);

    bool mayReject(const FlexGrid &grid, const pricing::ChargeLineLayout &layout) const;
    // False, with the event ignored, when the user's own close is answered No.
    bool mayClose(QCloseEvent &event, const FlexGrid &grid, const pricing::ChargeLineLayout &layout) const;
    [[nodiscard]] QScopedValueRollback<bool> closing() { return QScopedValueRollback<bool>(m_closing, true); }

private:
    bool m_closing = false;
};
