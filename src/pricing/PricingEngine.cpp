/*
 * Prices the charge lines of a request grid: price, quantity and the conditions in force become
 * amounts and surcharges, and the total boxes follow. The cells themselves hold the line data, so
 * operations wrap a row in a ChargeLine, or hand the grid to a MarkupCalculator or computeTotals,
 * and write back in place. The engine keeps the layout, the surcharge settings, the last known box
 * values and the paid lines. A window calls reset first; later a box click arrives through
 * boxChanged and an edited line through priceLine. Row 0 is the header, so loops over lines start
 * at 1.
 */
#include "pricing/PricingEngine.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/MarkupCalculator.h"
#include "pricing/PricingVariant.h"
#include "pricing/Totals.h"
#include "core/State.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/errors/ErrorReport.h"

namespace pricing {

namespace {

constexpr Box Boxes[] = {Box::Stat, Box::ERPatient, Box::Holiday, Box::Portable};

} // namespace

// The variant, host and grid are kept as references and must outlive the engine. m_flags is filled
// from m_layout, which works because the header declares m_layout first. The default layout
// settings stand until reset brings the department's.
PricingEngine::PricingEngine(const PricingVariant &variant, PricingHost &host, ChargeGrid &grid,
                             PricingPorts ports)
    : m_variant(variant), m_host(host), m_grid(grid), m_ports(ports),
      m_layout(variant.layout, LayoutSettings{}), m_flags(m_layout.initialFlags())
{
}

PricingEngine::~PricingEngine() = default;

void PricingEngine::reset(const LayoutSettings &settings)
{
    m_layout = ChargeLineLayout(m_variant.layout, settings);
    m_flags = m_layout.initialFlags();
    m_settings = {};
    BeyondRegHrsActive = false;
    // Paid marks are held by row number, so marks left from an earlier request could fall on
    // unrelated lines.
    m_paid.clear();
    // The boxes' present values become the known ones, so a box reported later with the same value
    // prices nothing.
    for (const Box box : Boxes)
        m_knownBoxes[std::size_t(box)] = m_host.box(box);
}

Conditions PricingEngine::conditions() const
{
    Conditions c;
    c[Condition::Stat] = m_host.box(Box::Stat);
    c[Condition::ER] = m_host.box(Box::ERPatient);
    c[Condition::Holiday] = m_host.box(Box::Holiday);
    c[Condition::Portable] = m_host.box(Box::Portable);
    c[Condition::Beyond] = BeyondRegHrsActive;
    return c;
}

// Runs one calculator step on one row under the conditions read at this moment. Unlike
// InitMarkUps, it makes no paid test and does not call ComputeTotal.
template<typename Step>
void PricingEngine::step(int row, Step step)
{
    const Conditions c = conditions();
    MarkupCalculator calculator(m_grid, m_layout, m_variant.markup, m_settings, c, m_host);
    (calculator.*step)(row);
}

void PricingEngine::InitMarkUps(int row)
{
    const Conditions c = conditions();
    MarkupCalculator calculator(m_grid, m_layout, m_variant.markup, m_settings, c, m_host);
    m_grid.setRedraw(false);
    if (m_variant.markup.scope == MarkupVariant::Scope::GivenLine) {
        if (!paid(row))
            calculator.recompute(row);
    } else {
        const int rows = m_grid.rows();
        for (int r = 1; r < rows; ++r)
            if (!paid(r))
                calculator.recompute(r);
    }
    ComputeTotal();
    m_grid.setRedraw(true);
}

// Ignores the variant's scope: where InitMarkUps would price every line again, this still touches
// the one row. examFound relies on that.
void PricingEngine::markUpLine(int row)
{
    const Conditions c = conditions();
    MarkupCalculator calculator(m_grid, m_layout, m_variant.markup, m_settings, c, m_host);
    if (!paid(row))
        calculator.recompute(row);
    ComputeTotal();
}

// Keeps the exact text of both cells, so the mark lapses by itself: a line paid with quantity "2"
// and changed to "3" no longer matches in paid() and is priced again, and typing "2" again makes
// it paid once more. Fill the line's cells before calling this.
void PricingEngine::carryPaidAmount(int row)
{
    const ChargeLine line(m_grid, m_layout, row);
    m_paid[row] = {line.text(ChargeField::Code), line.text(ChargeField::Quantity)};
}

bool PricingEngine::paid(int row) const
{
    const auto found = m_paid.find(row);
    if (found == m_paid.end())
        return false;
    const ChargeLine line(m_grid, m_layout, row);
    return line.text(ChargeField::Code) == found->second.first && line.text(ChargeField::Quantity) == found->second.second;
}

void PricingEngine::ClearMarkUps(int row) { step(row, &MarkupCalculator::ClearMarkUps); }
void PricingEngine::ComputeAmountMarkup(int row) { step(row, &MarkupCalculator::ComputeAmountMarkup); }
void PricingEngine::ComputeHMarkUpLimit(int row) { step(row, &MarkupCalculator::ComputeHMarkUpLimit); }
void PricingEngine::ComputeBeyondRegHrsMarkUp(int row) { step(row, &MarkupCalculator::ComputeBeyondRegHrsMarkUp); }
void PricingEngine::ComputeStatMarkUp(int row) { step(row, &MarkupCalculator::ComputeStatMarkUp); }
void PricingEngine::ComputeERPatientMarkUp(int row) { step(row, &MarkupCalculator::ComputeERPatientMarkUp); }
void PricingEngine::ComputeHolidayMarkUp(int row) { step(row, &MarkupCalculator::ComputeHolidayMarkUp); }
void PricingEngine::ComputePortable(int row) { step(row, &MarkupCalculator::ComputePortable); }

// Under EveryLine scope one InitMarkUps call covers the grid; looping would price ten lines a
// hundred times. Under GivenLine scope each row needs a call of its own, and the totals run after
// each.
void PricingEngine::recomputeAll()
{
    if (m_variant.markup.scope == MarkupVariant::Scope::EveryLine) {
        InitMarkUps(1);
        return;
    }
    for (int row = 1; row < m_grid.rows(); ++row)
        InitMarkUps(row);
}

// Quantity and Price count as missing when they hold just blanks, but a price of "0" is a price
// and is computed. Can Edit is compared exactly, and looked at only if the layout has the column.
bool PricingEngine::pricesAmount(int row) const
{
    const ChargeLine line(m_grid, m_layout, row);
    return line.hasCode() && !line.text(ChargeField::Quantity).trimmed().isEmpty()
           && !line.text(ChargeField::Price).trimmed().isEmpty()
           && !(m_layout.has(ChargeField::CanEdit) && line.text(ChargeField::CanEdit) == cell::Yes) && !paid(row);
}

void PricingEngine::priceLine(int row)
{
    if (pricesAmount(row))
        MarkupCalculator(m_grid, m_layout, m_variant.markup, m_settings, conditions(), m_host).recompute(row);
    ComputeTotal();
}

void PricingEngine::boxChanged(Box box)
{
    const bool now = m_host.box(box);
    bool &known = m_knownBoxes[std::size_t(box)];
    if (now == known)
        return;
    // Stored before the lines are priced, so a repeated report of the same value from within
    // recomputeAll stops at the test above.
    known = now;
    recomputeAll();
    if (box == Box::Holiday && m_variant.conditions.holidayClickTotalsAgain)
        ComputeTotal();
    if (box == Box::Portable && m_variant.conditions.portableClickEntersCell)
        m_host.enterCell();
}

void PricingEngine::InitSpecializedRates(const QString &idNum)
{
    if (!m_variant.specializedRates || !core::state().setup.SetupCompanyRates)
        return;
    // Tested after the variant and the setup have asked for special rates, so a window without
    // them may leave both ports null.
    if (!m_ports.patients || !m_ports.prices)
        throw std::logic_error("special rates priced without the patient and price ports");
    const QString special = m_ports.patients->CheckIfSpecialHMO(idNum.trimmed());
    if (special.isEmpty())
        return;
    for (int row = 1; row < m_grid.rows(); ++row) {
        ChargeLine line(m_grid, m_layout, row);
        const Money rate = m_ports.prices->GetSpecialHMORate(line.text(ChargeField::Code), special);
        if (rate == Money())
            continue;
        line.setAmount(ChargeField::Price, rate);
        // The price is read back from its cell: a rate of 450 with quantity 2 gives 900.
        // Surcharges and totals are not run here.
        line.setAmount(ChargeField::Amount, line.money(ChargeField::Price) * line.quantity());
    }
}

void PricingEngine::EvaluatedblAmount()
{
    InitMarkUps(1);
}

bool PricingEngine::IsExamSelected(int row, const QString &code, const QString &department)
{
    for (int r = 1; r < m_grid.rows(); ++r) {
        if (r == row)
            continue;
        const ChargeLine line(m_grid, m_layout, r);
        if (line.text(ChargeField::Code) == code && line.text(ChargeField::Department) == department)
            return true;
    }
    return false;
}

void PricingEngine::ComputeTotal()
{
    computeTotals(m_grid, m_layout, m_variant.totals, m_host);
}

void PricingEngine::ComputeTotalWithFees()
{
    if (!m_variant.totalWithFeesIntoTotalBox) {
        ComputeTotal();
        return;
    }
    // Every line adds in, whether or not the current line has a code yet.
    computeTotals(m_grid, m_layout,
                  {{TotalBox::Total, {ChargeField::Amount, ChargeField::ReaderFee, ChargeField::PFFee}, true}}, m_host);
}

void PricingEngine::ComputeTotalWithReaderFee()
{
    computeTotals(m_grid, m_layout, m_variant.totalsWithReaderFee, m_host);
}

// The fees count in the total and the net alike: a line with amount 500, net 450, reader's fee 50
// and professional fee 100 adds 650 to the total and 600 to the net.
void PricingEngine::ComputeTotalAndNetWithFees()
{
    const std::vector<ChargeField> withFees{ChargeField::Amount, ChargeField::ReaderFee, ChargeField::PFFee};
    computeTotals(m_grid, m_layout,
                  {{TotalBox::Total, withFees, true},
                   {TotalBox::NetAmount, {ChargeField::NetAmount, ChargeField::ReaderFee, ChargeField::PFFee}, true},
                   {TotalBox::Discount, {ChargeField::Discount}}},
                  m_host);
}

void PricingEngine::ComputeTotalWithDoctorFees()
{
    computeTotals(m_grid, m_layout,
                  {{TotalBox::Total, {ChargeField::Amount, ChargeField::ReaderFee, ChargeField::PFFee}, true}}, m_host);
}

bool PricingEngine::ValidateDoctorFee(QString &criteria)
{
    if (!m_ports.codeSearch)
        throw std::logic_error("doctor fees looked up without the code search");
    Searchlet::clsCodeSearch &search = *m_ports.codeSearch;
    const PricingVariant::DoctorFee &fee = m_variant.doctorFee;
    if (fee.searchMode)
        search.SearchMode = true;
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
        return false;
    ChargeLine line(m_grid, m_layout, m_grid.row());
    const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
    line.setText(ChargeField::Code, doctor.ResultCode);
    line.setText(ChargeField::Description, fee.prefix + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
    line.setText(ChargeField::Quantity, QStringLiteral("1"));
    // With no price, pricesAmount answers false, so priceLine leaves the line's amount alone until
    // a price is typed.
    line.setText(ChargeField::Price, QString());
    if (fee.clearsAmount)
        line.setText(ChargeField::Amount, QString());
    if (fee.writesCanEdit)
        line.setText(ChargeField::CanEdit, cell::Yes);
    return true;
}

bool PricingEngine::refusedAsSelected(const QString &code, Compared compared)
{
    // An empty code is no exam: the look-up's list is still to come.
    if (code.trimmed().isEmpty())
        return false;
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);
    const bool held = compared == Compared::AsTyped ? Check_Code(code)
                                                    : IsExamSelected(row, code, line.text(ChargeField::Department));
    if (!held)
        return false;
    m_host.ask({QStringLiteral("Exam already selected."), core::Exclamation, QString::fromLatin1(errors::ErrorTitle)});
    m_host.leaveCell();
    m_host.setEditorText(QString());
    // Department and Quantity are not emptied, so the line stays in its department for another
    // code. A new column that holds money or exam data belongs in this list, or a refused line
    // would keep it.
    for (const ChargeField f :
         {ChargeField::Code, ChargeField::Description, ChargeField::Price, ChargeField::RegularPrice,
          ChargeField::PortablePrice, ChargeField::Amount, ChargeField::Classification, ChargeField::CanEdit,
          ChargeField::FixedRate, ChargeField::Location, ChargeField::InventoryCode, ChargeField::LimitMarkup,
          ChargeField::BeyondMarkup, ChargeField::CompanyMarkup, ChargeField::StatMarkup, ChargeField::ERMarkup,
          ChargeField::HolidayMarkup, ChargeField::ReaderFee, ChargeField::PFFee, ChargeField::Discount,
          ChargeField::NetAmount})
        line.setText(f, QString());
    ComputeTotal();
    m_host.enterCell();
    return true;
}

// Blank text would match a blank line of the same department, so refusedAsSelected turns it away
// before calling this.
bool PricingEngine::Check_Code(const QString &code)
{
    const int current = m_grid.row();
    const QString typed = code.trimmed();
    const QString department = ChargeLine(m_grid, m_layout, current).text(ChargeField::Department);
    // The last line is the one being typed: it is not compared.
    for (int r = 1; r < m_grid.rows() - 1; ++r) {
        if (r == current)
            continue;
        const ChargeLine line(m_grid, m_layout, r);
        if (line.text(ChargeField::Code).trimmed() == typed && line.text(ChargeField::Department) == department)
            return true;
    }
    return false;
}

} // namespace pricing
