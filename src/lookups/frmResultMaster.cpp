/*
 * Turns a typed search into a patient list and hands the chosen line back through public members.
 * Form_Load resets the window to an empty list with Select off; Return in the search box runs
 * SearchPatients, which binds the found rows and switches Select on; cmdSelect_Click then copies
 * the current row and accepts. The enabled state of Select doubles as the mark that the grid holds
 * real patients, so the code that fills or empties the grid also sets it.
 */
#include "lookups/frmResultMaster.h"
#include "lookups/ListWindowParts.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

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

frmResultMaster::frmResultMaster(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Capture comes last in the constructor because Form_Load restores this state at each opening,
    // so the controls have to exist by now.
    m_built.capture(*this);
}

void frmResultMaster::buildUi()
{
    setWindowTitle(QStringLiteral("Result Inquiry"));
    resize(FlexGrid::twipsToPixels(9600), FlexGrid::twipsToPixels(7000));
    auto *layout = new QVBoxLayout(this);

    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Result Master File "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *list = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(grdTable);
    layout->addWidget(list, 1);

    auto *search = new QGroupBox(this);
    auto *searchRow = new QHBoxLayout(search);
    cmbSearch = new QComboBox(search);
    // The position in this list is sent to the procedure as the search kind, 0 for "Adm #" up to 3
    // for "File #", so reordering the entries changes what is searched.
    cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("Hosp #"),
                         QStringLiteral("File #")});
    txtSearch = new QLineEdit(search);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), search));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    layout->addWidget(search);

    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;

    txtSearch->installEventFilter(this);
}

void frmResultMaster::connectSignals()
{
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmResultMaster::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    lookups::chooseFromGrid(*this, *grdTable, *cmdSelect);
}

void frmResultMaster::Form_Load()
{
    // Restoring comes first; the colours, the preset search field and the disabled Select are laid
    // over the built state and would be at risk if it ran after them.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    ResultCode.clear();
    Valid = false;
    cmbSearch->setCurrentIndex(1);
    // Until a search finds someone there is nobody to choose.
    grdTable->Clear();
    // Row 0 is the heading and row 1 a blank line, which the disabled Select keeps from being
    // chosen.
    grdTable->setRows(2);
    grdTable->setFormatString(QStringLiteral(" |Code|Last Name|First Name|Middle Name|File Num"));
    cmdSelect->setEnabled(false);
}

// Applies the widths from column 0 on and ignores those beyond the grid's last column; columns
// without a width keep theirs. Five widths on a six-column grid leave column 5 as it was.
void frmResultMaster::setColumnWidths(std::initializer_list<int> widths)
{
    int col = 0;
    for (const int width : widths)
        if (col < grdTable->Cols())
            grdTable->setColWidth(col++, width);
}

void frmResultMaster::SearchPatients()
{
    const ui::Hourglass hourglass;
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_ResultMaster"),
                                             {QString::number(cmbSearch->currentIndex()),
                                              core::state().department.CurrentRevenueID, txtSearch->text().trimmed()});
    // A search without hits changes nothing: rows of an earlier search stay listed and Select
    // stays as it was.
    if (rs.empty())
        return;
    grdTable->setRedraw(false);
    grdTable->bindRecordset(rs);
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
    setColumnWidths({200, 1000, 2000, 1800, 1600, 1100});
}

void frmResultMaster::cmdSelect_Click()
{
    const int row = grdTable->Row();
    // Row 0 is the heading, and a grid under five columns lacks part of columns 1 to 4, where the
    // code and the names stand.
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdTable->Rows() || grdTable->Cols() < 5)
        return;
    Valid = true;
    ResultCode = grdTable->TextMatrix(row, 1);
    RecordName = lookups::recordName(*grdTable, row, 2);
    accept();
}

bool frmResultMaster::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Runs at every activation, not just the first, so coming back after a search sets columns
        // 3 and 4 to 2000 again in place of 1800 and 1600.
        setColumnWidths({200, 1000, 2000, 2000, 2000});
        txtSearch->setFocus();
    }
    return QDialog::event(event);
}

bool frmResultMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { SearchPatients(); });
            // The key stops here; passed on, Return would reach QDialog, which presses its default
            // button.
            return true;
        }
        if (key == Qt::Key_Down) {
            // Down enters the list at its first line; the test avoids selecting row 1 when only
            // the heading is there.
            if (grdTable->Rows() > 1)
                grdTable->setRow(1);
            grdTable->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
