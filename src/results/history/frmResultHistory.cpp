/*
 * Shows the drafts kept of one request and the text of a chosen draft, both through the same
 * stored procedure: four arguments fetch the list, a fifth, the draft, fetches the text. The
 * public fields have to be set before Form_Load, which reads them for the titles and the first
 * query. A department option changes m_revenueId and runs the list query again.
 */
#include "results/history/frmResultHistory.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RichTextBox.h"
#include "shell/DepartmentOptions.h"

#include <QLabel>
#include <QRadioButton>

namespace {

const QString HistoryProcedure = QStringLiteral("radiology.spRadio_ResultHistory");

} // namespace

frmResultHistory::frmResultHistory(QWidget *parent)
    : ResultListWindow(QStringLiteral("Result History"), parent)
{
    setObjectName(QStringLiteral("frmResultHistory"));
    // Element 0 is left out of the options. The container must hold at least that one, or begin()
    // + 1 would lie past its end.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] {
        m_revenueId = core::state().department.CurrentRevenueID;
        ShowPrevious();
    });
    ui::connect(grdList, &FlexGrid::DblClick, this, &frmResultHistory::grdList_DblClick);
}

// Defined here because the header only forward-declares DepartmentOptions, and unique_ptr needs
// the complete type to delete it.
frmResultHistory::~frmResultHistory() = default;

void frmResultHistory::Form_Load()
{
    m_built.restore();
    m_revenueId = RevenueID;
    reading([this] {
        fillDepartments();
        setWindowTitle(DraftVerified + QStringLiteral(" Result History ( ") + PatientName + QStringLiteral(" )"));
        lblViewResult->setText(DraftVerified + QStringLiteral(" Result History "));
        txtInterpretation->setLocked(true);
    });
    ShowPrevious();
}

void frmResultHistory::ShowPrevious()
{
    reading([this] {
        const db::Recordset rs = core::db().call(HistoryProcedure, {m_revenueId, HospNum, DraftVerified, RequestNum});
        showList(rs, 1, {{1, 800}, {2, 800}, {4, 800}, {5, 2000}, {10, 800}, {17, 800}});
    });
}

void frmResultHistory::grdList_DblClick()
{
    reading([this] {
        const int row = grdList->Row();
        const QString request = grdList->TextMatrix(row, 12).trimmed();
        const QString draft = grdList->TextMatrix(row, 2).trimmed();
        // The request comes from the row, not from RequestNum, and the third argument is a fixed N
        // where the list passes DraftVerified.
        showStoredText(core::db().call(HistoryProcedure, {m_revenueId, HospNum, QStringLiteral("N"), request, draft}));
    });
}
