/*
 * Looks up the exam entered on the current charge line, works out its price and fills the row, or
 * returns false when the line is refused. ValidateExams hands three variants to chains of their
 * own; otherwise it finds the exam, lets an ordered list of steps choose a base price, and then
 * lets sponsored, ER and HMO rates replace it. fillExamLine makes the last checks and writes the
 * cells. The department settings are loaded first because the search and the price steps read them
 * from the shared core::state().
 */
#include "pricing/PricingEngine.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/FoundExam.h"
#include "pricing/PricingBlock.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/errors/ErrorReport.h"

#include <stdexcept>

namespace pricing {

namespace {

const QString SiteZUB = QStringLiteral("ZUB");
const QString SiteRIV = QStringLiteral("RIV");

// The room class letter that has rate columns; empty for any other.
QString rateLetter(const QString &roomClass)
{
    // The size test comes before letter[0] is read, so an empty class is not indexed. "b" gives
    // "B", while "P" and "AB" give an empty string, which the price steps take as having no rate
    // column.
    const QString letter = roomClass.toUpper();
    return letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('O') ? letter : QString();
}

} // namespace

// Returns true only when fillExamLine has written the row. A false return can still leave changes
// behind, such as LineRevenueID, the loaded department settings and the window's room class, since
// these are set before the later checks.
bool PricingEngine::ValidateExams(QString &criteria)
{
    if (m_variant.examChain == PricingVariant::ExamChain::CashAssessment)
        return validateCashExams(criteria);
    if (m_variant.examChain == PricingVariant::ExamChain::ChargeAccount)
        return validateChargeAccountExam(criteria);
    if (m_variant.examChain == PricingVariant::ExamChain::OutPatient)
        return validateOutPatientExam(criteria);
    // The departments port is not demanded here because it is optional and tested where it is
    // used.
    if (!m_ports.codeSearch || !m_ports.patients || !m_ports.prices)
        throw std::logic_error("exams priced without their ports");
    Searchlet::clsCodeSearch &search = *m_ports.codeSearch;
    PatientFacts &patients = *m_ports.patients;
    PriceSources &prices = *m_ports.prices;
    core::State &state = core::state();
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);

    // F1: a line of another department prices under that department's settings.
    search.SearchMode = true;
    state.handover.LineRevenueID = line.text(ChargeField::Department);
    const bool zub = state.hospital.SiteCode == SiteZUB;
    // With unified sections on, current department 20 and a line of department 30, the settings
    // switch to 30; a line of department 20 switches only at site ZUB. The answer is fixed before
    // the loads below, so a change they make to the current department cannot alter the branch
    // taken.
    const bool switchDepartment = state.setup.SetupUnifiedSections
                                  && (zub || state.handover.LineRevenueID != state.department.CurrentRevenueID);
    if (m_ports.departments) {
        if (switchDepartment) {
            m_ports.departments->LoadMarkupSetup(state.handover.LineRevenueID);
            m_ports.departments->SetCurrentDepartment(state.handover.LineRevenueID);
            m_ports.departments->LoadDepartmentSetup(state.department.CurrentRevenueID);
        } else if (!zub) {
            m_ports.departments->LoadMarkupSetup(state.department.CurrentRevenueID);
        }
    }

    // F2
    const QString typed = m_host.editorVisible() ? m_host.editorText() : line.text(ChargeField::Code);
    // This tests what was entered; fillExamLine tests the code that was found, which can differ
    // when the entry was only a search text.
    if (refusedAsSelected(typed, Compared::AsFound))
        return false;

    // F3, F4, F5
    m_requestRevenue = state.handover.PendingRequestRevenueID;
    const QString admission = m_host.admissionNumber();
    // The HMO, ER and sponsored checks and the already-charged warning get this trimmed number.
    // The room class, clearance, nurse request and ICU look-ups get the text as typed.
    const QString patient = admission.trimmed();
    const QString roomClass = patients.GetRoomClass(admission);
    m_host.setRoomClassID(roomClass);
    if (roomClass.isEmpty()) {
        m_host.ask({QStringLiteral("Unidentified Room Classification. Room:") + m_host.roomNumber()
                        + QStringLiteral("\nPlease Contact IT Department."),
                    core::Critical, QString()});
        return false;
    }
    // Has to come before the price steps, because C4 asks the window for the nursing request.
    if (cell::isOne(state.ris.RisSetting51))
        m_host.setNursingRequest(false);

    // F6, C1
    const PricingBlock &block = chooseBlock(state.department.CurrentDepartmentForm, m_requestRevenue,
                                            state.department.CurrentRevenueID, state.setup.SetupUnifiedSections);
    if (block.setsOtherSectionID)
        search.OtherSectionID = line.text(ChargeField::Department);
    if (!search.SearchListing(criteria, block.listingMode)) {
        // A search the user cancelled ends quietly; only one that ended for another reason asks
        // for the invalid-code message.
        if (!search.Cancelled)
            state.handover.ShowInvalidCodeMessage = true;
        return false;
    }

    // C2
    const FoundExam found = foundExam(search, block.listingMode);
    const QString letter = rateLetter(roomClass);
    // Starts at zero, and setPrice passes over a missing value, so a rate that is not there leaves
    // the earlier price standing. If nothing sets a price, the zero reaches fillExamLine and the
    // line is refused there.
    std::optional<Money> price = Money();
    auto setPrice = [&](std::optional<Money> value) {
        if (value)
            price = value;
    };
    auto ofRecord = [&](const char *column) { return rateValue(recordRate(*found.rates, QLatin1Char(column[4]))); };

    // C3
    if (!block.shortChain) {
        // The patient check is asked even when the clearance setting is off; the line is refused
        // only when the exam is not allowed and the setting is "1".
        if (!patients.IsExamAllowedForPatient(m_requestRevenue, found.code, admission)
            && state.ris.RisExamClearanceCheck == QLatin1String("1")) {
            m_host.ask({QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please "
                                       "proceed to Cash Assessment entry. "),
                        core::Exclamation, QString::fromLatin1(errors::ErrorTitle)});
            return false;
        }
    }

    // C4 to C10: the first step whose test holds decides, even when it finds nothing.
    std::optional<QString> hmoClass;
    // Asks for the HMO class on first use and keeps the answer, so CheckIfHMO runs at most once in
    // a call, and not at all if no test gets as far as needing it.
    auto hmo = [&]() -> const QString & {
        if (!hmoClass)
            hmoClass = patients.CheckIfHMO(patient);
        return *hmoClass;
    };
    const QString &company = state.setup.SetupCompany;
    for (const PriceStepId step : block.decidingSteps) {
        // Starting from true is what makes C10 end the loop: it has no test of its own and leaves
        // the value alone. The break inside a case leaves only the switch; the one after the
        // switch leaves the loop.
        bool decided = true;
        switch (step) {
        case PriceStepId::C4:
            decided = cell::isOne(state.ris.RisUseNurseRequestAmount) && m_host.nursingRequest();
            if (decided)
                price = patients.GetNurseRequestAmount(admission, found.code, m_requestRevenue);
            break;
        case PriceStepId::C5:
            decided = state.setup.SetupAllowICURate && patients.IsICUPatient(admission);
            if (decided)
                price = prices.GetICURate(found.code, hmo()).roundedToCents();
            break;
        case PriceStepId::C6:
            decided = state.hospital.SiteCode == SiteRIV && patients.IsERPatient(patient);
            if (decided)
                setPrice(ofRecord("RateI"));
            break;
        case PriceStepId::C7:
            decided = hmo() == QLatin1String("P") && company == QLatin1String("1");
            if (decided && !letter.isEmpty()) {
                // With a rate of 200 and a CompanyMarkUp of 10, the price is 200 * 10 / 100 + 200
                // = 220. A class without a rate letter still ends the chain here, with the price
                // left at zero.
                if (const auto r = rateValue(recordRate(*found.rates, letter[0])))
                    price = *r * settings().CompanyMarkUp / 100 + *r;
            }
            break;
        case PriceStepId::C8:
            decided = hmo() == QLatin1String("P") && company == QLatin1String("5");
            if (decided && !letter.isEmpty()) {
                if (const auto row = prices.priceListRow(line.text(ChargeField::Department), found.code))
                    setPrice(rateValue(row->value(QStringLiteral("HMORate") + letter)));
            }
            break;
        case PriceStepId::C9:
            decided = hmo() == QLatin1String("P") && company == QLatin1String("3");
            if (decided)
                setPrice(ofRecord("RateH"));
            break;
        case PriceStepId::C10:
            if (!letter.isEmpty()) {
                const QString department = line.text(ChargeField::Department);
                // The block decides which table holds the room rates; both are read by line
                // department and exam code, from the column "Rate" plus the letter.
                const auto row = block.roomRate == PricingBlock::RoomRateSource::PriceList
                                     ? prices.priceListRow(department, found.code)
                                     : prices.otherRevenueRow(department, found.code);
                if (row)
                    setPrice(rateValue(row->value(QStringLiteral("Rate") + letter)));
            }
            break;
        }
        if (decided)
            break;
    }

    // C11
    state.handover.ItemOpenQuantity = QStringLiteral("0");
    if (!found.code.isEmpty()) {
        if (const auto open = prices.openQuantity(found.code, state.department.CurrentRevenueID)) {
            state.handover.ItemOpenQuantity = *open ? QStringLiteral("1") : QStringLiteral("0");
            lockColumn(ChargeField::Quantity, !*open);
        }
    }

    // C12, C13: the ER rate wins over the sponsored one.
    if (state.setup.SetupVelmoraIn && patients.IsVelmoraPatient(patient))
        setPrice(ofRecord("RateF"));
    if (state.setup.SetupERIn && patients.IsERPatient(patient))
        setPrice(ofRecord("RateB"));

    // C14
    QString classification;
    switch (block.classification) {
    case PricingBlock::Classification::FromRecord:
        classification = found.classification;
        break;
    case PricingBlock::Classification::FromRecordOrA:
        classification = found.classification.isEmpty() ? QStringLiteral("A") : found.classification;
        break;
    case PricingBlock::Classification::AlwaysA:
        classification = QStringLiteral("A");
        break;
    case PricingBlock::Classification::Empty:
        break;
    }

    // T1 to T3
    // The fee and HMO look-ups take the class as it is, even a letter without rate columns.
    const QString classLetter = roomClass.toUpper();
    // Runs last, so it replaces the ER rate too. It takes the place of the price outright instead
    // of adding to it.
    if (!zub && hmo() == QLatin1String("P") && company == QLatin1String("4"))
        price = prices.GetHMORate(found.code, classLetter);
    const Money readerFee = prices.GetReaderFee(found.code, classLetter);
    const Money pfFee = prices.GetProfessionalFee(found.code, classLetter);
    return fillExamLine(line, found.code, found.description, *price, classification, readerFee, pfFee, patient);
}

// The locks are kept by column, not by row, so they describe the line priced last. A column the
// layout lacks, or one beyond the flag list, is passed over.
void PricingEngine::lockColumn(ChargeField field, bool locked)
{
    const int col = m_layout.column(field);
    if (col != ChargeLineLayout::NoColumn && std::size_t(col) < m_flags.ColumnLocked.size())
        m_flags.ColumnLocked[std::size_t(col)] = locked;
}

// Writes the priced exam to the row and returns true. A refused code returns false with the cells
// untouched, while a zero price returns false after clearing the code, description, price and fee
// cells.
bool PricingEngine::fillExamLine(ChargeLine &line, const QString &code, const QString &description, Money price,
                                 const QString &classification, Money readerFee, Money pfFee,
                                 const QString &admission)
{
    core::State &state = core::state();
    // A refused line keeps nothing the total or a save could take.
    auto emptyFill = [&] {
        for (const ChargeField f : {ChargeField::Code, ChargeField::Description, ChargeField::Price,
                                    ChargeField::RegularPrice, ChargeField::PortablePrice, ChargeField::ReaderFee,
                                    ChargeField::PFFee})
            line.setText(f, QString());
    };
    if (refusedAsSelected(code, Compared::AsFound))
        return false;
    // Everything the line needs is read before the line is written: a look-up that fails leaves
    // the row as it was.
    m_ports.prices->WarnIfAlreadyCharged(admission, state.department.CurrentRevenueID, code, description);
    // The test is on the rounded amount, so a price of 0.004 counts as zero and is refused.
    if (price.roundedToCents() == Money()) {
        m_host.ask({QStringLiteral("Cannot process Zero Amount.") + description
                        + QStringLiteral(". Please Contact IT department for details."),
                    core::Ok, QString()});
        emptyFill();
        return false;
    }
    const bool fixedRate = m_ports.prices->GetExamFixRate(code, state.department.CurrentRevenueID);

    line.setText(ChargeField::Code, code);
    line.setText(ChargeField::Description, description);
    line.setAmount(ChargeField::ReaderFee, readerFee);
    line.setAmount(ChargeField::PFFee, pfFee);
    // Both prices start equal, with no surcharge in them. The mark-up cells are zeroed below so
    // that a row priced again for another exam does not keep the amounts of the former one.
    line.setAmount(ChargeField::RegularPrice, price);
    line.setAmount(ChargeField::Price, price);
    line.setText(ChargeField::PortablePrice, cell::ZeroAmount);
    for (const ChargeField f : {ChargeField::LimitMarkup, ChargeField::BeyondMarkup, ChargeField::CompanyMarkup,
                                ChargeField::StatMarkup, ChargeField::ERMarkup, ChargeField::HolidayMarkup})
        line.setText(f, cell::ZeroAmount);
    line.setText(ChargeField::Classification, classification);
    // Called with false as well as true, so an exam without a fixed rate releases locks left by
    // one that had it.
    lockColumn(ChargeField::Price, fixedRate);
    lockColumn(ChargeField::Quantity, fixedRate);
    line.setText(ChargeField::FixedRate, fixedRate ? QStringLiteral("True") : QStringLiteral("False"));
    line.setText(ChargeField::CanEdit, fixedRate ? cell::Yes : QStringLiteral("N"));
    return true;
}

} // namespace pricing
