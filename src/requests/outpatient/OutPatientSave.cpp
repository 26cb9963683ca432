/*
 * Decides whether an out-patient request may be saved and writes it in one database transaction.
 * check() comes first and returns the first refusal it meets; save() then takes the slip numbers
 * and hands each coded line to writeLine(), which switches to the line's department, sorts the
 * line by kind and sends that kind's statements and fund postings. The current department in
 * core::state() is shared by these steps and moves from line to line, so save() copies the
 * request's own department before the first line. Refusals come back as prompts for the window,
 * while other failures are rethrown after the department is restored.
 */
#include "requests/outpatient/OutPatientSave.h"

#include "billing/clsPDAF.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/LineDepartment.h"
#include "pricing/CellText.h"
#include "core/AuditLog.h"
#include "core/ChargeSlipNumbers.h"
#include "core/Inventory.h"
#include "core/Rates.h"
#include "core/State.h"
#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

namespace outpatient {

namespace {

using F = pricing::ChargeField;
using inpatient::LineKind;
using inpatient::LineValues;
using inpatient::Users;

const QString Zero = QStringLiteral("0");

// Blank or unreadable text counts as zero here, so a caller that must tell "abc" from "0" has to
// test the text beforehand, as check() does with refuseAmountCells().
Money moneyOf(const QString &text)
{
    return Money::parse(text.trimmed()).value_or(Money());
}

bool loadedRequest(const RequestValues &r)
{
    return r.nursingRequest || r.schedRequest;
}

// The bookings whose examinations the lines charge: a booked line names its booking.
QStringList bookingsCharged(const std::vector<Line> &lines)
{
    QStringList bookings;
    for (const Line &line : lines) {
        const QString booking = line[F::RequestNum].trimmed();
        // Two lines of one booking name it once: request numbers "7", "7" and "" give the list
        // "7". Uncoded lines are passed over because save() writes nothing for them.
        if (line.coded() && !booking.isEmpty() && !bookings.contains(booking))
            bookings << booking;
    }
    return bookings;
}

// Whether a coded line is an item whose result goes out by e-mail, for which an address is needed.
bool emailCharged(const std::vector<Line> &lines)
{
    if (!core::state().ris.RisEmailResults)
        return false;
    // One e-mailed item is enough, and the answer holds for the whole request: save() hands the
    // same flag to each line it writes.
    return std::any_of(lines.begin(), lines.end(), [](const Line &line) {
        return !line[F::Code].isEmpty() && !line[F::Department].isEmpty()
               && StoredProcs::IsEmailCharge(line[F::Department], line[F::Code]);
    });
}

// The company-fund posting of a charge: drawn from the visit's allocations when it has any.
void postFund(const RequestValues &r, const Users &users, const QString &department, const QString &item,
              Money amount, const QString &slip)
{
    if (!fundEnabled())
        return;
    clsPDAF fund;
    fund.AccountNum = r.accountNum.trimmed();
    fund.DeptID = department;
    fund.DrCr = QStringLiteral("C");
    fund.HospNum = r.hospNo.trimmed();
    fund.IdNum = r.admNo.trimmed();
    fund.ItemAmount = amount;
    fund.ItemID = item;
    fund.RefNum = slip;
    fund.RevenueID = department;
    fund.UserID = users.loggedIn;
    // A zero or negative amount is not posted, so callers may pass a fee of nothing without
    // testing it first.
    if (fund.With_Fund() && amount > Money())
        fund.Save_PDAF();
}

void sendExamCharge(db::Connection &c, const RequestValues &r, const LineValues &v, const Line &line,
                    const QString &slipNum, const Users &users, bool emailCharge)
{
    const core::State &s = core::state();
    // The procedure takes its arguments by position: this first block, one value per film, the
    // block after them, then the site's own. Inserting or dropping a value shifts whatever follows
    // it.
    std::vector<QVariant> values{s.department.CurrentDepartmentGtype, r.admNo, v.code, v.quantity, v.amount, r.hospNo,
                                 r.doctorID, users.acting, slipNum, r.roomNo};
    for (const QString &film : v.films)
        values.emplace_back(film);
    values.insert(values.end(),
                  {v.nurse, r.doctor.trimmed(), r.portable, v.section, line[F::RequestNum].trimmed(), r.media,
                   r.creatinine, r.ekg, r.oximeter, r.particular, r.relevant, r.precaution,
                   inpatient::backticked(r.reason), inpatient::backticked(r.brief), r.stat, r.stat, line[F::ReaderCode],
                   Zero, emailCharge ? QStringLiteral("1") : Zero,
                   s.ris.RisSetting10 ? s.ris.RisSetting10Value : QString()});
    // Both sites add four values but place the technologist differently: fourth for JQ, third for
    // RIV, whose fourth is the remark. Other sites send none of these.
    const QString &site = s.hospital.SiteCode;
    if (site == QLatin1String("JQ"))
        values.insert(values.end(), {QString(), QString(), QString(), r.radTechID});
    else if (site == QLatin1String("RIV"))
        values.insert(values.end(), {QString(), QString(), r.radTechID, r.pReason.trimmed()});
    c.call(QStringLiteral("radiology.spRadio_SaveOutCharge"), db::Arguments(std::move(values)));
}

// A reader's or professional-fee doctor's fee of an exam line: charged with its request line when
// above zero, and posted to the fund in any case.
void sendFee(db::Connection &c, const RequestValues &r, const LineValues &v, const QString &doctor, const QString &fee,
             const QString &slip, const Users &users)
{
    if (doctor.isEmpty())
        return;
    // The fee as the save's check read it ("1,500.00" is 1500.00).
    const QString sent = amountSent(fee);
    if (pricing::cell::money(sent) > Money()) {
        c.call(QStringLiteral("radiology.spRadio_DoctorCharge1"),
               {QStringLiteral("O"), slip, r.admNo, doctor, sent, users.loggedIn, r.hospNo, r.accountNum});
        inpatient::sendFeeRequest(c, r, v, doctor, sent, slip, users.loggedIn, std::nullopt);
    }
    postFund(r, users, QStringLiteral("MD"), doctor, moneyOf(sent), slip);
}

// The numbers one save writes under. readerFeeSlip stays empty for an O.R. save and for a
// department without a separate reader-fee slip.
struct Numbers
{
    QString slip;
    QString readerFeeSlip;
};

void writeLine(db::Connection &c, const RequestValues &r, const Line &line, const Numbers &numbers,
               const Users &users, bool emailCharge, const inpatient::SupplyPoster &postSupplies)
{
    // The switch comes before the state is read below: the revenue code that sorts and charges the
    // line must be that of the line's department, not of the window's.
    requests::switchToLineDepartment(line[F::Department]);
    const core::State &s = core::state();
    LineValues v = inpatient::valuesOf(line);
    // A ward or scheduled line's classification column holds its nurse; it has no films.
    v.nurse = loadedRequest(r) ? line[F::Classification] : QString();
    if (loadedRequest(r))
        v.films = {};
    const QString &revenue = s.department.CurrentRevenueID;
    const bool orSave = isORSave(r);
    switch (inpatient::kindOf(line, revenue)) {
    case LineKind::DoctorFee:
        c.call(QStringLiteral("radiology.spRadio_DoctorCharge"),
               {QStringLiteral("O"), numbers.slip, r.admNo, v.code, v.amount, users.acting, v.section});
        inpatient::sendRequestOnly(c, r, v, numbers.slip, users.acting);
        break;
    case LineKind::Stock:
        ModFunc::AppendOutpatientStockCard(v.inventory, r.hospNo, r.admNo, v.code, numbers.slip, ModFunc::stockQuantity(v.quantity),
                                           moneyOf(v.amount), QString(), v.location, r.roomNo);
        inpatient::sendRequestOnly(c, r, v, numbers.slip, users.acting);
        postFund(r, users, revenue, v.code, moneyOf(v.amount), numbers.slip);
        break;
    case LineKind::Exam:
        // Under an O.R. number the cash record of the examination is updated as well, and the
        // reader's and PF doctor's fees further down are not charged.
        if (orSave)
            c.call(QStringLiteral("radiology.spRadio_CashUpdate"), {r.orNumber, v.code, revenue});
        sendExamCharge(c, r, v, line, numbers.slip, users, emailCharge);
        postFund(r, users, revenue, v.code, moneyOf(v.amount), numbers.slip);
        if (!orSave) {
            // The reader's fee goes on its own slip when the department separates them, while the
            // PF doctor's fee stays on the request's slip.
            sendFee(c, r, v, line[F::ReaderCode], line[F::ReaderFee],
                    s.setup.SetupSeparateRFCS ? numbers.readerFeeSlip : numbers.slip, users);
            sendFee(c, r, v, line[F::PFCode], line[F::PFFee], numbers.slip, users);
        }
        if (r.nursingRequest)
            c.call(QStringLiteral("radiology.spRadio_InNurseUpdate"),
                   {r.hospNo, r.admNo, v.code, revenue, line[F::RequestNum].trimmed(), users.loggedIn});
        break;
    case LineKind::Other:
        break;
    }
    // Reached for each kind of line, since the cases above break instead of returning. The line's
    // grid row tells the window which supplies belong to this examination.
    if (postSupplies)
        postSupplies(numbers.slip, v.code, line.row);
}

} // namespace

// The test is case-sensitive and looks at the untrimmed text: "OR123" passes, "or123" and " OR123"
// do not.
bool isORSave(const RequestValues &request)
{
    return request.orNumber.startsWith(QLatin1String("OR"));
}

// The flag is compared without regard to case or surrounding blanks: " Yes " turns the fund on,
// while "", "0" and "n" leave it off.
bool fundEnabled()
{
    const QString flag = core::state().hospital.PDAFEnabled.trimmed().toLower();
    return flag == QLatin1String("1") || flag == QLatin1String("true") || flag == QLatin1String("y")
           || flag == QLatin1String("yes");
}

Checked check(const RequestValues &request, const std::vector<Line> &lines)
{
    Checked result;
    if (std::none_of(lines.begin(), lines.end(), [](const Line &line) { return line.coded(); })) {
        result.refusal = inpatient::Refusal{
            {QStringLiteral("There are no entries to be saved."), core::Ok | core::Exclamation, {}}};
        return result;
    }
    // Unreadable amounts are refused before the quantity test, where moneyOf() would turn them
    // into zero and the clerk would be told of a missing quantity instead.
    if (auto typed = refuseAmountCells(lines)) {
        result.refusal = inpatient::Refusal{
            {typed->text, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle)}, 0};
        return result;
    }
    if (!isORSave(request)) {
        for (const Line &line : lines) {
            if (line[F::Code].trimmed().isEmpty())
                continue;
            // A ward or scheduled line counts by its quantity; a typed one by the amount its
            // quantity gave it. A free item is charged at nothing.
            const QString &tested = loadedRequest(request) ? line[F::Quantity] : line[F::Amount];
            // A typed line with quantity 1 and amount 0.00 is refused unless the item is free; a
            // ward line with quantity 1 passes even when its amount is 0.00.
            if (moneyOf(tested) != Money() || StoredProcs::IsFreeItem(line[F::Department], line[F::Code]))
                continue;
            result.refusal = inpatient::Refusal{{QStringLiteral("Please indicate the quantity for the exam '")
                                                     + line[F::Description].trimmed() + QStringLiteral("'."),
                                                 core::Ok | core::Information, QStringLiteral("Outpatient Charges")},
                                                line.row};
            return result;
        }
    }
    if (auto bounds = refuseBeyondBounds(lines)) {
        result.refusal = inpatient::Refusal{
            {bounds->text, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle)}, bounds->quantityRow};
        return result;
    }
    if (emailCharged(lines) && request.emails[0].isEmpty()) {
        result.refusal = inpatient::Refusal{
            {QStringLiteral("Atleast 1 email address is required."), core::Ok | core::Information, {}}};
        result.showEmailPanel = true;
        return result;
    }
    if (auto unwritable = inpatient::refuseUnwritable(lines))
        result.refusal = inpatient::Refusal{*unwritable};
    return result;
}

Saved save(db::Connection &c, const RequestValues &r, const std::vector<Line> &lines, const Users &users,
           inpatient::AuditAction action, const inpatient::SupplyPoster &postSupplies)
{
    // Set up before the first writeLine() moves the current department, so that the handlers below
    // have the earlier department to go back to.
    const requests::DepartmentContextKeeper keeper;
    try {
        db::Transaction tx(c);
        if (std::optional<core::Prompt> refusal = inpatient::fileNumberRefusal(c, r))
            return {{}, {}, std::move(refusal)};
        const core::State &s = core::state();
        // A copy, not a reference: writeLine() changes CurrentRevenueID, and the file number
        // written after the lines belongs to the request's own department.
        const QString revenue = s.department.CurrentRevenueID;
        Numbers numbers;
        if (isORSave(r)) {
            numbers.slip = r.orNumber.trimmed();
        } else {
            numbers.slip = StoredProcs::GetNextChargeSlipNumber(false);
            // The second number is taken only once the first is in hand, so that a department
            // without a counter is refused after one attempt.
            if (!numbers.slip.isEmpty() && s.setup.SetupSeparateRFCS)
                numbers.readerFeeSlip = StoredProcs::GetNextChargeSlipNumber(false);
            if (numbers.slip.isEmpty())
                return {{}, {}, core::Prompt{QStringLiteral("No charge-slip number can be taken for %1. Please contact IT "
                                                            "Department.")
                                                 .arg(s.department.CurrentRevenueID),
                                             core::Ok | core::Exclamation, {}}};
        }
        // Worked out before the lines are written, because the addresses go in first, under the
        // slip number the lines will carry.
        const bool emailCharge = emailCharged(lines);
        if (emailCharge)
            inpatient::writeEmailAddresses(c, r, numbers.slip);
        for (const Line &line : lines)
            if (line.coded())
                writeLine(c, r, line, numbers, users, emailCharge, postSupplies);
        if (r.schedRequest)
            linemoves::takeUpBookings(c, r.admNo, bookingsCharged(lines));
        // Asks for a non-blank box only, not for the "OR" beginning: a number written otherwise is
        // reported here too, though its lines went under a charge-slip number.
        if (!r.orNumber.trimmed().isEmpty())
            c.call(QStringLiteral("radiology.Radio_UpdateCashCommunicationFile"),
                   {r.orNumber.trimmed(), core::state().department.CurrentRevenueID});
        inpatient::writeFileNumber(c, r, revenue);
        audit::write(c, audit::acting(),
                     action == inpatient::AuditAction::Save ? audit::saveOpdRequest(r.hospNo, r.admNo)
                                                            : audit::saveAndPrintOpdRequest(r.hospNo, r.admNo));
        // The audit record precedes the commit, so a request is not stored without it. The slip
        // numbers are returned only past this point.
        tx.commit();
        return {numbers.slip, numbers.readerFeeSlip, std::nullopt};
    } catch (const limits::Refused &refused) {
        // The transaction undoes database work, not the program's memory: the department that
        // writeLine() switched has to be put back by hand in each handler.
        keeper.restore();
        return {{}, {}, writerRefusal(refused.message())};
    } catch (const linemoves::Refused &refused) {
        // A ward line taken up, sent for payment or cancelled elsewhere since the window opened.
        keeper.restore();
        return {{}, {}, writerRefusal(refused.message() + QStringLiteral("\n\nNothing was saved."))};
    } catch (...) {
        keeper.restore();
        throw;
    }
}

} // namespace outpatient
