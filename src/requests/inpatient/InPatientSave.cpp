/*
 * Checks an in-patient request and writes it. check comes first and may drop lines or refuse; save
 * then opens one transaction, takes a slip number and passes each coded line to writeLine, which
 * chooses the statements by the line's kind. That kind depends on the program-wide current
 * department, so the check and the writer both switch to the line's department before classifying
 * it, and a keeper holds the context to return to. Refusals come back as prompts, and other
 * failures leave save as exceptions.
 */
#include "requests/inpatient/InPatientSave.h"

#include "requests/shared/GridLines.h"
#include "pricing/CellText.h"
#include "requests/shared/LineDepartment.h"
#include "core/AuditLog.h"
#include "core/ChargeSlipNumbers.h"
#include "core/DoctorLookups.h"
#include "core/Inventory.h"
#include "core/RequestChecks.h"
#include "core/State.h"
#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

namespace inpatient {

namespace {

using F = pricing::ChargeField;

const QString Zero = QStringLiteral("0");

bool isDoctorFeeCode(const QString &section)
{
    for (const char *code : {"RS", "SN", "RD", "MD"})
        if (section == QLatin1String(code))
            return true;
    return false;
}


// Falls back to the code, so that a refusal can still name a line without a description.
QString lineName(const Line &line)
{
    return line[F::Description].isEmpty() ? line[F::Code] : line[F::Description];
}

void sendExamCharge(db::Connection &c, const RequestValues &r, const LineValues &v, const Line &line,
                    const QString &slipNum, const Users &users)
{
    const core::State &s = core::state();
    // The values go by position, so their order must match the procedure's parameters. Eleven
    // here, seven film counts and eighteen after them make 36; the site tail below brings that to
    // 38 for JQ and 39 for RIV.
    std::vector<QVariant> values{s.department.CurrentDepartmentGtype, r.admNo.trimmed(), v.code, v.description,
                                 v.quantity, v.amount, r.hospNo.trimmed(), r.doctorID.trimmed(), r.roomNo.trimmed(),
                                 users.acting, slipNum};
    // All seven film counts are sent, empty ones included, or the values behind them would shift.
    for (const QString &film : v.films)
        values.emplace_back(film);
    // The section and the STAT value each go twice, because they fill two positions each.
    values.insert(values.end(), {v.nurse, r.doctor.trimmed(), v.section, r.portable, v.section,
                                 line[F::RequestNum].trimmed(), r.media, r.creatinine, r.ekg, r.oximeter, r.particular,
                                 r.relevant, r.precaution, backticked(r.reason), backticked(r.brief), r.stat, r.stat,
                                 line[F::ReaderCode]});
    const QString site = s.hospital.SiteCode;
    if (site == QLatin1String("JQ"))
        values.insert(values.end(), {QStringLiteral("N"), r.radTechID});
    else if (site == QLatin1String("RIV"))
        values.insert(values.end(), {QStringLiteral("N"), r.radTechID, r.pReason.trimmed()});
    c.call(QStringLiteral("radiology.spRadio_SaveInCharge"), db::Arguments(std::move(values)));
}

// A reader's or professional-fee doctor's charge of an exam line, and its request line.
void sendFee(db::Connection &c, const RequestValues &r, const LineValues &v, const QString &doctor, const QString &fee,
             const QString &slipNum, const Users &users, bool reader)
{
    // Both statements of a fee name the logged-in user, whereas the exam charge itself names the
    // acting one.
    c.call(QStringLiteral("radiology.spRadio_DoctorCharge"),
           {QStringLiteral("I"), slipNum, r.admNo, doctor, fee, users.loggedIn});
    sendFeeRequest(c, r, v, doctor, fee, slipNum, users.loggedIn,
                   reader ? std::optional<QString>(r.transplantIndex) : std::nullopt);
}

} // namespace

void sendFeeRequest(db::Connection &c, const RequestValues &r, const LineValues &v, const QString &doctor,
                    const QString &fee, const QString &slipNum, const QString &user, const std::optional<QString> &extra)
{
    // The layout follows sendRequestOnly for its first eleven values: the doctor stands in the
    // place of the exam code, the fee in that of the amount, and "MD" in that of the section. The
    // clinical texts are left out, so the STAT mark and priority come directly after the user.
    std::vector<QVariant> values{core::state().department.CurrentRevenueID, r.hospNo, r.admNo, doctor, r.doctorID,
                                 v.quantity, fee, r.roomNo, slipNum, QStringLiteral("MD"), user, v.statFlag,
                                 v.priority};
    // An absent extra is not sent at all rather than sent empty: a reader's fee has fourteen
    // values, a professional fee thirteen.
    if (extra)
        values.emplace_back(*extra);
    c.call(QStringLiteral("radiology.spRadio_SaveRequestOnly"), db::Arguments(std::move(values)));
}

void sendRequestOnly(db::Connection &c, const RequestValues &r, const LineValues &v, const QString &slipNum,
                     const QString &user)
{
    c.call(QStringLiteral("radiology.spRadio_SaveRequestOnly"),
           {core::state().department.CurrentRevenueID, r.hospNo, r.admNo, v.code, r.doctorID, v.quantity, v.amount,
            r.roomNo, slipNum, v.section, user, r.media, r.creatinine, r.ekg, r.oximeter, r.particular, r.relevant,
            r.precaution, backticked(r.reason), backticked(r.brief), v.statFlag, v.priority});
}

QString backticked(QString text)
{
    // The text came in by value, so the caller's string keeps its apostrophes: "patient's" is
    // returned as "patient`s".
    return text.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// The values the statements read: a ward line's classification column is its nurse; a typed
// line's is its film mark, and on X-ray a film line sends its counts.
LineValues valuesOf(const Line &line)
{
    // The form read below belongs to the current department, so the switch to the line's
    // department must come before this call.
    const core::State &s = core::state();
    LineValues v;
    v.section = line[F::Department];
    v.code = line[F::Code];
    v.description = line[F::Description];
    v.quantity = line[F::Quantity];
    v.amount = amountSent(line[F::Amount]);
    v.inventory = line[F::InventoryCode];
    v.location = line[F::Location];
    // Only the exact text "Routine" gives "0" for both values. Any other type sets the mark to "1"
    // and is sent as the priority itself, so "STAT" gives "1" and "STAT".
    const bool routine = line[F::RequestType] == QLatin1String("Routine");
    v.statFlag = routine ? Zero : QStringLiteral("1");
    v.priority = routine ? Zero : line[F::RequestType];
    // The ward test comes first because the same column means something else there: a nurse value
    // of "A" must not be taken for a film mark.
    if (line.fromWard()) {
        v.nurse = line[F::Classification];
    } else if (s.department.CurrentDepartmentForm == QLatin1String("XRAY")
               && line[F::Classification] == QLatin1String("A")) {
        // Film1 goes to films[0] and Film7 to films[6]. The loop runs to the size of v.films, so
        // this list must be at least as long.
        const F films[] = {F::Film1, F::Film2, F::Film3, F::Film4, F::Film5, F::Film6, F::Film7};
        for (std::size_t i = 0; i < v.films.size(); ++i)
            v.films[i] = line[films[i]];
    }
    return v;
}

LineKind kindOf(const Line &line, const QString &currentRevenueID)
{
    // The first match wins, so the order decides. A line of the current department is an exam even
    // if it has a stock location, and a doctor-fee section is a fee even if it has one.
    const QString section = line[F::Department];
    if (section == currentRevenueID)
        return LineKind::Exam;
    if (isDoctorFeeCode(section))
        return LineKind::DoctorFee;
    if (!line[F::Location].isEmpty())
        return LineKind::Stock;
    return LineKind::Other;
}

Checked check(const RequestValues &request, std::vector<Line> &lines)
{
    const core::State &s = core::state();
    Checked result;
    // Returns the whole result, so rows dropped by the clearance and their prompt still reach the
    // window when a later check refuses.
    const auto refuse = [&](const QString &text, core::PromptStyle style, const QString &title, int row = 0) {
        result.refusal = Refusal{{text, style, title}, row};
        return result;
    };
    const QString errorTitle = QString::fromLatin1(errors::ErrorTitle);

    // A non-zero setting judges each exam and drops only those not allowed; otherwise one answer
    // for the department lets the whole request pass or refuses it.
    if (rt::Val(s.ris.RisExamClearanceCheck) != 0) {
        QString names;
        for (Line &line : lines) {
            if (!line.coded())
                continue;
            QString section = line[F::Department];
            if (ModFunc::IsExamAllowedForPatient(core::DepartmentContext::current(), section, line[F::Code],
                                                 request.admNo))
                continue;
            // Emptied in the caller's own lines, so the line no longer counts as coded in the
            // checks below or in the save. The description stays, as the message needs it.
            line[F::Department].clear();
            line[F::Code].clear();
            result.droppedRows.push_back(line.row);
            names += QStringLiteral("\r\n") + line[F::Description];
        }
        if (!names.isEmpty())
            result.dropped = core::Prompt{QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS "
                                                         "patient(s). Please proceed to Cash Assessment entry. ")
                                              + names,
                                          core::Ok | core::Exclamation, errorTitle};
    } else {
        const QString cleared = ModFunc::DepartmentClearanceValue(s.department.CurrentDepartmentGtype, request.admNo);
        // Only these two answers refuse; any other, an empty one included, lets the request go on.
        if (cleared == QLatin1String("False") || cleared == Zero)
            return refuse(QStringLiteral("Patient has been placed under cash basis. Please contact the credit and "
                                         "collections officer."),
                          core::Ok | core::Exclamation, errorTitle);
    }

    // A doctor ID of "0" passes without a lookup; every other value, an empty one too, must be a
    // known doctor code.
    if (request.doctorID != Zero && !ModFunc::IsDoctorCode(request.doctorID))
        return refuse(QStringLiteral("Please enter patient's requesting doctor"), core::Ok | core::Exclamation,
                      errorTitle);

    // When the clearance dropped every line, this refusal is returned together with the prompt
    // that names them.
    if (std::none_of(lines.begin(), lines.end(), [](const Line &line) { return line.coded(); }))
        return refuse(QStringLiteral("There are no entries to be saved."), core::Ok | core::Exclamation, {});

    // Has to come before the loop below, where an amount that does not parse counts as zero and
    // would be reported as a missing quantity.
    if (auto typed = refuseAmountCells(lines))
        return refuse(typed->text, core::Ok | core::Exclamation, errorTitle);
    // Decides which column proves a quantity. A ward line with quantity "2" and amount "0.00"
    // passes, while a typed line with that amount is refused.
    const bool loaded = request.nursingRequest || request.schedRequest;
    for (const Line &line : lines) {
        if (!line.coded())
            continue;
        // A ward or scheduled line counts by its quantity; a typed one is priced as it is typed,
        // so an amount of 0 means its quantity is missing.
        const bool missing = loaded ? rt::Val(line[F::Quantity]) == 0
                                    : Money::parse(line[F::Amount]).value_or(Money()) == Money();
        if (missing)
            return refuse(QStringLiteral("Enter the quantity for ") + line[F::Description] + QLatin1Char('.'),
                          core::Ok | core::Information, {}, line.row);
    }

    if (auto bounds = refuseBeyondBounds(lines))
        return refuse(bounds->text, core::Ok | core::Exclamation, errorTitle, bounds->quantityRow);
    // Runs after the clearance, so that a line already dropped cannot refuse the whole request
    // here.
    if (auto unwritable = refuseUnwritable(lines))
        return refuse(unwritable->text, unwritable->style, unwritable->title);
    return result;
}

std::optional<core::Prompt> refuseUnwritable(const std::vector<Line> &lines)
{
    // Each line is classified as the writer will see it: after its department's switch.
    const requests::DepartmentContextKeeper keeper;
    for (const Line &line : lines) {
        if (!line.coded())
            continue;
        // kindOf is given the current department's id, which this call may change, so the switch
        // must come first on every line.
        requests::switchToLineDepartment(line[F::Department]);
        if (kindOf(line, core::state().department.CurrentRevenueID) == LineKind::Other) {
            keeper.restore();
            return core::Prompt{lineName(line)
                                    + QStringLiteral(" cannot be saved: it is neither an exam of the department, a "
                                                     "doctor's fee nor a stocked item."),
                                core::Ok | core::Exclamation, {}};
        }
    }
    keeper.restore();
    return std::nullopt;
}

void writeLine(db::Connection &c, const RequestValues &r, const Line &line, const QString &slipNum, const Users &users,
               const SupplyPoster &postSupplies)
{
    // Must precede valuesOf and kindOf, which both depend on the current department. The switch
    // outlasts this call, so code that runs after the lines cannot count on the window's
    // department.
    requests::switchToLineDepartment(line[F::Department]);
    const core::State &s = core::state();
    const LineValues v = valuesOf(line);
    switch (kindOf(line, s.department.CurrentRevenueID)) {
    case LineKind::Exam: {
        sendExamCharge(c, r, v, line, slipNum, users);
        // The fees as the save's check read them ("1,500.00" is 1500.00).
        const QString readerFee = amountSent(line[F::ReaderFee]);
        const QString pfFee = amountSent(line[F::PFFee]);
        // A fee is sent only with its setting on, a doctor code and an amount above zero; "0.00"
        // sends neither charge nor request line. The reader and the professional-fee doctor are
        // tested separately, so one exam may send both.
        if (s.setup.SetupItemReader && !line[F::ReaderCode].isEmpty() && pricing::cell::money(readerFee) > Money())
            sendFee(c, r, v, line[F::ReaderCode], readerFee, slipNum, users, true);
        if (s.setup.SetupItemPF && !line[F::PFCode].isEmpty() && pricing::cell::money(pfFee) > Money())
            sendFee(c, r, v, line[F::PFCode], pfFee, slipNum, users, false);
        break;
    }
    // The line's code is the doctor here and its amount the fee. Unlike the fees attached to an
    // exam, both statements name the acting user.
    case LineKind::DoctorFee:
        c.call(QStringLiteral("radiology.spRadio_DoctorCharge"),
               {QStringLiteral("I"), slipNum, r.admNo, v.code, v.amount, users.acting, v.section});
        sendRequestOnly(c, r, v, slipNum, users.acting);
        break;
    case LineKind::Stock:
        ModFunc::AppendOutpatientStockCard(v.inventory, r.hospNo, r.admNo, v.code, slipNum, ModFunc::stockQuantity(v.quantity),
                                           Money::parse(v.amount).value_or(Money()), QString(), v.location, r.roomNo);
        c.call(QStringLiteral("radiology.spRadio_SaveRequestOnly"),
               {s.department.CurrentRevenueID, r.hospNo, r.admNo, v.code, r.doctorID, v.quantity, v.amount, r.roomNo,
                slipNum, v.section, users.loggedIn, r.media, r.creatinine, r.ekg, r.oximeter, r.particular, r.relevant,
                r.precaution, v.statFlag, v.priority});
        break;
    // check refuses such lines through refuseUnwritable, so it has to run before a save; no charge
    // or request line is sent for this kind.
    case LineKind::Other:
        break;
    }
    // Only a line bound from a ward request has a ward line to take up, found by its request.
    if (line.fromWard())
        c.call(QStringLiteral("radiology.spRadio_InNurseUpdate"),
               {r.hospNo, r.admNo, v.code, s.department.CurrentRevenueID, line[F::RequestNum].trimmed(), users.loggedIn});
    // An empty function is passed over, since calling one throws. The test does not look at the
    // line's kind, so the poster is called for fee and stock lines too.
    if (postSupplies)
        postSupplies(slipNum, v.code, line.row);
}

void writeEmailAddresses(db::Connection &c, const RequestValues &r, const QString &slipNum)
{
    // Three empty boxes leave the patient's stored addresses alone.
    if (std::none_of(r.emails.begin(), r.emails.end(), [](const QString &a) { return !a.isEmpty(); }))
        return;
    // Everything stored is deleted first, so a box the user emptied loses its old address as long
    // as another box is filled.
    c.execute("DELETE FROM radiology.tbRISPatientEmailAddresses WHERE HospNum = :hosp", {{":hosp", r.hospNo.trimmed()}});
    // The box's index is sent with the address, so gaps are kept: with only the first and third
    // boxes filled, 0 and 2 are sent.
    for (std::size_t i = 0; i < r.emails.size(); ++i)
        if (!r.emails[i].isEmpty())
            c.call(QStringLiteral("radiology.spRadio_SaveEmailAddresses"),
                   {r.hospNo.trimmed(), slipNum, r.emails[i], QString::number(i)});
}

std::optional<core::Prompt> fileNumberRefusal(db::Connection &c, const RequestValues &r)
{
    const core::State &s = core::state();
    // A proposed number is not compared with other holders, because writeFileNumber takes a fresh
    // one for it; an empty number has no holder to look for.
    if (!s.ris.RisUseFileNumber || r.fileNumberProposal || r.fileNumber.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<database::fileNumbers::Holder> holder =
        database::fileNumbers::otherHolder(c, s.department.CurrentRevenueID, r.fileNumber, r.hospNo);
    if (!holder)
        return std::nullopt;
    return core::Prompt{database::fileNumbers::assignedText(*holder) + QStringLiteral(" Nothing was saved."),
                        core::Ok | core::Exclamation, {}};
}

void writeFileNumber(db::Connection &c, const RequestValues &r, const QString &revenueID)
{
    const core::State &s = core::state();
    if (!s.ris.RisUseFileNumber)
        return;
    // If no number can be taken from the proposal, control falls through and the number in the box
    // is stored instead.
    if (r.fileNumberProposal
        && database::fileNumbers::take(c, revenueID, r.fileNumberProposal->codes,
                                       r.fileNumberProposal->place, r.hospNo.trimmed(), r.lastName, r.firstName,
                                       r.middleName))
        return;
    // Stores nothing for an empty number or one the patient holds already.
    c.call(QStringLiteral("radiology.spRadio_FileNumUpdate"),
           {revenueID, r.fileNumber.trimmed(), r.hospNo.trimmed(), r.lastName, r.firstName, r.middleName});
}

void closeSchedule(db::Connection &c, const QString &idNum)
{
    // Only open bookings are taken up: a cancelled one stays cancelled, and one another
    // workstation took up since the window opened refuses the save.
    const core::State &s = core::state();
    // The current department is read after the lines were written. That is still the window's own,
    // because lines switch departments only under unified sections, where none is passed.
    linemoves::takeUpBookings(c, idNum, s.setup.SetupUnifiedSections ? QString() : s.department.CurrentRevenueID);
}

Saved save(db::Connection &c, const RequestValues &r, const std::vector<Line> &lines, const Users &users,
           AuditAction action, const SupplyPoster &postSupplies)
{
    const requests::DepartmentContextKeeper keeper;
    try {
        // Declared inside the try block, so it is already unwound when a handler below runs. The
        // refusals that return early also leave without a commit.
        db::Transaction tx(c);
        // Asked before the slip number is taken, so this refusal does not touch the counter.
        if (std::optional<core::Prompt> refusal = fileNumberRefusal(c, r))
            return {{}, std::move(refusal)};
        // Kept now because writeLine may switch departments; the file number further down must
        // still go under this one.
        const QString revenue = core::state().department.CurrentRevenueID;
        const QString slipNum = StoredProcs::GetNextChargeSlipNumber(true);
        if (slipNum.isEmpty())
            return {{},
                    core::Prompt{QStringLiteral("No charge-slip number can be taken for %1. Please contact IT "
                                                "Department.")
                                     .arg(revenue),
                                 core::Ok | core::Exclamation, {}}};
        const core::State &s = core::state();
        if (s.ris.RisEmailResults)
            writeEmailAddresses(c, r, slipNum);
        for (const Line &line : lines)
            if (line.coded())
                writeLine(c, r, line, slipNum, users, postSupplies);
        if (r.schedRequest)
            closeSchedule(c, r.admNo);
        writeFileNumber(c, r, revenue);
        // Written on the same connection before the commit, so the request and its audit record
        // are stored together or not at all.
        audit::write(c, audit::acting(),
                     action == AuditAction::Save ? audit::saveInPatientRequest(r.hospNo, r.admNo)
                                                 : audit::saveAndPrintInPatientRequest(r.hospNo, r.admNo));
        // The slip number is returned only once this has succeeded; a throw from the commit goes
        // to the handlers below like any other failure.
        tx.commit();
        return {slipNum, std::nullopt};
    } catch (const limits::Refused &refused) {
        // The lines written so far may have switched the department, so the window's context is
        // put back before the refusal is returned with an empty slip number.
        keeper.restore();
        return {{}, writerRefusal(refused.message())};
    } catch (const linemoves::Refused &refused) {
        // A ward line taken up, sent for payment or cancelled elsewhere since the window opened.
        keeper.restore();
        return {{}, writerRefusal(refused.message() + QStringLiteral("\n\nNothing was saved."))};
    } catch (...) {
        // An unexpected failure gets no prompt here: the context is restored and the same
        // exception goes on to the caller, which has to handle it.
        keeper.restore();
        throw;
    }
}

} // namespace inpatient
