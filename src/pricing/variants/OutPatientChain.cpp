#include "pricing/PricingEngine.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/FoundExam.h"
#include "core/State.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/errors/ErrorReport.h"

#include <stdexcept>

namespace pricing {

namespace {

using K = Searchlet::clsCodeSearch;

// The out-patient price determination, one block per section form: where a code of the
// section's own department is searched and whether its record's classification is read. A line
// of any other department is priced from the other-revenue catalogue of its department.
struct OutPatientBlock
{
    const char *form;       // CurrentDepartmentForm; nullptr for any other
    const char *section;    // the own department's code; nullptr: the session's department
    int listingKind;
    bool classified;        // the record's classification, "A" when empty; else always "A"
};

const OutPatientBlock Blocks[] = {
    {"CTSCAN", "CT", K::CTExams, true},
    {"XRAY", "XR", K::XRayExams, true},
    {"ULTRA", "US", K::UltraSoundExams, true},
    {"NUCLEAR", "NU", K::NuclearExams, false},
    {nullptr, nullptr, K::OtherRevenueItems, false},
};

const OutPatientBlock &blockFor(const QString &form)
{
    for (const OutPatientBlock &b : Blocks)
        if (!b.form || form == QLatin1String(b.form))
            return b;
    return Blocks[std::size(Blocks) - 1];
}

const QString HMO = QStringLiteral("P");

} // namespace

bool PricingEngine::validateOutPatientExam(QString &criteria)
{
    if (!m_ports.codeSearch || !m_ports.patients || !m_ports.prices || !m_ports.codeEntry)
        throw std::logic_error("exams priced without their ports");
    Searchlet::clsCodeSearch &search = *m_ports.codeSearch;
    PatientFacts &patients = *m_ports.patients;
    PriceSources &prices = *m_ports.prices;
    core::State &state = core::state();
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);
    const QString department = line.text(ChargeField::Department);
    const QString visit = m_host.admissionNumber();
    const QString patient = visit.trimmed();

    // The start: the visit's business class, then the department the line prices under.
    const QString businessClass = patients.GetBusinessClass(patient);
    if (m_ports.departments) {
        if (state.setup.SetupUnifiedSections) {
            m_ports.departments->LoadMarkupSetup(state.handover.LineRevenueID);
            m_ports.departments->SetCurrentDepartment(state.handover.LineRevenueID);
            m_ports.departments->LoadDepartmentSetup(state.department.CurrentRevenueID);
        } else {
            m_ports.departments->LoadMarkupSetup(state.department.CurrentRevenueID);
        }
    }
    search.SearchMode = true;
    const OutPatientBlock &block = blockFor(state.department.CurrentDepartmentForm);
    const QString ownSection = block.section ? QString::fromLatin1(block.section) : state.department.CurrentRevenueID;
    const bool ownExam = department == ownSection;
    const int kind = ownExam ? block.listingKind : int(K::OtherRevenueItems);
    if (kind == K::OtherRevenueItems)
        search.OtherSectionID = department;
    if (!search.SearchListing(criteria, kind)) {
        if (!search.Cancelled)
            state.handover.ShowInvalidCodeMessage = true;
        return false;
    }
    const FoundExam exam = foundExam(search, kind);
    // On the other-revenue path the rates of every step are the record the search just filled.
    const Searchlet::Rates &record = *exam.rates;

    // The class is asked afresh at each test, as the visit's account may change between two.
    auto hmo = [&] { return patients.CheckIfHMO(patient) == HMO; };
    const QString &company = state.setup.SetupCompany;
    const bool nurseAmount = cell::isOne(state.ris.RisUseNurseRequestAmount) && m_host.nursingRequest();
    Money price;
    auto take = [&price](std::optional<Money> value) {
        if (value)
            price = *value;
    };

    auto openQuantityStep = [&] {
        state.handover.ItemOpenQuantity = QStringLiteral("0");
        if (exam.code.isEmpty())
            return;
        if (const auto open = prices.openQuantity(exam.code, state.department.CurrentRevenueID)) {
            state.handover.ItemOpenQuantity = *open ? QStringLiteral("1") : QStringLiteral("0");
            lockColumn(ChargeField::Quantity, !*open);
        }
    };
    auto overrides = [&] {
        if (state.setup.SetupCompanyRates) {
            const QString special = patients.CheckIfSpecialHMO(patient);
            if (!special.isEmpty()) {
                const Money rate = prices.GetSpecialHMORate(exam.code, special);
                if (rate != Money())
                    price = rate;
            }
        }
        if (state.setup.SetupEROut && patients.IsERPatient(patient))
            take(rateValue(record.RateB));
        if (state.setup.SetupVelmoraOut && patients.IsVelmoraPatient(patient))
            take(rateValue(record.RateF));
    };

    if (ownExam) {
        // The base price: the first rule that applies decides.
        openQuantityStep();
        if (nurseAmount) {
            price = patients.GetNurseRequestAmount(patient, exam.code, department);
        } else if (patients.IsERPatient(patient) && state.setup.SetupAllowERRate && !hmo()) {
            price = prices.GetExamRateI(exam.code).roundedToCents();
        } else if (state.hospital.SiteCode == QLatin1String("ZERBU") && businessClass == QLatin1String("AA")) {
            take(rateValue(record.RateH));
        } else if (hmo() && company == QLatin1String("5")) {
            const bool er = patients.IsERPatient(patient);
            if (const auto listed = prices.priceListRow(department, exam.code))
                take(rateValue(listed->value(er ? QStringLiteral("HMORateI") : QStringLiteral("HMORateA"))));
        } else {
            take(rateValue(hmo() ? record.RateH : record.RateA));
        }
        overrides();
    } else {
        take(rateValue(hmo() ? record.RateH : record.RateA));
        openQuantityStep();
        overrides();
        if (nurseAmount)
            price = patients.GetNurseRequestAmount(patient, exam.code, department);
    }

    // The common end: the HMO's own rate under company mode 4 replaces every other.
    if (state.hospital.SiteCode != QLatin1String("ZUB") && hmo() && company == QLatin1String("4"))
        price = prices.GetHMORate(exam.code, QStringLiteral("A"));
    // Every patient's reader's fee is the A fee, whatever the company mode.
    const Money readerFee = prices.GetReaderFee(exam.code, QStringLiteral("A"));
    const Money pfFee = prices.GetProfessionalFee(exam.code, QStringLiteral("A"));

    // A refused line keeps nothing the totals or a save could take.
    auto refuse = [&] {
        for (const ChargeField f : {ChargeField::Code, ChargeField::Description, ChargeField::Price,
                                    ChargeField::RegularPrice, ChargeField::Amount, ChargeField::CanEdit,
                                    ChargeField::Classification, ChargeField::ReaderFee, ChargeField::PFFee,
                                    ChargeField::FixedRate})
            line.setText(f, QString());
        return false;
    };
    // An exam another line holds is refused before anything is said of it.
    if (refusedAsSelected(exam.code, Compared::AsFound))
        return false;
    const bool free = price == Money() && m_ports.codeEntry->IsFreeItem(department, exam.code);
    if (price == Money() && !free) {
        m_host.ask({QStringLiteral("Cannot process Zero Amount. Contact IT department for details."), core::Critical,
                    QString::fromLatin1(errors::ErrorTitle)});
        return refuse();
    }
    prices.WarnIfAlreadyCharged(visit, state.department.CurrentRevenueID, exam.code, exam.description);
    const bool fixedRate = prices.GetExamFixRate(exam.code, state.department.CurrentRevenueID);

    QString classification;
    if (ownExam)
        classification = block.classified && !exam.classification.isEmpty() ? exam.classification
                                                                            : QStringLiteral("A");
    const bool canEdit = price == Money() || state.department.CurrentDepartmentForm == QLatin1String("ULTRA");
    line.setText(ChargeField::Code, exam.code);
    line.setText(ChargeField::Description, exam.description);
    line.setAmount(ChargeField::RegularPrice, price);
    // The portable surcharge comes from the mark-ups; Price is the regular price either way.
    line.setAmount(ChargeField::Price, price);
    line.setText(ChargeField::CanEdit, canEdit || fixedRate ? cell::Yes : QStringLiteral("N"));
    line.setText(ChargeField::Classification, classification);
    line.setAmount(ChargeField::ReaderFee, readerFee);
    line.setAmount(ChargeField::PFFee, pfFee);
    lockColumn(ChargeField::Price, fixedRate);
    line.setText(ChargeField::FixedRate, fixedRate ? QStringLiteral("True") : QStringLiteral("False"));
    if (line.text(ChargeField::Quantity).isEmpty())
        line.setText(ChargeField::Quantity, QStringLiteral("1"));
    const Money quantity = line.quantity();
    line.setAmount(ChargeField::Amount, quantity == Money() ? line.money(ChargeField::Price) : line.money(ChargeField::Price) * quantity);
    return true;
}

} // namespace pricing
