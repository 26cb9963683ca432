#include "requests/shared/ChargeGridEditing.h"

#include "pricing/CellText.h"
#include "pricing/ChargeLine.h"
#include "pricing/PricingEngine.h"
#include "requests/shared/FlexChargeGrid.h"
#include "requests/shared/GridLines.h"
#include "core/ChargeBounds.h"
#include "core/Inventory.h"
#include "core/clsLoadExam.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/TypedAmount.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>

using F = pricing::ChargeField;

namespace {

const QString Stat = QStringLiteral("Stat");

} // namespace

const ChargeGridEditingRules &ChargeGridEditingRules::inPatient()
{
    using A = FocusRule::Action;
    static const ChargeGridEditingRules rules{{
        {F::Department, A::FillDepartment},
        // The quantity entered stays when the editor comes back to it (a click on the cell): a
        // quantity the window put there would be charged unseen, its line's amount still the old one.
        {F::Quantity, A::QuantityOneWhenEmpty},
        {F::Amount, A::AmountOnlyCanEdit},
        {F::ReaderCode, A::ReaderOnOwnLine},
        {F::ReaderFee, A::ReaderFeeOnOwnLine},
        {F::PFCode, A::PFOnOwnLine},
        {F::PFFee, A::PFFeeOnOwnLine},
    }};
    return rules;
}

// The assessment's: the department takes typing only while it just loaded, the quantity keeps
// what it holds (an empty one takes "1" on entering), the price opens for an exam whose price is
// not fixed, there is no professional-fee doctor, and the stock check empties the line.
const ChargeGridEditingRules &ChargeGridEditingRules::assessment()
{
    using A = FocusRule::Action;
    static const ChargeGridEditingRules rules = [] {
        ChargeGridEditingRules r{{
            {F::Department, A::DepartmentWhileJustLoaded},
            {F::Amount, A::AmountOnlyCanEdit},
            {F::ReaderCode, A::ReaderOnOwnLine},
            {F::ReaderFee, A::ReaderFeeOnOwnLine},
        }};
        r.checksCodeOnEnter = false;
        r.priceEnter = PriceEnter::OpensAmount;
        r.quantityEnterTakesOne = false;
        r.priceOpenUnlessFixed = true;
        r.arrowsAndDepartmentKeys = true;
        r.stockCheck = StockCheck::EmptiesLine;
        return r;
    }();
    return rules;
}

// The out-patient window's: "Stat" reads the mark-up option first; the department column keeps
// its flags; the editor only on an enabled grid; Amount typed by the department's form; the
// price's Enter computes the amount and the totals; the quantity checked against the inventory.
const ChargeGridEditingRules &ChargeGridEditingRules::outPatient()
{
    static const ChargeGridEditingRules rules = [] {
        ChargeGridEditingRules r = inPatient();
        r.statLoadsMarkUpOptions = true;
        r.focus = {
            {F::Department, FocusRule::Action::FillDepartment},
            {F::Quantity, FocusRule::Action::QuantityOneWhenEmpty},
            {F::Amount, FocusRule::Action::AmountByDepartmentForm},
            {F::ReaderCode, FocusRule::Action::ReaderOutsideYUTA},
            {F::ReaderFee, FocusRule::Action::ReaderFeeOnOwnLine},
            {F::PFCode, FocusRule::Action::PFOnOwnLine},
            {F::PFFee, FocusRule::Action::PFFeeOnOwnLine},
        };
        r.forcesDepartmentColumn = false;
        r.placingFillsQuantity = false;
        r.filmCellStaysForWardRequest = false;
        r.editorOnEnabledGridOnly = true;
        r.typeShowsRoutine = true;
        r.totalOnChange = false;
        r.codeRefusalEmptiesQuantity = true;
        r.priceEnter = PriceEnter::AmountThenTotals;
        r.quantityEnterTakesOne = false;
        r.stockCheck = StockCheck::OnHandOnEnter;
        return r;
    }();
    return rules;
}

// The charge-account window's: Price is typed only on a "Y" line and passed over there on
// entering, the quantity of a film line is confirmed as the editor reaches it, an amount typed
// stays, and the total follows every placing of the editor. There is no request type, reader or
// professional-fee column.
const ChargeGridEditingRules &ChargeGridEditingRules::chargeAccount()
{
    using A = FocusRule::Action;
    static const ChargeGridEditingRules rules = [] {
        ChargeGridEditingRules r{{
            {F::Department, A::FillDepartment},
            {F::Quantity, A::QuantityConfirmsFilmLine},
        }};
        r.checksCodeOnEnter = false;
        r.priceEnter = PriceEnter::RowAmountOnOwnLine;
        r.amountEnter = AmountEnter::TypedUnlessZero;
        r.quantityEnterTakesOne = false;
        r.passesPriceOfCanEditLine = true;
        r.editorOnEnabledGridOnly = true;
        r.marksUpOnEnter = false;
        r.totalsOnEnter = true;
        return r;
    }();
    return rules;
}

ChargeGridEditing::ChargeGridEditing(FlexGrid &grid, FlexGridEditor &editor, QComboBox &type, QPushButton &film,
                                     pricing::PricingEngine &engine, pricing::PricingHost &host,
                                     const ChargeGridEditingRules &rules)
    : m_grid(grid), m_editor(editor), m_type(&type), m_film(film), m_engine(engine), m_host(host), m_rules(rules)
{
    attachToEditor();
}

ChargeGridEditing::~ChargeGridEditing()
{
    QObject::disconnect(m_left);
    QObject::disconnect(m_leftByUser);
    QObject::disconnect(m_clicked);
    m_editor.setCommandEnd({});
}

void ChargeGridEditing::attachToEditor()
{
    m_left = QObject::connect(&m_editor, &FlexGridEditor::Left, &m_editor, [this] { editorLeft(); });
    m_leftByUser = QObject::connect(&m_editor, &FlexGridEditor::LeftByUser, &m_editor, [this] { editorLeftByUser(); });
    m_clicked = ui::connect(&m_grid, &FlexGrid::Click, m_grid.window(), [this] { gridClicked(); });
    m_editor.setCommandEnd([this] { return endForCommand(); });
}

ChargeGridEditing::ChargeGridEditing(FlexGrid &grid, FlexGridEditor &editor, QPushButton &film,
                                     pricing::PricingEngine &engine, pricing::PricingHost &host,
                                     const ChargeGridEditingRules &rules)
    : m_grid(grid), m_editor(editor), m_type(nullptr), m_film(film), m_engine(engine), m_host(host), m_rules(rules)
{
    attachToEditor();
}

int ChargeGridEditing::column(F field) const
{
    return m_engine.layout().column(field);
}

bool ChargeGridEditing::isColumn(F field) const
{
    return m_grid.Col() == column(field);
}

void ChargeGridEditing::openDepartmentColumn()
{
    if (!m_rules.forcesDepartmentColumn)
        return;
    const std::size_t department = std::size_t(column(F::Department));
    m_engine.flags().ColumnLocked.at(department) = false;
    m_engine.flags().ColumnLookup.at(department) = true;
}

void ChargeGridEditing::applyKeyFilter()
{
    FlexGridEditor::KeyFilter filter;
    switch (m_engine.flags().ColumnKeyFilter.at(std::size_t(m_grid.Col()))) {
    case pricing::EntryFlags::UpperCase: filter.upperCase = true; break;
    case pricing::EntryFlags::SignedNumber: filter.allowedChars = QStringLiteral("1234567890.+-"); break;
    case pricing::EntryFlags::UnsignedNumber: filter.allowedChars = QStringLiteral("1234567890.+"); break;
    default: break;
    }
    m_editor.setKeyFilter(filter);
}

void ChargeGridEditing::EnterCell()
{
    const core::State &state = core::state();
    openDepartmentColumn();
    FlexChargeGrid charge(m_grid);
    // The line of the current cell, which the passes below may move to the next line.
    auto current = [&] { return pricing::ChargeLine(charge, m_engine.layout(), m_grid.Row()); };

    if (state.setup.SetupFilm && !state.setup.SetupFilmStockCard && isColumn(F::FilmEntry)) {
        if (current().text(F::Classification) == QLatin1String("A")) {
            m_film.setGeometry(m_grid.CellRect().x(), m_grid.CellRect().y(), m_grid.CellRect().height(),
                               m_grid.CellRect().height());
            m_film.show();
            // The cursor stops on the film button as on a cell: Enter there opens the films.
            m_film.setFocus();
            return;
        }
        // Decided: the editor belongs on the cell moved to.
        const bool stays = m_rules.filmCellStaysForWardRequest
                               ? m_host.nursingRequest()
                               : m_host.cashRequest() && m_host.nursingRequest() && m_host.scheduledRequest();
        if (!stays)
            m_engine.MoveToNextCell();
    }
    if (m_rules.passesPriceOfCanEditLine && isColumn(F::Price) && current().text(F::CanEdit) == pricing::cell::Yes)
        m_engine.MoveToNextCell();
    pricing::ChargeLine line = current();
    // A line takes the window's department whichever of its cells the clerk enters first.
    if (column(F::Department) >= 0 && line.text(F::Department).trimmed().isEmpty()) {
        line.setText(F::Department, state.department.CurrentRevenueID);
        if (m_rules.marksUpOnEnter)
            m_engine.GetMarkUps();
    }
    auto fillEmpty = [&](F field, const QString &text) {
        if (isColumn(field) && line.text(field).isEmpty())
            line.setText(field, text);
    };
    if (m_rules.placingFillsQuantity)
        fillEmpty(F::Quantity, QStringLiteral("1"));
    if (state.hospital.SiteCode != QLatin1String("YUTA"))
        fillEmpty(F::ReaderCode, QStringLiteral("0"));
    fillEmpty(F::PFCode, QStringLiteral("0"));

    bool locked = m_engine.flags().ColumnLocked.at(std::size_t(m_grid.Col()));
    if (locked && m_rules.priceOpenUnlessFixed && isColumn(F::Price))
        locked = core::examRecord().ISExamFixRate(state.department.CurrentRevenueID, line.text(F::Code));
    const bool gridClosed = m_rules.editorOnEnabledGridOnly && !m_grid.isEnabled();
    if (gridClosed)
        locked = true;
    if (m_type && !gridClosed && isColumn(F::RequestType)) {
        const QString text = line.text(F::RequestType);
        const bool stat = !m_rules.typeShowsRoutine
                          && (text.toUpper() == QLatin1String("STAT") || text == QLatin1String("* .25"));
        m_type->setGeometry(m_grid.CellRect());
        m_type->setCurrentText(stat ? Stat : pricing::cell::Routine);
        m_type->show();
        m_type->setFocus();
    } else if (!locked) {
        m_lineBeforeRow = -1;
        if (isColumn(F::Quantity) || isColumn(F::Department) || isColumn(F::ReaderCode) || isColumn(F::PFCode)
            || amountCellAt(m_engine.layout(), m_grid.Col())) {
            m_lineBeforeRow = m_grid.Row();
            m_lineBeforeCol = m_grid.Col();
            m_lineBefore.clear();
            for (int col = 0; col < m_grid.Cols(); ++col)
                m_lineBefore.push_back(m_grid.TextMatrix(m_lineBeforeRow, col));
        }
        applyKeyFilter();
        m_editor.placeOverCurrentCell();
        if (m_rules.marksUpOnEnter)
            m_engine.GetMarkUps();
        // The box to fill first takes the focus; the editor waits over its cell.
        if (!(m_focusFirst && m_focusFirst())) {
            if (m_editor.isEnabled())
                m_editor.setFocus();
            editorGotFocus();
        }
    }
    if (m_rules.totalsOnEnter)
        m_engine.ComputeTotal();
    // What a save's end of this cell compares with: the cell as the cursor came to it, its
    // editor's own filling (a quantity reset to "1") included.
    m_placedRow = m_grid.Row();
    m_placedCol = m_grid.Col();
    m_placedText = m_grid.Text();
}

void ChargeGridEditing::LeaveCell()
{
    lookUpCellPutBack();
    linePricedOnLeaving();
    m_editor.hide();
    m_film.hide();
    if (m_type)
        m_type->hide();
    m_engine.ComputeTotal();
}

void ChargeGridEditing::moveOn()
{
    LeaveCell();
    m_engine.MoveToNextCell();
    EnterCell();
}

void ChargeGridEditing::editorChanged()
{
    openDepartmentColumn();
    if (m_rules.totalOnChange)
        m_engine.ComputeTotal();
    if (m_rules.stockCheck == ChargeGridEditingRules::StockCheck::EmptiesLine)
        quantityInStock(false);
}

bool ChargeGridEditing::editorValidate()
{
    return m_rules.stockCheck != ChargeGridEditingRules::StockCheck::EmptiesLine || quantityInStock(true);
}

bool ChargeGridEditing::quantityInStock(bool resetting)
{
    // The message box takes the focus from the editor: its own leaving checks nothing again.
    if (m_checkingStock || !core::state().setup.SetupAllowZeroOnHand || !isColumn(F::Quantity))
        return true;
    FlexChargeGrid charge(m_grid);
    pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    QString code = line.text(F::Code);
    const QString location = line.text(F::Location);
    if (!m_host.ValidateSupply(code, location, 0))
        return true;
    const double onHand = components::required(components::globals().DrugInfo).Drug().Invent.StockOnHand;
    // The quantity as the bounds and the save read it ("1,500" is 1500, never 1 or no number).
    const std::optional<qint64> quantity = limits::wholeNumber(line.text(F::Quantity));
    if (rt::Val(location) <= 0 || !quantity || (double(*quantity) <= onHand && onHand > 0))
        return true;
    m_checkingStock = true;
    m_host.ask({QStringLiteral("No stock available for this code!"), core::Ok, QString()});
    m_checkingStock = false;
    if (resetting) {
        for (const F field : {F::Code, F::Description, F::Quantity})
            line.setText(field, QString());
        m_grid.setCol(column(F::Code));
    }
    return false;
}

bool ChargeGridEditing::quantityOnHand()
{
    core::State &state = core::state();
    FlexChargeGrid charge(m_grid);
    pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    const QString quantity = m_editor.text().trimmed();
    const QString location = line.text(F::Location).trimmed();
    if (quantity.isEmpty() || location.isEmpty() || !state.setup.SetupAllowZeroOnHand)
        return true;
    StoredProcs::GetOnHandQuantity(line.text(F::Code), location);
    const double onHand = state.handover.OnHandQty;
    if (double(limits::wholeNumber(quantity).value_or(0)) <= onHand || rt::Val(location) <= 0)
        return true;
    // The message tells the quantity it was compared with.
    m_host.ask({QStringLiteral("Available stockOnhand for this item is : (") + QString::number(onHand)
                    + QStringLiteral(") \n Please enter quantity not greater than the stock onhand"),
                core::Information, QString()});
    m_editor.clear();
    line.setText(F::Quantity, QString());
    return false;
}

bool ChargeGridEditing::revokeWardLine(const QString &number)
{
    if (!m_host.nursingRequest())
        return false;
    if (m_host.ask({QStringLiteral("Do you want to cancel request?"), core::YesNo | core::Question,
                    QStringLiteral("Warning")})
        != core::Answer::Yes)
        return false;
    FlexChargeGrid charge(m_grid);
    const pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    // The line's own department: with unified sections the grid holds lines of several.
    core::db().call(QStringLiteral("radiology.spRadio_RevokedStatusNurse"),
                    {line.text(F::Department).trimmed(), line.text(F::Code).trimmed(), number.trimmed(),
                     core::state().session.CurrentUser.employeecode});
    return true;
}

void ChargeGridEditing::editorGotFocus()
{
    using A = FocusRule::Action;
    const core::State &state = core::state();
    openDepartmentColumn();
    FlexChargeGrid charge(m_grid);
    pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    const bool ownLine = line.text(F::Department) == state.department.CurrentRevenueID;
    for (const FocusRule &rule : m_rules.focus) {
        if (!isColumn(rule.field))
            continue;
        switch (rule.action) {
        case A::FillDepartment:
        case A::DepartmentWhileJustLoaded:
            if (line.text(F::Department).isEmpty())
                line.setText(F::Department, state.department.CurrentRevenueID);
            m_editor.setText(line.text(F::Department));
            // The department offered is replaced by what the clerk types, not added to.
            m_editor.selectAll();
            if (rule.action == A::DepartmentWhileJustLoaded && !state.setup.SetupJustLoaded)
                moveOn();
            break;
        case A::QuantityOneWhenEmpty:
            if (m_editor.text().isEmpty())
                m_editor.setText(QStringLiteral("1"));
            break;
        case A::AmountByDepartmentForm: {
            const bool ct = state.department.CurrentDepartmentForm == QLatin1String("CTSCAN");
            if (line.text(F::CanEdit) == (ct ? pricing::cell::Yes : QStringLiteral("N")))
                moveOn();
            break;
        }
        case A::ReaderOutsideYUTA:
            // Only an empty cell takes "0": a reader already on the line stays until changed.
            if (state.hospital.SiteCode != QLatin1String("YUTA") && line.text(F::ReaderCode).isEmpty())
                line.setText(F::ReaderCode, QStringLiteral("0"));
            if (!ownLine)
                moveOn();
            break;
        case A::QuantityConfirmsFilmLine:
            if (m_editor.text().isEmpty())
                m_editor.setText(QStringLiteral("1"));
            if (line.text(F::Classification) == QLatin1String("A"))
                enter();
            break;
        case A::AmountOnlyCanEdit:
            if (line.text(F::CanEdit) != pricing::cell::Yes)
                moveOn();
            break;
        case A::ReaderOnOwnLine:
            if (line.text(F::ReaderCode).isEmpty())
                line.setText(F::ReaderCode, QStringLiteral("0"));
            if (!ownLine)
                moveOn();
            break;
        case A::ReaderFeeOnOwnLine:
            if (!ownLine || line.text(F::ReaderCode) == QLatin1String("0"))
                moveOn();
            break;
        case A::PFOnOwnLine:
            // Only an empty cell takes "0": a doctor already on the line stays until changed.
            if (line.text(F::PFCode).isEmpty())
                line.setText(F::PFCode, QStringLiteral("0"));
            if (!ownLine)
                moveOn();
            break;
        case A::PFFeeOnOwnLine:
            if (!ownLine || line.text(F::PFCode) == QLatin1String("0"))
                moveOn();
            break;
        }
        return;
    }
}

void ChargeGridEditing::moveToRow(int row)
{
    LeaveCell();
    m_grid.setRow(row);
    EnterCell();
}

void ChargeGridEditing::editorKeyDown(int key)
{
    const bool enterKey = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m_rules.arrowsAndDepartmentKeys) {
        const int row = m_grid.Row();
        if (key == Qt::Key_Up) {
            if (row > 1)
                moveToRow(row - 1);
        } else if (key == Qt::Key_Down) {
            if (row < m_grid.Rows() - 1)
                moveToRow(row + 1);
        } else if (!enterKey && isColumn(F::Department)) {
            FlexChargeGrid charge(m_grid);
            pricing::ChargeLine line(charge, m_engine.layout(), row);
            for (const F field : {F::Code, F::Description, F::Price, F::Quantity, F::Amount, F::RegularPrice,
                                  F::PortablePrice, F::Classification, F::Location})
                line.setText(field, QString());
        }
    }
    if (m_rules.stockCheck == ChargeGridEditingRules::StockCheck::EmptiesLine) {
        if (enterKey)
            quantityInStock(true);
        return;
    }
    if (m_rules.stockCheck == ChargeGridEditingRules::StockCheck::OnHandOnEnter)
        return;
    if (!core::state().setup.SetupAllowZeroOnHand || (key != Qt::Key_Return && key != Qt::Key_Enter)
        || !isColumn(F::Quantity))
        return;
    FlexChargeGrid charge(m_grid);
    const pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    const QString location = line.text(F::Location);
    if (location.isEmpty() || !ModFunc::SearchDrug(line.text(F::Code), location, m_host.admissionNumber()))
        return;
    const double onHand = components::required(components::globals().DrugInfo).Drug().Invent.StockOnHand;
    if (rt::Val(location) > 0 && (onHand < double(limits::wholeNumber(line.text(F::Quantity)).value_or(0)) || onHand <= 0))
        m_host.ask({QStringLiteral("Available stockOnhand for this item is : (") + QString::number(onHand)
                        + QStringLiteral(") \n Please enter quantity not greater than the stock onhand"),
                    core::Ok, QString()});
}

void ChargeGridEditing::editorKeyPress(int *keyAscii)
{
    if (*keyAscii == 13) {
        *keyAscii = 0;
        enter();
    } else if (*keyAscii == 27) {
        *keyAscii = 0;
        LeaveCell();
    }
}

bool ChargeGridEditing::quantityWithinBounds()
{
    const int row = m_grid.Row();
    const std::optional<QString> refusal = core::quantityRefusal(row, QStringLiteral("Quantity"), m_editor.text(),
                                                                 core::largestQuantity(core::db()));
    if (!refusal)
        return true;
    m_host.ask({*refusal, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle)});
    putLineBack(row);
    m_editor.selectAll();
    m_engine.ComputeTotal();
    return false;
}

void ChargeGridEditing::lookUpCellPutBack()
{
    if (m_lineBeforeRow < 1 || m_lineBeforeRow >= m_grid.Rows())
        return;
    // A reader or doctor typed over and never entered goes back with the name its look-up wrote:
    // a fee is charged only to the doctor a look-up found.
    for (const auto &[code, name] : {std::pair{F::ReaderCode, F::ReaderName}, std::pair{F::PFCode, F::PFName}}) {
        if (m_lookingUp || column(code) < 0 || m_lineBeforeCol != column(code)
            || m_grid.TextMatrix(m_lineBeforeRow, m_lineBeforeCol) == m_lineBefore.at(std::size_t(m_lineBeforeCol)))
            continue;
        for (const F field : {code, name})
            if (column(field) >= 0)
                m_grid.setTextMatrix(m_lineBeforeRow, column(field), m_lineBefore.at(std::size_t(column(field))));
        m_engine.ComputeTotal();
        return;
    }
    if (m_lineBeforeCol != column(F::Department))
        return;
    const std::size_t department = std::size_t(column(F::Department));
    const std::size_t code = std::size_t(column(F::Code));
    if (m_lineBefore.at(code).trimmed().isEmpty() || m_grid.TextMatrix(m_lineBeforeRow, int(code)).trimmed().isEmpty()
        || m_grid.TextMatrix(m_lineBeforeRow, int(department)) == m_lineBefore.at(department))
        return;
    m_grid.setTextMatrix(m_lineBeforeRow, int(department), m_lineBefore.at(department));
}

void ChargeGridEditing::gridClicked()
{
    if (m_grid.PressMovedCursor() || m_grid.MouseRow() != m_grid.Row() || m_grid.MouseCol() != m_grid.Col()
        || !m_editor.isHidden() || (m_type && !m_type->isHidden()) || !m_film.isHidden())
        return;
    EnterCell();
}

bool ChargeGridEditing::endForCommand()
{
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    const bool asPlaced = row == m_placedRow && col == m_placedCol;
    if (m_type && !m_type->isHidden() && isColumn(F::RequestType)) {
        // The request type chosen and not entered: its Enter marks the line up.
        if (!asPlaced || m_grid.Text() != m_placedText) {
            int key = 13;
            typeKeyPress(&key);
        }
        return true;
    }
    if (m_editor.isHidden())
        return true;
    if (asPlaced && m_editor.text() == m_placedText) {
        editorLeft();
        return true;
    }
    // The Enter the clerk would press. Refused (a code not found or selected already, a quantity
    // or amount out of bounds), the cursor stays on the cell, having said why.
    return m_editor.pressEnter();
}

void ChargeGridEditing::editorLeftByUser()
{
    linePricedOnLeaving();
    m_engine.ComputeTotal();
}

void ChargeGridEditing::editorLeft()
{
    lookUpCellPutBack();
    if (!m_editor.isHidden() && m_grid.Row() == m_lineBeforeRow && m_grid.Col() == m_lineBeforeCol
        && m_editor.text() != m_grid.Text())
        m_editor.setText(m_grid.Text());
    linePricedOnLeaving();
}

void ChargeGridEditing::linePricedOnLeaving()
{
    if (m_lineBeforeRow < 1 || m_lineBeforeRow >= m_grid.Rows()
        || (m_lineBeforeCol != column(F::Price) && m_lineBeforeCol != column(F::Quantity)))
        return;
    const QString before = m_lineBefore.at(std::size_t(m_lineBeforeCol));
    const QString now = m_grid.TextMatrix(m_lineBeforeRow, m_lineBeforeCol);
    FlexChargeGrid charge(m_grid);
    const pricing::ChargeLine line(charge, m_engine.layout(), m_lineBeforeRow);
    if (now == before && !line.text(F::Amount).trimmed().isEmpty())
        return;
    // Taken as it stands: what the cell holds is priced, and the snapshot follows it, so the
    // line is priced once whatever leaves it next.
    m_lineBefore[std::size_t(m_lineBeforeCol)] = now;
    m_engine.priceLine(m_lineBeforeRow);
}

bool ChargeGridEditing::codedLineChosenAgain()
{
    const int row = m_grid.Row();
    if (!isColumn(F::Department) || m_lineBeforeRow != row || m_lineBeforeCol != m_grid.Col())
        return false;
    FlexChargeGrid charge(m_grid);
    pricing::ChargeLine line(charge, m_engine.layout(), row);
    const QString code = m_lineBefore.at(std::size_t(column(F::Code))).trimmed();
    const QString before = m_lineBefore.at(std::size_t(column(F::Department)));
    if (code.isEmpty() || line.text(F::Code).trimmed().isEmpty())
        return false;
    // Its own department entered again: the line stays as it is, its description included.
    if (m_editor.text().trimmed().compare(before.trimmed(), Qt::CaseInsensitive) == 0) {
        line.setText(F::Department, before);
        moveOn();
        return true;
    }
    // From here the line's cells are the look-ups' own: nothing of the old line is put back on
    // the way (the editor's moves take their own snapshots), unless the look-ups find nothing.
    const std::vector<QString> lineBefore = m_lineBefore;
    m_lineBeforeCol = -1;
    const auto refuse = [&](bool say) {
        LeaveCell();
        for (int col = 0; col < int(lineBefore.size()) && col < m_grid.Cols(); ++col)
            m_grid.setTextMatrix(row, col, lineBefore[std::size_t(col)]);
        m_grid.setRow(row);
        m_grid.setCol(column(F::Department));
        m_engine.ComputeTotal();
        if (say)
            m_host.ask({QStringLiteral("Invalid Code"), core::Ok, QString()});
        EnterCell();
        return true;
    };
    for (const F field : {F::Description, F::Price, F::Quantity, F::Amount, F::RegularPrice, F::PortablePrice,
                          F::Classification, F::CanEdit, F::Location, F::InventoryCode})
        line.setText(field, QString());
    QString criteria = m_editor.text();
    QString department;
    m_engine.EnterGridCode(criteria, department);
    // The department found, the cursor has gone on from its cell; one not found was said.
    if (m_grid.Row() == row && isColumn(F::Department))
        return refuse(false);
    m_grid.setRow(row);
    switch (m_engine.chooseLineAgain(code)) {
    case pricing::PricingEngine::ChosenAgain::Found:
        return true;
    case pricing::PricingEngine::ChosenAgain::NotThere:
        return refuse(true);
    case pricing::PricingEngine::ChosenAgain::Refused:
        return refuse(false);
    }
    return true;
}

void ChargeGridEditing::putLineBack(int row)
{
    if (m_lineBeforeRow != row)
        return;
    for (int col = 0; col < int(m_lineBefore.size()) && col < m_grid.Cols(); ++col)
        m_grid.setTextMatrix(row, col, m_lineBefore[std::size_t(col)]);
    m_editor.setText(m_lineBefore[std::size_t(m_grid.Col())]);
}

bool ChargeGridEditing::amountWithinBounds()
{
    const int row = m_grid.Row();
    const std::optional<F> cell = amountCellAt(m_engine.layout(), m_grid.Col());
    if (!cell)
        return true;
    const F field = *cell;
    const GridLine typed = readGridLine(m_grid, m_engine.layout(), row);
    if (const std::optional<QString> refusal = amountCellRefusal(typed, field, core::largestPrice(core::db()))) {
        m_host.ask({*refusal, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle)});
        putLineBack(row);
        m_editor.selectAll();
        m_engine.ComputeTotal();
        return false;
    }
    // The cell shows the amount it charges, as the program writes amounts.
    if (const rt::TypedAmount amount = rt::ReadTypedAmount(typed[field]))
        m_editor.setText(pricing::cell::amount(*amount.value));
    return true;
}

void ChargeGridEditing::enter()
{
    if (codedLineChosenAgain())
        return;
    FlexChargeGrid charge(m_grid);
    const int row = m_grid.Row();
    pricing::ChargeLine line(charge, m_engine.layout(), row);
    // Whatever a column's own rule computes first, a price or a quantity entered ends with the
    // line's amount as the engine charges it, shown in its cell and the total before the cursor
    // moves on: once, where the rule's line amount has not marked the line up already.
    bool markedUp = false;
    const auto rowAmount = [&] {
        m_engine.ComputeRowAmount();
        markedUp = m_engine.variant().codeEntry.rowAmountMarksUp;
    };
    const auto priced = [&] {
        if (!isColumn(F::Price) && !isColumn(F::Quantity))
            return;
        if (!markedUp)
            m_engine.priceLine(row);
        if (m_lineBeforeRow == row && m_lineBeforeCol == m_grid.Col())
            m_lineBefore[std::size_t(m_lineBeforeCol)] = m_grid.Text();
    };
    if (isColumn(F::Quantity)) {
        // Only an empty quantity or one that reads as 0 takes "1": anything else typed is the
        // bounds' to refuse, never read as another number.
        const std::optional<qint64> typed = limits::wholeNumber(m_editor.text());
        if (m_rules.quantityEnterTakesOne && (m_editor.text().trimmed().isEmpty() || typed == 0))
            m_editor.setText(QStringLiteral("1"));
        if (!quantityWithinBounds())
            return;
        // The cell shows the quantity it charges: " 1,000 " is 1000, as the line's amount reads it.
        m_editor.setText(QString::number(*limits::wholeNumber(m_editor.text())));
    }
    if (!amountWithinBounds())
        return;
    if (isColumn(F::Quantity) && m_rules.stockCheck == ChargeGridEditingRules::StockCheck::EmptiesLine
        && !quantityInStock(true))
        return;
    if (m_rules.checksCodeOnEnter && isColumn(F::Code)
        && m_engine.refusedAsSelected(m_editor.text(), pricing::PricingEngine::Compared::AsTyped)) {
        if (m_rules.codeRefusalEmptiesQuantity)
            line.setText(F::Quantity, QString());
        return;
    }
    if (isColumn(F::Price)
        && m_rules.priceEnter == ChargeGridEditingRules::PriceEnter::AmountThenTotals) {
        line.setAmount(F::Amount, line.text(F::Quantity).isEmpty() ? line.money(F::Price)
                                                                   : line.money(F::Price) * line.quantity());
        if (line.text(F::Department) == core::state().department.CurrentRevenueID)
            rowAmount();
        m_engine.ComputeTotal();
    } else if (isColumn(F::Quantity)
               && m_rules.stockCheck == ChargeGridEditingRules::StockCheck::OnHandOnEnter) {
        if (!quantityOnHand())
            return;
        rowAmount();
        m_engine.ComputeTotal();
    } else if (isColumn(F::Price)) {
        if (m_rules.priceEnter == ChargeGridEditingRules::PriceEnter::OpensAmount) {
            // The typed price is charged as the line's amount: the cursor goes on to Quantity.
            m_engine.flags().ColumnLocked.at(std::size_t(column(F::Price))) = true;
            m_engine.flags().ColumnLocked.at(std::size_t(column(F::Amount))) = false;
            line.setText(F::Quantity, QStringLiteral("1"));
            priced();
            moveOn();
            return;
        }
        if (m_rules.priceEnter == ChargeGridEditingRules::PriceEnter::RowAmount) {
            rowAmount();
        } else {
            if (line.text(F::Department) == core::state().department.CurrentRevenueID)
                rowAmount();
            m_engine.ComputeTotal();
        }
    } else if (isColumn(F::Quantity)) {
        rowAmount();
    } else if (isColumn(F::Amount)) {
        const Money typed = line.money(F::Amount);
        if (m_engine.pricesAmount(row)) {
            // The engine prices this line from its price and quantity: the cell shows that amount
            // again, and says so when it is not the one typed, so the total is what is charged.
            m_engine.priceLine(row);
            if (line.money(F::Amount) != typed)
                m_host.ask({QStringLiteral("Line %1, Amount: %2 is charged at its price and quantity, %3; its amount "
                                           "cannot be typed.")
                                .arg(row)
                                .arg(line.text(F::Description).trimmed(), line.money(F::Amount).toString()),
                            core::Ok | core::Information, QString()});
        } else {
            const bool keepTyped = m_rules.amountEnter == ChargeGridEditingRules::AmountEnter::TypedUnlessZero;
            line.setAmount(F::Amount, keepTyped && typed != Money() ? typed
                                                                    : line.money(F::Price) * line.quantity());
        }
        m_engine.ComputeTotal();
    } else if (isColumn(F::ReaderFee) || isColumn(F::PFFee) || isColumn(F::RequestType)) {
        m_engine.ComputeTotal();
    }
    priced();
    lookUpOrMoveOn();
}

void ChargeGridEditing::lookUpOrMoveOn()
{
    if (!m_engine.flags().ColumnLookup.at(std::size_t(m_grid.Col()))) {
        moveOn();
        return;
    }
    FlexChargeGrid charge(m_grid);
    const pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    QString criteria = m_grid.Text();
    QString department = line.text(F::Department);
    {
        // The doctor entered is the look-up's to keep or refuse: its own moves put nothing back.
        m_lookingUp = true;
        const auto done = qScopeGuard([this] { m_lookingUp = false; });
        m_engine.EnterGridCode(criteria, department);
    }
    // Found or refused, the total shows the lines as the look-up left them.
    m_engine.ComputeTotal();
}

void ChargeGridEditing::typeChanged()
{
    if (m_type && isColumn(F::RequestType))
        m_grid.setText(m_type->currentText());
}

void ChargeGridEditing::typeKeyPress(int *keyAscii)
{
    if (!m_type)
        return;
    if (*keyAscii == 27) {
        *keyAscii = 0;
        LeaveCell();
        return;
    }
    if (*keyAscii != 13)
        return;
    *keyAscii = 0;
    FlexChargeGrid charge(m_grid);
    pricing::ChargeLine line(charge, m_engine.layout(), m_grid.Row());
    line.setText(F::RequestType, m_type->currentText());
    if (m_type->currentText() == Stat) {
        line.setText(F::StatFlag, pricing::cell::Yes);
        if (m_rules.statLoadsMarkUpOptions)
            m_engine.LoadMarkUpOptions();
        const pricing::Markup &stat = m_engine.settings().Stat;
        if (stat.value != Money()) {
            m_engine.InitMarkUps(m_grid.Row());
            line.setText(F::RequestType, pricing::cell::requestType(stat.op, stat.value));
        }
        m_engine.ComputeTotalWithFees();
    }
    lookUpOrMoveOn();
}
