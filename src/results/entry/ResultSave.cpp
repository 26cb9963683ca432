/*
 * Turns a result save into a list of database statements and runs that list in one transaction,
 * after checking the save against the stored result. The caller builds the list with
 * newResultStatements or existingResultStatements, which execute nothing, and hands it to runSave.
 * That reads the stored result again, renews the command rules' inputs from it, and throws
 * SaveConflict or SaveRefused before the first statement if a rule refuses. The message functions
 * word those refusals for the user.
 */
#include "results/entry/ResultSave.h"

#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "results/printing/PrintCopy.h"

#include <QLocale>
#include <QTextDocument>

namespace results {

namespace {

using StoredProcs::Statement;

Statement procedure(const char *name, db::Arguments arguments)
{
    Statement s;
    s.kind = Statement::Kind::Procedure;
    s.text = QLatin1String(name);
    s.arguments = std::move(arguments);
    return s;
}

// Values are bound by name here, while a procedure takes its arguments by position.
Statement query(const QString &sql, db::Params params)
{
    Statement s;
    s.kind = Statement::Kind::Query;
    s.text = sql;
    s.params = std::move(params);
    return s;
}

// An invalid date gives an empty string, and that is what the statement then carries.
QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

QString day(const QDateTime &when)
{
    return when.toString(QStringLiteral("MM/dd/yyyy"));
}

// The row of the request in the section table: the shared one holds every department's rows.
QString sectionRow(const SaveTables &t)
{
    return t.shared ? QStringLiteral(" WHERE RequestNum = :request AND RevenueID = :revenue")
                    : QStringLiteral(" WHERE RequestNum = :request");
}

Statement verifierColumns(const ResultSave &s, const SaveTables &t)
{
    return query(QStringLiteral("UPDATE %1 SET Verifier1 = '', Verifier2 = ''").arg(t.results) + sectionRow(t),
                 {{":request", s.transNo}, {":revenue", s.revenueId}});
}

} // namespace

SaveTables saveTables(const QString &form)
{
    static const struct
    {
        const char *form, *results, *history;
    } tables[] = {
        {"XRAY", "tbXRResult", "tbXrResultHistory"},     {"CTSCAN", "tbCTResult", "tbCTResultHistory"},
        {"ULTRA", "tbULResult", "tbUltraResultHistory"}, {"MRI", "tbMRIResult", "tbMRIResultHistory"},
        {"MAMMO", "tbMammoResult", "tbMAMMOResultHistory"}, {"OBULTRA", "tbOBULResult", "tbOBResultHistory"},
        {"NUCLEAR", "tbNucLogBook", "tbNucResultHistory"},
    };
    for (const auto &t : tables)
        if (form == QLatin1String(t.form))
            return {QStringLiteral("radiology.") + QLatin1String(t.results),
                    QStringLiteral("radiology.") + QLatin1String(t.history), false};
    // Any form not listed, an empty one or one in other case included, ends here. The true makes
    // sectionRow add the revenue code, without which an update would also reach other departments'
    // rows with the same request number.
    return {QStringLiteral("radiology.tbResultMaster"), QStringLiteral("radiology.tbRadioResultHistory"), true};
}

std::vector<Statement> newResultStatements(const ResultSave &s, const QDateTime &serverNow)
{
    std::vector<Statement> out;
    if (s.useFileNumber)
        out.push_back(procedure("radiology.spRadio_FileNumUpdate",
                                {s.fileKind, s.fileNo.trimmed(), s.hospNum.trimmed(), s.lastName.trimmed(),
                                 s.firstName.trimmed(), s.middleName.trimmed()}));
    // The arguments count by position, so the empty and fixed texts hold places and cannot be
    // dropped, and doctorId fills two of them. The formatted and the plain text both pass through
    // rtf::toStored.
    out.push_back(procedure(
        "radiology.spRadio_SaveResult",
        {s.gtype, s.hospNum, s.admNum, s.requestNum, s.examId, s.transDate, stamp(s.resultDate), s.doctorId, s.radioId,
         rtf::toStored(s.rich), s.roomNo, s.actingUser, QString(), QString(), QString(), QString(), QString(), s.fileNo,
         s.controlNum, s.doctorId, s.test, s.radioId2, QStringLiteral("Remarks"), stamp(s.examDate), s.verifyById,
         stamp(serverNow), s.radioId3.trimmed(), s.radioId4.trimmed(), s.resultCode, QStringLiteral("Equipment"),
         QStringLiteral("0|0|0|0|0|0|0"), s.radTechId, rtf::toStored(s.plain), s.numCase}));
    // A verifier of blanks counts as none, the same test by which runSave chooses between a draft
    // and a verifying move.
    if (!s.verifyById.trimmed().isEmpty())
        out.push_back(verifierColumns(s, saveTables(s.form)));
    return out;
}

std::vector<Statement> existingResultStatements(const ResultSave &s, const QDateTime &serverNow)
{
    const SaveTables t = saveTables(s.form);
    std::vector<Statement> out;
    // The new number is worked out once and written to both tables, so they agree: a loaded count
    // of 2 writes 3 to each. A draft save leaves the count alone.
    if (s.isVerifying) {
        // The limit test reads the count of every section's row; the section's own keeps it too.
        const qint64 count = s.editCount + 1;
        out.push_back(query(QStringLiteral("UPDATE %1 SET EditCount = :count").arg(t.results) + sectionRow(t),
                            {{":count", count}, {":request", s.transNo}, {":revenue", s.revenueId}}));
        out.push_back(query(QStringLiteral("UPDATE radiology.tbRadiologyResults SET EditCount = :count "
                                           "WHERE RequestNum = :request AND RevenueID = :revenue"),
                            {{":count", count}, {":request", s.requestNum}, {":revenue", s.revenueId}}));
    }
    // Unlike the call for a new result, this one sends the result date and the server's date
    // without the time; only the exam date keeps it.
    out.push_back(procedure("radiology.spRadio_SaveRetrieve",
                            {s.gtype, s.transNo, s.radioId.trimmed(), s.doctorId.trimmed(), rtf::toStored(s.rich),
                             QStringLiteral("Remarks"), s.radioId2.trimmed(), day(s.resultDate), stamp(s.examDate),
                             s.actingUser, s.verifyById, day(serverNow), s.radioId3.trimmed(), s.radioId4.trimmed(),
                             QString(), s.resultCode, s.radTechId, rtf::toStored(s.plain), s.numCase}));
    if (s.isVerifying) {
        // This call gets the text as the window loaded it, together with the reason for the
        // change, while the call above gets the edited text.
        out.push_back(procedure("radiology.spRadio_SaveVersion",
                                {s.gtype, s.transNo, s.radioId.trimmed(), s.doctorId.trimmed(),
                                 s.loaded.text, s.reason, s.radioId2.trimmed(), day(s.resultDate),
                                 stamp(s.examDate), s.actingUser, s.verifyById, day(serverNow), s.resultCode,
                                 QString(), QString(), s.reasonCategory, s.otherCategory}));
        // Runs after both procedures, so the two columns end up empty whatever those wrote to
        // them.
        out.push_back(verifierColumns(s, t));
    }
    // Only a changed number is sent. The entered one is trimmed first, so "12 " against a loaded
    // "12" makes no call.
    if (s.useFileNumber && s.fileNo.trimmed() != s.loadedFileNo)
        out.push_back(procedure("radiology.spRadio_UpdateFileNumber",
                                {s.hospNum.trimmed(), s.fileNo.trimmed(), s.gtype, s.transNo.trimmed()}));
    return out;
}

QString conflictMessage(const procedures::StoredResult &now, const procedures::LastSave &last)
{
    return refusalMessage(now, last, true);
}

// Builds the sentence from what is known: with a verifier stored, no name in last, no valid time
// and meanwhile true, it reads "The result of this request was verified by another user after this
// window opened it." A result that no longer exists is reported as withdrawn, without name or
// time.
QString refusalMessage(const procedures::StoredResult &now, const procedures::LastSave &last, bool meanwhile,
                       const QString &why)
{
    const QString opened = meanwhile ? QStringLiteral(" after this window opened it.") : QStringLiteral(".");
    QString what;
    if (!now.exists) {
        what = QStringLiteral("The result of this request was withdrawn") + opened;
    } else {
        what = QStringLiteral("The result of this request was %1 by %2")
                   .arg(now.verifier.isEmpty() ? QStringLiteral("saved as a draft") : QStringLiteral("verified"),
                        last.by.isEmpty() ? QStringLiteral("another user") : last.by);
        if (last.at.isValid())
            what += QStringLiteral(" on ")
                    + last.at.toString(last.dayOnly ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("MM/dd/yyyy hh:mm AP"));
        what += opened;
    }
    if (!why.isEmpty())
        what += QLatin1Char(' ') + why;
    return refusalMessage(what);
}

// The ending promises that nothing was saved; runSave keeps that by throwing before it runs any
// statement.
QString refusalMessage(const QString &what)
{
    return what
           + QStringLiteral("\n\nNothing was saved. Your text is still in this window: copy it before you open the "
                            "request again.");
}

namespace {

// Carries no advice to open the request again, since the user can shorten the text or give a
// reason in the same window.
const QString SaveRefusedTextStays = QStringLiteral("\n\nNothing was saved. Your text is still in this window.");

QString storedResultPlainText(const QString &stored)
{
    QTextDocument document;
    rtf::read(rtf::fromStored(stored), document);
    return rtf::plainText(document);
}

// The rules a result save keeps whoever calls it: its length within the editor's limit, and a
// reason where a verified result's text changes and the department requires one.
void checkResultSaveRules(const ResultSave &save, const procedures::StoredResult &now)
{
    // A limit of zero or less means no limit. A text of exactly the limit passes: with 5000
    // allowed, 5000 is saved and 5001 refused. The English locale fixes the digit grouping in the
    // message whatever the user's system uses.
    if (save.mostCharacters > 0 && save.characters > save.mostCharacters) {
        const QLocale english(QLocale::English);
        throw SaveRefused(QStringLiteral("The result is too long: it holds %1 characters, and a result holds at most %2.")
                              .arg(english.toString(save.characters), english.toString(save.mostCharacters))
                              .append(SaveRefusedTextStays)
                              .toStdString());
    }
    // A given reason settles the matter first, so the stored text is parsed only when the reason
    // is blank.
    if (save.isVerifying && save.reason.trimmed().isEmpty() && reasonRequired(save.reasonRequired, now, save.plain))
        throw SaveRefused((QStringLiteral("A verified result whose text changes is saved only with a reason for "
                                          "editing.")
                           + SaveRefusedTextStays)
                              .toStdString());
}

} // namespace

// Compares plain texts, so a change of formatting alone asks for no reason. Backquotes are read as
// apostrophes and outer blanks dropped on both sides: a stored "patient`s" equals a typed
// "patient's". A missing or unverified result needs none.
bool reasonRequired(bool departmentRequiresReason, const procedures::StoredResult &stored, const QString &plain)
{
    if (!departmentRequiresReason || !stored.exists || stored.verifier.isEmpty())
        return false;
    const auto typed = [](QString text) { return text.replace(QLatin1Char('`'), QLatin1Char('\'')).trimmed(); };
    return typed(storedResultPlainText(stored.text)) != typed(plain);
}

// Works on its own copy of the window's inputs and replaces only what the stored result decides;
// rights, setup and doctor record stay as the window read them.
CommandRuleInputs inputsNow(CommandRuleInputs in, const procedures::StoredResult &now,
                            const procedures::StoredResult &loaded, qint64 editLimit)
{
    in.storedMeanwhile = !procedures::sameResult(now, loaded);
    in.status = now.status;
    in.verified = now.exists && !now.verifier.isEmpty();
    // False for a draft as well as for a used-up limit, so it has to be read together with
    // verified. With a limit of 3, a verified result with count 3 gives true and one with count 4
    // false.
    in.editAllowed = in.verified && editAllowed(now.editCount, editLimit);
    return in;
}

// Checks, statements, read-back and the caller's extra work share one transaction, and the commit
// is the last step. Any exception on the way leaves it uncommitted, so a caller must treat a throw
// as nothing saved.
procedures::StoredResult runSave(db::Connection &db, const ResultSave &save, const std::vector<Statement> &statements,
                                 const std::function<void(db::Connection &)> &alongside)
{
    db::Transaction tx(db);
    const procedures::StoredResult now = procedures::storedResult(db, save.gtype, save.requestNum, true);
    CommandRuleInputs in = inputsNow(save.rules, now, save.loaded, save.editLimit);
    QString closed;
    // The refusal is caught and made an input instead of passing straight out, so that the order
    // of the rule table decides which reason the user is told when several hold.
    try {
        linemoves::guardMove(db, save.verifyById.trimmed().isEmpty() ? linemoves::Move::Draft : linemoves::Move::Verify,
                             linemoves::RequestLine{save.revenueId, save.requestNum, {}, {}});
    } catch (const linemoves::Refused &refused) {
        in.lineClosed = true;
        closed = refused.message();
    }
    switch (const Refusal refusal = refusalOf(in, save.command)) {
    case Refusal::None: break;
    case Refusal::StoredMeanwhile:
        throw SaveConflict(conflictMessage(now, procedures::lastSave(db, save.gtype, save.requestNum)).toStdString());
    case Refusal::LineClosed: throw SaveConflict(refusalMessage(closed).toStdString());
    default: throw SaveRefused(refusalMessage(refusalReason(refusal)).toStdString());
    }
    // Comes after the refusals, so a user whose save is refused anyway is not first asked to
    // shorten the text or give a reason.
    checkResultSaveRules(save, now);
    for (const Statement &s : statements)
        s.run(db);
    // Read before alongside runs, so the caller gets the result as the statements left it, without
    // anything alongside may change.
    const procedures::StoredResult saved = procedures::storedResult(db, save.gtype, save.requestNum, false);
    if (alongside)
        alongside(db);
    tx.commit();
    return saved;
}

// Deletes before writing, so the new copy is not removed with the old ones. It opens no
// transaction itself; called from runSave's alongside, both steps are committed or dropped with
// the result.
void writePrintCopy(db::Connection &db, const QString &user, const QString &admNum, const QVariantList &values)
{
    printing::deleteCopies(db, user, admNum);
    printing::writeCopy(db, values);
}

} // namespace results
