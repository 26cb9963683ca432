/*
 * Shows a modal pick list of registered out-patients and hands the admission number of the chosen
 * row back to the opener. Form_Load turns PatientRecord into the first search text and runs
 * SearchPatients, which reads the search box, the search key and the check box each time it is
 * called. The result is bound to the grid, and InitPatientGrid then puts the captions and widths
 * back. Valid and ResultCode carry the answer, so the opener writes PatientRecord before loading
 * and reads those two after the window has closed.
 */
#include "sources/frmRegisteredOPD.h"

#include "core/PatientLookups.h"
#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int GridCols = 6;
// Widths and Headings are parallel and follow the column order of the list. Column 1 must stay the
// admission number, because cmdSelect_Click reads it by that position.
constexpr int ColWidths[GridCols] = {200, 1000, 2000, 2000, 2000, 1500};
const char *const Headings[GridCols] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};

} // namespace

frmRegisteredOPD::frmRegisteredOPD(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegisteredOPD"));
    buildUi();
    connectSignals();
}

void frmRegisteredOPD::buildUi()
{
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    resize(FlexGrid::twipsToPixels(9500), FlexGrid::twipsToPixels(7000));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Registered Outpatients "));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *search = new QGroupBox(QStringLiteral("Search"), this);
    auto *searchRow = new QHBoxLayout(search);
    cmbSearch = new QComboBox(search);
    txtSearch = new QLineEdit(search);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    layout->addWidget(search);

    auto *list = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listLayout = new QVBoxLayout(list);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), list);
    grdList = new FlexGrid(list);
    grdList->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(chkCurrent);
    listLayout->addWidget(grdList, 1);
    layout->addWidget(list, 1);

    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;
    // The filter gives Enter and Down in the search box their own meaning; see eventFilter.
    txtSearch->installEventFilter(this);
}

void frmRegisteredOPD::connectSignals()
{
    ui::connect(chkCurrent, &QCheckBox::clicked, this, &frmRegisteredOPD::SearchPatients);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmRegisteredOPD::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    lookups::chooseFromGrid(*this, *grdList, *cmdSelect);
}

// The combo box, check box and search text must be set before SearchPatients runs, because it
// takes its arguments from them. Setting the check box here starts no extra search, since the
// connection is to clicked, which setChecked does not emit.
void frmRegisteredOPD::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblTitle});
    }
    // A window shown again would otherwise still hold the answer of its previous showing.
    ResultCode.clear();
    Valid = false;
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    chkCurrent->setChecked(true);
    txtSearch->setText(PatientRecord.toUpper());
    SearchPatients();
}

lookups::ListQuery frmRegisteredOPD::spOutpatient(const QString &currentOnly, const QString &searchKey,
                                                  const QString &criteria)
{
    return {QStringLiteral("radiology.spGlobal_RegisteredOPD"), {currentOnly, searchKey, criteria}};
}

void frmRegisteredOPD::SearchPatients()
{
    const ui::Hourglass hourglass;
    // The combo box position is itself the search key: 0 is the last name and 1 the admission
    // number. With nothing selected the index is -1, which max turns into 0, a search by last
    // name.
    const db::Recordset rs =
        spOutpatient(chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::number(std::max(0, cmbSearch->currentIndex())), txtSearch->text().trimmed())
            .run(core::db(), {});
    grdList->setRedraw(false);
    // An empty result leaves the caption row and one blank row, so the grid still has a row 1 but
    // no patient in it.
    if (rs.empty()) {
        grdList->Clear();
        grdList->setRows(2);
    } else {
        grdList->bindRecordset(rs);
    }
    // This comes after the binding, so that the captions stand whatever the binding wrote, and
    // before the enabling below, because it disables Select.
    InitPatientGrid();
    grdList->setRedraw(true);
    if (!rs.empty()) {
        cmdSelect->setEnabled(true);
        grdList->setRow(1);
    }
}

void frmRegisteredOPD::InitPatientGrid()
{
    grdList->setCols(GridCols);
    for (int col = 0; col < GridCols; ++col) {
        grdList->setColWidth(col, ColWidths[col]);
        grdList->setTextMatrix(0, col, QLatin1String(Headings[col]));
    }
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::cmdSelect_Click()
{
    const int row = grdList->Row();
    // After an empty search the blank row 1 passes both range checks. The disabled Select button
    // is then what keeps an empty admission number from being returned.
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdList->Rows())
        return;
    // Both results are set before accept ends the modal showing, since the opener reads them right
    // after it.
    Valid = true;
    ResultCode = grdList->TextMatrix(row, 1);
    ModFunc::ShowOldAccountBalance(ResultCode);
    accept();
}

bool frmRegisteredOPD::event(QEvent *event)
{
    // The cursor returns to the search box whenever the window becomes active, also after another
    // window has been in front.
    if (event->type() == QEvent::WindowActivate && txtSearch->isVisible())
        txtSearch->setFocus();
    return QDialog::event(event);
}

bool frmRegisteredOPD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { SearchPatients(); });
            // Enter is used up here, so it does not go on to the dialog, where it could press a
            // default button.
            return true;
        }
        if (key == Qt::Key_Down) {
            // Row 0 holds the captions, so Down selects row 1 before the grid takes the focus.
            if (grdList->Rows() > 1)
                grdList->setRow(1);
            grdList->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
