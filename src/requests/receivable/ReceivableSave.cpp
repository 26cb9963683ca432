/*
 * Decides whether a charge-account request may be saved and writes it. check comes first and
 * writes nothing; save then opens a transaction, settles the reference number, sends the coded
 * lines through writeLine, which picks the statements by the kind of line, and calls back for the
 * supplies before the receivable update, the audit record and the commit. The department's form,
 * gtype and revenue ID are read from core::state() while this runs, so the department being
 * charged must already be current. sectionSlips reads the hand-over part of the same state, once a
 * save has left its numbers there.
 */
#include "requests/receivable/ReceivableSave.h"

#include "core/AuditLog.h"
#include "core/ChargeSlipNumbers.h"
#include "core/Inventory.h"
#include "core/State.h"
#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

#include <algorithm>

namespace receivable {

namespace {

using F = pricing::ChargeField;


// The result has seven entries whatever the department; outside XRAY they are blank. The caller
// appends them by position, so a shorter array would shift every argument after them.
std::array<QString, 7> filmsOf(const Line &line)
{
    std::array<QString, 7> films;
    if (core::state().department.CurrentDepartmentForm != QLatin1String("XRAY"))
        return films;
    const F fields[] = {F::Film1, F::Film2, F::Film3, F::Film4, F::Film5, F::Film6, F::Film7};
    for (std::size_t i = 0; i < films.size(); ++i)
        films[i] = line[fields[i]];
    return films;
}

// Builds one positional argument list in stages, and the two procedures differ in more than their
// first block. The in-patient list has 11 + 7 films + 5 + 10 = 33 values, the out-patient one 10 +
// 7 + 4 + 10 = 31: the description and one more blank after the doctor's name make the difference,
// and the room number sits elsewhere. The test on opdNo that picks the values must stay the same
// as the one that picks the procedure, or values land in the wrong parameters.
void sendExamCharge(db::Connection &c, const RequestValues &r, const Line &line, const QString &reference,
                    const inpatient::Users &users)
{
    const core::State &s = core::state();
    const QString gtype = s.department.CurrentDepartmentGtype;
    const QString amount = amountSent(line[F::Amount]);
    std::vector<QVariant> values;
    // The in-patient charge reads trimmed boxes and carries the description; the out-patient one
    // sends the boxes as they are.
    if (endsInDigit(r.opdNo)) {
        values = {gtype, r.opdNo.trimmed(), line[F::Code], line[F::Description], line[F::Quantity], amount,
                  r.hospNo.trimmed(), r.doctorID.trimmed(), r.roomNo.trimmed(), users.acting, reference};
    } else {
        values = {gtype, r.opdNo, line[F::Code], line[F::Quantity], amount, r.hospNo, r.doctorID, users.acting,
                  reference, r.roomNo};
    }
    for (const QString &film : filmsOf(line))
        values.emplace_back(film);
    if (endsInDigit(r.opdNo))
        values.insert(values.end(), {QString(), r.doctor, QString(), r.portable, line[F::Department]});
    else
        values.insert(values.end(), {QString(), r.doctor, r.portable, line[F::Department]});
    // No ward request; then the clinical texts, the reason and the history the exam line keeps.
    values.insert(values.end(), {QString(), r.media, r.creatinine, r.ekg, r.oximeter, r.particular, r.relevant,
                                 r.precaution, inpatient::backticked(r.reason), inpatient::backticked(r.brief)});
    c.call(endsInDigit(r.opdNo) ? QStringLiteral("radiology.spRadio_SaveInCharge")
                                : QStringLiteral("radiology.spRadio_SaveOutCharge"),
           db::Arguments(std::move(values)));
}

// Runs inside the transaction save has opened and must not commit. The kind depends on the current
// revenue ID, the same value check used, so a line of kind Other has been refused before it gets
// here; called without check, that case would drop the line silently.
void writeLine(db::Connection &c, const RequestValues &r, const Line &line, const QString &reference, bool orSave,
               const inpatient::Users &users)
{
    const core::State &s = core::state();
    const QString revenue = s.department.CurrentRevenueID;
    const QString amount = amountSent(line[F::Amount]);
    switch (inpatient::kindOf(line, revenue)) {
    case inpatient::LineKind::Exam:
        // An exam under an O.R. number gets both statements: the cash update by O.R. number and
        // code, then the same exam charge as any other save, with the O.R. number as its
        // reference.
        if (orSave)
            c.call(QStringLiteral("radiology.spRadio_CashUpdate"), {r.orNo, line[F::Code], revenue});
        sendExamCharge(c, r, line, reference, users);
        break;
    case inpatient::LineKind::DoctorFee:
        // A fee paid at the cashier under the O.R. number is not charged to the account.
        if (!orSave)
            c.call(QStringLiteral("radiology.spRadio_DoctorCharge"),
                   {endsInDigit(r.opdNo.trimmed()) ? QStringLiteral("I") : QStringLiteral("O"), reference, r.opdNo,
                    line[F::Code], amount, users.acting, line[F::Department]});
        break;
    case inpatient::LineKind::Stock:
        // A stocked item is recorded twice under one reference: on the stock card by its inventory
        // code and location, and as a request-only row by its charge code. An amount that does not
        // parse goes to the stock card as a default Money, while the request row gets the amount's
        // text.
        ModFunc::AppendOutpatientStockCard(line[F::InventoryCode], r.hospNo, r.admNo, line[F::Code], reference,
                                           ModFunc::stockQuantity(line[F::Quantity]), Money::parse(amount).value_or(Money()), QString(),
                                           line[F::Location], r.roomNo);
        c.call(QStringLiteral("radiology.spRadio_SaveRequestOnly"),
               {revenue, r.hospNo, r.admNo, line[F::Code], r.doctorID, line[F::Quantity], amount, r.roomNo, reference,
                line[F::Department], users.loggedIn, r.media, r.creatinine, r.ekg, r.oximeter, r.particular,
                r.relevant, r.precaution, QStringLiteral("0"), QStringLiteral("Routine")});
        break;
    case inpatient::LineKind::Other:
        break;
    }
}

} // namespace

bool isORSave(const QString &orNo)
{
    return orNo.startsWith(QLatin1String("OR"));
}

// Judges the text as given, without trimming: "1024" passes, while "1024B", "1024 " and an empty
// text do not. The emptiness test must come first, since back() needs at least one character.
bool endsInDigit(const QString &number)
{
    return !number.isEmpty() && number.back().isDigit();
}

// The first failing check ends the method, so the clerk gets one message at a time. The row in the
// refusal is the grid line whose quantity needs attention; 0 means there is no such line to go to.
std::optional<inpatient::Refusal> check(const RequestValues &request, const std::vector<Line> &lines)
{
    const auto refuse = [](const QString &text, core::PromptStyle style, const QString &title, int row = 0) {
        return inpatient::Refusal{{text, style, title}, row};
    };
    if (std::none_of(lines.begin(), lines.end(), [](const Line &line) { return line.coded(); }))
        return refuse(QStringLiteral("There are no entries to be saved."), core::Ok | core::Exclamation, {});
    if (auto typed = refuseAmountCells(lines))
        return refuse(typed->text, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle));
    // With the O.R. number "OR123" this loop is skipped. Otherwise the first line with a code and
    // an amount of 0 is refused, and its row travels with the refusal so that the window can open
    // its quantity.
    if (!isORSave(request.orNo)) {
        for (const Line &line : lines) {
            if (line[F::Code].trimmed().isEmpty() || rt::Val(line[F::Amount]) != 0)
                continue;
            return refuse(QStringLiteral("Please indicate the quantity for the exam '") + line[F::Description].trimmed()
                              + QStringLiteral("'."),
                          core::Ok | core::Information, QStringLiteral("Outpatient Charges"), line.row);
        }
    }
    if (auto bounds = refuseBeyondBounds(lines))
        return refuse(bounds->text, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle),
                      bounds->quantityRow);
    const QString revenue = core::state().department.CurrentRevenueID;
    // Done before the save because writeLine has no statement for such a line. The message names
    // the item by its description, or by its code when the description is empty.
    for (const Line &line : lines) {
        if (line.coded() && inpatient::kindOf(line, revenue) == inpatient::LineKind::Other)
            return refuse((line[F::Description].isEmpty() ? line[F::Code] : line[F::Description])
                              + QStringLiteral(" cannot be saved: it is neither an exam of the department, a "
                                               "doctor's fee nor a stocked item."),
                          core::Ok | core::Exclamation, {});
    }
    return std::nullopt;
}

// The function-level try matters: tx is a local of the body, so it is already destroyed,
// uncommitted, when a handler runs. The two refusal types become a Saved with an empty reference
// and a prompt; other exceptions pass on to the caller.
Saved save(db::Connection &c, const RequestValues &r, const std::vector<Line> &lines, const inpatient::Users &users,
           inpatient::AuditAction action, const inpatient::SupplyPoster &postSupplies)
try {
    db::Transaction tx(c);
    const bool orSave = isORSave(r.orNo);
    // Taken after the transaction is opened, so that a save that fails later gives its number
    // back. An O.R. save uses up no charge-slip number.
    const QString reference = orSave ? r.orNo.trimmed() : StoredProcs::GetNextChargeSlipNumber(false);
    if (reference.isEmpty())
        return {{},
                core::Prompt{QStringLiteral("No charge-slip number can be taken for %1. Please contact IT Department.")
                                 .arg(core::state().department.CurrentRevenueID),
                             core::Ok | core::Exclamation, {}}};
    for (const Line &line : lines) {
        if (!line.coded())
            continue;
        writeLine(c, r, line, reference, orSave, users);
        // The supplies follow their own line, under the same reference. line.row is the grid row,
        // not the position in the vector: the supplies are kept by grid row, and the two differ
        // once a row is skipped.
        if (postSupplies)
            postSupplies(reference, line[F::Code], line.row);
    }
    c.call(QStringLiteral("billing.sp_Kevo_UpdateReceivableOtherInfo"), {r.opdNo.trimmed(), QStringLiteral("0")});
    audit::write(c, audit::acting(),
                 action == inpatient::AuditAction::Save ? audit::saveOpdRequest(r.hospNo, r.opdNo)
                                                        : audit::saveAndPrintOpdRequest(r.hospNo, r.opdNo));
    tx.commit();
    return {reference, std::nullopt};
} catch (const limits::Refused &refused) {
    return {{}, writerRefusal(refused.message())};
} catch (const linemoves::Refused &refused) {
    // The receipt's line taken up by another workstation's save since the window opened.
    return {{}, writerRefusal(refused.message() + QStringLiteral("\n\nNothing was saved."))};
}

// Site codes change some revenue codes, and sections without a number are left out. At KELDOS,
// with XRSlipNum "501", OBULSlipNum "77" and the others empty, the result is ("XR", "501"), ("O1",
// "77"); at PYV the second would be ("PG", "77").
std::vector<std::pair<QString, QString>> sectionSlips(const QString &siteCode)
{
    const core::HandOver &h = core::state().handover;
    const bool keldos = siteCode == QLatin1String("KELDOS");
    const QString obUltrasound = siteCode == QLatin1String("PYV") ? QStringLiteral("PG")
                                 : keldos                          ? QStringLiteral("O1")
                                                                   : QStringLiteral("WC");
    const std::pair<QString, const QString *> sections[] = {
        {QStringLiteral("XR"), &h.XRSlipNum},
        {QStringLiteral("CT"), &h.CTSlipNum},
        {QStringLiteral("US"), &h.ULSlipNum},
        {keldos ? QStringLiteral("MS") : QStringLiteral("MI"), &h.MRISlipNum},
        {keldos ? QStringLiteral("MG") : QStringLiteral("MM"), &h.MammoSlipNum},
        {obUltrasound, &h.OBULSlipNum},
        {QStringLiteral("NU"), &h.NucSlipNum},
    };
    std::vector<std::pair<QString, QString>> slips;
    for (const auto &[revenue, number] : sections)
        if (!number->isEmpty())
            slips.emplace_back(revenue, *number);
    return slips;
}

} // namespace receivable
