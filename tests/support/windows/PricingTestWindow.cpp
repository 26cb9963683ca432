/*
 * Gives the pricing engine a small working charge window: a grid, an edit box laid over the work
 * of typing into cells, condition boxes, totals and buttons. Typing goes from the edit box into
 * the current cell and then to the engine, which computes amounts and writes totals back through
 * the window's overrides. Enter finishes a cell: the engine either looks up its code or moves on
 * to the next cell. Calls that would reach supplies are only recorded, for the test to read.
 */
#include "support/windows/PricingTestWindow.h"

#include "pricing/CellText.h"
#include "pricing/ChargeLine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using pricing::Box;
using pricing::TotalBox;
using F = pricing::ChargeField;

// The order matters: the grid adapter needs grdTable, the engine needs the adapter, and open()
// needs the engine to lay out the columns.
PricingTestWindow::PricingTestWindow(const pricing::PricingVariant &variant, pricing::PricingPorts ports,
                                     QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_engine = std::make_unique<pricing::PricingEngine>(variant, *this, *m_grid, ports);
    connectSignals();
    open();
}

PricingTestWindow::~PricingTestWindow() = default;

void PricingTestWindow::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    grdTable = new FlexGrid(this);
    chkStat = new QCheckBox("STAT", this);
    chkERPatient = new QCheckBox("ER Patient", this);
    chkHoliday = new QCheckBox("&Holiday/Sunday", this);
    chkPortable = new QCheckBox("Portable", this);
    txtTotal = new QLineEdit(this);
    txtDiscount = new QLineEdit(this);
    txtNetAmount = new QLineEdit(this);
    txtGross = new QLineEdit(this);
    txtEntry = new QLineEdit(this);
    // An explicit hide keeps the box out of view when the window itself is shown; it appears once
    // a cell that is not locked is entered.
    txtEntry->hide();
    cmdSave = new QPushButton("&Save", this);
    cmdPrint = new QPushButton("Save&&Print", this);
    lblStockOnHand = new QLabel(this);
    lblChargeCount = new QLabel(this);
    lblChargeCount->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{grdTable, txtEntry, chkStat, chkERPatient, chkHoliday,
                                                       chkPortable, txtTotal, txtDiscount, txtNetAmount, txtGross,
                                                       cmdSave, cmdPrint, lblStockOnHand, lblChargeCount})
        layout->addWidget(w);
    attachControls({chkStat, chkERPatient, chkHoliday, chkPortable, txtEntry, cmdSave, cmdPrint});
}

void PricingTestWindow::connectSignals()
{
    connectBoxes(this, [this]() -> pricing::PricingEngine & { return *m_engine; });
    // textEdited fires on the user's typing and not on setText, so loading a cell's text into the
    // box does not count as a change.
    ui::connect(txtEntry, &QLineEdit::textEdited, this, [this] { txtEntry_Change(); });
    ui::connect(txtEntry, &QLineEdit::returnPressed, this, [this] { txtEntry_Enter(); });
}

void PricingTestWindow::enterCell()
{
    // Counted even with cellEditing off, so a test can watch the engine's cell moves without an
    // edit box opening.
    ++cellEntries;
    if (cellEditing)
        grdTable_EnterCell();
}

void PricingTestWindow::leaveCell()
{
    txtEntry->hide();
}

bool PricingTestWindow::ValidateSupply(QString &criteria, const QString &location, int reportNotFound)
{
    // Nothing is searched: the call is logged, for example as "A1 at W2, 0", and the answer is
    // whatever the test put in supplyFound.
    supplyLookups << QStringLiteral("%1 at %2, %3").arg(criteria, location).arg(reportNotFound);
    return supplyFound;
}

void PricingTestWindow::setStockOnHand(const QString &text)
{
    lblStockOnHand->setText(text);
}

void PricingTestWindow::reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine)
{
    supplyReloads << QStringLiteral("%1 %2 line %3").arg(examCode, revenueID).arg(examLine);
}

void PricingTestWindow::showChargeCounter(const QString &text)
{
    lblChargeCount->setText(text);
    lblChargeCount->show();
}

void PricingTestWindow::clickCell(int row, int col)
{
    leaveCell();
    grdTable->setRow(row);
    grdTable->setCol(col);
    // Called directly rather than through enterCell, so a click opens the cell whatever
    // cellEditing says and adds nothing to cellEntries.
    grdTable_EnterCell();
}

void PricingTestWindow::grdTable_EnterCell()
{
    pricing::EntryFlags &flags = m_engine->flags();
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    const int row = grdTable->Row();
    const int col = grdTable->Col();
    const std::size_t department = std::size_t(layout.column(F::Department));
    flags.ColumnLocked[department] = false;
    flags.ColumnLookup[department] = true;
    pricing::ChargeLine line(*m_grid, layout, row);
    // A line needs its department before its markups are read, so a blank one takes the session's
    // current department first.
    if (line.text(F::Department).isEmpty()) {
        line.setText(F::Department, core::state().department.CurrentRevenueID);
        m_engine->GetMarkUps();
    }
    auto fillEmpty = [&](F field, const QString &text) {
        // Writes only when the entered column is this field and its cell is empty, so entering a
        // blank quantity gives 1 but leaves the reader code alone.
        if (col == layout.column(field) && line.text(field).isEmpty())
            line.setText(field, text);
    };
    fillEmpty(F::Quantity, QStringLiteral("1"));
    if (core::state().hospital.SiteCode != QLatin1String("YUTA"))
        fillEmpty(F::ReaderCode, QStringLiteral("0"));
    fillEmpty(F::PFCode, QStringLiteral("0"));
    // Checked after the defaults, so a locked cell can still receive its default though no edit
    // box opens on it.
    if (flags.ColumnLocked[std::size_t(col)])
        return;
    txtEntry->setText(grdTable->TextMatrix(row, col));
    txtEntry->show();
    txtEntry->setFocus();
    m_engine->GetMarkUps();
}

void PricingTestWindow::txtEntry_Change()
{
    // The cell follows each keystroke, so the total computed below already includes the text typed
    // so far.
    grdTable->setTextMatrix(grdTable->Row(), grdTable->Col(), txtEntry->text());
    const std::size_t department = std::size_t(m_engine->layout().column(F::Department));
    m_engine->flags().ColumnLocked[department] = false;
    m_engine->flags().ColumnLookup[department] = true;
    m_engine->ComputeTotal();
}

void PricingTestWindow::txtEntry_Enter()
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    const int row = grdTable->Row();
    const int col = grdTable->Col();
    pricing::ChargeLine line(*m_grid, layout, row);
    // Check_Code is asked only in the code column. A code already on the form clears the box and
    // the line's price and amount, and the entry stays on this cell.
    if (col == layout.column(F::Code) && m_engine->Check_Code(txtEntry->text())) {
        ask({QStringLiteral("Exam already selected."), core::Ok, QString()});
        txtEntry->clear();
        line.setText(F::Price, QString());
        line.setText(F::Amount, QString());
        return;
    }
    if (col == layout.column(F::Quantity)) {
        // Corrected in both the cell and the box before the row amount is computed, so the line is
        // priced with a quantity of 1.
        if (line.quantity() == Money()) {
            line.setText(F::Quantity, QStringLiteral("1"));
            txtEntry->setText(QStringLiteral("1"));
        }
        m_engine->ComputeRowAmount();
    } else if (col == layout.column(F::Price)) {
        m_engine->ComputeRowAmount();
    } else if (col == layout.column(F::Amount)) {
        // An amount typed by hand does not survive Enter: with price 150 and quantity 2 the cell
        // becomes 300.
        line.setAmount(F::Amount, line.money(F::Price) * line.quantity());
    } else if (col == layout.column(F::ReaderFee) || col == layout.column(F::PFFee)
               || col == layout.column(F::RequestType)) {
        m_engine->ComputeTotal();
    }
    // In a look-up column the engine takes over and this method does not move on. It gets local
    // copies, so changes to them do not reach the cell by themselves.
    if (m_engine->flags().ColumnLookup[std::size_t(col)]) {
        QString criteria = txtEntry->text();
        QString department = line.text(F::Department);
        m_engine->EnterGridCode(criteria, department);
        return;
    }
    leaveCell();
    m_engine->MoveToNextCell();
    // Opens the box on the cell where the engine left the grid, even with cellEditing off.
    grdTable_EnterCell();
}

void PricingTestWindow::open(const pricing::LayoutSettings &settings)
{
    // The reset must come first, as the grid's columns are then laid out from the engine's layout.
    m_engine->reset(settings);
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

void PricingTestWindow::openWithConditions(const QString &requestNum, bool portable)
{
    LoadedRequestNum = requestNum;
    m_engine->LoadMarkUpOptions();
    // The portable argument counts only with a request number; for a new request it is ignored.
    // The markups are evaluated last in both cases, after the conditions are set.
    if (!requestNum.isEmpty()) {
        m_engine->GetMarkUps();
        m_engine->ValidateStat();
        m_engine->setBox(Box::Portable, portable);
    }
    m_engine->EvaluateMarkUps();
}

void PricingTestWindow::disableEntry()
{
    grdTable->setEnabled(false);
}

void PricingTestWindow::closeWindow()
{
    // Set before closing, so a test can tell a close asked for by the engine from any other.
    closedByEngine = true;
    close();
}

void PricingTestWindow::setTotalBox(TotalBox box, const QString &text)
{
    totalBox(box)->setText(text);
}

QLineEdit *PricingTestWindow::totalBox(TotalBox box) const
{
    switch (box) {
    case TotalBox::Total: return txtTotal;
    case TotalBox::Discount: return txtDiscount;
    case TotalBox::NetAmount: return txtNetAmount;
    case TotalBox::Gross: return txtGross;
    }
    // Reached only by a value outside the four named ones, which falls back to the total box so
    // that the caller never gets null.
    return txtTotal;
}
