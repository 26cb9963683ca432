/*
 * Runs the grid on which a clerk enters medicines or supplies to request, one item to a line. A
 * single editor box is laid over the current cell; Enter hands its text to the check for that
 * column, which writes the cells or refuses, and then the box moves on. The grid's current row and
 * column say what the box stands for, so they are set before the box is placed. The in-patient
 * prices lie beside the grid in a list indexed by row and must grow and shrink with it. A variant
 * record holds what differs between the pharmacy and the supply window. setUp comes before any
 * typing.
 */
#include "sources/SupplyRequestGrid.h"

#include "core/ChargeBounds.h"
#include "core/Inventory.h"
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "core/RequestChecks.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/MessageBox.h"
#include "security/DepartmentSetup.h"

#include <QLabel>

namespace {

// A selling price as plain number text, exactly as kept: "1850", "12.5".
QString supplyPriceText(const Money &price)
{
    QString text = price.toDbText();
    // The loop ends as soon as the point is gone, so zeros of the whole part survive: "1850.00"
    // loses two zeros and the point and stays "1850".
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

constexpr char Header[] = "<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |";
// The last column the editor walks to; 7 and 8 are the line's hidden values.
constexpr int LastEditable = SupplyRequestGrid::Remarks;

// An amount as a plain number: no fixed decimals, no grouping ("20", "12.5").
QString plainNumber(Money amount)
{
    QString text = amount.toDbText();
    // Without this test a text with no point, such as "20", would lose its own zero.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The one item record shared through the global components. pick reads it only after a search for
// the item has succeeded.
Medikor::DrugItem &drug()
{
    return components::required(components::globals().DrugInfo).Drug();
}

// A true Status marks the item as inactive; a Status that cannot be read as a boolean counts as
// active.
bool inactive(const Medikor::DrugItem &item)
{
    return rt::ToBoolean(item.Status).value_or(false);
}

} // namespace

const QString SupplyRequestGrid::ItemPrompt =
    QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

// Built once and shared by reference. Fields not named here keep the defaults of
// SupplyRequestVariant.
const SupplyRequestVariant &SupplyRequestVariant::pharmacy()
{
    static const SupplyRequestVariant v{.location = QStringLiteral("20"),
                                        .listTitle = QStringLiteral("List Of Medicines"),
                                        .revenue = QStringLiteral("PH"),
                                        .formName = QStringLiteral("Pharmacy Request Entry")};
    return v;
}

// showsFrequency and completeNeedsFrequency go off together: nothing fills the hidden Freq. cell
// when an item is picked, so a line that needed it would never be complete and no further line
// would be added.
const SupplyRequestVariant &SupplyRequestVariant::supply()
{
    static const SupplyRequestVariant v{.location = QStringLiteral("21"),
                                        .listTitle = QStringLiteral("List Of Supplies"),
                                        .revenue = QStringLiteral("CS"),
                                        .descriptionExtra = 1000,
                                        .showsFrequency = false,
                                        .amountWidth = 0,
                                        .completeNeedsFrequency = false,
                                        .zeroQuantityEmpties = false,
                                        .deletesFromEditor = false,
                                        .listStockByOnHand = false,
                                        .framed = true,
                                        .priceInAndOut = true,
                                        .formName = QStringLiteral("CSS Request Entry"),
                                        .trimsConfinedName = false,
                                        .checksAccount = true,
                                        .opdByTypedName = true,
                                        .logsSaveAfterCommit = true,
                                        .deleteAsksAdministratorFirst = true};
    return v;
}

// The grid, the editor and the message label are kept by reference and must outlive this object.
// The patient is asked for through a function at each use, so a patient changed in the window
// counts from the next lookup or price.
SupplyRequestGrid::SupplyRequestGrid(const SupplyRequestVariant &variant, FlexGrid &grid, FlexGridEditor &editor,
                                     QLabel &message, std::function<RequestPatient()> patient)
    : m_variant(variant), m_grid(grid), m_editor(editor), m_message(message), m_patient(std::move(patient))
{
    m_editor.setWritesThrough(false);
    m_editor.setCommandEnd([this] { return endForCommand(); });
    // textEdited fires for typing but not for setText, so filling the box from its cell does not
    // count as the clerk's input.
    m_typing = QObject::connect(&m_editor, &QLineEdit::textEdited, &m_editor, [this] { m_typed = true; });
}

SupplyRequestGrid::~SupplyRequestGrid()
{
    // Both callbacks hold this object, while the connection's context is the editor, so they have
    // to be taken off here or they could run after this object is gone.
    QObject::disconnect(m_typing);
    m_editor.setCommandEnd({});
}

// The box writes its cell only when Enter accepts it: a text the clerk typed since the box came
// to its cell is entered now, as the clerk's Enter would enter it.
bool SupplyRequestGrid::endForCommand()
{
    // Nothing is waiting when the box is hidden, disabled or untouched, and the answer is true.
    // Otherwise it is false when enter() refuses the text, and the box stays on its cell.
    if (m_editor.isHidden() || !m_editor.isEnabled() || !m_typed)
        return true;
    return enter();
}

std::array<int, SupplyRequestGrid::Columns> SupplyRequestGrid::widths(const SupplyRequestVariant &variant,
                                                                      int gridWidth, int frequencyWidth)
{
    // Widths are in twips and build on each other, so the order matters. With a grid of 11000 and
    // a Freq. width of 900: Quantity 1000, Number 350, Code 850, Description 3400 plus the
    // variant's extra, Remarks 2500.
    std::array<int, Columns> w{};
    w[Quantity] = gridWidth / 11;
    w[Number] = frequencyWidth / 3 + 50;
    w[Code] = w[Number] + 500;
    w[Description] = w[Code] * 4 + variant.descriptionExtra;
    w[Frequency] = variant.showsFrequency ? w[Number] + 500 : 0;
    w[Amount] = variant.amountWidth;
    w[Remarks] = w[Quantity] * 2 + 500;
    w[Flag] = 1;
    w[UnitPrice] = 1;
    return w;
}

// Zero means the column has no limit of its own, which is also the answer for a column outside the
// table; callers turn it into 32767.
int SupplyRequestGrid::maxLength(int col)
{
    static constexpr int lengths[] = {0, 5, 35, 8, 3, 3, 30, 0};
    return col >= 0 && col < int(std::size(lengths)) ? lengths[col] : 0;
}

void SupplyRequestGrid::setUp()
{
    m_grid.setFormatString(QLatin1String(Header));
    m_grid.setCols(Columns);
    // A window opened again starts on one empty line.
    m_grid.setRows(1);
    m_grid.setRows(2);
    // The Freq. width is read here, before the loop overwrites it, because the Number, Code and
    // Description widths are derived from it.
    const auto w = widths(m_variant, FlexGrid::pixelsToTwips(m_grid.width()), m_grid.ColWidth(Frequency));
    for (int c = 0; c < Columns; ++c)
        m_grid.setColWidth(c, w[std::size_t(c)]);
    m_grid.setTextMatrix(1, Number, QStringLiteral("1"));
    // The index is the grid row, so entry 0 belongs to the heading and stays unused, and entry 1
    // is the first line.
    m_inPatientPrice.assign(2, Money());
    // The supply window never shows Freq., so its editor never stops there.
    m_exempt = {Number, Amount};
    if (!m_variant.showsFrequency)
        m_exempt.insert(Frequency);
    // The row has to be set before PutTextBox, which decides on exempt columns by the grid's
    // current row.
    m_grid.setRow(1);
    m_grid.setCol(Code);
    m_message.setText(ItemPrompt);
    m_editor.setMaxLength(maxLength(Code) > 0 ? maxLength(Code) : 32767);
    PutTextBox(Code, 1);
}

void SupplyRequestGrid::PutTextBox(int col, int row)
{
    // For an exempt column the box stays where it was, with its text and its typed mark untouched.
    if (ExcemptCol(col))
        return;
    m_grid.ensureVisible(row, col);
    m_editor.setGeometry(m_grid.cellRect(row, col));
    if (!m_editor.isVisible())
        m_editor.show();
    m_editor.raise();
    // Loading the cell's text discards whatever was typed and not accepted by Enter, which is why
    // the typed mark is cleared with it.
    m_editor.setText(m_grid.TextMatrix(row, col));
    m_typed = false;
}

// A line whose Code cell holds "00" has no exempt columns. The line looked at is the grid's
// current one, not one the caller names.
bool SupplyRequestGrid::ExcemptCol(int col) const
{
    return m_grid.TextMatrix(m_grid.Row(), Code) != QLatin1String("00") && m_exempt.contains(col);
}

// Only the presence of text counts, not its value; Description and Remarks may be empty.
bool SupplyRequestGrid::CompleteRow(int row) const
{
    const auto filled = [&](int col) { return !m_grid.TextMatrix(row, col).isEmpty(); };
    return filled(Amount) && filled(Quantity) && filled(Code) && (!m_variant.completeNeedsFrequency || filled(Frequency));
}

void SupplyRequestGrid::AddRow(int row)
{
    const int last = m_grid.Rows() - 1;
    if (m_grid.Rows() > 2 && !CompleteRow(last))
        return;
    if (!CompleteRow(row))
        return;
    m_grid.setRows(m_grid.Rows() + 1);
    // The new line's in-patient price starts at zero, and the list again has one entry for each
    // grid row.
    m_inPatientPrice.resize(std::size_t(m_grid.Rows()));
    m_grid.setTextMatrix(m_grid.Rows() - 1, Number, QString::number(LineCount()));
}

// The first line is emptied rather than removed, so the grid always has a line to type on. The
// editor and the cursor go to the last line's Code together, so Enter acts on the line the
// clerk sees; the lines are numbered again, so a new line never repeats a number.
void SupplyRequestGrid::DeleteRow(int row)
{
    // The erase below needs an entry at this row, so the list is first brought to the grid's
    // length.
    m_inPatientPrice.resize(std::size_t(m_grid.Rows()));
    if (row == 1) {
        for (int c = Code; c <= Remarks; ++c)
            m_grid.setTextMatrix(m_grid.Row(), c, QString());
    } else {
        m_grid.RemoveItem(row);
        m_inPatientPrice.erase(m_inPatientPrice.begin() + row);
        renumber();
    }
    const int last = m_grid.Rows() - 1;
    m_grid.setRow(last);
    m_grid.setCol(Code);
    m_editor.setMaxLength(maxLength(Code));
    PutTextBox(Code, last);
    m_editor.setFocus();
}

// Unlike DeleteRow, this can take out the first line too, as long as another remains. A sole line
// is emptied instead, hidden values and in-patient price included, so that no old price stays
// behind the blank cells.
void SupplyRequestGrid::removeLine(int row)
{
    m_inPatientPrice.resize(std::size_t(m_grid.Rows()));
    if (m_grid.Rows() < 3) {
        m_editor.clear();
        for (int c = Code; c <= UnitPrice; ++c)
            m_grid.setTextMatrix(row, c, QString());
        m_inPatientPrice[std::size_t(row)] = Money();
    } else {
        m_grid.RemoveItem(row);
        m_inPatientPrice.erase(m_inPatientPrice.begin() + row);
        // After the removal the grid's current cell may hold another line's text; the box takes it
        // over, and the typed mark is cleared below because nothing of it was typed.
        m_editor.setText(m_grid.Text());
    }
    m_typed = false;
    renumber();
}

void SupplyRequestGrid::renumber()
{
    for (int r = 1; r < m_grid.Rows(); ++r)
        m_grid.setTextMatrix(r, Number, QString::number(r));
}

bool SupplyRequestGrid::Check_Code(const QString &code) const
{
    for (int r = 1; r <= m_grid.Rows() - 2; ++r) {
        // The current line is left out, so entering a line's own code again is not taken for a
        // duplicate.
        if (r != m_grid.Row() && m_grid.TextMatrix(r, Code).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

// Number is not looked at, since a line gets its number before anything is entered on it. The
// hidden columns do count.
bool SupplyRequestGrid::QualifiedRow(int row) const
{
    for (int c = Code; c <= UnitPrice; ++c) {
        if (!m_grid.TextMatrix(row, c).trimmed().isEmpty())
            return true;
    }
    return false;
}

bool SupplyRequestGrid::HasEntries() const
{
    for (int row = 1; row < m_grid.Rows(); ++row)
        if (QualifiedRow(row))
            return true;
    return false;
}

// All rows but the heading, so a still empty line at the bottom is counted as well.
int SupplyRequestGrid::LineCount() const
{
    return m_grid.Rows() - 1;
}

void SupplyRequestGrid::placeEditor()
{
    // The limit is set before the text: QLineEdit cuts a text to its current limit, so the 3
    // characters of Quantity would otherwise shorten a remark loaded next.
    m_editor.setMaxLength(maxLength(m_grid.Col()) > 0 ? maxLength(m_grid.Col()) : 32767);
    PutTextBox(m_grid.Col(), m_grid.Row());
}

void SupplyRequestGrid::EnterCell()
{
    placeEditor();
    if (m_editor.isVisible())
        m_editor.setFocus();
}

void SupplyRequestGrid::LeaveCell()
{
    // Text not accepted by Enter is dropped here; the check for a complete line then sees only
    // what the cells hold.
    m_editor.hide();
    m_editor.clear();
    if (CompleteRow(m_grid.Row()) && m_grid.Col() < Flag)
        AddRow(m_grid.Row());
}

void SupplyRequestGrid::editorGotFocus()
{
    m_editor.setMaxLength(maxLength(m_grid.Col()) > 0 ? maxLength(m_grid.Col()) : 32767);
}

void SupplyRequestGrid::editorChanged()
{
    switch (m_grid.Col()) {
    case Code: m_message.setText(ItemPrompt); break;
    case Frequency:
        m_message.setText(QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>...."));
        break;
    case Quantity: m_message.setText(QStringLiteral("Type Quantity to request then Press <Enter>....")); break;
    case Remarks: m_message.setText(QStringLiteral("Type Addition Remarks and then Press <Enter>....")); break;
    // Description and Amount have no prompt, so the last one shown stays.
    default: break;
    }
}

void SupplyRequestGrid::editorKeyPress(int *keyAscii)
{
    const int col = m_grid.Col();
    if (col == Quantity || col == Amount) {
        // Codes 46 to 57 are the point, the slash and the digits, and 8 is Backspace; any other
        // key becomes 0. The text as a whole is still checked by quantity().
        const int k = *keyAscii;
        if (!(k == 8 || k == 0 || (k >= 46 && k <= 57)))
            *keyAscii = 0;
    } else if (*keyAscii > 32) {
        *keyAscii = QChar(*keyAscii).toUpper().unicode();
    }
}

// Home and End step to the nearest column that is not exempt, not to the edge of the line. End on
// Quantity passes the exempt Amount and lands on Remarks. Every key that reaches the last line of
// the method reloads the box from its cell, so typing not yet accepted is lost.
void SupplyRequestGrid::editorKeyDown(int key)
{
    const int row = m_grid.Row();
    int col = m_grid.Col();
    switch (key) {
    case Qt::Key_Home:
        if (col > 1)
            --col;
        while (col > 1 && ExcemptCol(col))
            --col;
        m_grid.setCol(col);
        break;
    case Qt::Key_End:
        if (col < LastEditable)
            ++col;
        while (col < LastEditable && ExcemptCol(col))
            ++col;
        m_grid.setCol(col);
        break;
    case Qt::Key_Up:
        if (row >= 2)
            m_grid.setRow(row - 1);
        break;
    case Qt::Key_Down:
        if (row < m_grid.Rows() - 1)
            m_grid.setRow(row + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter();
        return;
    case Qt::Key_F3:
        // Marks the F3 that goes on to the window as the editor's.
        m_f3FromEditor = true;
        return;
    default:
        // Left and Right move the caret only: placing the box again would throw the typing away.
        return;
    }
    placeEditor();
}

// Has to see a key after editorKeyDown has seen it. The mark is taken and cleared on every key, so
// it can speak for one F3 only and not for a later one pressed outside the editor.
void SupplyRequestGrid::windowKeyDown(int key)
{
    const bool fromEditor = std::exchange(m_f3FromEditor, false);
    if (key != Qt::Key_F3 || (fromEditor && !m_variant.deletesFromEditor))
        return;
    DeleteRow(m_grid.Row());
}

// Accepts the box's text for the current column and moves on. On a refusal it returns false before
// any move, so the box stays on the cell for another try.
bool SupplyRequestGrid::enter()
{
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    const QString text = m_editor.text();
    switch (col) {
    case Code:
        // "00" is not looked up and not written to the cell; the cursor just goes on to the next
        // column.
        if (text.trimmed() == QLatin1String("00")) {
            m_editor.clear();
            break;
        }
        // The item's name will come from the lookup, so the cursor skips Description: after Code
        // it stops at Freq., or at Quantity where Freq. is hidden.
        m_exempt.insert(Description);
        if (!m_variant.showsFrequency)
            m_exempt.insert(Frequency);
        if (!pick(text))
            return false;
        break;
    case Description:
    case Remarks:
        m_grid.setTextMatrix(row, col, text);
        break;
    case Frequency:
        if (!dosage(text))
            return false;
        break;
    case Quantity:
        if (!quantity(text))
            return false;
        break;
    default:
        break;
    }

    // The new line is added before the cursor moves, so that Enter on the Remarks of the last
    // complete line finds a line below to go to.
    if (CompleteRow(m_grid.Row()) && col < Flag)
        AddRow(m_grid.Row());
    if (col != Remarks) {
        int next = col + 1;
        while (next < LastEditable && ExcemptCol(next))
            ++next;
        m_grid.setCol(next);
    } else {
        m_grid.setCol(Code);
        // On a last line that is not complete there is nothing below, and the cursor returns to
        // that line's own Code.
        if (m_grid.Row() < m_grid.Rows() - 1)
            m_grid.setRow(m_grid.Row() + 1);
    }
    placeEditor();
    return true;
}

// Sets Freq. and Quantity together from the dosage found, replacing a quantity already on the
// line. The stock is not compared here; quantity() does that when Enter is pressed on Quantity.
bool SupplyRequestGrid::dosage(const QString &typed)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = typed;
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Dosages)) {
        ui::msgBox(QStringLiteral("Dosage Code Does not Exist !"));
        return false;
    }
    const int row = m_grid.Row();
    m_grid.setTextMatrix(row, Frequency, search.DosageRecord.ResultCode);
    m_grid.setTextMatrix(row, Quantity, search.DosageRecord.Frequency);
    // The amount follows the quantity the dosage gave; one that is no whole number prices nothing
    // (the save refuses it).
    const std::optional<Money> amount = lineAmount(row);
    // An empty Amount also keeps the line incomplete, so AddRow adds no line after it.
    m_grid.setTextMatrix(row, Amount, amount ? plainNumber(*amount) : QString());
    return true;
}

bool SupplyRequestGrid::quantity(const QString &typed)
{
    // An empty box or a lone point is read as 0 and so gets the stock and zero messages rather
    // than the one for text that is no number. The checks run in the order number, stock, zero,
    // largest quantity, and the cells are written only after all of them.
    const QString text = typed.trimmed();
    const int row = m_grid.Row();
    // The cell keeps the whole number the amount was computed from: a fraction or a text that is
    // not one number is refused instead of being read as its leading digits.
    const std::optional<qint64> q =
        text.isEmpty() || text == QLatin1String(".") ? std::optional<qint64>(0) : limits::wholeNumber(text);
    // quantityRefusal has to refuse whatever wholeNumber cannot read, because its message is used
    // here without a test.
    if (!q) {
        ui::msgBox(*quantityRefusal(row, text));
        return false;
    }
    // The answer is not returned but read from the shared state on the next line, so no other
    // stock lookup may come between.
    StoredProcs::GetOnHandQuantity(m_grid.TextMatrix(row, Code), m_variant.location);
    const double onHand = core::state().handover.OnHandQty;
    if (double(*q) > onHand) {
        // A quantity the line already holds beyond the stock (one a dosage gave) goes with the
        // refused one, and its amount with it: the line keeps no quantity the stock cannot give.
        const std::optional<qint64> held = limits::wholeNumber(m_grid.TextMatrix(row, Quantity).trimmed());
        // With 5 in stock and 9 typed, a line holding 8 loses its quantity and amount, while a
        // line holding 3 keeps them.
        if (held && double(*held) > onHand) {
            m_grid.setTextMatrix(row, Quantity, QString());
            m_grid.setTextMatrix(row, Amount, QString());
        }
        ui::msgBox(QStringLiteral("Available stockOnhand for this item is : (") + rt::CStr(onHand) +
                       QStringLiteral(") \n Please enter quantity not greater than the stock onhand"),
                   ui::Information);
        m_editor.clear();
        return false;
    }
    if (*q <= 0) {
        ui::msgBox(QStringLiteral("Quantity should be greater than zero!"));
        if (m_variant.zeroQuantityEmpties)
            m_editor.clear();
        return false;
    }
    if (const std::optional<QString> refusal = quantityRefusal(row, text)) {
        ui::msgBox(*refusal);
        return false;
    }
    // The cell shows the whole number it charges (" 1,000 " is 1000).
    m_grid.setTextMatrix(row, Quantity, QString::number(*q));
    m_grid.setTextMatrix(row, Amount, plainNumber(unitPrice(row) * *q));
    return true;
}

std::optional<QString> SupplyRequestGrid::quantityRefusal(int row, const QString &text) const
{
    // A blank quantity is judged as "0", so it gets the answer for a number and not the one for
    // unreadable text.
    return core::quantityRefusal(row, QStringLiteral("Quantity"), text.trimmed().isEmpty() ? QStringLiteral("0") : text,
                                 core::largestQuantity(core::db()));
}

std::optional<Money> SupplyRequestGrid::lineAmount(int row) const
{
    const QString text = m_grid.TextMatrix(row, Quantity);
    // No amount comes back for a refused quantity. The conversion below relies on this test having
    // let only whole numbers through.
    if (quantityRefusal(row, text))
        return std::nullopt;
    return unitPrice(row) * *limits::wholeNumber(text);
}

// With a single price the hidden UnitPrice cell serves everyone. With separate prices that cell
// holds the out-patient price, and in-patients are charged from the list beside the grid; a row
// without an entry there costs zero.
Money SupplyRequestGrid::unitPrice(int row) const
{
    if (!m_variant.priceInAndOut || m_patient().outPatient)
        return rt::ValMoney(m_grid.TextMatrix(row, UnitPrice));
    return row < int(m_inPatientPrice.size()) ? m_inPatientPrice[std::size_t(row)] : Money();
}

// Finds the item for the typed code or name, runs the refusals, and fills the line only when all
// have passed. Every false return leaves the line without the new item.
bool SupplyRequestGrid::pick(const QString &typed)
{
    core::State &state = core::state();
    Formulon::clsFormulon &list = components::required(components::globals().DrugList);
    list.ListTitle = m_variant.listTitle;
    const QString patient = m_patient().idNum;
    // Text with a numeric value above zero, such as "123", is searched as a code; anything else,
    // such as "PARA", opens the list to choose from.
    const bool codeRoute = rt::Val(typed) > 0;
    const auto notFound = [] { ui::msgBox(QStringLiteral("Code Not Exists!")); };
    const auto refuseInactive = [] {
        if (!inactive(drug()))
            return false;
        ui::msgBox(QStringLiteral("Record is inactive...please reenter..."), ui::Exclamation, QStringLiteral("Message"));
        return true;
    };

    if (codeRoute) {
        if (!ModFunc::SearchDrug(typed, m_variant.location, patient)) {
            notFound();
            return false;
        }
        if (refuseInactive())
            return false;
    } else {
        const QString chosen = list.ShowList(typed, m_variant.listStockByOnHand, m_variant.location);
        m_editor.setText(chosen);
        // Nothing was chosen: the box is already empty and no message is shown.
        if (chosen.isEmpty())
            return false;
        if (!ModFunc::SearchDrug(chosen, m_variant.location, patient)) {
            notFound();
            return false;
        }
        // pick itself looks at the stock only for an item chosen from the list; for a typed code
        // the comparison comes with the quantity.
        if (m_variant.listStockByOnHand) {
            StoredProcs::GetOnHandQuantity(chosen, m_variant.location);
            if (state.handover.OnHandQty <= 0) {
                ui::msgBox(QStringLiteral("No stock available for this code!"));
                m_editor.clear();
                return false;
            }
        } else {
            StoredProcs::LoadDepartmentSetup(state.department.CurrentRevenueID);
            if (state.setup.SetupAllowZeroOnHand && drug().Invent.StockOnHand <= 0) {
                ui::msgBox(drug().DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                           ui::Critical, QStringLiteral("Notification"));
                m_editor.clear();
                return false;
            }
        }
        if (refuseInactive())
            return false;
    }

    const Medikor::DrugItem &item = drug();
    // Code, name and stock are copied out of the shared record, so the questions and price lookups
    // below cannot change what goes on the line.
    const QString code = item.DrugCode;
    const QString name = item.DrugName;
    const Medikor::InventInfo stock = item.Invent;
    m_editor.setText(code);
    if (Check_Code(code)) {
        ui::msgBox(QStringLiteral("Can't Request the Same Medicine!"));
        m_editor.clear();
        return false;
    }
    const int row = m_grid.Row();
    // True from either call ends the pick, and the second is not asked once the first says so.
    // Here the line's Code is emptied too, whereas a duplicate code above leaves the cells as they
    // were.
    if (ModFunc::ConfirmIfAlreadyRequested(patient, code, m_variant.revenue) ||
        ModFunc::ConfirmIfAlreadyPosted(patient, code, m_variant.revenue)) {
        m_editor.clear();
        m_grid.setTextMatrix(row, Code, QString());
        return false;
    }

    QString amount, unit;
    // Only with separate prices do the two differ: Amount takes the in-patient price and the
    // hidden cell the out-patient one. Otherwise both hold the same price, from the socialized
    // lookup when the inventory link is on, or else from the item.
    if (m_variant.priceInAndOut) {
        amount = supplyPriceText(stock.SellingPriceIn);
        unit = supplyPriceText(stock.SellingPriceOut);
    } else if (state.hospital.InventoryLinkEnabled) {
        amount = unit = ModFunc::GetSocializedPrice(code, m_variant.location, patient, ModFunc::GetRoomClass(patient))
                            .toString();
    } else {
        amount = unit = stock.SellingPriceIn.toString();
    }
    // These cells and the in-patient entry are written before lineAmount is asked, since it prices
    // from them. Amount first shows the price of one unit and keeps it if the line has no valid
    // quantity; with 3 standing and a price of 12.5 it becomes "37.5".
    m_grid.setTextMatrix(row, Code, code);
    m_grid.setTextMatrix(row, Description, name);
    m_grid.setTextMatrix(row, Amount, amount);
    m_grid.setTextMatrix(row, UnitPrice, unit);
    m_grid.setTextMatrix(row, Flag, QStringLiteral("0"));
    if (row < int(m_inPatientPrice.size()))
        m_inPatientPrice[std::size_t(row)] = stock.SellingPriceIn;
    // An item put on a line whose quantity stands is charged for that quantity at its own price
    // for the patient: the Amount cell shows what the save writes.
    if (const std::optional<Money> charged = lineAmount(row))
        m_grid.setTextMatrix(row, Amount, plainNumber(*charged));
    return true;
}
