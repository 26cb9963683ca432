#include "pricing/variants/CashExamPricing.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/MarkupVariant.h"
#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/errors/ErrorReport.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace pricing {

namespace {

using F = ChargeField;
using K = Searchlet::clsCodeSearch;

// The site whose reader's-fee look-up reads the columns A to G only.
const QString SiteWOBE = QStringLiteral("WOBE");

// Which patients a look-up's cash-basis rule applies to.
enum class CashBasisTest {
    PatientTypeSetting,   // the department's cash-basis setting for the chosen patient type is on
    NotOutpatient,        // every patient type but the out-patients, whatever the settings say
};
// Where a room class's rate is read when the cash basis asks for it.
enum class ClassRates { PriceList, OtherRevenue };
enum class Classification { RecordOrA, AlwaysA, Empty };

// One look-up of a typed code and what the pricing takes from its record.
struct CashLookup
{
    int kind;
    CashBasisTest cashBasis;
    ClassRates classRates;
    Classification classification;
};

// Where a department form looks up the code of a line, by the line's department.
struct CashRoute
{
    enum class Line { Any, Own, NotOwn, Current, NotCurrent };
    const char *form;                  // nullptr: a form without an exam master of its own
    const char *ownRevenue;            // the section's revenue code, for Own and NotOwn
    Line line;
    std::vector<CashLookup> lookups;   // tried in order until one finds the code
};

// Other revenue of the line's own section, as the exam sections price it.
const CashLookup SectionItems{K::OtherRevenueItems, CashBasisTest::NotOutpatient, ClassRates::OtherRevenue,
                              Classification::Empty};

const std::vector<CashRoute> &routes()
{
    using L = CashRoute::Line;
    using T = CashBasisTest;
    using C = Classification;
    static const std::vector<CashRoute> table = {
        {"CTSCAN", "", L::Any, {{K::CTExams, T::PatientTypeSetting, ClassRates::PriceList, C::RecordOrA}}},
        {"XRAY", "XR", L::Own, {{K::XRayExams, T::PatientTypeSetting, ClassRates::PriceList, C::RecordOrA}}},
        {"XRAY", "XR", L::NotOwn, {SectionItems}},
        {"ULTRA", "US", L::Own,
         {{K::UltraSoundExams, T::PatientTypeSetting, ClassRates::PriceList, C::RecordOrA}, SectionItems}},
        // An ultrasound department of another code has no exams of its own to look in: it prices
        // the other revenue of its section, as an X-ray department of another code does.
        {"ULTRA", "US", L::NotOwn, {SectionItems}},
        {"NUCLEAR", "", L::Any, {{K::NuclearExams, T::PatientTypeSetting, ClassRates::PriceList, C::AlwaysA}}},
        {nullptr, "", L::Current,
         {{K::OtherRevenueItems, T::PatientTypeSetting, ClassRates::OtherRevenue, C::AlwaysA}}},
        {nullptr, "", L::NotCurrent, {}},
    };
    return table;
}

const CashRoute &routeFor(const QString &form, const QString &lineDepartment, const QString &currentRevenueID)
{
    using L = CashRoute::Line;
    for (const CashRoute &route : routes()) {
        if (route.form && form != QLatin1String(route.form))
            continue;
        bool holds = true;
        switch (route.line) {
        case L::Any: break;
        case L::Own: holds = lineDepartment == QLatin1String(route.ownRevenue); break;
        case L::NotOwn: holds = lineDepartment != QLatin1String(route.ownRevenue); break;
        case L::Current: holds = lineDepartment == currentRevenueID; break;
        case L::NotCurrent: holds = lineDepartment != currentRevenueID; break;
        }
        if (holds)
            return route;
    }
    return routes().back();
}

// What a search of a kind left in its record; the component and its own copy (clsSearch) hold
// records of the same names.
struct Item
{
    QString code;
    QString description;
    QString classification;
    const Searchlet::Rates *rates = nullptr;
};

template<typename Records>
Item itemOf(const Records &r, int kind)
{
    switch (kind) {
    case K::CTExams: return {r.CTExamRecord.ResultCode, r.CTExamRecord.CTExam, r.CTExamRecord.Classification, &r.CTExamRecord};
    case K::XRayExams:
        return {r.XRayExamRecord.ResultCode, r.XRayExamRecord.XRAYExam, r.XRayExamRecord.Classification, &r.XRayExamRecord};
    case K::UltraSoundExams:
        return {r.UltraSoundRecord.ResultCode, r.UltraSoundRecord.ULTRAExam, r.UltraSoundRecord.Classification,
                &r.UltraSoundRecord};
    case K::NuclearExams: return {r.NuclearExamRecord.ResultCode, r.NuclearExamRecord.NuclearExam, {}, &r.NuclearExamRecord};
    default:
        return {r.OtherRevenueRecord.ResultCode, r.OtherRevenueRecord.otherrevenue, {}, &r.OtherRevenueRecord};
    }
}

// A rate as a price; none when it is NULL or no number, so the price stands as it was.
std::optional<Money> rate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The code search keeps the amounts it read as money; other sources give text.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    QString text = value.toString();
    text.replace(QLatin1Char('`'), QLatin1Char('\''));
    return Money::parse(QStringView(text).trimmed());
}

bool cashBasisSettingOn(CashPatient type, const core::DepartmentSetup &setup)
{
    switch (type) {
    case CashPatient::WalkIn: return setup.SetupEvaluCashBaseWalkIn;
    case CashPatient::Outpatient: return setup.SetupEvaluCashBaseOPD;
    case CashPatient::Inpatient: return setup.SetupEvaluCashBaseIPD;
    }
    return false;
}

// A step of the cash price chain: when its test holds, its source sets the price, unless it
// finds no rate.
struct CashStep
{
    const char *name;
    std::function<bool()> test;
    std::function<std::optional<Money>()> source;
};

} // namespace

QString cashReaderFeeClass(const QString &roomClass, PatientFacts &patients, const QString &idNum)
{
    QString letter = roomClass;
    const bool known = letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('I');
    if (!known)
        letter = patients.IsERPatient(idNum) ? QStringLiteral("I") : QStringLiteral("A");
    // This site's look-up selects the columns A to G only: a fee it cannot read is no fee.
    if (core::state().hospital.SiteCode == SiteWOBE && letter > QLatin1String("G"))
        return {};
    return letter;
}

bool PricingEngine::validateCashExams(QString &criteria)
{
    if (!m_ports.codeSearch || !m_ports.patients || !m_ports.prices || !m_ports.departments)
        throw std::logic_error("exams priced without their ports");
    Searchlet::clsCodeSearch &search = *m_ports.codeSearch;
    PatientFacts &patients = *m_ports.patients;
    PriceSources &prices = *m_ports.prices;
    DepartmentSwitch &departments = *m_ports.departments;
    core::State &state = core::state();
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);

    // The line prices under its own department's cash basis.
    const QString &lineRevenue = state.handover.LineRevenueID;
    if (state.setup.SetupUnifiedSections) {
        departments.LoadMarkupSetup(lineRevenue);
        departments.SetCurrentDepartment(lineRevenue);
        departments.LoadDepartmentSetup(state.department.CurrentRevenueID);
    } else {
        departments.LoadMarkupSetup(lineRevenue.isEmpty() ? state.department.CurrentRevenueID : lineRevenue);
    }

    search.SearchMode = true;
    const QString admission = m_host.admissionNumber();
    const QString patient = admission.trimmed();
    const QString roomClass = patients.GetRoomClass(patient);
    const QString department = line.text(F::Department);

    const CashRoute &route = routeFor(state.department.CurrentDepartmentForm, department,
                                      state.department.CurrentRevenueID);
    const CashLookup *lookup = nullptr;
    for (const CashLookup &l : route.lookups) {
        if (l.kind == K::OtherRevenueItems)
            search.OtherSectionID = department;
        if (search.SearchListing(criteria, l.kind)) {
            lookup = &l;
            break;
        }
        if (search.Cancelled)
            return false;
    }
    if (!lookup) {
        state.handover.ShowInvalidCodeMessage = true;
        return false;
    }

    const Item item = itemOf(search, lookup->kind);
    const Searchlet::Rates &record = *item.rates;
    const Searchlet::Rates &ownRecord = *itemOf(search.clsSearch, lookup->kind).rates;
    const core::DepartmentSetup &setup = state.setup;
    const CashPatient type = m_host.cashPatientType();

    auto classRate = [&]() -> std::optional<Money> {
        const QString letter = roomClass.toUpper();
        if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('O'))
            return std::nullopt;
        const auto rates = lookup->classRates == ClassRates::PriceList ? prices.priceListRow(department, item.code)
                                                                       : prices.otherRevenueRow(department, item.code);
        return rates ? rate(rates->value(QStringLiteral("Rate") + letter)) : std::nullopt;
    };
    auto cashBasisRate = [&]() -> std::optional<Money> {
        bool isNumber = false;
        const double basis = state.department.RevenueCashBasis.trimmed().toDouble(&isNumber);
        if (!isNumber || basis == 1)
            return rate(record.RateG);
        if (basis == 2)
            return rate(record.RateA);
        return classRate();
    };
    const CashStep steps[] = {
        {"cash rate", [] { return true; }, [&] { return rate(record.RateA); }},
        {"cash basis",
         [&] {
             return lookup->cashBasis == CashBasisTest::NotOutpatient ? type != CashPatient::Outpatient
                                                                      : cashBasisSettingOn(type, setup);
         },
         cashBasisRate},
        {"intensive care", [&] { return state.ris.RisSetting24 && roomClass == QLatin1String("G"); },
         [&] { return rate(ownRecord.RateG); }},
        {"sponsored patient", [&] { return setup.SetupVelmoraCash && patients.IsVelmoraPatient(patient); },
         [&] { return rate(record.RateF); }},
        {"emergency cash rate", [&] { return setup.SetupERCash && patients.IsERPatient(patient); },
         [&] { return rate(record.RateB); }},
        {"emergency patient", [&] { return patients.IsERPatient(admission); }, [&] { return rate(record.RateI); }},
    };
    Money price;
    for (const CashStep &step : steps) {
        if (!step.test())
            continue;
        if (const std::optional<Money> found = step.source())
            price = *found;
    }

    state.handover.ItemOpenQuantity = QStringLiteral("0");
    if (!item.code.isEmpty()) {
        if (const auto open = prices.openQuantity(item.code, state.department.CurrentRevenueID)) {
            state.handover.ItemOpenQuantity = *open ? QStringLiteral("1") : QStringLiteral("0");
            lockColumn(F::Quantity, !*open);
        }
    }

    QString classification;
    switch (lookup->classification) {
    case Classification::RecordOrA:
        classification = item.classification.isEmpty() ? QStringLiteral("A") : item.classification;
        break;
    case Classification::AlwaysA: classification = QStringLiteral("A"); break;
    case Classification::Empty: break;
    }

    // The fee is read before the row is touched, so a failed read leaves the line as it was.
    const QString feeClass = cashReaderFeeClass(roomClass, patients, admission);
    const Money readerFee = feeClass.isEmpty() ? Money() : prices.GetReaderFee(item.code, feeClass);

    if (refusedAsSelected(item.code, Compared::AsFound)) {
        state.handover.ShowInvalidCodeMessage = false;
        return false;
    }

    const Money portable = portableUnitPrice(price);
    line.setText(F::Code, item.code);
    line.setText(F::Description, item.description);
    line.setAmount(F::RegularPrice, price);
    line.setText(F::PortablePrice, QLatin1Char(' ') + cell::amount(portable));
    line.setPlain(F::ReaderFee, readerFee);
    // The Price is the regular price with Portable ticked or not: the department's portable
    // mark-up adds the surcharge once, in the Amount.
    line.setAmount(F::Price, price);
    line.setText(F::Classification, classification);
    line.setText(F::FixedRate, record.FixRate == QLatin1String("N") ? cell::Yes : QStringLiteral("N"));
    return true;
}

} // namespace pricing
