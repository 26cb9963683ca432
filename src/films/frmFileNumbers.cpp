/*
 * Shows the film file numbers of the current department, read through two stored procedures: one
 * gives the last number used, the other fills the grid. Form_Load puts the controls back to their
 * built state, reads the last number, fills the combo box and then calls cmbDisplay_Click itself
 * for the first listing. From then on the combo box decides: the first two displays query at once,
 * while the two searches wait for Enter in the search box, which eventFilter catches. Both routes
 * end in ListFileNumbers, which takes its arguments straight from the controls.
 */
#include "films/frmFileNumbers.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFileNumbers::frmFileNumbers(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Captured last, so that the state Form_Load restores covers every control buildUi has made.
    m_built.capture(*this);
}

void frmFileNumbers::buildUi()
{
    setObjectName(QStringLiteral("frmFileNumbers"));
    setWindowTitle(QStringLiteral("File Numbers Used"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("File Numbers Used"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *choices = new QGridLayout;
    lblLastNumber = new QLabel(QStringLiteral("00-000000"), this);
    cmbDisplay = new QComboBox(this);
    txtSearch = new QLineEdit(this);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    choices->addWidget(new QLabel(QStringLiteral("Last Number Used:"), this), 0, 0);
    choices->addWidget(lblLastNumber, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Display Type:"), this), 1, 0);
    choices->addWidget(cmbDisplay, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Search:"), this), 2, 0);
    choices->addWidget(txtSearch, 2, 1);
    layout->addLayout(choices);

    grdTable = new FlexGrid(this);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdTable, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in another control
    // could close the window.
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(9500), FlexGrid::twipsToPixels(7000));
}

void frmFileNumbers::connectSignals()
{
    ui::connect(cmbDisplay, &QComboBox::currentIndexChanged, this, &frmFileNumbers::cmbDisplay_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtSearch->installEventFilter(this);
}

void frmFileNumbers::Form_Load()
{
    m_built.restore();
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    const db::Recordset last =
        core::db().call(QStringLiteral("radiology.spRadio_LastFileNum"), {state.department.CurrentRevenueID});
    lblLastNumber->setText(last.empty() ? QString() : last.text(0, QStringLiteral("FileNum")));

    {
        // Adding items to an empty combo box selects the first one and emits currentIndexChanged,
        // which would already run a listing here. With the signals blocked, the explicit call
        // after this block is the only one.
        const QSignalBlocker quiet(cmbDisplay);
        cmbDisplay->clear();
        cmbDisplay->addItems({QStringLiteral("Recent Issuance"), QStringLiteral("Sorted by File Number"),
                              QStringLiteral("Search by File Number"), QStringLiteral("Search by Patient")});
        cmbDisplay->setCurrentIndex(RecentIssuance);
    }
    cmbDisplay_Click();
}

void frmFileNumbers::cmbDisplay_Click()
{
    const int display = cmbDisplay->currentIndex();
    if (display == RecentIssuance || display == SortedByFileNumber) {
        txtSearch->setEnabled(false);
        ListFileNumbers();
        return;
    }
    // A search display runs no query yet; the grid keeps its previous rows until Enter is pressed.
    txtSearch->setEnabled(true);
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

void frmFileNumbers::ListFileNumbers()
{
    const ui::Hourglass busy;
    const core::Department &d = core::state().department;
    // The combo index travels as text, so "Search by Patient" sends "3"; reordering the items
    // would change what the procedure is asked for.
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_ListFileNum"),
                        {d.CurrentDepartmentGtype, QString::number(cmbDisplay->currentIndex()), txtSearch->text()});
    grdTable->bindRecordset(rs);
    const int widths[] = {200, 1500, 1500, 5500};
    // The second condition covers a result with fewer than four columns.
    for (int col = 0; col < 4 && col < grdTable->Cols(); ++col)
        grdTable->setColWidth(col, widths[col]);
}

bool frmFileNumbers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { ListFileNumbers(); });
            // The key is consumed here, so the dialog does not act on Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
