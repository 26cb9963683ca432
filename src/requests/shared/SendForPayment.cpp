/*
 * Writes the coded lines of a request as one cash assessment. Checks that need no database come
 * first; then one transaction covers the ward-line guards, the number, the addresses, each line
 * with its fee records and ward marks, and the audit record. The current department in
 * core::state() is shared with the rest of the program: it may change from line to line, and
 * values are read from it as the loop goes. Expected refusals come back as a prompt in Sent, while
 * other failures are thrown after the department is put back.
 */
#include "requests/shared/SendForPayment.h"

#include "requests/shared/LineDepartment.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace payment {

namespace {

using F = pricing::ChargeField;

const QString DateForm = QStringLiteral("MM/dd/yyyy");

} // namespace

QString GetAssessmentNumber(db::Connection &c, const QString &revenueID)
{
    // Each pass takes a fresh counter value, so a number in use only costs another turn: when the
    // counter gives 1234 and XR1234 already stands, the next value is tried. The loop ends with a
    // free number or, without a counter row, with an empty one that the caller turns into a
    // refusal.
    for (;;) {
        const std::optional<qint64> counter =
            c.takeCounter(QStringLiteral("billing.tbAssessmentNum"), QStringLiteral("AssessmentNum"),
                          QStringLiteral("ID = (SELECT MIN(ID) FROM billing.tbAssessmentNum)"));
        if (!counter)
            return {};
        const QString number = revenueID + QString::number(*counter);
        if (c.query("SELECT ID FROM billing.tbCashAssessment WHERE RefNum = :number LIMIT 1", {{":number", number}})
                .empty())
            return number;
    }
}

Sent writeAssessment(db::Connection &c, const PaymentRequest &r, const std::vector<GridLine> &lines,
                     const QString &actingUser, const AssessmentWriting &how)
{
    // Lines without a code are skipped by the loop below, so a grid holding only such lines would
    // otherwise take a number and write an assessment with no line.
    if (std::none_of(lines.begin(), lines.end(), [](const GridLine &line) { return line.coded(); }))
        return {{}, core::Prompt{QStringLiteral("There are no entries to be saved."), core::Ok | core::Exclamation, {}}};
    if (const std::optional<BoundsRefusal> bounds = refuseBeyondBounds(lines))
        return {{}, writerRefusal(bounds->text)};
    core::State &s = core::state();
    // Made before any line can switch the department, so it holds the one to go back to. Only the
    // catch blocks call restore(); a successful save does not.
    const requests::DepartmentContextKeeper keeper;
    try {
        // Opened before the number is taken, so that a later failure undoes the counter's advance
        // together with the records.
        db::Transaction tx(c);
        // One ward line, one assessment: each line of the ward request is held and must still be
        // waiting in the queue, or nothing is written, the number included.
        if (how.wardMarks && !r.loadedRequestNum.isEmpty())
            for (const GridLine &line : lines)
                if (line.coded() && line.fromWard())
                    linemoves::guardMove(c, linemoves::Move::SendForPayment,
                                         linemoves::WardLine{r.patientNumber, line[F::Code], r.loadedRequestNum});
        // Read ahead of the loop: the number carries the revenue code of the department current at
        // the start, not that of a line switched to later.
        const QString revenue = s.department.CurrentRevenueID;
        const QString number = how.number ? how.number(c) : GetAssessmentNumber(c, revenue);
        if (number.isEmpty())
            return {{}, core::Prompt{QStringLiteral("No assessment number can be taken for %1. Please contact IT "
                                                    "Department.")
                                         .arg(revenue),
                                     core::Ok | core::Exclamation, {}}};
        const QString name = r.lastName.trimmed() + QStringLiteral(", ") + r.firstName.trimmed() + QLatin1Char(' ')
                             + r.middleName.trimmed();
        const QString hospNo = r.hospNo.trimmed();
        const QString loggedIn = s.session.CurrentUser.employeecode;
        if (r.emailCharged) {
            // The old addresses go first, so an emptied box drops its address. Each one is saved
            // with its box's index: with the first and third boxes filled, the indexes sent are 0
            // and 2, without closing the gap.
            c.execute("DELETE FROM radiology.tbRISPatientEmailAddresses WHERE HospNum = :hosp", {{":hosp", hospNo}});
            for (std::size_t i = 0; i < r.emailAddresses.size(); ++i)
                if (!r.emailAddresses[i].isEmpty())
                    c.call(QStringLiteral("radiology.spRadio_SaveEmailAddresses"),
                           {hospNo, number, r.emailAddresses[i], QString::number(i)});
        }
        const QString site = s.hospital.SiteCode;
        for (const GridLine &line : lines) {
            if (!line.coded())
                continue;
            // Has to come before the values are gathered, because the group type, form and revenue
            // code below are those of the department it leaves current.
            requests::switchToLineDepartment(line[F::Department]);
            QString reader = line[F::ReaderCode];
            QString fee = line[F::ReaderFee];
            // No reader ("0") and no fee: "0" as the grid fills it, or "0.00" as a ward request
            // loads it, is no fee record.
            const std::optional<Money> feeRead = Money::parse(fee.trimmed());
            // For example, reader "0" with fee "0.00" parses to zero, so both are emptied, the
            // line carries no reader and the fee record below is skipped. A fee text that does not
            // parse as money leaves both as they are.
            if (reader.trimmed() == QLatin1String("0") && (fee.trimmed().isEmpty() || (feeRead && *feeRead == Money()))) {
                reader.clear();
                fee.clear();
            }
            if (!fee.isEmpty())
                fee = amountSent(fee);   // as the save's check read it ("1,500.00" is 1500.00)
            const bool xray = s.department.CurrentDepartmentForm == QLatin1String("XRAY");
            const QString serverDate = c.serverNow().toString(DateForm);
            // The procedure takes its values by position, so neither order nor count may shift: 14
            // values here, 7 films and 9 more make 30, and the technologist's values follow as 31
            // and 32.
            std::vector<QVariant> values{s.department.CurrentDepartmentGtype, name, serverDate,
                                         line[F::Department], line[F::Code], line[F::Quantity],
                                         amountSent(line[F::Amount]), actingUser, number,
                                         r.patientNumber.trimmed(), hospNo, r.doctorID, r.doctor,
                                         s.department.CurrentRevenueID};
            // Other forms than XRAY still send seven empty texts, which keeps the values after
            // them in their places.
            for (const F film : {F::Film1, F::Film2, F::Film3, F::Film4, F::Film5, F::Film6, F::Film7})
                values.emplace_back(xray ? line[film] : QString());
            values.insert(values.end(), {r.reason.trimmed(), r.brief.trimmed(), QStringLiteral("0"), QStringLiteral("0"),
                                         r.remarks, reader, QStringLiteral("0"),
                                         r.emailCharged ? QStringLiteral("1") : QStringLiteral("0"),
                                         s.ris.RisSetting10 ? s.ris.RisSetting10Value : QString()});
            // JQ takes an empty value 31 and the technologist as 32; RIV takes the technologist as
            // 31 and has no 32.
            if (how.technologistValues && site == QLatin1String("JQ"))
                values.insert(values.end(), {QString(), r.radTechID});
            else if (how.technologistValues && site == QLatin1String("RIV"))
                values.emplace_back(r.radTechID);
            c.call(QStringLiteral("radiology.spRadio_AssessmentEntry"), db::Arguments(std::move(values)));
            // Writes one fee record for the line being handled, used for the reader and for the
            // professional fee. It is entered under the logged-in user, whereas the line carries
            // the acting user. Apostrophes in the request's doctor become backquotes here, though
            // the line itself sends the name unchanged.
            const auto doctorFee = [&](const QString &doctor, const QString &amount) {
                c.call(QStringLiteral("radiology.spRadio_AssessmentEntryDoctor"),
                       {s.department.CurrentDepartmentGtype, name,
                        how.feeDatedByServer ? serverDate : core::workstationToday().toString(DateForm),
                        QStringLiteral("MD"), doctor, QStringLiteral("1"), amount, loggedIn, number, hospNo,
                        r.patientNumber.trimmed(), r.doctorID, QString(r.doctor).replace(QLatin1Char('\''), QLatin1Char('`')),
                        doctor, amount});
            };
            if (!reader.isEmpty() && !fee.isEmpty())
                doctorFee(reader, fee);
            // The professional fee the window shows and totals is the cashier's to collect too, under
            // its doctor, as the reader's fee is (the lines come with only the fees they charge).
            const QString pf = line[F::PFCode].trimmed();
            // A code of "0" counts as no doctor, and a blank fee writes no record.
            if (!pf.isEmpty() && pf != QLatin1String("0") && !line[F::PFFee].trimmed().isEmpty())
                doctorFee(pf, amountSent(line[F::PFFee]));
            if (!how.wardMarks)
                continue;
            const db::Params ward{{":number", number}, {":idnum", r.patientNumber},
                                  {":item", line[F::Code]}, {":request", r.loadedRequestNum}};
            // The ward request's line of the item (where it has one) moves first; then it is filed
            // under the assessment's number.
            const linemoves::WardLine wardLine{r.patientNumber, line[F::Code], r.loadedRequestNum};
            // Looked up before the updates below, which replace the request number this query
            // searches by.
            const bool filed = !c.query("SELECT ID FROM station.tbNurseCommunicationFile "
                                        "WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request",
                                        {{":idnum", r.patientNumber}, {":item", line[F::Code]},
                                         {":request", r.loadedRequestNum}})
                                    .empty();
            // A line that did not come from the ward is moved too when the queue holds a row for
            // the same patient, item and request.
            if (line.fromWard() || filed)
                linemoves::move(c, linemoves::Move::SendForPayment, wardLine, {loggedIn});
            // Must follow the move, which is given the loaded request number that this statement
            // overwrites.
            c.execute("UPDATE station.tbNurseCommunicationFile SET RequestNum = :number "
                      "WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request",
                      ward);
            c.execute("UPDATE station.tbNurseLogBook SET RequestNum = :number "
                      "WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request",
                      ward);
        }
        // Written before the commit, so the audit record and the assessment stand or fall
        // together.
        audit::write(c, audit::acting(), audit::assessmentEntry(r.hospNo));
        tx.commit();
        return {number, std::nullopt};
    } catch (const limits::Refused &refused) {
        keeper.restore();
        return {{}, writerRefusal(refused.message())};
    } catch (const linemoves::Refused &refused) {
        keeper.restore();
        return {{}, writerRefusal(refused.message() + QStringLiteral("\n\nNo assessment was written."))};
    } catch (...) {
        // A db::Error, for one, travels on to OneCommand::save, which reports it when the command
        // was started there.
        keeper.restore();
        throw;
    }
}

} // namespace payment
