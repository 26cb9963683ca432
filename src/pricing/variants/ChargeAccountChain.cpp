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

// The price determination of the charge-account window, one block per section form: where the
// code is searched, the section code its mark-up setup is loaded under, the master the site rule
// reads RateF from, whether that rule adds the company mark-up, and whether the line is classified.
struct ChargeAccountBlock
{
    const char *form;           // CurrentDepartmentForm; nullptr for any other
    const char *section;        // nullptr: the department's own revenue code
    int listingKind;
    ExamMaster master;
    bool siteRuleAddsCompanyMarkUp;
    bool classified;            // the record's classification, "A" when empty; else none
};

const ChargeAccountBlock Blocks[] = {
    {"CTSCAN", "CT", K::CTExams, ExamMaster::CT, true, true},
    {"XRAY", "XR", K::XRayExams, ExamMaster::XRay, false, true},
    {"ULTRA", "US", K::UltraSoundExams, ExamMaster::Ultrasound, false, true},
    {nullptr, nullptr, K::OtherRevenueItems, ExamMaster::OtherRevenue, false, false},
};

const ChargeAccountBlock &blockFor(const QString &form)
{
    for (const ChargeAccountBlock &b : Blocks)
        if (!b.form || form == QLatin1String(b.form))
            return b;
    return Blocks[std::size(Blocks) - 1];
}

// The class letters that have record rates: "A" to "H".
QString recordLetter(const QString &roomClass)
{
    const QString letter = roomClass.toUpper();
    return letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('H') ? letter : QString();
}

const QString HMO = QStringLiteral("P");
const QString SiteZUB = QStringLiteral("ZUB");

} // namespace

bool PricingEngine::validateChargeAccountExam(QString &criteria)
{
    if (!m_ports.codeSearch || !m_ports.patients || !m_ports.prices)
        throw std::logic_error("exams priced without their ports");
    Searchlet::clsCodeSearch &search = *m_ports.codeSearch;
    PatientFacts &patients = *m_ports.patients;
    PriceSources &prices = *m_ports.prices;
    const core::State &state = core::state();
    const int row = m_grid.row();
    ChargeLine line(m_grid, m_layout, row);
    const ChargeAccountBlock &block = blockFor(state.department.CurrentDepartmentForm);
    const QString department = line.text(ChargeField::Department);

    // 1: the revenue mark-up and cash-basis flags of the section, then of the department.
    search.SearchMode = true;
    if (m_ports.departments) {
        m_ports.departments->LoadMarkupSetup(block.section ? QString::fromLatin1(block.section)
                                                           : state.department.CurrentRevenueID);
        m_ports.departments->LoadMarkupSetup(state.department.CurrentRevenueID);
    }

    // 2
    if (!block.form)
        search.OtherSectionID = department;
    const bool found = search.SearchListing(criteria, block.listingKind);
    if (!found && !search.Cancelled)
        core::state().handover.ShowInvalidCodeMessage = true;
    const FoundExam exam = found ? foundExam(search, block.listingKind) : FoundExam{};

    const QString admission = m_host.admissionNumber();
    const QString visit = m_host.visitNumber();
    // The HMO class is asked afresh by each rule that tests it, as the account may change
    // between two of them no more than the Part allows: one question per rule.
    auto hmo = [&](const QString &number) { return patients.CheckIfHMO(number.trimmed()); };
    const QString &company = state.setup.SetupCompany;
    Money price;
    auto take = [&price](std::optional<Money> value) {
        if (value)
            price = *value;
    };
    if (found) {
        // 3: the first rule that applies decides the base price.
        const QString letter = recordLetter(m_host.roomClassID());
        const QString anyLetter = m_host.roomClassID().toUpper();
        if (cell::isOne(state.ris.RisUseNurseRequestAmount) && m_host.nursingRequest()) {
            price = patients.GetNurseRequestAmount(admission, exam.code, department);
        } else if (patients.IsICUPatient(admission) && state.setup.SetupAllowICURate) {
            price = prices.GetICURate(exam.code, hmo(admission)).roundedToCents();
        } else if (hmo(admission) == HMO && company == QLatin1String("1")) {
            if (!letter.isEmpty())
                if (const auto rate = rateValue(recordRate(*exam.rates, letter[0])))
                    price = *rate + *rate * settings().CompanyMarkUp / 100;
        } else if (hmo(admission) == HMO && company == QLatin1String("3")) {
            take(rateValue(exam.rates->RateH));
        } else if (hmo(admission) == HMO && company == QLatin1String("5")) {
            const bool listed = anyLetter.size() == 1 && anyLetter[0] >= QLatin1Char('A') && anyLetter[0] <= QLatin1Char('J');
            if (listed)
                if (const auto listRow = prices.priceListRow(department, exam.code))
                    take(rateValue(listRow->value(QStringLiteral("HMORate") + anyLetter)));
        } else if (!letter.isEmpty()) {
            take(rateValue(recordRate(*exam.rates, letter[0])));
        }

        // 4: admissions of type 9 at this site are charged the master's F rate.
        if (state.hospital.SiteCode == SiteZUB && patients.HasAdmissionType(admission, QStringLiteral("9"))) {
            if (const auto masterRow = prices.examMasterRow(block.master, exam.code, department))
                take(rateValue(masterRow->value(QStringLiteral("RateF"))));
            if (block.siteRuleAddsCompanyMarkUp)
                price = price + price * settings().CompanyMarkUp / 100;
        }

        // 5
        if (patients.IsVelmoraPatient(admission.trimmed()))
            take(rateValue(exam.rates->RateF));
    }

    // 7: the HMO's own rate replaces every other, whether or not the code was found.
    if (hmo(visit) == HMO && company == QLatin1String("4")) {
        const bool admitted = !visit.isEmpty() && visit.back().isDigit();
        price = prices.GetHMORate(exam.code, admitted ? m_host.roomClassID() : QStringLiteral("A"));
    }

    // 8
    if (!found)
        return false;

    // 6
    QString classification;
    if (block.classified)
        classification = exam.classification.isEmpty() ? QStringLiteral("A") : exam.classification;

    // 9
    const MarkupSettings &s = settings();
    Money extra;
    if (s.MarkUpOptionOperator == QLatin1String("+"))
        extra = s.MarkUpOptionValue;
    else if (s.MarkUpOptionOperator == QLatin1String("*"))
        extra = price * s.MarkUpOptionValue;
    else
        extra = price * 0.5;

    // 10
    // The exam as found, whether typed or picked from the code search's list.
    if (refusedAsSelected(exam.code, Compared::AsFound))
        return false;

    // 11 to 13: what is asked of the database comes first, so a failure leaves the line as it was.
    const Money finalPrice = m_host.box(Box::Holiday) ? price + extra : price;
    prices.WarnIfAlreadyCharged(admission, state.department.CurrentRevenueID, exam.code, exam.description);
    const bool fixedRate = prices.GetExamFixRate(exam.code, state.department.CurrentRevenueID);
    line.setText(ChargeField::Code, exam.code);
    line.setText(ChargeField::Description, exam.description);
    line.setAmount(ChargeField::RegularPrice, price);
    line.setAmount(ChargeField::PortablePrice, finalPrice);
    line.setAmount(ChargeField::Price, m_host.box(Box::Portable) ? finalPrice : price);
    line.setText(ChargeField::CanEdit, QStringLiteral("N"));
    line.setText(ChargeField::Classification, classification);
    line.setText(ChargeField::FixedRate, fixedRate ? QStringLiteral("True") : QStringLiteral("False"));
    if (fixedRate)
        line.setText(ChargeField::CanEdit, cell::Yes);
    lockColumn(ChargeField::Price, fixedRate);
    lockColumn(ChargeField::Quantity, fixedRate);

    // 14
    if (line.money(ChargeField::Price) == Money()) {
        m_host.ask({QStringLiteral("Cannot process Zero Amount.") + exam.description
                        + QStringLiteral(". Contact IT department for details."),
                    core::Ok, QString()});
        return false;
    }
    return true;
}

} // namespace pricing
