/*
 * Runs the supplies grid of the result window and opens the film windows. One text box, txtEntry,
 * is laid over the current cell: entering a cell fills and shows it, changes are written through
 * to the cell, and Enter either validates the code by a look-up or moves on. InitSuppliesGrid has
 * to come first, because the cell handlers depend on the column rules it sets. ChargeSupplies
 * finally reads the rows and posts them to the stock card.
 */
#include "results/entry/frmResultEntry.h"

#include "core/Inventory.h"
#include "core/State.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Counting starts at 1 because column 0 is the grid's own leading column. Columns is therefore 9,
// the size that Headings and the loops over columns rely on.
enum Column { Department = 1, Code, Exam, Quantity, Location, InventoryCode, ExamCode, Mark, Columns };

struct Heading
{
    const char *text;
    int width;   // twips
};
// Listed in the order of Column, so a new column needs its entry at the same place. Those of width
// 0 stay out of sight but carry the values that the look-ups and the posting read from the row.
constexpr Heading Headings[Columns] = {{"", 200},         {"Department", 1000},   {"Code", 1000},
                                       {"Exam", 3000},    {"Quantity", 1000},     {"Location", 0},
                                       {"InventoryCode", 0}, {"", 0},             {"", 1211}};

// Key rules kept per column in SupplyColInput; a column left at 0 takes its keys as typed.
constexpr int UpperCase = 1;
constexpr int QuantityKeys = 3;

// The departments' forms and the column that marks a stock-card revenue as theirs; any other
// form reads nuclear medicine's.
QString activeColumn(const QString &form)
{
    static const std::pair<const char *, const char *> columns[] = {
        {"XRAY", "XRActive"}, {"CTSCAN", "CTActive"}, {"ULTRA", "USActive"}, {"MRI", "MRIActive"},
        {"MAMMO", "MAMMOActive"}, {"OBULTRA", "OBActive"}, {"NUCLEAR", "NUCActive"}};
    // The form name has to match exactly, case included, before its column is taken.
    for (const auto &[name, column] : columns)
        if (form == QLatin1String(name))
            return QLatin1String(column);
    return QStringLiteral("NUCActive");
}

} // namespace

void frmResultEntry::cmdSupplies_Click()
{
    // Asks about the panel relative to this window, so the answer does not depend on whether the
    // window itself is on screen.
    if (picSupplies->isVisibleTo(this)) {
        picSupplies->hide();
    } else {
        picSupplies->show();
        picSupplies->raise();
    }
}

void frmResultEntry::Image11_Click()
{
    picSupplies->hide();
}

// The shared supplies grid lays the rows out and loads an exam's supplies; the window titles
// the columns its own way and marks each loaded row in the last column.
void frmResultEntry::InitSuppliesGrid()
{
    // The shared layout goes first; the titles and widths below then replace its own.
    m_suppliesGrid->InitSuppliesGrid();
    for (int col = 0; col < Columns; ++col) {
        grdSupplies->setTextMatrix(0, col, QLatin1String(Headings[col].text));
        grdSupplies->setColWidth(col, Headings[col].width);
    }
    // The rules are wiped before they are set, so a repeated call starts from the same state.
    // Locked columns never get the entry box, which leaves Department, Code and Quantity to type
    // in.
    SupplyColLocked = {};
    SupplyColLookUp = {};
    SupplyColInput = {};
    for (int col : {Exam, Location, InventoryCode, ExamCode, Mark})
        SupplyColLocked[col] = true;
    SupplyColLookUp[Department] = SupplyColLookUp[Code] = true;
    SupplyColInput[Department] = SupplyColInput[Code] = UpperCase;
    SupplyColInput[Quantity] = QuantityKeys;
    SuppliesRowCount = 0;
}

void frmResultEntry::LoadExamSupplies(const QString &examID, const QString &revenueID, const QString &mark)
{
    // The shared grid's exam-row column is the window's mark.
    m_suppliesGrid->LoadExamSupplies(examID, revenueID, mark);
    // Taken from the shared grid after loading, since that grid decides how many rows the exam
    // filled.
    SuppliesRowCount = m_suppliesGrid->usedRows();
}

void frmResultEntry::LoadExamSuppliesW()
{
    // Rows marked "W" can be taken out again by RemoveSuppliesByMark, and ChargeSupplies does not
    // pass them over as it does "S".
    LoadExamSupplies(ExamID, propRevenueID, QStringLiteral("W"));
}

void frmResultEntry::ShowBlankMessage()
{
    ui::msgBox(QString(), ui::Ok);
}

// Blanks the matching rows but leaves them in the grid, so other rows keep their positions;
// ChargeSupplies skips a row without a code. An empty mark would match the unmarked rows too.
void frmResultEntry::RemoveSuppliesByMark(const QString &mark)
{
    for (int r = 1; r < grdSupplies->Rows(); ++r)
        if (grdSupplies->TextMatrix(r, Mark) == mark)
            for (int col = Department; col <= Mark; ++col)
                grdSupplies->setTextMatrix(r, col, QString());
}

// The same code under another department is no duplicate. The row being edited is left out, or it
// would always match itself.
bool frmResultEntry::IsSupplySelected(int row, const QString &code, const QString &department) const
{
    for (int r = 1; r < grdSupplies->Rows(); ++r)
        if (r != row && grdSupplies->TextMatrix(r, Code) == code && grdSupplies->TextMatrix(r, Department) == department)
            return true;
    return false;
}

void frmResultEntry::grdSupplies_EnterCell()
{
    const int col = grdSupplies->Col();
    const int row = grdSupplies->Row();
    if (row < 1 || col < 1 || col >= Columns)
        return;
    // A blank department is filled before the box opens, so the user starts from the department's
    // usual revenue.
    if (col == Department && grdSupplies->TextMatrix(row, Department).trimmed().isEmpty()) {
        txtRevenueID_GotFocus();
        grdSupplies->setTextMatrix(row, Department, txtRevenueID->text());
        // Puts the current column back to the one entered, in case the look-up moved it.
        grdSupplies->setCol(col);
    }
    if (SupplyColLocked[col])
        return;
    // Filled while the box is still hidden: txtEntry_Change ignores a hidden box, so loading the
    // text cannot write into a cell.
    txtEntry->setText(grdSupplies->TextMatrix(row, col));
    txtEntry->setGeometry(grdSupplies->CellRect());
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus();
}

void frmResultEntry::grdSupplies_LeaveCell()
{
    // Nothing has to be copied back here, because txtEntry_Change has already written the text to
    // the cell.
    txtEntry->hide();
}

void frmResultEntry::txtEntry_Change()
{
    if (txtEntry->isHidden())
        return;
    const int row = grdSupplies->Row();
    const int col = grdSupplies->Col();
    if (row >= 1 && col >= 1)
        grdSupplies->setTextMatrix(row, col, txtEntry->text());
}

// Entering the quantity starts it again from 1.
void frmResultEntry::txtEntry_GotFocus()
{
    const int row = grdSupplies->Row();
    if (row < 1)
        return;
    // An empty department falls back to the window's own revenue, and the box then repeats what
    // the cell holds.
    if (grdSupplies->Col() == Department) {
        if (grdSupplies->TextMatrix(row, Department).isEmpty())
            grdSupplies->setTextMatrix(row, Department, propRevenueID);
        txtEntry->setText(grdSupplies->TextMatrix(row, Department));
    } else if (grdSupplies->Col() == Quantity) {
        txtEntry->setText(QStringLiteral("1"));
    }
}

// True means the key has been dealt with here; false lets the box handle it as usual.
bool frmResultEntry::txtEntry_KeyPress(QKeyEvent *key)
{
    const int col = grdSupplies->Col();
    const int row = grdSupplies->Row();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // An empty quantity or "0" counts as 0 and becomes 1, so Enter never leaves a zero
        // quantity behind.
        if (col == Quantity && rt::Val(txtEntry->text()) == 0)
            txtEntry->setText(QStringLiteral("1"));
        // In a look-up column EnterGridCode moves on only if the code is accepted; in other
        // columns Enter moves on at once.
        if (col >= 1 && col < Columns && SupplyColLookUp[col]) {
            EnterGridCode(grdSupplies->TextMatrix(row, col), grdSupplies->TextMatrix(row, Department));
        } else {
            txtEntry->hide();
            MoveToNextCell();
            grdSupplies_EnterCell();
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        txtEntry->hide();
        return true;
    }
    const QString typed = key->text();
    // Keys without a visible character, such as arrows and Backspace, go on to the box, so editing
    // still works under the rules below.
    if (typed.size() != 1 || typed.at(0) <= QLatin1Char(' ') || col < 1 || col >= Columns)
        return false;
    // In the quantity, "5" passes to the box while "x" or "-" is swallowed.
    if (SupplyColInput[col] == QuantityKeys)
        return !QStringLiteral("1234567890.+").contains(typed);
    // A typed "a" is swallowed and sent again as "A". If the new event passes through here, it is
    // already upper case and falls to the end, so this does not loop.
    if (SupplyColInput[col] == UpperCase && typed.toUpper() != typed) {
        QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), typed.toUpper(), key->isAutoRepeat(),
                        ushort(key->count()));
        QCoreApplication::sendEvent(txtEntry, &upper);
        return true;
    }
    return false;
}

// What the department's supplies are charged under: its one stock-card revenue of the central
// supply, else the revenue-code look-up's own choice.
void frmResultEntry::txtRevenueID_GotFocus()
{
    // The column is one of the fixed list's, never a typed text.
    const QString active = activeColumn(department.form);
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID, COALESCE(ItemName, '') AS Revenue "
                       "FROM build_file.tbCoRevenueCode WHERE %1 = 'Y' AND StockCardRevenueID IN ('CS')")
            .arg(active));
    // Only a single match settles the revenue. With none or several the box keeps what it had, and
    // the general look-up below is asked only if it is still empty.
    if (rs.count() == 1) {
        txtRevenueID->setText(rs.text(0, "RevenueID"));
        if (!txtRevenueID->text().isEmpty())
            ValidateRevenueCode(txtRevenueID->text());
    }
    if (txtRevenueID->text().isEmpty())
        ValidateRevenueCode(QString());
}

// Moves on only after the code has been accepted; otherwise the box stays over the cell so the
// text can be corrected.
void frmResultEntry::EnterGridCode(const QString &text, const QString &department)
{
    const int row = grdSupplies->Row();
    bool found = false;
    if (grdSupplies->Col() == Department) {
        found = ValidateRevenueCode(text);
    } else if (grdSupplies->Col() == Code) {
        // Handed over through the shared state before the call, because the arguments of
        // ValidateSupply carry just the code and the location.
        core::state().handover.LineRevenueID = department;
        found = ValidateSupply(text, grdSupplies->TextMatrix(row, Location));
    }
    if (!found)
        return;
    txtEntry->hide();
    MoveToNextCell();
    grdSupplies_EnterCell();
}

// Copies the revenue found to the box and, when a row is current, into that row. The department
// comes before the supply: ValidateSupply needs the Location set here and takes its list title
// from Exam, which holds the revenue's name until a supply replaces it.
bool frmResultEntry::ValidateRevenueCode(const QString &code)
{
    clsRadioRevenueCode &revenue = clsRadioRevenueCode::shared();
    if (!revenue.Validate(code))
        return false;
    txtRevenueID->setText(revenue.RevenueID);
    const int row = grdSupplies->Row();
    if (row >= 1) {
        grdSupplies->setTextMatrix(row, Department, revenue.RevenueID);
        grdSupplies->setTextMatrix(row, Exam, revenue.Revenue);
        grdSupplies->setTextMatrix(row, Location, revenue.LocationID);
        grdSupplies->setTextMatrix(row, InventoryCode, revenue.InventoryCode);
    }
    return true;
}

// A number is the item itself; any other text is looked for in the drug list of the location.
bool frmResultEntry::ValidateSupply(const QString &code, const QString &location)
{
    const int row = grdSupplies->Row();
    Formulon::clsFormulon &list = components::required(components::globals().DrugList);
    list.ListTitle = properCase(grdSupplies->TextMatrix(row, Exam));
    list.DrugsORCSR = false;
    const QString item = rt::IsNumeric(code.trimmed()) ? code : list.ShowList(code, true, location);
    // Typed numbers and choices from the list are both confirmed here, and the row is changed only
    // after that, so an unknown supply leaves it as it was.
    if (!ModFunc::SearchDrug(item, location, core::state().handover.InPatientIdNum)) {
        ui::msgBox(QStringLiteral("Supply not found on file."), ui::Ok | ui::Information);
        return false;
    }
    grdSupplies->setTextMatrix(row, Code, item);
    // DrugInfo is shared and read right after the search, before another search could replace its
    // drug.
    grdSupplies->setTextMatrix(row, Exam, components::required(components::globals().DrugInfo).Drug().DrugName);
    // A supply entered by hand loses the mark of the loaded row, so removing the loaded supplies
    // by their mark leaves it in place.
    grdSupplies->setTextMatrix(row, Mark, QString());
    return true;
}

// Department, Code, Quantity, then the next row's Department; a blank row after the last.
void frmResultEntry::MoveToNextCell()
{
    // From Code (2) the locked Exam is passed over and Quantity (4) is next; after Quantity the
    // columns 5 to 8 are locked, so the loop ends and the next row follows.
    for (int col = grdSupplies->Col() + 1; col < Columns; ++col) {
        if (!SupplyColLocked[col]) {
            grdSupplies->setCol(col);
            return;
        }
    }
    int first = 1;
    while (first < Columns && SupplyColLocked[first])
        ++first;
    // The blank row is added before the move, so the row moved to exists.
    if (grdSupplies->Row() == grdSupplies->Rows() - 1)
        grdSupplies->setRows(grdSupplies->Rows() + 1);
    grdSupplies->setRow(grdSupplies->Row() + 1);
    grdSupplies->setCol(first);
}

// The posting names the supply's own item: the stock card is kept per item.
void frmResultEntry::ChargeSupplies(const QString &refNum, const QString &examId, db::Connection &c)
{
    Q_UNUSED(c);   // the stock card joins the connection's open transaction
    for (int row = 1; row < grdSupplies->Rows(); ++row) {
        // Charges only rows that have a code, belong to this exam and are not marked "S"; blanked
        // rows drop out through their empty code.
        if (grdSupplies->TextMatrix(row, Code).isEmpty() || grdSupplies->TextMatrix(row, ExamCode) != examId
            || grdSupplies->TextMatrix(row, Mark) == QLatin1String("S"))
            continue;
        const QString kind = grdSupplies->TextMatrix(row, InventoryCode);
        // The stock card is kept per item: its line names the supply's item code (the row's
        // department, a revenue code such as "SP", names no item of the card).
        ModFunc::AppendOutpatientStockCard(kind.isEmpty() ? QStringLiteral("CS") : kind, txtHospitalNo->text(),
                                           txtAdmNo->text(), grdSupplies->TextMatrix(row, Code), refNum,
                                           ModFunc::stockQuantity(grdSupplies->TextMatrix(row, Quantity)), Money(), QString(),
                                           grdSupplies->TextMatrix(row, Location), txtRoomNo->text());
    }
}

void frmResultEntry::cmdFilms_Click()
{
    FilmAdjustOrWaste = 2;
    EditFilms();
}

// The film inventory window of the open request records its films itself.
void frmResultEntry::EditFilms()
{
    // Without a transaction number there is no request to show films for, so no window opens.
    const QString requestNum = txtTransNo->text();
    if (requestNum.isEmpty())
        return;
    auto &films = ui::form<frmFilmInventory>();
    // Set before the modal call, which holds this window until the films window is closed.
    films.RequestNum = requestNum;
    ui::showModal(films);
}

void frmResultEntry::cmdFilmsReleased_Click()
{
    if (txtTransNo->text().isEmpty())
        return;
    auto &released = ui::form<frmFilmsReleased>();
    released.RequestNum = txtTransNo->text();
    ui::showModal(released);
}
