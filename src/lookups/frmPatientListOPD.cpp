/*
 * Shows a modal pick list of patients filled by the query the caller placed in PatientQuery, and
 * hands back column 1 of the chosen row. Form_Load resets the controls, takes over the caller's
 * captions and search text and runs the first fill. After that the check box and Enter in the
 * search box run FillGrid again, which reads the search controls, fills the query's places through
 * spPatientList, binds the answer and has layOutGrid size and colour it. Form_Load clears Valid
 * and ResultCode and cmdSelect_Click sets them, so a window left another way reports no choice.
 */
#include "lookups/frmPatientListOPD.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "lookups/Lookup.h"
#include "lookups/Lookupra.h"
#include "lookups/OutpatientRegistration.h"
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

constexpr int GridCols = 10;
// Widths are in twips. Columns 6 to 9 are one twip wide, so they are out of sight while TextMatrix
// can still read them, as layOutGrid does with column 6.
constexpr int ColWidths[GridCols] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
// The column whose closing date colours a row, and the departments that colour.
constexpr int ClosedCol = 6;
const QStringList ColouringDepartments{"XR", "MI", "US", "WC", "MM", "NU", "CT"};
const QColor Closed(0, 0, 0xFF);      // the old 0xFF0000, blue in the BGR order it was written in
const QString ConfinedPatients = QStringLiteral("Confined Patients");

QFrame *legendShape(QWidget *parent, const QColor &colour)
{
    auto *shape = new QFrame(parent);
    shape->setFixedSize(FlexGrid::twipsToPixels(300), FlexGrid::twipsToPixels(200));
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    return shape;
}

} // namespace

frmPatientListOPD::frmPatientListOPD(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Taken once the controls exist and before any caller text reaches them; Form_Load goes back
    // to this state.
    m_built.capture(*this);
}

void frmPatientListOPD::buildUi()
{
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    resize(FlexGrid::twipsToPixels(10000), FlexGrid::twipsToPixels(7500));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Registered Outpatients"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *search = new QGroupBox(this);
    auto *searchRow = new QHBoxLayout(search);
    lblLabel1 = new QLabel(QStringLiteral("Search"), search);
    txtSearch = new QLineEdit(search);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    cmbSearch = new QComboBox(search);
    searchRow->addWidget(lblLabel1);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmbSearch);
    layout->addWidget(search);

    auto *list = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listLayout = new QVBoxLayout(list);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(chkCurrent);
    listLayout->addWidget(grdTable, 1);
    layout->addWidget(list, 1);

    auto *bottom = new QHBoxLayout;
    auto *legend = new QGroupBox(QStringLiteral("Legend"), this);
    auto *legendRow = new QHBoxLayout(legend);
    const std::pair<QColor, const char *> keys[] = {
        {Qt::black, "- Open"}, {Closed, "- Closed"}, {QColor(0, 128, 0), "- Cash "}};
    for (const auto &[colour, caption] : keys) {
        legendRow->addWidget(legendShape(legend, colour));
        legendRow->addWidget(new QLabel(QLatin1String(caption), legend));
    }
    bottom->addWidget(legend);
    bottom->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdRegister = new QPushButton(QStringLiteral("Register New Patient"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Enter belongs to the search box and the grid.
    for (QPushButton *button : {cmdSelect, cmdRegister, cmdClose}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    txtSearch->installEventFilter(this);
}

void frmPatientListOPD::connectSignals()
{
    // clicked answers the user alone, so restoring the box in Form_Load runs no fill. A new search
    // type starts nothing by itself and takes effect at the next fill.
    ui::connect(chkCurrent, &QCheckBox::clicked, this, &frmPatientListOPD::FillGrid);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmPatientListOPD::cmdSelect_Click);
    ui::connect(cmdRegister, &QPushButton::clicked, this, &frmPatientListOPD::cmdRegister_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    lookups::chooseFromGrid(*this, *grdTable, *cmdSelect);
}

void frmPatientListOPD::Form_Load()
{
    // The restore comes first, or it would undo the captions, search text and visibility set
    // below.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblTitle});
    }
    ResultCode.clear();
    Valid = false;
    // Index 0 is the last name and 1 the admission number; FillGrid sends the index itself, so the
    // order of these items is part of the query.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);

    setWindowTitle(ListCaption);
    lblTitle->setText(ListCaption + QStringLiteral("    "));
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    if (!CurrentCaption.isEmpty())
        chkCurrent->setText(CurrentCaption);

    // Has to precede the fill, which takes its criteria from the box and not from PatientRecord.
    txtSearch->setText(PatientRecord.toUpper());
    // A failing fill goes to the error boundary; the window opens on an empty list and stays usable.
    ui::guarded(this, [this] { FillGrid(); });
    // Registering is offered for every list but the one captioned Confined Patients. The caption
    // text itself decides, so the caller's spelling has to match the constant.
    cmdRegister->setVisible(ListCaption != ConfinedPatients);
}

// Builds a new query from the procedure name and the filled values and leaves PatientQuery
// unchanged, so its places are still open for the next fill.
lookups::ListQuery frmPatientListOPD::spPatientList(const QString &current, const QString &searchType,
                                                     const QString &criteria) const
{
    const db::Arguments filled = PatientQuery.arguments(
        {{Lookupra::CurrentPlace, current}, {Lookupra::SearchTypePlace, searchType}, {lookups::ListQuery::Criteria, criteria}});
    return {PatientQuery.procedure(), {filled.values().begin(), filled.values().end()}};
}

void frmPatientListOPD::FillGrid()
{
    const ui::Hourglass hourglass;
    const QString current = chkCurrent->checkState() != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0");
    // An empty combo box has index -1, which goes out as 0, the last name.
    const QString searchType = QString::number(std::max(0, cmbSearch->currentIndex()));
    const QString criteria = lookups::backticked(txtSearch->text()).trimmed();

    // A failing statement leaves the grid as it was.
    const db::Recordset rs = spPatientList(current, searchType, criteria).run(core::db(), {});
    grdTable->setRedraw(false);
    // A search that finds nobody keeps the columns' captions and shows no line.
    grdTable->bindRecordset(rs);
    // layOutGrid moves the current cell while colouring and switches Select off, so the button and
    // the current row are settled after it: row 1 is the first patient, row 0 the captions.
    layOutGrid();
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(!rs.empty());
    if (!rs.empty())
        grdTable->setRow(1);
}

void frmPatientListOPD::layOutGrid()
{
    // The bound records may bring another number of columns; fixing it at ten first makes the
    // widths and column 6 below valid.
    grdTable->setCols(GridCols);
    for (int col = 0; col < GridCols; ++col)
        grdTable->setColWidth(col, ColWidths[col]);
    const bool colouring = ColouringDepartments.contains(core::state().handover.PatientListRevenueID);
    for (int row = 1; colouring && row < grdTable->Rows(); ++row) {
        if (grdTable->TextMatrix(row, ClosedCol).isEmpty())
            continue;
        for (int col = 1; col < grdTable->Cols(); ++col) {
            // The colour goes to the current cell, so row and column have to be set for each cell
            // in turn.
            grdTable->setRow(row);
            grdTable->setCol(col);
            grdTable->setCellForeColor(Closed);
        }
    }
    cmdSelect->setEnabled(false);
}

bool frmPatientListOPD::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && txtSearch->isVisible())
        txtSearch->setFocus();
    return QDialog::event(event);
}

bool frmPatientListOPD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An exception must not leave a Qt event handler, hence the guard. Returning true
            // keeps Enter from the dialog.
            ui::guarded(this, [this] { FillGrid(); });
            return true;
        }
        if (key == Qt::Key_Down) {
            if (grdTable->isVisible()) {
                if (grdTable->Rows() > 1)
                    grdTable->setRow(1);
                grdTable->setFocus();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPatientListOPD::cmdSelect_Click()
{
    const int row = grdTable->Row();
    // With the caption row current, or a row past the end, the window stays open and Valid stays
    // false.
    if (row < 1 || row >= grdTable->Rows())
        return;
    Valid = true;
    ResultCode = grdTable->TextMatrix(row, 1);
    accept();
}

void frmPatientListOPD::cmdRegister_Click()
{
    lookups::startRegistration(txtSearch->text());
}
