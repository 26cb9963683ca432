/*
 * Finds paid cash assessments for the current department and passes the one the user picks to the
 * assessment window. A search runs a stored procedure and binds its rows to the grid, which is
 * then the only place they are kept: processing reads the receipt, items and patient back from the
 * grid's cells. The column positions and the procedure's result therefore have to stay in step.
 * Processing needs a listed row and an approved acting user before frmAssess is filled and shown.
 */
#include "billing/frmCashCommunication.h"

#include "requests/assessment/frmAssess.h"
#include "lookups/ListWindowParts.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Columns of the listing the window reads.
constexpr int PatientCol = 2;
constexpr int ReceiptCol = 3;
// The highest column that is read back, so cmdProcess_Click compares only this one with the column
// count.
constexpr int ItemCol = 4;

// Twips from column 0; -1 keeps the column's width (the patient's name).
constexpr int ColumnWidths[] = {80, 3000, -1, 2500, 500, 2000, 1000, 0, 0, 0, 2000, 1000};

// The entry goes under the logged-in session user, read at each call, even when an acting user has
// just approved the step.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

} // namespace

frmCashCommunication::frmCashCommunication(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmCashCommunication::cmdSearch_Click);
    ui::connect(cmdProcess, &QPushButton::clicked, this, &frmCashCommunication::cmdProcess_Click);
    // A double-click takes the same path as the button, so the row check in cmdProcess_Click also
    // covers double-clicks on the heading.
    ui::connect(grdListing, &FlexGrid::DblClick, this, &frmCashCommunication::cmdProcess_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCashCommunication::cmdClose_Click);
    // Captured only once buildUi has created the widgets; Form_Load restores from it.
    m_built.capture(*this);
}

void frmCashCommunication::buildUi()
{
    setObjectName(QStringLiteral("frmCashCommunication"));
    setWindowTitle(QStringLiteral("Paid Assessment"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Paid Cash Assessment"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *search = new QGroupBox(QStringLiteral("Search Patient"), this);
    auto *searchRow = new QHBoxLayout(search);
    txtSearch = new QLineEdit(search);
    txtSearch->installEventFilter(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), search);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    layout->addWidget(search);

    auto *listing = new QGroupBox(QStringLiteral("Listing"), this);
    auto *listingLayout = new QVBoxLayout(listing);
    grdListing = new FlexGrid(listing);
    grdListing->setSelectionMode(FlexGrid::SelectionByRow);
    grdListing->setMinimumSize(720, 260);
    listingLayout->addWidget(grdListing);
    layout->addWidget(listing, 1);

    auto *buttons = new QHBoxLayout;
    cmdProcess = new QPushButton(QStringLiteral("&Process"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch(1);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. cmdSearch is
    // in the list only for this setting, since it already sits in the search row.
    for (QPushButton *button : {cmdSearch, cmdProcess, cmdClose}) {
        button->setAutoDefault(false);
        if (button != cmdSearch)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void frmCashCommunication::Form_Load()
{
    // Restored before the colours are applied, so that the scheme goes on top; without a scheme
    // the restored look stays.
    m_built.restore();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    log(QStringLiteral("Open Cash Communication Form;"));
}

void frmCashCommunication::InitListingGrid()
{
    grdListing->Clear();
    // The grid is only ever widened here, to at least 12 columns, so that each index of
    // ColumnWidths exists when the widths are set.
    if (grdListing->Cols() < int(std::size(ColumnWidths)))
        grdListing->setCols(int(std::size(ColumnWidths)));
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        if (ColumnWidths[col] >= 0)
            grdListing->setColWidth(col, ColumnWidths[col]);
}

// A search without rows leaves the listing as it was.
void frmCashCommunication::LoadPaidAssessments(const QString &searchText)
{
    const db::Recordset rs = core::db().call(QStringLiteral("billing.spGlobal_CashCommunication"),
                                             {core::state().department.CurrentRevenueID, searchText});
    if (rs.empty())
        return;
    InitListingGrid();
    grdListing->bindRecordset(rs);
    // Set again after binding, so the table's widths hold whatever the binding did to the columns.
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        if (ColumnWidths[col] >= 0)
            grdListing->setColWidth(col, ColumnWidths[col]);
}

void frmCashCommunication::cmdSearch_Click()
{
    LoadPaidAssessments(txtSearch->text());
}

// The receipt of the current row and every item it paid, wherever its rows stand, go to the
// assessment window. Nothing without a listed row, or on the heading row.
void frmCashCommunication::cmdProcess_Click()
{
    const int row = grdListing->Row();
    if (row < grdListing->FixedRows() || row >= grdListing->Rows() || grdListing->Cols() <= ItemCol)
        return;
    m_orNumber = grdListing->TextMatrix(row, ReceiptCol).trimmed();
    {
        // The block ends the acting user's lifetime before the log entry is written and the
        // assessment window opens.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
    }
    log(QStringLiteral("Click Process; "));
    QString items;
    // Each item gets a leading bar: a receipt listed on two rows with items A and B gives "|A|B".
    // Both receipt values are trimmed, so padding does not separate rows that belong together.
    for (int r = grdListing->FixedRows(); r < grdListing->Rows(); ++r)
        if (grdListing->TextMatrix(r, ReceiptCol).trimmed() == m_orNumber)
            items += QLatin1Char('|') + grdListing->TextMatrix(r, ItemCol).trimmed();
    frmAssess &assess = ui::form<frmAssess>();
    assess.ItemID = items;
    assess.Paid = true;
    assess.OrNumber = m_orNumber;
    // Taken from the picked row alone, unlike the items, which come from all rows of the receipt.
    assess.SurnameHandedOver = grdListing->TextMatrix(row, PatientCol).trimmed();
    ui::showModal(assess);
}

void frmCashCommunication::cmdClose_Click()
{
    log(QStringLiteral("Exit Cash Communication Form;"));
    close();
}

void frmCashCommunication::closeEvent(QCloseEvent *event)
{
    log(QStringLiteral("Exit Cash Communication Form;"));
    QDialog::closeEvent(event);
}

bool frmCashCommunication::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { cmdSearch_Click(); });
            // Reporting the key as handled keeps Enter from travelling on to the line edit and the
            // dialog after the search has run.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
