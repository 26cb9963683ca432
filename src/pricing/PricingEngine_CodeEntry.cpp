/*
 * Takes a code typed in a look-up column, turns it into a department, exam, supply, doctor's fee
 * or doctor on the current line, and moves the cursor on. EnterGridCode picks the path by column,
 * and enterCode then picks by department. A ChargeLine stays bound to its row while a move can
 * change the grid's current row, so code after a move must choose between the two. The locks in
 * m_flags steer MoveToNextCell, and some steps set them for a single move and put them back.
 * core::state() carries the current department and hand-over values between the steps.
 */
#include "pricing/PricingEngine.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace pricing {

namespace {

using F = ChargeField;

const QString SiteQOVA = QStringLiteral("QOVA");
const QString SiteYUTA = QStringLiteral("YUTA");
// Used for the reader and professional-fee names; a doctor-fee line takes its prefix from the
// variant instead.
const QString DoctorPrefix = QStringLiteral("DR. ");

// Decides both the path in enterCode and the DoctorFeeDepartment flag rule, so a code added here
// changes both. The comparison is exact: "rd" or "RD " is no match.
bool isDoctorFeeDepartment(const QString &department)
{
    static const QStringList departments{"RD", "MD", "SN", "RS"};
    return departments.contains(department);
}

bool holds(FlagRule::When when, const ChargeLine &line)
{
    const QString department = line.text(F::Department);
    const QString &current = core::state().department.CurrentRevenueID;
    switch (when) {
    case FlagRule::When::Always: return true;
    case FlagRule::When::CanEditYes: return line.text(F::CanEdit) == cell::Yes;
    case FlagRule::When::CanEditOther: return line.text(F::CanEdit) != cell::Yes;
    case FlagRule::When::DepartmentC2: return department == QLatin1String("C2");
    case FlagRule::When::DepartmentOther: return department != QLatin1String("C2");
    case FlagRule::When::DoctorFeeDepartment: return isDoctorFeeDepartment(department);
    case FlagRule::When::CurrentDepartment: return department == current;
    case FlagRule::When::NotCurrentDepartment: return department != current;
    }
    return false;
}

// An inventory item's code: digits 0 to 9 only.
bool isItemNumber(const QString &text)
{
    const QString code = text.trimmed();
    return !code.isEmpty()
           && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

core::Prompt untitled(const QString &text, core::PromptStyle style = core::Ok)
{
    return {text, style, QString()};
}

} // namespace

// A null port is a wiring mistake in the window, not a user's error, so it throws instead of
// showing a prompt.
CodeEntryData &PricingEngine::codeEntryData() const
{
    if (!m_ports.codeEntry)
        throw std::logic_error("code entered without the code-entry port");
    return *m_ports.codeEntry;
}

DepartmentSwitch &PricingEngine::departmentSwitch() const
{
    if (!m_ports.departments)
        throw std::logic_error("code entered without the department switch");
    return *m_ports.departments;
}

// A field the layout does not have, or one past the end of the flags, reads as locked, so it is
// never taken for a cell the user can fill.
bool PricingEngine::columnLocked(ChargeField field) const
{
    const int col = m_layout.column(field);
    return col == ChargeLineLayout::NoColumn || std::size_t(col) >= m_flags.ColumnLocked.size()
           || m_flags.ColumnLocked[std::size_t(col)];
}

// The editor is left before the cursor moves and entered again on the new cell. The current row
// may be the next line afterwards, so callers that still need the old one must hold its number or
// its ChargeLine.
void PricingEngine::moveOn()
{
    m_host.leaveCell();
    MoveToNextCell();
    m_host.enterCell();
}

void PricingEngine::EnterGridCode(QString &criteria, QString &department)
{
    const int col = m_grid.col();
    if (col == m_layout.column(F::Department)) {
        enterDepartment(criteria);
    } else if (col == m_layout.column(F::Code)) {
        enterCode(criteria, department);
    } else if (col == m_layout.column(F::ReaderCode)) {
        const CodeEntryVariant &entry = m_variant.codeEntry;
        if (entry.yutaEmptiesReader && core::state().hospital.SiteCode == SiteYUTA)
            criteria.clear();
        if (ValidateReader(criteria))
            moveOn();
        else if (entry.readerNotFoundMessage)
            m_host.ask(untitled(QStringLiteral("Invalid Code."), core::Exclamation));
    } else if (col == m_layout.column(F::PFCode)) {
        // The look-up does not write the code cell when it finds no doctor, so putting "0" there
        // first leaves the line with no professional-fee doctor after a failure.
        if (m_variant.codeEntry.pfCellZeroFirst)
            m_grid.setText(m_grid.row(), col, QStringLiteral("0"));
        if (ValidatePFDoctor(criteria))
            moveOn();
    }
}

void PricingEngine::enterDepartment(const QString &criteria)
{
    // Taken before moveOn, which may go to the next line; the department to switch to is read from
    // this row below.
    const int row = m_grid.row();
    if (!ValidateRevenueCode(criteria))
        return;
    moveOn();
    if (!m_variant.codeEntry.switchesOnDepartmentCode)
        return;
    core::State &state = core::state();
    // The switch comes first because the clearance is asked for with the department type held in
    // the shared state.
    departmentSwitch().SetCurrentDepartment(ChargeLine(m_grid, m_layout, row).text(F::Department));
    const QString value = codeEntryData().departmentClearance(state.department.CurrentDepartmentGtype,
                                                              m_host.admissionNumber());
    const bool cashBasis = value == QLatin1String("False") || value == QLatin1String("0");
    if (cashBasis)
        m_host.ask({QStringLiteral("Patient has been placed under cash basis. Please contact the credit and "
                                   "collections officer.\n Unable to continue."),
                    core::Exclamation, QString::fromLatin1(errors::ErrorTitle)});
    // Set after the move, since MoveToNextCell can set the same save button at one site; the
    // cash-basis answer must come last here.
    m_host.setSaveEnabled(!cashBasis);
}

// Runs in a fixed order: switch department, test its setup row, refuse a duplicate, then look the
// code up. `line` stays on the row the code was typed on, even after a path below has moved the
// cursor.
bool PricingEngine::enterCode(QString &criteria, QString &department)
{
    const CodeEntryVariant &entry = m_variant.codeEntry;
    core::State &state = core::state();
    ChargeLine line(m_grid, m_layout, m_grid.row());

    if (entry.locksQuantityOnCode)
        lockColumn(F::Quantity, true);
    switch (entry.codeSwitch) {
    // The caller's `department` is overwritten with the line's own, and the choice of path below
    // then goes by that value.
    case CodeEntryVariant::Switch::LineDepartment:
        department = line.text(F::Department);
        departmentSwitch().SetCurrentDepartment(department);
        break;
    case CodeEntryVariant::Switch::Argument:
        departmentSwitch().SetCurrentDepartment(department);
        break;
    case CodeEntryVariant::Switch::ArgumentThenSetup:
        departmentSwitch().SetCurrentDepartment(department);
        departmentSwitch().LoadDepartmentSetup(state.department.CurrentRevenueID);
        break;
    }
    if (entry.lineRevenueBeforeSetupCheck)
        state.handover.LineRevenueID = department;

    // Looked up by the current revenue, so it has to follow the switch above.
    if (!markupData().setupRow(state.department.CurrentRevenueID)) {
        m_host.ask({QStringLiteral("Please contact IT Department for revenue settings.\n*Revenue Markups\n"
                                   "*Request Settings\n*Result security preferences"),
                    core::Information, QString::fromLatin1(errors::ErrorTitle)});
        // Tells chooseLineAgain that the user has already seen a message, so it answers Refused
        // and not NotThere.
        m_refusedAloud = true;
        return false;
    }

    // While the editor is open its text is compared, as the newest typing; otherwise the criteria
    // passed in are.
    if (entry.checksCode
        && refusedAsSelected(m_host.editorVisible() ? m_host.editorText() : criteria, Compared::AsTyped)) {
        m_refusedAloud = true;
        return false;
    }

    // The line the cursor stands on after a doctor-fee or supply code, found or not.
    auto amountWhereTheCursorIs = [&] {
        // Uses the grid's current row, not `line`: after a successful look-up the cursor has moved
        // and may stand on the next line.
        if (!entry.amountAfterCode)
            return;
        ChargeLine current(m_grid, m_layout, m_grid.row());
        current.setAmount(F::Amount, current.money(F::Price) * current.quantity());
    };
    // Tested before the comparison with the current department, so a doctor-fee department takes
    // this path even when it is the current one.
    if (isDoctorFeeDepartment(department)) {
        const bool found = enterDoctorFee(criteria);
        amountWhereTheCursorIs();
        return found;
    }
    if (department != state.department.CurrentRevenueID) {
        const bool found = enterSupply(criteria, line);
        amountWhereTheCursorIs();
        return found;
    }

    if (!entry.lineRevenueBeforeSetupCheck)
        state.handover.LineRevenueID = department;
    const bool found = ValidateExams(criteria);
    if (found) {
        examFound(line);
    } else if (state.handover.ShowInvalidCodeMessage && !m_choosingAgain) {
        m_host.ask(untitled(QStringLiteral("Invalid Code")));
        // The typed text stays in the cell for the user to correct.
        line.setText(F::Code, criteria);
    }
    // Cleared whatever the outcome, so a request for the message does not carry over to the next
    // code.
    state.handover.ShowInvalidCodeMessage = false;

    switch (entry.afterExam) {
    case CodeEntryVariant::AfterExam::RowAmountOnFailure:
        if (!found)
            ComputeRowAmount();
        break;
    case CodeEntryVariant::AfterExam::RowAmount:
        ComputeRowAmount();
        break;
    case CodeEntryVariant::AfterExam::ChargeCounter: {
        const QString code = line.text(F::Code);
        if (codeEntryData().IsFreeItem(line.text(F::Department), code))
            m_host.showChargeCounter(QStringLiteral(" Exam (code : ") + code + QStringLiteral(") Charge Counter : ")
                                     + QString::number(codeEntryData().GetChargeCount(line.text(F::Department), code)));
        break;
    }
    case CodeEntryVariant::AfterExam::Nothing:
        break;
    }
    return found;
}

bool PricingEngine::enterSupply(QString &criteria, ChargeLine &line)
{
    const CodeEntryVariant &entry = m_variant.codeEntry;
    core::State &state = core::state();
    // ValidateRevenueCode writes the location when the department is entered. A line without one
    // has no place to look for an item, so the code counts as not found.
    const QString location = line.text(F::Location);
    if (location.isEmpty())
        return false;
    // Chosen again, the line's code is an item's number or no item: a name opens no list.
    if (m_choosingAgain && !isItemNumber(criteria))
        return false;
    if (!m_host.ValidateSupply(criteria, location, 0))
        return false;
    moveOn();
    // Opened after the move, because a move rule may have locked Quantity on the way.
    lockColumn(F::Quantity, false);
    if (!state.setup.SetupAllowZeroOnHand || entry.stock == CodeEntryVariant::Stock::None)
        return true;
    const SupplyItem item = m_host.lastSupply();
    m_host.setStockOnHand(item.stockOnHand);
    state.handover.SupplyItemName = item.name;
    const Money stock = cell::money(item.stockOnHand);
    // A stock of 0 fails under AboveZeroOrLookAgain and passes under the other rule, while -1
    // fails under both. Even then the messages below come up only when the location reads as a
    // number above zero, and the item still counts as found.
    const bool stocked = entry.stock == CodeEntryVariant::Stock::AboveZeroOrLookAgain ? stock > Money() : stock >= Money();
    if (stocked || cell::money(location) <= Money())
        return true;
    if (entry.stock == CodeEntryVariant::Stock::AboveZeroOrLookAgain) {
        m_host.ask(untitled(item.name + QStringLiteral(" has no stocks left. The system can't process the specified item.")));
        m_host.ValidateSupply(criteria, location, 0);
    } else {
        m_host.ask(untitled(QStringLiteral("No stock available for this code!")));
    }
    return true;
}

bool PricingEngine::enterDoctorFee(QString &criteria)
{
    if (!ValidateDoctorFee(criteria)) {
        if (!m_choosingAgain)
            m_host.ask(untitled(QStringLiteral("Invalid Code."), core::Exclamation));
        return false;
    }
    // The locks are changed for one move, so that the cursor can pass over Quantity and stop at
    // the fee; afterwards the fields the variant lists get their old state back. The state must be
    // remembered before the first lockColumn.
    const FlagMemory kept = rememberFlags(m_variant.codeEntry.doctorRestored);
    lockColumn(F::Price, false);
    lockColumn(F::Quantity, true);
    lockColumn(F::Amount, false);
    moveOn();
    restoreFlags(kept);
    return true;
}

void PricingEngine::examFound(ChargeLine &line)
{
    const CodeEntryVariant::ExamFound &rule = m_variant.codeEntry.examFound;
    // Remembered before any lock changes, or the restore after the move would bring back the
    // temporary locks.
    const FlagMemory kept = rememberFlags(rule.restored);
    if (rule.locksPriceQuantityAmount) {
        for (const F f : {F::Price, F::Quantity, F::Amount})
            lockColumn(f, true);
    }
    const bool closedQuantity = core::state().handover.ItemOpenQuantity == QLatin1String("0");
    if (rule.quantityFromOpen)
        lockColumn(F::Quantity, closedQuantity);
    if (rule.quantityOne)
        line.setText(F::Quantity, QStringLiteral("1"));
    if (rule.amountBeforeMove)
        line.setAmount(F::Amount, line.money(F::Price) * line.quantity());
    if (rule.marksUpLine)
        markUpLine(line.row());
    // A quantity that may not be typed is skipped on this move, whatever the department's rule.
    m_quantityHeld = rule.quantityFromOpen && closedQuantity;
    // The held quantity applies to this one move: MoveToNextCell skips a rule's lock on Quantity
    // while it is set, so a rule cannot reopen a closed quantity.
    moveOn();
    m_quantityHeld = false;
    restoreFlags(kept);
    // Comes after restoreFlags, which might otherwise lock the quantity again.
    if (rule.unlocksQuantity)
        lockColumn(F::Quantity, false);
    // Names the exam's own row, as the cursor may have gone on to the next line.
    if (rule.rowAmount)
        ComputeRowAmount(line.row());
}

PricingEngine::FlagMemory PricingEngine::rememberFlags(const std::vector<ChargeField> &fields) const
{
    FlagMemory kept;
    for (const F f : fields)
        kept.emplace_back(f, columnLocked(f));
    return kept;
}

void PricingEngine::restoreFlags(const FlagMemory &kept)
{
    for (const auto &[field, locked] : kept)
        lockColumn(field, locked);
}

PricingEngine::ChosenAgain PricingEngine::chooseLineAgain(const QString &code)
{
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);
    line.setText(F::Code, code);
    // The move after a found code starts from the cursor's column, so the cursor is put on Code,
    // as if the user had typed there.
    m_grid.setCurrent(row, m_layout.column(F::Code));
    QString criteria = code;
    QString department = line.text(F::Department);
    m_choosingAgain = true;
    m_refusedAloud = false;
    // The guard lowers the flag on an exception too; left raised, it would silence the "Invalid
    // Code" messages of later typing.
    const auto done = qScopeGuard([this] { m_choosingAgain = false; });
    if (enterCode(criteria, department))
        return ChosenAgain::Found;
    return m_refusedAloud ? ChosenAgain::Refused : ChosenAgain::NotThere;
}

// An unknown code leaves the four cells as they were. The Location written here is what
// enterSupply later searches with, so a department has to be validated before its supplies can be
// entered.
bool PricingEngine::ValidateRevenueCode(const QString &code)
{
    const RevenueFound found = codeEntryData().ValidateRevenueCode(code);
    if (found.valid) {
        ChargeLine line(m_grid, m_layout, m_grid.row());
        line.setText(F::Department, found.RevenueID);
        line.setText(F::Description, found.Revenue);
        line.setText(F::Location, found.LocationID);
        line.setText(F::InventoryCode, found.InventoryCode);
    }
    if (m_variant.codeEntry.revenueLoadsSetup)
        departmentSwitch().LoadDepartmentSetup(found.RevenueID);
    return found.valid;
}

void PricingEngine::MoveToNextCell()
{
    const CodeEntryVariant &entry = m_variant.codeEntry;
    const core::State &state = core::state();
    const int row = m_grid.row();
    const ChargeLine line(m_grid, m_layout, row);

    // At this site a cleared department stops the move and closes saving; any other department
    // opens saving again on each move.
    if (entry.clearanceTestAtQOVA && state.hospital.SiteCode == SiteQOVA) {
        const QString department = line.text(F::Department);
        if (IsDepartmentCleared(department)) {
            m_host.ask(untitled(department + QStringLiteral(" is already cleared!")));
            m_host.setSaveEnabled(false);
            return;
        }
        m_host.setSaveEnabled(true);
    }

    // Matching rules are applied in list order, so when two of them set the same field the later
    // one decides. They must run before the search for an open cell, which reads these locks.
    for (const FlagRule &rule : entry.moveRules) {
        if (!holds(rule.when, line))
            continue;
        for (const auto &[field, locked] : rule.locks) {
            if (!(m_quantityHeld && field == F::Quantity))
                lockColumn(field, locked);
        }
    }

    const int cols = m_grid.cols();
    auto open = [&](int col) {
        return std::size_t(col) < m_flags.ColumnLocked.size() && !m_flags.ColumnLocked[std::size_t(col)];
    };
    // The search starts right of the cursor: from column 3, with 4 and 5 locked and 6 open, it
    // lands on 6. When no open column is left, the cursor goes to the next line.
    int next = m_grid.col() + 1;
    while (next <= cols - 1 && !open(next))
        ++next;
    if (next <= cols - 1) {
        m_grid.setCurrent(row, next);
    } else {
        int first = 1;
        while (first <= cols - 1 && !open(first))
            ++first;
        // With every column locked the search runs off the end; column 1 is taken so that the
        // cursor stays inside the grid.
        if (first > cols - 1)
            first = 1;
        // Row 0 is the header, so with 4 rows the last line is row 3: there 4 equals 3 + 1 and a
        // line is added before the cursor goes to row 4.
        if (m_grid.rows() == row + 1)
            m_grid.appendLine();
        m_grid.setCurrent(row + 1, first);
    }

    if (!state.setup.SetupFilmStockCard || m_grid.col() != m_layout.column(F::Department))
        return;
    const int previous = std::max(1, m_grid.row() - 1);
    const ChargeLine above(m_grid, m_layout, previous);
    if (above.text(F::Department) != state.department.CurrentRevenueID)
        return;
    switch (entry.filmStep) {
    case CodeEntryVariant::FilmStep::ReloadSupplies:
        m_host.reloadExamSupplies(above.text(F::Code), state.department.CurrentRevenueID, previous);
        break;
    case CodeEntryVariant::FilmStep::DefaultFilm:
        if (m_grid.row() > 1)
            m_host.AddDefaultFilm();
        break;
    }
}

bool PricingEngine::IsDepartmentCleared(const QString &departmentCode)
{
    // No status at all also means not cleared.
    const std::optional<QString> status = codeEntryData().dischargeClearance(m_host.admissionNumber(), departmentCode);
    // A status that reads as neither a Boolean nor a number is no clearance.
    return status && rt::ToBoolean(status->trimmed()).value_or(false);
}

void PricingEngine::ComputeRowAmount()
{
    ComputeRowAmount(m_grid.row());
}

void PricingEngine::ComputeRowAmount(int row)
{
    const CodeEntryVariant &entry = m_variant.codeEntry;
    ChargeLine line(m_grid, m_layout, row);
    const Money quantity = line.quantity();
    // A paid line keeps its amount, and by the variant so does a line with an empty quantity,
    // which would otherwise be computed from a missing number. A price of 250 with quantity 3
    // gives 750 before surcharges.
    const bool priced = (!entry.amountOnlyWithQuantity || !line.text(F::Quantity).isEmpty()) && !paid(row);
    if (priced)
        line.setAmount(F::Amount, line.money(F::Price) * quantity);
    if (entry.scalesDiscount) {
        line.setAmount(F::Discount, line.money(F::Discount) * quantity);
        // A line without a net of its own keeps none: the totals net its amount less its discount
        // (pricing::computeTotals), whichever key priced it last.
        if (!line.text(F::NetAmount).trimmed().isEmpty())
            line.setAmount(F::NetAmount, line.money(F::NetAmount) * quantity);
    }
    // The conditions in force on the line: a box ticked before its exam was typed counts too.
    if (entry.rowAmountMarksUp && priced)
        InitMarkUps(row);
    ComputeTotal();
}

bool PricingEngine::ValidateReader(QString &criteria)
{
    return validateDoctorColumns(criteria, F::ReaderCode, F::ReaderName, F::ReaderFee);
}

bool PricingEngine::ValidatePFDoctor(QString &criteria)
{
    return validateDoctorColumns(criteria, F::PFCode, F::PFName, F::PFFee);
}

// Shared by the reader and the professional-fee doctor, which differ just in their three columns.
// Exactly "0" means no doctor: it needs no look-up, empties the name and sets the fee to "0".
bool PricingEngine::validateDoctorColumns(const QString &criteria, ChargeField code, ChargeField name, ChargeField fee)
{
    ChargeLine line(m_grid, m_layout, m_grid.row());
    if (criteria == QLatin1String("0")) {
        line.setText(code, QStringLiteral("0"));
        line.setText(name, QString());
        line.setText(fee, QStringLiteral("0"));
        return true;
    }
    const std::optional<DoctorFound> doctor = codeEntryData().ValidateDoctor(criteria);
    if (!doctor) {
        // The code typed stays for correcting, as no doctor: its fee is charged to nobody.
        line.setText(name, QString());
        return false;
    }
    // The typed text is replaced by the doctor's own ID. The fee column is not touched here, so an
    // earlier fee stays.
    line.setText(code, doctor->DoctorID);
    line.setText(name, DoctorPrefix + doctor->LastName + QStringLiteral(", ") + doctor->FirstName);
    return true;
}

QString PricingEngine::GetPatientClass(const QString &hospNum)
{
    return codeEntryData().GetPatientClass(hospNum);
}

} // namespace pricing
