/*
 * Lists a patient's earlier results and shows the stored text of the row double-clicked. HospNum,
 * PatientName and RevenueID must be set before Form_Load or Reload, which read them. Reload
 * settles DepartmentFilter and then calls ShowPrevious, while a click on an option changes the
 * filter and goes straight to ShowPrevious. List and text come from the same procedure, the text
 * call passing two more arguments.
 */
#include "results/history/frmPrevious.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RichTextBox.h"

#include <QRadioButton>

namespace {

const QString ListProcedure = QStringLiteral("radiology.spRadio_ListPreviousResults");

} // namespace

frmPrevious::frmPrevious(QWidget *parent)
    : ResultListWindow(QStringLiteral("Previous Results"), parent)
{
    setObjectName(QStringLiteral("frmPrevious"));
    for (size_t i = 1; i < optDepartment.size(); ++i)
        ui::connect(optDepartment[i], &QRadioButton::clicked, this, [this, i] { optDepartment_Click(int(i)); });
    ui::connect(grdList, &FlexGrid::DblClick, this, &frmPrevious::grdList_DblClick);
}

void frmPrevious::Form_Load()
{
    m_built.restore();
    Reload();
}

void frmPrevious::Reload()
{
    reading([this] {
        DepartmentFilter.clear();
        if (QRadioButton *chosen = fillDepartments())
            DepartmentFilter = chosen->property("tag").toString();
        setWindowTitle(QStringLiteral("Previous Results ( ") + PatientName + QStringLiteral(" )"));
        txtInterpretation->setLocked(true);
    });
    // A step of its own, so the list is still read when the one above fails.
    ShowPrevious();
}

void frmPrevious::ShowPrevious()
{
    reading([this] {
        const db::Recordset rs = core::db().call(ListProcedure, {DepartmentFilter, HospNum});
        showList(rs, 2, {{1, 1000}, {2, 2500}, {3, 2500}, {4, 2000}, {5, 1500}, {10, 1500}, {17, 1500}});
    });
}

void frmPrevious::optDepartment_Click(int index)
{
    DepartmentFilter = optDepartment.at(size_t(index))->property("tag").toString();
    ShowPrevious();
}

void frmPrevious::grdList_DblClick()
{
    reading([this] {
        txtInterpretation->setFont(QFont(QStringLiteral("Tahoma"), 12));
        // ShowPrevious gives column 18 no width, so the key is hidden from the user but readable
        // here.
        const QString key = grdList->TextMatrix(grdList->Row(), 18).trimmed();
        showStoredText(core::db().call(ListProcedure, {DepartmentFilter, HospNum, QStringLiteral("N"), key}));
    });
}
