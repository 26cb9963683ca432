/*
 * Checks a cash assessment, gives it a number and hands it to the shared writer. saveAssessment
 * runs checkAssessment first, so an entry refused there uses up no number, then passes
 * takeAssessmentNumber as a callback for the writer to call with a connection. The number comes
 * from the shared counter or, at one site, from the charge-slip counters, and in that case it is
 * also left in the shared state for the hand-over.
 */
#include "requests/assessment/AssessmentSave.h"

#include "core/ChargeSlipNumbers.h"
#include "core/DoctorLookups.h"
#include "core/Rates.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

namespace assessment {

namespace {

using F = pricing::ChargeField;

// Doctors' fee lines carry no quantity of their own.
bool doctorFeeDepartment(const QString &department)
{
    for (const char *code : {"RS", "SN", "RD", "MD"})
        if (department == QLatin1String(code))
            return true;
    return false;
}

Refusal refusal(const QString &text, core::PromptStyle icon, const QString &title, Focus focus = Focus::None)
{
    return Refusal{{text, core::Ok | icon, title}, focus};
}

} // namespace

bool emailCharged(const std::vector<GridLine> &lines)
{
    // With e-mailed results off, the price list is not asked at all; otherwise the search stops at
    // the first charged line.
    if (!core::state().ris.RisEmailResults)
        return false;
    return std::any_of(lines.begin(), lines.end(), [](const GridLine &line) {
        return line.coded() && !line[F::Department].isEmpty()
               && StoredProcs::IsEmailCharge(line[F::Department], line[F::Code]);
    });
}

std::optional<Refusal> checkAssessment(const payment::PaymentRequest &r, const std::vector<GridLine> &lines)
{
    const QString title = QString::fromLatin1(errors::ErrorTitle);
    if (r.lastName.trimmed().isEmpty() && r.firstName.trimmed().isEmpty() && r.middleName.trimmed().isEmpty())
        return refusal(QStringLiteral("Please enter the patient's lastname."), core::Exclamation, title);
    if (std::none_of(lines.begin(), lines.end(), [](const GridLine &line) { return line.coded(); }))
        return refusal(QStringLiteral("There are no entries to be saved."), core::Exclamation, {});
    if (r.doctorID != QLatin1String("0") && !ModFunc::IsDoctorCode(r.doctorID))
        return refusal(QStringLiteral("Please enter patient's requesting doctor"), core::Exclamation, title,
                       Focus::DoctorCode);
    // Comes before the loop below, where an amount that cannot be parsed counts as 0 and would
    // bring the quantity message instead.
    if (auto typed = refuseAmountCells(lines))
        return refusal(typed->text, core::Exclamation, title);
    for (const GridLine &line : lines) {
        if (!line.coded() || doctorFeeDepartment(line[F::Department]))
            continue;
        // The amount is compared after rounding to cents, so 0.004 counts as 0. A quantity of 1
        // with amount 0.00 is refused with the same message as quantity 0.
        if (rt::Val(line[F::Quantity]) == 0 || Money::parse(line[F::Amount]).value_or(Money()).roundedToCents() == Money())
            return refusal(QStringLiteral("Please enter the quantity for the exam %1.").arg(line[F::Description]),
                           core::Exclamation, title);
    }
    if (auto bounds = refuseBeyondBounds(lines))
        return refusal(bounds->text, core::Exclamation, title);
    if (r.emailAddresses[0].isEmpty() && emailCharged(lines))
        return refusal(QStringLiteral("Atleast 1 email address is required."), core::Information, {}, Focus::EmailPanel);
    return std::nullopt;
}

QString takeAssessmentNumber(db::Connection &c, PatientType type)
{
    core::State &s = core::state();
    if (s.hospital.SiteCode != QLatin1String("ZERBU"))
        return payment::GetAssessmentNumber(c, s.department.CurrentRevenueID);
    // Walk-ins draw from the same counter as in-patients; Outpatient alone passes false.
    const auto taken = core::takeChargeSlipNumber(c, core::ChargeSlipScheme::current(), type != PatientType::Outpatient);
    if (!taken)
        return {};
    s.handover.ChargeSlipNo = QString::number(taken->counter);
    s.handover.CTSlipNum = taken->number;
    return taken->number;
}

Saved saveAssessment(db::Connection &c, payment::PaymentRequest r, const std::vector<GridLine> &lines, PatientType type,
                     const QString &actingUser)
{
    if (auto refused = checkAssessment(r, lines))
        return {{}, std::move(refused)};
    r.emailCharged = emailCharged(lines);
    payment::AssessmentWriting how;
    how.number = [type](db::Connection &connection) { return takeAssessmentNumber(connection, type); };
    how.wardMarks = false;
    how.feeDatedByServer = true;
    how.technologistValues = true;
    const payment::Sent sent = payment::writeAssessment(c, r, lines, actingUser, how);
    // The writer's own refusal brings a message but no box to focus, hence Focus::None and an
    // empty number.
    if (sent.refusal)
        return {{}, Refusal{*sent.refusal, Focus::None}};
    return {sent.assessmentNum, std::nullopt};
}

} // namespace assessment
