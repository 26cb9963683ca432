// Every value a window hands to a save procedure is stored, or the table below says why not. The
// save procedures are found from the catalog: every registered procedure whose function (or a
// function of its file that it calls, or a writer of the database layer) changes rows. Each has
// a table of its arguments, as the windows send them: where each one is stored, proved by a call
// with a value of its own read back from that column, or why it is not stored. A procedure added
// tomorrow fails here until it is described.

#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/TestDatabase.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

// Gives the whole file as text, or an empty string when it cannot be opened. An unreadable source
// raises nothing here: it yields no functions and no registrations, and so shows up later as
// procedures absent from the found set. The callers take their paths from a directory iterator, so
// a path passed in was listed a moment earlier.
QString sourceText(const QString &path)
{
    // QFile closes the file in its destructor, so neither outcome of the next line needs a close
    // of its own.
    QFile file(path);
    // The file is opened without a text flag, so line ends arrive as they are on disk. That
    // matters to functionsOf, whose pattern spells out a bare line feed between the parameter list
    // and the opening brace.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The functions of a source file by name, with their bodies.
std::map<QString, QString> functionsOf(const QString &text)
{
    // This matches a layout and does not parse C++. A function is found when it starts at the
    // beginning of a line, has a return type of one token such as db::Recordset (optionally after
    // static), and has its opening brace alone on the next line. The parameters may hold no
    // semicolon or brace. The body runs to the first closing brace standing in column one, which
    // is why inner blocks, being indented, do not end it early. DotMatchesEverything lets the body
    // span lines.
    static const QRegularExpression function(QStringLiteral("\\n(?:static )?[\\w:<>]+[ &*]+(\\w+)\\(([^;{]*?)\\)\\n\\{(.*?)\\n\\}\\n"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Keyed by bare function name, without namespace or parameters, because a call in another body
    // is recognised by name alone.
    std::map<QString, QString> bodies;
    // A match takes in the line feed after its closing brace, and the next one has to begin with a
    // line feed of its own. Two functions therefore need at least one line between them, and the
    // usual blank line provides it.
    for (auto m = function.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        // Group 1 is the name and group 3 the body; group 2, the parameters, is not kept.
        // Overloads share one name, so their bodies are appended to one entry, and a single
        // overload that writes makes the whole name count as a writer.
        bodies[match.captured(1)] += match.captured(3);
    }
    // A text without any function of the expected layout gives an empty map, which the callers
    // treat as a file with no writers.
    return bodies;
}

// The functions among `bodies` that change rows: a statement that inserts, updates or deletes,
// a counter taken, or a call of another such function (of the same file, or a writer of
// `elsewhere`, called by its namespace).
std::set<QString> writersAmong(const std::map<QString, QString> &bodies, const std::set<QString> &elsewhere)
{
    // The texts that count as changing rows. The class in the UPDATE part allows a percent sign
    // because a statement may be built with a placeholder for its table, as in UPDATE %1 SET. The
    // SQL words are matched in capitals only. A call of execute( counts whatever statement it
    // runs, and taking a counter counts because it moves the counter's row on.
    static const QRegularExpression writes(
        QStringLiteral("INSERT INTO|UPDATE [\\w.%]+ SET|DELETE FROM|\\bexecute\\(|takeCounter\\(|takeRequestNumber\\("));
    std::set<QString> writers;
    // First the direct writers: functions with one of the texts above in their own body. The loop
    // further down can only add to this set, so a name that enters here stays a writer.
    for (const auto &[name, body] : bodies)
        if (writes.match(body).hasMatch())
            writers.insert(name);
    // Tells whether a body calls a function by that name. The word boundary in front keeps a
    // longer name from matching: looking for save( does not find resave(. The name can go into the
    // pattern unescaped because functionsOf captured it as word characters only.
    const auto calls = [](const QString &body, const QString &name) {
        return body.contains(QRegularExpression(QStringLiteral("\\b%1\\(").arg(name)));
    };
    // Repeats until a whole pass adds nothing, since a function can write through a chain of
    // calls. If a calls b and b calls c, and only c writes, the map's name order visits a first:
    // pass one adds b, pass two adds a, and pass three finds nothing new. Each further pass needs
    // at least one new name, so the loop ends after at most as many passes as there are functions,
    // plus one.
    for (bool grew = true; grew;) {
        // Cleared at the start of each pass; a single addition below asks for another pass,
        // because a function visited earlier may call the one just added.
        grew = false;
        for (const auto &[name, body] : bodies) {
            // A known writer needs no second look. Without this the same name would be found again
            // in each pass, the flag would be set again, and the loop would not end.
            if (writers.count(name))
                continue;
            // Walks a copy of the set, so the insert below does not change the range being walked.
            // The copy is made anew for each body, so a writer found earlier in this pass already
            // counts for the bodies after it.
            for (const QString &writer : std::set<QString>(writers))
                if (calls(body, writer)) {
                    writers.insert(name);
                    grew = true;
                    // One called writer is enough, and going on would only insert the same name
                    // again.
                    break;
                }
            // Asks about the shared layer only when the file's own writers have not settled it.
            // Here the call must be written with its namespace, two colons before the name, so
            // that a local function that happens to share a layer writer's name is not mistaken
            // for it. The lookbehind leaves out std::, because a standard function such as
            // std::move would otherwise match a layer function of the same name.
            if (!writers.count(name))
                for (const QString &writer : elsewhere)
                    if (body.contains(QRegularExpression(QStringLiteral("(?<!std)::%1\\(").arg(writer)))) {
                        // The newly found writer also sets the flag, since functions of this file
                        // that call it without a namespace can be recognised only by the first
                        // test, in this pass or the next.
                        writers.insert(name);
                        grew = true;
                        break;
                    }
        }
    }
    // Names only: the caller joins them to registrations by the function name written in the same
    // file.
    return writers;
}

// The registered procedures (as the catalog names them) whose function changes rows.
std::set<QString> saveProcedures(const db::Catalog &catalog)
{
    // TEST_SOURCE_DIR is a text the build defines, joined to the rest of the path when this is
    // compiled. The test reads the source files while it runs, so the tree has to be present at
    // that path on the machine that runs it, not just where it was built.
    const QString src = QStringLiteral(TEST_SOURCE_DIR "/src/database");
    // The database layer's own writers (the patient's charges, the lines' moves), which the
    // procedures call.
    std::set<QString> layer;
    // No subdirectory flag is given, so this visits only the files directly in src/database. The
    // procedures directory below it is left to the second iterator, which is where registrations
    // are looked for.
    QDirIterator shared(src, {QStringLiteral("*.cpp")}, QDir::Files);
    // Each file of the layer is read on its own, with no writers from elsewhere. A layer function
    // therefore counts when it writes itself or through a function of its own file. The names of
    // all the files go into one set, which the procedure files are then measured against.
    while (shared.hasNext())
        for (const QString &writer : writersAmong(functionsOf(sourceText(shared.next())), {}))
            layer.insert(writer);
    // The list is given a name so that begin() and end() in the next line come from the same
    // object; two separate calls could return two separate lists.
    const QStringList registeredNames = catalog.procedureNames();
    const std::set<QString> registered(registeredNames.begin(), registeredNames.end());
    // Recognises a registration of the shape catalog.procedure("schema.name", function): group 1
    // is the name in quotes and group 2 the function. White space after the comma may include a
    // line break. The second part must be a plain identifier followed directly by the closing
    // parenthesis, so a registration written with a lambda or a qualified name is not seen.
    // highestArgumentRead has the same pattern, and the two have to stay alike.
    static const QRegularExpression registration(QStringLiteral("catalog\\.procedure\\(\"([^\"]+)\",\\s*(\\w+)\\)"));
    // A set, so a procedure met twice counts once, and the comparison with the described names
    // does not depend on the order in which the directory lists its files.
    std::set<QString> found;
    // This directory too is read without its subdirectories, so a procedure file has to lie
    // directly in it to be examined.
    QDirIterator files(src + QStringLiteral("/procedures"), {QStringLiteral("*.cpp")}, QDir::Files);
    while (files.hasNext()) {
        const QString text = sourceText(files.next());
        // The layer set must be complete before this point, which is why its loop runs first: a
        // procedure that writes only through a shared function is recognised by that set alone.
        const std::set<QString> writers = writersAmong(functionsOf(text), layer);
        // A file may register several procedures, and one function may serve several names; each
        // registration is judged by itself, so each name of a writing function is found.
        for (auto m = registration.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Two conditions. The function must be among the writers of this same file, which
            // means a procedure is registered in the file that defines it. The name must also be
            // one the running catalog knows, so a registration that stands in the text but is not
            // in the catalog, in a comment for instance, asks for no table.
            if (writers.count(match.captured(2)) && registered.count(match.captured(1)))
                found.insert(match.captured(1));
        }
    }
    return found;
}

// The highest argument (numbered from 1) the function registered under `name` reads by its
// number, or 0.
int highestArgumentRead(const QString &name)
{
    // The same pattern as in saveProcedures. If the way procedures are registered changes, both
    // need the change: here a registration that no longer matches would give 0, and the check
    // against the table would then ask for nothing.
    static const QRegularExpression registration(QStringLiteral("catalog\\.procedure\\(\"([^\"]+)\",\\s*(\\w+)\\)"));
    // Finds reads such as in.text(3): a method called on the object named in, with a literal
    // number as its only argument. The function's parameter has to be called in for its reads to
    // be counted, and a number held in a variable or handed to a helper is not counted either.
    static const QRegularExpression read(QStringLiteral("\\bin\\.\\w+\\((\\d+)\\)"));
    // Reads the directory again for each procedure asked about. Nothing is cached between calls,
    // so the work grows with the number of described procedures times the number of files.
    QDirIterator files(QStringLiteral(TEST_SOURCE_DIR "/src/database/procedures"), {QStringLiteral("*.cpp")}, QDir::Files);
    while (files.hasNext()) {
        const QString text = sourceText(files.next());
        for (auto m = registration.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Compares the full name with its schema, so radiology.spRadio_DoctorCharge is not
            // taken for radiology.spRadio_DoctorCharge1, although one begins with the other.
            if (match.captured(1) != name)
                continue;
            // The body is copied out of a temporary map, which is gone after this statement, so it
            // must not become a reference. If the function's layout was not recognised, the lookup
            // gives an empty body and the result below is 0.
            const QString body = functionsOf(text)[match.captured(2)];
            int highest = 0;
            // The function counts from 0 and the table from 1, hence the + 1: a body with
            // in.text(0) and in.text(6) gives 7. The largest is kept instead of the last, because
            // a function may read its values in any order.
            for (auto r = read.globalMatch(body); r.hasNext();)
                highest = std::max(highest, r.next().captured(1).toInt() + 1);
            // Stops at the first registration of the name, wherever in the directory it stands; a
            // later one is not looked at.
            return highest;
        }
    }
    // No registration was found. The caller only asks that the result is not above the number of
    // listed arguments, so 0 makes no demand on the table.
    return 0;
}

// A date-time read back as the database gives it ("2026-12-16 11:55:00", with or without a "T" or
// fractions of a second) against the one expected ("2026-12-16T11:55:00").
bool sameTime(const QString &held, const QString &expected)
{
    // Only an expected value written in ISO form can be a time. For a probe such as "ZQ3" the
    // parse fails, the function says false, and the caller is left with its text and number
    // comparisons.
    const QDateTime want = QDateTime::fromString(expected, Qt::ISODate);
    // Nineteen is the length of "2026-12-16 11:55:00", the shortest date-time accepted here. A
    // column holding a date alone, "2026-12-17", has ten characters and is refused, so its table
    // row must give the expected text exactly as the column returns it. The check also guards the
    // index used two lines further down.
    if (!want.isValid() || held.size() < 19)
        return false;
    // Keeps the seconds and drops what follows, so "2026-12-16 11:55:00.000" and "2026-12-16
    // 11:55:00" come out the same. A difference of less than a second is therefore not seen.
    QString plain = held.left(19);
    // Position 10 is the character between day and time, counted from 0. Writing a T there turns
    // both accepted forms into the one form the ISO parser is given, whichever the database
    // returned.
    plain[10] = QLatin1Char('T');
    // Compares the moments and not the texts. If the trimmed text does not parse, the result is an
    // invalid QDateTime, which cannot equal the valid one expected.
    return QDateTime::fromString(plain, Qt::ISODate) == want;
}

// One argument of a save procedure, numbered from 1 as the windows send it: where it is stored
// (table.column, each proved by a call that sends `sent` there and reads `stored` back, with the
// other arguments as `valid` has them and `with` in place), or why it is not stored.
struct Argument
{
    // Must equal the argument's place in the list plus one. The number is also what a call uses to
    // find the value to replace, so a wrong one would test another argument; the test stops on it
    // before making any call.
    int number;
    // Shown in the failure trace beside the number, and used for nothing else. It should say what
    // the value is in the window's terms, since it is the first thing read when a check fails.
    const char *what;
    // One argument may reach several columns, and each is checked after the same call: the
    // admission number of a charge, for example, must arrive both in the request line and in the
    // patient's charge. Leaving the list empty is allowed only together with a reason in
    // unusedBecause.
    std::vector<const char *> storedIn;
    // A probe value, which must not stand in any of the listed columns before the call. It is
    // compared with the rows of the fixture and those of prepare, so a value that either already
    // uses there cannot serve.
    const char *sent = nullptr;
    // Needed when the procedure changes the form of a value on its way in. A cancellation sent
    // "150.00" stores "-150.00", and a setup time sent as "8:00:00 PM" is held as "20:00:00".
    const char *stored = nullptr;   // nullptr: as sent
    // Other arguments to change in the same call, by number, when the probe makes sense only with
    // them. Amount 1350.00 goes with quantity 3, since the valid call has 450.00 for one. Clearing
    // a value is also done here: the section code sent as the 23rd value is read only when the
    // 21st is empty.
    std::vector<std::pair<int, const char *>> with;
    // Decides which kind of row this is. When set, the argument is not probed by a call and must
    // list no columns; when null, columns and a probe value are required.
    const char *unusedBecause = nullptr;
};

// Writes a row for an argument that is kept. The last two parameters can be left out in the common
// case, where the column returns the value as sent and the other arguments stay valid. To give
// companions while the text stays as sent, nullptr has to be passed between them, as the rows for
// an amount with its quantity do.
Argument stored(int number, const char *what, std::vector<const char *> columns, const char *sent,
                const char *asStored = nullptr, std::vector<std::pair<int, const char *>> with = {})
{
    // The members are filled by position, so a member added to Argument or moved within it has to
    // be followed here and in unused(). The final nullptr is what marks the row as a stored one.
    return {number, what, std::move(columns), sent, asStored, std::move(with), nullptr};
}
// Writes a row for an argument that is not kept. The reason is part of the table and is checked
// for length, so it should tell a reader where the information goes instead, or why losing it does
// no harm.
Argument unused(int number, const char *what, const char *because)
{
    // No columns and no probe value: the test checks that the columns are empty and goes on to the
    // next argument before it would read the null probe.
    return {number, what, {}, nullptr, nullptr, {}, because};
}

// One entry per procedure name. The name ties it to the catalog, the valid call is the ground each
// probe changes, the argument rows say what to expect, and prepare supplies what the call must
// find. Members are filled in this order, so an entry without prepare simply ends after its
// arguments.
struct SaveProcedure
{
    // Written exactly as it is registered, schema and capitals included, as in
    // "radiology.Sp_RadioSetup" beside "radiology.spRadio_Ledger". The name is compared with those
    // found in the sources as text, so another spelling would count as a different procedure.
    const char *name;
    // A valid call, as the windows send it with every value the longest shape carries.
    std::vector<const char *> valid;
    // Has to be as long as valid, with row i describing value i. The test stops on a difference in
    // length before it makes a call, since a number beyond the valid values would index past their
    // end.
    std::vector<Argument> arguments;
    // Rows the call works on that the fixture has not (a booking to close, a log-in to note), added
    // in the call's transaction.
    std::function<void(db::Connection &)> prepare = {};
};

// Reasons shared by the request windows' charges.
const char *const NurseOnWardRequest =
    "the nurse who requested a ward line stays on the ward's request, which the same save takes up by its number";
// Used for the ward request number in the in-patient and the out-patient charge. The table of
// spRadio_InNurseUpdate further down shows the statement that works on the ward line: it takes the
// ward's number as its fifth value and records the employee on that line.
const char *const WardRequestTakenUp =
    "the ward's request the line came from is taken up by the ward queue's own statement in the same save";
// In the in-patient charge the first of the two STAT values, the 34th, is the one stored and the
// 35th repeats it. The out-patient charge is the other way round: its 33rd value is stored and its
// 32nd is not, so that row has a reason of its own. Do not carry the order of one over to the
// other.
const char *const SameStatBox = "the same check box as the value before it, sent twice";
// Holds for the two charges only. A cash assessment does keep the reader's code, in the ReaderID
// column of the assessment line, so its table lists that argument as stored.
const char *const ReaderCharged =
    "the reader's fee is charged by its own statement under the reader's code; the line's reading radiologist is "
    "chosen when the result is read";
// Shared by the "N" after the in-patient line and by two empty values after the out-patient line.
// These places still need rows, because the arguments are numbered without gaps and what follows
// them would otherwise shift.
const char *const SiteMark = "a constant mark two sites send after the line; it carries nothing the clerk typed";
// The technologist is lost on the charges only. An assessment keeps him in RadTechID, and a result
// keeps him in the RadTech column of its result table, so the same value is a stored one in those
// tables.
const char *const NoTechnologistColumn =
    "the technologist two sites send: a request line holds no technologist, who is recorded when the exam is done";
// Belongs to the last value of both charges, which follows the technologist. It rests on the
// reason above: with no technologist on the line, there is nothing for his reason to explain.
const char *const TechnologistReason = "the reason one site sends with its technologist, who is not kept on the line";

// Applies to the quantity and the amount of spRadio_SaveRequestOnly, the save that adds a request
// line without a charge. In the two charge procedures the same two values are stored, in the
// patient's charge, so this reason must not be used there.
const char *const NoChargeOfItsOwn =
    "a request line without a charge of its own keeps no quantity or amount: the doctor's fee or the stock posting "
    "beside it is written by its own statement with them";
// Covers fixed texts such as "0", "Remarks", "Equipment" and "0|0|0|0|0|0|0" where the procedure
// drops them. It is not true of a text everywhere: the print copy of a result has columns for the
// last three, so spRadio_ResultPrint lists them as stored and proves each with a value of its own.
const char *const Constant = "a constant the window sends; it carries nothing the clerk typed";
// Used by the three procedures for a doctor's fee, whose first value is "I" or "O". The numbers
// differ in form, 2470001 for an admission and 24701OP for a visit. The ward's log book, by
// contrast, has a column for the patient's kind, so there the same letter is stored.
const char *const InOrOut =
    "whether the patient is admitted or seen as an out-patient: the charge is the patient's by the number that follows, "
    "which tells them apart";

// For the revenue code and the code of a coded interpretation when it is corrected or deleted. The
// insert of the same interpretation stores both, and its table proves them; the two tables
// together show that a key is set once and afterwards only used to find the row.
const char *const TemplateKey =
    "it names the department's coded interpretation the call writes over or deletes; the key itself is not changed";

// Reasons shared by the result saves.
const char *const GtypeChoosesTables =
    "it chooses the department whose request, result and history tables take the save; the rows keep its revenue code";
// For values that result entry shows but does not own: request date, requesting doctor, room and
// the examination's name. The save does write other columns of the same request line, such as the
// reader and the result date, so this reason is about these values and not about the line as a
// whole.
const char *const LineAsLoaded =
    "shown as the request line holds it; result entry does not change the request, so the line keeps its own";
// The five stand next to each other, as values 13 to 17 of spRadio_SaveResult. Each has a row so
// that the film file number after them keeps its place as value 18.
const char *const FiveEmpty = "one of five values the window always sends empty; it carries nothing the user typed";
// Used where a result save or a version save sends the time the window had read. The result date
// and the exam date sent in the same calls are not covered by it: in the two result saves they are
// stored as typed.
const char *const ServerStamps =
    "the save stamps the verify date with the server's own time in its transaction, not a time the window read before";
// Only the table of spRadio_SaveVersion uses this. A version row holds what an edit can be judged
// by, and the other values can be looked up in the stored result, so the columns of the history
// table are fewer than the values the window sends.
const char *const VersionKeeps =
    "a version keeps the text, readers, verifier and reason of the edit; the dates, the transcriber and the code stay "
    "with the stored result";

// The request lines a result is saved for, under either request number the table sends.
void resultLines(db::Connection &c)
{
    // XR-240900 is the request of the valid call and ZQ4 the one sent as the probe, in
    // spRadio_SaveResult and in spRadio_SaveRetrieve alike. Changing the probe in one of those
    // tables means changing it here as well. The lines carry no reader, verifier or result date,
    // so those columns of the request do not hold the probe values before the call.
    for (const char *request : {"XR-240900", "ZQ4"})
        rows::addRequestLine(c, {.requestNum = request, .hospNum = "H1", .idNum = "2470001", .itemId = "XR001",
                                 .revenueId = "XR"});
}

// Shared by the two procedures that take a result back. The one that also takes an employee and a
// reason stores these in the history, and that is where its table looks for them.
const char *const WithdrawnResult =
    "it names the stored result withdrawn: its text goes to the history and its rows are deleted";

// A verified result of the X-ray request, to be withdrawn.
void storedResult(db::Connection &c)
{
    // The line has status "V", the mark the other saves' lines are not given here, because a
    // withdrawal works on a result already verified. Number, patient and exam are those of the
    // valid calls, and the probes of these tables change none of them.
    rows::addRequestLine(c, {.requestNum = "XR-240900", .hospNum = "H1", .idNum = "2470001", .itemId = "XR001",
                             .revenueId = "XR", .status = "V"});
    // A saved result has rows in more than one table, as the table of spRadio_SaveResult shows
    // with tbRadiologyResults and tbXRResult. The stored state is therefore built from two
    // inserts, this one and the next.
    rows::addResult(c, {.requestNum = "XR-240900", .hospNum = "H1"});
    // The text is "OLD" and no reason or employee is given, so the "E4" and "ZQ5" that the history
    // must show afterwards can have come only from the call.
    demo::insertRow(c, "radiology.tbRadiologyResults",
                    {{"RequestNum", "XR-240900"}, {"RevenueID", "XR"}, {"HospNum", "H1"}, {"Interpretation", "OLD"}});
}

// For the values that lead a cancellation to its line. The in-patient and out-patient
// cancellations also write a reversing charge, and the values that go into it, such as the item
// and the charge slip, are listed there as stored.
const char *const CancelledLineFound =
    "it finds the request line the cancellation marks; the line keeps its own values and is marked cancelled";

// The lines a cancellation finds: two exams of the X-ray request and a request-only fee line.
void cancellableLines(db::Connection &c)
{
    // Both exams stand under one request and one charge slip. The valid call cancels XR001 and the
    // probe for the item code sends XR002, so each finds a line of the same request.
    for (const char *item : {"XR001", "XR002"})
        rows::addRequestLine(c, {.requestNum = "XR-240900", .hospNum = "H1", .idNum = "2470001", .itemId = item,
                                 .revenueId = "XR", .more = {{"RefNum", "C41X"}}});
    // A line under a number of its own, with a doctor's code as its item. This is the request that
    // spRadio_CancelRequestOnly names, and keeping it apart from the exams leaves the other
    // cancellations one request with two exam lines.
    rows::addRequestLine(c, {.requestNum = "XR-240901", .hospNum = "H1", .idNum = "2470001", .itemId = "D0004",
                             .revenueId = "XR", .more = {{"RefNum", "C41X"}}});
    // The receipt OR100 that spRadio_CashCancellation names, with the same item as the valid call.
    // Record status "1" is a line the cashier has been paid for; the assessment's own number,
    // XR900, is not what the cancellation sends.
    demo::insertRow(c, "billing.tbCashAssessment",
                    {{"ORNumber", "OR100"}, {"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Amount", 450}, {"Quantity", 1},
                     {"RecordStatus", "1"}, {"RefNum", "XR900"}});
}

// For the values that pick out one ward line, by admission, item and revenue code and, where it is
// sent, the ward's request number. The employee is the one value of both procedures that the line
// takes over.
const char *const OpenWardLineFound =
    "it finds the admission's open ward line the department takes up or cancels; the line keeps its own values";

// A ward's open request line of the admission's X-ray exam.
void openWardLine(db::Connection &c)
{
    // The empty record status is what makes the line open. Its number W1 and the admission, item
    // and section are those of the valid calls. Revoke_UserID is not set, so the employee codes
    // the probes send are not there beforehand. The request was made at 8:00, two hours before the
    // fixture's clock.
    demo::insertRow(c, "station.tbNurseCommunicationFile",
                    {{"RequestNum", "W1"}, {"IDNum", "2470001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"},
                     {"RecordStatus", ""}, {"RequestDate", QDateTime(QDate(2026, 12, 16), QTime(8, 0))}});
}

// For procedures that change nothing but a mark on a line the cashier has stored.
// ReceivableProceduresTest proves that effect for spRadio_CashUpdate: the status goes from "1" to
// "X". Here the table only has to say why none of the values is kept.
const char *const PaidLineTakenUp =
    "it finds the paid assessment line the department takes up; the line keeps what the cashier stored and is marked "
    "charged";

// The employees whose rights are saved, under either code the table sends.
void employees(db::Connection &c)
{
    // E1 is the employee of the valid calls and E9 the probe. The acting user, E0 or a probe such
    // as E4, is not added, since only the employees whose rights are being saved are needed as
    // rows.
    for (const char *code : {"E1", "E9"})
        rows::addEmployee(c, {.code = code});
}

// Two result form formats of X-ray.
void resultFormats(db::Connection &c)
{
    // F1 is the format the valid calls send and F2 the probe. Both belong to the X-ray department.
    // That is why the row for the revenue code of spRadio_SaveExamBuild, which sends CT, empties
    // the format in the same call.
    for (const char *format : {"F1", "F2"})
        demo::insertRow(c, "radiology.tbRadioFormFormats",
                        {{"FormType", format}, {"FormDescription", format}, {"DepartmentID", "XR"}, {"Active", "1"}});
}

// For the four values that together find the payment: visit, charge slip, revenue code and
// sequence number, and for the item code as well. They are not probed, since a changed key would
// name a payment that is not there.
const char *const PaymentReversed =
    "it finds the company payment reversed; the reversing row carries the payment's own keys";
// For the hospital number, the account and the amount, which come from the payment itself. The
// mark and the user are the two values of the reversal that are taken from the call, and they are
// the two its table proves.
const char *const PaymentTakenBack =
    "the reversing row takes back exactly what the payment stored, whatever the window sends";

// The census procedures take an empty station in their valid calls, so the report covers all
// stations and the day is the only value with a probe.
const char *const CensusStation =
    "it chooses which station's patients the census lists (empty: every station); each row keeps the patient's own";

// Patients in the hospital on the days the reports are prepared for, one discharged each day.
void stayingPatient(db::Connection &c)
{
    // Admitted on the 1st and given no discharge date, so this patient is in the hospital on the
    // 16th, the valid day, as well as on the 17th, the probe. The census has a row to write on
    // either day.
    rows::addAdmission(c, {.idNum = "2470009", .hospNum = "H1", .admDate = QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
    // The day goes into the number: 24700%1 gives 2470016 and 2470017. Each is discharged at 10:00
    // on its own day, so the discharge report has one patient for the valid day and one for the
    // probe. An empty report would leave no row to read the date back from.
    for (const int day : {16, 17})
        rows::addAdmission(c, {.idNum = QStringLiteral("24700%1").arg(day), .hospNum = "H2",
                               .admDate = QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                               .more = {{"DcrDate", QDateTime(QDate(2026, 12, day), QTime(10, 0))}}});
}

// Films used and spoiled on an X-ray request of each of two days.
void filmsOfTwoDays(db::Connection &c)
{
    // The valid calls report on the 16th. The daily report's probe moves to the 17th. The
    // spoiled-film report's probes stretch the range, to 15-16 and to 16-17, and both ranges
    // contain a day with films.
    for (const int day : {16, 17}) {
        // Gives XR-D16 and XR-D17, which ties the film rows below to the line of their day.
        const QString request = QStringLiteral("XR-D%1").arg(day);
        // The date is set on the request line because the film rows below carry none. They are
        // joined to a day through the request number alone.
        rows::addRequestLine(c, {.requestNum = request, .hospNum = "H1", .idNum = "2470001", .itemId = "XR001",
                                 .revenueId = "XR", .transDate = QDateTime(QDate(2026, 12, day), QTime(10, 0))});
        // Gtype "2" is the number the fixture gives the X-ray department, so the films belong to
        // the same department as the request line they name.
        demo::insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "2"}, {"RequestNum", request}, {"Film1", 1}});
        // One spoiled film beside the one used, so the report of films used and the report of
        // films spoiled both have something to count on each of the two days.
        demo::insertRow(c, "radiology.tbRadioFilmsWaste", {{"Gtype", "2"}, {"RequestNum", request}, {"WasteFilm1", 1}});
    }
}

// Builds the whole table anew on each call; both tests ask for it once. To add a procedure, give
// its registered name, a valid call with a value in each place the windows fill, and one row per
// value in the same order. A text probe usually has its argument's number in it, such as "ZQ25"
// for the 25th value, so that two values written to each other's columns fail with a message that
// shows which one arrived.
std::vector<SaveProcedure> described()
{
    // Three rows show how form changes are written. The exam date sent as "2026-12-21" is expected
    // as "2026-12-21T09:30:00", because the valid call's time is stored with it. The folder's
    // requests sent as "ZQ9|XR-240901" are split into rows, of which one must read "ZQ9". The
    // reader line "ZQ, READER, M.D." comes back as "ZQ, READER|M.D.". A numeric probe needs no
    // such care, since "3" and "3.00" are taken as equal.
    return {
        {"radiology.spRadio_SaveInCharge",
         {"2", "2470001", "XR001", "CHEST PA", "1", "450.00", "H1", "D1", "P401", "E1", "C41X", "1", "0", "0", "0",
          "0", "0", "0", "", "GARCIA, ANTONIO", "XR", "0", "XR", "", "", "", "", "", "", "", "", "", "", "0", "0", "",
          "N", "T1", ""},
         {
             stored(1, "department type", {"radiology.tbRadioFilmsUsed.Gtype"}, "7"),
             stored(2, "admission number", {"radiology.tbXRRequest.IDNum", "billing.tbPatientCharges.IDNum"}, "2470002"),
             stored(3, "item code", {"radiology.tbXRRequest.ItemID", "billing.tbPatientCharges.ItemID"}, "XR002"),
             stored(4, "description", {"radiology.tbXRRequest.Description"}, "CHEST ZQ"),
             stored(5, "quantity", {"billing.tbPatientCharges.Quantity"}, "3"),
             stored(6, "amount", {"billing.tbPatientCharges.Amount"}, "1350.00", nullptr, {{5, "3"}}),
             stored(7, "hospital number", {"radiology.tbXRRequest.HospNum", "billing.tbPatientCharges.HospNum"}, "H2"),
             stored(8, "requesting doctor's code", {"radiology.tbXRRequest.RequestDoctorCode"}, "D9"),
             stored(9, "room", {"radiology.tbXRRequest.RoomID"}, "ZQ9"),
             stored(10, "acting user", {"radiology.tbXRRequest.By", "billing.tbPatientCharges.UserID"}, "E10"),
             stored(11, "charge-slip number", {"radiology.tbXRRequest.RefNum", "billing.tbPatientCharges.RefNum"}, "ZQ11"),
             stored(12, "films of size 1", {"radiology.tbRadioFilmsUsed.Film1"}, "4"),
             stored(13, "films of size 2", {"radiology.tbRadioFilmsUsed.Film2"}, "4"),
             stored(14, "films of size 3", {"radiology.tbRadioFilmsUsed.Film3"}, "4"),
             stored(15, "films of size 4", {"radiology.tbRadioFilmsUsed.Film4"}, "4"),
             stored(16, "films of size 5", {"radiology.tbRadioFilmsUsed.Film5"}, "4"),
             stored(17, "films of size 6", {"radiology.tbRadioFilmsUsed.Film6"}, "4"),
             stored(18, "films of size 7", {"radiology.tbRadioFilmsUsed.Film7"}, "4"),
             unused(19, "requesting nurse of a ward line", NurseOnWardRequest),
             stored(20, "requesting doctor's name", {"radiology.tbXRRequest.DoctorName"}, "ZQ, DOCTOR"),
             stored(21, "section code", {"radiology.tbCTRequest.RevenueID", "billing.tbPatientCharges.RevenueID"}, "CT"),
             stored(22, "portable box", {"radiology.tbXRRequest.isPortable"}, "1"),
             stored(23, "section code again, read when the first is empty (the charge account sends it alone)",
                    {"radiology.tbCTRequest.RevenueID"}, "CT", nullptr, {{21, ""}}),
             unused(24, "ward request number", WardRequestTakenUp),
             stored(25, "contrast medium", {"radiology.tbRequestFormDiag.Media"}, "ZQ25"),
             stored(26, "creatinine", {"radiology.tbRequestFormDiag.Creatinine"}, "ZQ26"),
             stored(27, "EKG monitor", {"radiology.tbRequestFormDiag.EKG"}, "ZQ27"),
             stored(28, "pulse oximeter", {"radiology.tbRequestFormDiag.Oximeter"}, "ZQ28"),
             stored(29, "particular attention", {"radiology.tbRequestFormDiag.Particular"}, "ZQ29"),
             stored(30, "relevant data", {"radiology.tbRequestFormDiag.Relevant"}, "ZQ30"),
             stored(31, "precaution", {"radiology.tbRequestFormDiag.Precaution"}, "ZQ31"),
             stored(32, "imaging reason", {"radiology.tbXRRequest.ImagingReason"}, "ZQ32"),
             stored(33, "brief history", {"radiology.tbXRRequest.SurgicalReason"}, "ZQ33"),
             stored(34, "STAT box", {"radiology.tbXRRequest.isStat"}, "1"),
             unused(35, "STAT box again", SameStatBox),
             unused(36, "reader's code", ReaderCharged),
             unused(37, "site mark \"N\"", SiteMark),
             unused(38, "technologist", NoTechnologistColumn),
             unused(39, "technologist's reason", TechnologistReason),
         }},
        {"radiology.spRadio_SaveOutCharge",
         {"2", "24701OP", "XR001", "1", "450.00", "H1", "D1", "E1", "C41X", "OPD", "1", "0", "0", "0", "0", "0",
          "0", "", "GARCIA, ANTONIO", "0", "XR", "", "", "", "", "", "", "", "", "", "", "0", "0", "", "0", "0",
          "", "", "", "T1", ""},
         {
             stored(1, "department type", {"radiology.tbRadioFilmsUsed.Gtype"}, "7"),
             stored(2, "visit number", {"radiology.tbXRRequest.IDNum", "billing.tbPatientCharges.IDNum"}, "24702OP"),
             stored(3, "item code", {"radiology.tbXRRequest.ItemID", "billing.tbPatientCharges.ItemID"}, "XR002"),
             stored(4, "quantity", {"billing.tbPatientCharges.Quantity"}, "3"),
             stored(5, "amount", {"billing.tbPatientCharges.Amount"}, "1350.00", nullptr, {{4, "3"}}),
             stored(6, "hospital number", {"radiology.tbXRRequest.HospNum", "billing.tbPatientCharges.HospNum"}, "H2"),
             stored(7, "requesting doctor's code", {"radiology.tbXRRequest.RequestDoctorCode"}, "D9"),
             stored(8, "acting user", {"radiology.tbXRRequest.By", "billing.tbPatientCharges.UserID"}, "E10"),
             stored(9, "charge-slip or O.R. number", {"radiology.tbXRRequest.RefNum", "billing.tbPatientCharges.RefNum"},
                    "ZQ9"),
             stored(10, "room", {"radiology.tbXRRequest.RoomID"}, "ZQ10"),
             stored(11, "films of size 1", {"radiology.tbRadioFilmsUsed.Film1"}, "4"),
             stored(12, "films of size 2", {"radiology.tbRadioFilmsUsed.Film2"}, "4"),
             stored(13, "films of size 3", {"radiology.tbRadioFilmsUsed.Film3"}, "4"),
             stored(14, "films of size 4", {"radiology.tbRadioFilmsUsed.Film4"}, "4"),
             stored(15, "films of size 5", {"radiology.tbRadioFilmsUsed.Film5"}, "4"),
             stored(16, "films of size 6", {"radiology.tbRadioFilmsUsed.Film6"}, "4"),
             stored(17, "films of size 7", {"radiology.tbRadioFilmsUsed.Film7"}, "4"),
             unused(18, "requesting nurse of a ward line", NurseOnWardRequest),
             stored(19, "requesting doctor's name", {"radiology.tbXRRequest.DoctorName"}, "ZQ, DOCTOR"),
             stored(20, "portable box", {"radiology.tbXRRequest.isPortable"}, "1"),
             stored(21, "department", {"radiology.tbCTRequest.RevenueID", "billing.tbPatientCharges.RevenueID"}, "CT"),
             unused(22, "ward request number", WardRequestTakenUp),
             stored(23, "contrast medium", {"radiology.tbRequestFormDiag.Media"}, "ZQ23"),
             stored(24, "creatinine", {"radiology.tbRequestFormDiag.Creatinine"}, "ZQ24"),
             stored(25, "EKG monitor", {"radiology.tbRequestFormDiag.EKG"}, "ZQ25"),
             stored(26, "pulse oximeter", {"radiology.tbRequestFormDiag.Oximeter"}, "ZQ26"),
             stored(27, "particular attention", {"radiology.tbRequestFormDiag.Particular"}, "ZQ27"),
             stored(28, "relevant data", {"radiology.tbRequestFormDiag.Relevant"}, "ZQ28"),
             stored(29, "precaution", {"radiology.tbRequestFormDiag.Precaution"}, "ZQ29"),
             stored(30, "imaging reason", {"radiology.tbXRRequest.ImagingReason"}, "ZQ30"),
             stored(31, "brief history", {"radiology.tbXRRequest.SurgicalReason"}, "ZQ31"),
             unused(32, "STAT box", "the first of the two STAT values; the line's STAT mark is read from the second"),
             stored(33, "STAT box again", {"radiology.tbXRRequest.isStat"}, "1"),
             unused(34, "reader's code", ReaderCharged),
             unused(35, "\"0\"", Constant),
             unused(36, "e-mail charge mark",
                    "the e-mailed result is charged as a line of its own by the e-mail panel, under the addresses it keeps"),
             unused(37, "the site's extra value",
                    "a value of the program's settings, the same for every line; the settings keep it"),
             unused(38, "empty value one site sends", SiteMark),
             unused(39, "empty value two sites send", SiteMark),
             unused(40, "technologist", NoTechnologistColumn),
             unused(41, "technologist's reason", TechnologistReason),
         }},
        {"radiology.spRadio_AssessmentEntry",
         {"2", "CRUZ, ROBERTO M", "12/16/2026", "XR", "XR001", "1", "450.00", "E1", "XR900", "24701OP", "H1", "D1",
          "GARCIA, ANTONIO", "XR", "1", "0", "0", "0", "0", "0", "0", "", "", "0", "0", "", "", "0", "0", "", "", "T1"},
         {
             stored(1, "department type", {"billing.tbCashAssessment.Gtype"}, "7"),
             stored(2, "patient's name", {"billing.tbCashAssessment.PatientName"}, "ZQ, NAME"),
             stored(3, "date", {"billing.tbCashAssessment.ChargeDate"}, "12/17/2026"),
             stored(4, "the line's revenue code", {"billing.tbCashAssessment.RevenueID"}, "CT"),
             stored(5, "item code", {"billing.tbCashAssessment.ItemID"}, "XR002"),
             stored(6, "quantity", {"billing.tbCashAssessment.Quantity"}, "3"),
             stored(7, "amount", {"billing.tbCashAssessment.Amount"}, "1350.00", nullptr, {{6, "3"}}),
             stored(8, "acting user", {"billing.tbCashAssessment.UserID"}, "E8"),
             stored(9, "assessment number", {"billing.tbCashAssessment.RefNum", "billing.tbCashAssessment.AssessNum"},
                    "ZQ9"),
             stored(10, "admission or visit number", {"billing.tbCashAssessment.IDNum"}, "24702OP"),
             stored(11, "hospital number", {"billing.tbCashAssessment.HospNum"}, "H2"),
             stored(12, "requesting doctor's code", {"billing.tbCashAssessment.DoctorID"}, "D9"),
             stored(13, "requesting doctor's name", {"billing.tbCashAssessment.DoctorName"}, "ZQ, DOCTOR"),
             stored(14, "assessing department", {"billing.tbCashAssessment.DepartmentID"}, "CT"),
             stored(15, "films of size 1", {"billing.tbCashAssessment.Film1"}, "4"),
             stored(16, "films of size 2", {"billing.tbCashAssessment.Film2"}, "4"),
             stored(17, "films of size 3", {"billing.tbCashAssessment.Film3"}, "4"),
             stored(18, "films of size 4", {"billing.tbCashAssessment.Film4"}, "4"),
             stored(19, "films of size 5", {"billing.tbCashAssessment.Film5"}, "4"),
             stored(20, "films of size 6", {"billing.tbCashAssessment.Film6"}, "4"),
             stored(21, "films of size 7", {"billing.tbCashAssessment.Film7"}, "4"),
             stored(22, "imaging reason", {"billing.tbCashAssessment.Reason"}, "ZQ22"),
             stored(23, "brief history", {"billing.tbCashAssessment.BriefHistory"}, "ZQ23"),
             unused(24, "\"0\"", Constant),
             unused(25, "\"0\"", Constant),
             stored(26, "remarks", {"billing.tbCashAssessment.Remarks"}, "ZQ26"),
             stored(27, "reader's code", {"billing.tbCashAssessment.ReaderID"}, "D27"),
             unused(28, "\"0\"", Constant),
             stored(29, "e-mail charge mark", {"billing.tbCashAssessment.EmailCharge"}, "1"),
             stored(30, "the site's extra value", {"billing.tbCashAssessment.ExtraValue"}, "ZQ30"),
             stored(31, "technologist (one site), or empty (the other)", {"billing.tbCashAssessment.RadTechID"}, "T31",
                    nullptr, {{32, ""}}),
             stored(32, "technologist (the other site), read before the one above", {"billing.tbCashAssessment.RadTechID"},
                    "T32"),
         }},
        {"radiology.spRadio_AssessmentEntryDoctor",
         {"2", "CRUZ, ROBERTO M", "12/16/2026", "MD", "D0004", "1", "100.00", "E1", "XR900", "H1", "24701OP", "D1",
          "GARCIA, ANTONIO", "D0004", "100.00"},
         {
             stored(1, "department type", {"billing.tbCashAssessment.Gtype"}, "7"),
             stored(2, "patient's name", {"billing.tbCashAssessment.PatientName"}, "ZQ, NAME"),
             stored(3, "date", {"billing.tbCashAssessment.ChargeDate"}, "12/17/2026"),
             stored(4, "fee kind", {"billing.tbCashAssessment.RevenueID", "billing.tbCashAssessment.FeeKind"}, "RD"),
             stored(5, "doctor's code", {"billing.tbCashAssessment.ItemID"}, "D5"),
             stored(6, "quantity", {"billing.tbCashAssessment.Quantity"}, "2"),
             stored(7, "fee", {"billing.tbCashAssessment.Amount"}, "150.00"),
             stored(8, "user", {"billing.tbCashAssessment.UserID"}, "E8"),
             stored(9, "assessment number", {"billing.tbCashAssessment.RefNum", "billing.tbCashAssessment.AssessNum"},
                    "ZQ9"),
             stored(10, "hospital number", {"billing.tbCashAssessment.HospNum"}, "H2"),
             stored(11, "admission or visit number", {"billing.tbCashAssessment.IDNum"}, "24702OP"),
             stored(12, "requesting doctor's code", {"billing.tbCashAssessment.DoctorID"}, "D12"),
             stored(13, "requesting doctor's name", {"billing.tbCashAssessment.DoctorName"}, "ZQ, DOCTOR"),
             stored(14, "the fee's doctor again, as its reader", {"billing.tbCashAssessment.ReaderID"}, "D14"),
             unused(15, "fee again", "the same fee as the seventh value, sent twice"),
         }},
        {"radiology.spRadio_DoctorCharge",
         {"I", "C41X", "2470001", "D0004", "100.00", "E1", "MD"},
         {
             unused(1, "\"I\" or \"O\"", InOrOut),
             stored(2, "charge-slip number", {"billing.tbPatientCharges.RefNum"}, "ZQ2"),
             stored(3, "admission or visit number", {"billing.tbPatientCharges.IDNum"}, "2470002"),
             stored(4, "doctor's code", {"billing.tbPatientCharges.ItemID"}, "D4"),
             stored(5, "fee", {"billing.tbPatientCharges.Amount"}, "150.00"),
             stored(6, "acting user", {"billing.tbPatientCharges.UserID"}, "E6"),
             stored(7, "the fee's section", {"billing.tbPatientCharges.RevenueID"}, "RD"),
         }},
        {"radiology.spRadio_DoctorCharge1",
         {"O", "C41X", "24701OP", "D0004", "100.00", "E1", "H1", "A1"},
         {
             unused(1, "\"I\" or \"O\"", InOrOut),
             stored(2, "charge-slip number", {"billing.tbPatientCharges.RefNum"}, "ZQ2"),
             stored(3, "admission or visit number", {"billing.tbPatientCharges.IDNum"}, "24702OP"),
             stored(4, "doctor's code", {"billing.tbPatientCharges.ItemID"}, "D4"),
             stored(5, "fee", {"billing.tbPatientCharges.Amount"}, "150.00"),
             stored(6, "user", {"billing.tbPatientCharges.UserID"}, "E6"),
             stored(7, "hospital number", {"billing.tbPatientCharges.HospNum"}, "H2"),
             unused(8, "the visit's account",
                    "the visit's own record holds its account; the charge is the visit's by its number"),
         }},
        // The longest of its shapes, a doctor's fee line of a request with its clinical texts.
        {"radiology.spRadio_SaveRequestOnly",
         {"XR", "H1", "2470001", "D0004", "D1", "1", "100.00", "P401", "C41X", "MD", "E1", "", "", "", "", "", "", "",
          "", "", "0", "0"},
         {
             stored(1, "department's revenue code: its request table takes the line, a stock item's under its code",
                    {"radiology.tbCTRequest.RevenueID"}, "CT", nullptr, {{10, "SP"}}),
             stored(2, "hospital number", {"radiology.tbXRRequest.HospNum"}, "H2"),
             stored(3, "admission or visit number", {"radiology.tbXRRequest.IDNum"}, "2470002"),
             stored(4, "item or doctor's code", {"radiology.tbXRRequest.ItemID"}, "D4"),
             stored(5, "requesting doctor's code", {"radiology.tbXRRequest.RequestDoctorCode"}, "D5"),
             unused(6, "quantity", NoChargeOfItsOwn),
             unused(7, "amount", NoChargeOfItsOwn),
             stored(8, "room", {"radiology.tbXRRequest.RoomID"}, "ZQ8"),
             stored(9, "charge-slip number", {"radiology.tbXRRequest.RefNum"}, "ZQ9"),
             stored(10, "the line's section: a fee's code is the line's own revenue code (a fee is no examination of "
                        "the department), a stock item's marks the line a supply",
                    {"radiology.tbXRRequest.RevenueID"}, "RD"),
             stored(11, "user", {"radiology.tbXRRequest.By"}, "E11"),
             stored(12, "contrast medium", {"radiology.tbRequestFormDiag.Media"}, "ZQ12"),
             stored(13, "creatinine", {"radiology.tbRequestFormDiag.Creatinine"}, "ZQ13"),
             stored(14, "EKG monitor", {"radiology.tbRequestFormDiag.EKG"}, "ZQ14"),
             stored(15, "pulse oximeter", {"radiology.tbRequestFormDiag.Oximeter"}, "ZQ15"),
             stored(16, "particular attention", {"radiology.tbRequestFormDiag.Particular"}, "ZQ16"),
             stored(17, "relevant data", {"radiology.tbRequestFormDiag.Relevant"}, "ZQ17"),
             stored(18, "precaution", {"radiology.tbRequestFormDiag.Precaution"}, "ZQ18"),
             stored(19, "imaging reason", {"radiology.tbXRRequest.ImagingReason"}, "ZQ19"),
             stored(20, "brief history", {"radiology.tbXRRequest.SurgicalReason"}, "ZQ20"),
             stored(21, "STAT mark", {"radiology.tbXRRequest.isStat"}, "1"),
             unused(22, "request type's surcharge as the grid shows it",
                    "the STAT surcharge is in the amount its own statement charges, and the line keeps the STAT mark"),
         }},
        {"radiology.spRadio_SaveEmailAddresses",
         {"H1", "C41X", "cruz@example.com", "0"},
         {
             stored(1, "hospital number", {"radiology.tbRISPatientEmailAddresses.HospNum"}, "H2"),
             unused(2, "charge-slip number",
                    "the addresses are the patient's, for every result of his; the slip only names the request that "
                    "charged the e-mail"),
             stored(3, "address", {"radiology.tbRISPatientEmailAddresses.EmailAddress"}, "zq@example.com"),
             stored(4, "its box", {"radiology.tbRISPatientEmailAddresses.AddressIndex"}, "2"),
         }},
        {"radiology.spRadio_RequestFormDiag",
         {"H1", "2470001", "XR", "", "", "", "", "", "", "", ""},
         {
             stored(1, "hospital number", {"radiology.tbRequestFormDiag.HospNum"}, "H2"),
             stored(2, "admission or visit number", {"radiology.tbRequestFormDiag.IdNum"}, "2470002"),
             stored(3, "revenue code", {"radiology.tbRequestFormDiag.RevenueID"}, "CT"),
             stored(4, "contrast medium", {"radiology.tbRequestFormDiag.Media"}, "ZQ4"),
             stored(5, "creatinine", {"radiology.tbRequestFormDiag.Creatinine"}, "ZQ5"),
             stored(6, "EKG monitor", {"radiology.tbRequestFormDiag.EKG"}, "ZQ6"),
             stored(7, "pulse oximeter", {"radiology.tbRequestFormDiag.Oximeter"}, "ZQ7"),
             stored(8, "particular attention", {"radiology.tbRequestFormDiag.Particular"}, "ZQ8"),
             stored(9, "relevant data", {"radiology.tbRequestFormDiag.Relevant"}, "ZQ9"),
             stored(10, "precaution", {"radiology.tbRequestFormDiag.Precaution"}, "ZQ10"),
             stored(11, "contact number", {"radiology.tbRequestFormDiag.ContactNum"}, "ZQ11"),
         }},
        {"build_file.spBuild_LogUserUpdate",
         {"E1", "XR", "IN-PATIENT REQUEST ENTRY"},
         {
             stored(1, "acting employee", {"build_file.tbLogUserUpdate.EmployeeID"}, "E9"),
             stored(2, "department", {"build_file.tbLogUserUpdate.DepartmentCode"}, "CT"),
             stored(3, "action", {"build_file.tbLogUserUpdate.Action"}, "ZQ ACTION"),
         }},
        {"radiology.sp_Radio_InsertLogRemarks",
         {"E1", "XR-240900", "2470001", "H1", "XR", "XR001", "REMARK"},
         {
             stored(1, "employee", {"radiology.tbRadioLogRemarks.EmployeeID"}, "E9"),
             stored(2, "request number", {"radiology.tbRadioLogRemarks.RequestNum"}, "ZQ2"),
             stored(3, "admission or visit number", {"radiology.tbRadioLogRemarks.IDNum"}, "ZQ3"),
             stored(4, "hospital number", {"radiology.tbRadioLogRemarks.HospNum"}, "ZQ4"),
             stored(5, "revenue code", {"radiology.tbRadioLogRemarks.RevenueID"}, "CT"),
             stored(6, "item code", {"radiology.tbRadioLogRemarks.ItemID"}, "ZQ6"),
             stored(7, "remarks", {"radiology.tbRadioLogRemarks.Remarks"}, "ZQ REMARKS"),
         }},
        {"radiology.spRadio_SaveSchedule",
         {"", "2026-12-20", "09:30:00", "H1", "24701OP", "REFNNUM", "XR001", "E1", "XR", "D1"},
         {
             unused(1, "an empty value", "the booking window always sends it empty; it carries nothing the clerk typed"),
             stored(2, "exam date", {"radiology.tbRadioSchedule.ScheduleDate"}, "2026-12-21", "2026-12-21T09:30:00"),
             stored(3, "exam time", {"radiology.tbRadioSchedule.ScheduleTime"}, "11:45:00", "11:45:00 AM"),
             stored(4, "hospital number", {"radiology.tbRadioSchedule.HospNum"}, "H2"),
             stored(5, "admission or visit number", {"radiology.tbRadioSchedule.IDNum"}, "24702OP"),
             stored(6, "reference (the fixed text the window sends)", {"radiology.tbRadioSchedule.Reference"}, "ZQ6"),
             stored(7, "exam code", {"radiology.tbRadioSchedule.ExamCode"}, "XR002"),
             stored(8, "acting user", {"radiology.tbRadioSchedule.UserID"}, "E8"),
             stored(9, "revenue code", {"radiology.tbRadioSchedule.RevenueID"}, "CT"),
             stored(10, "doctor's code", {"radiology.tbRadioSchedule.DoctorID"}, "D10"),
         }},
        {"radiology.spUltra_Appointment",
         {"CRUZ, ROBERTO", "ABDOMEN", "DR. SANTOS", "2026-12-20", "09:30 AM", "0917", "E1", "XR", ""},
         {
             stored(1, "patient's name", {"radiology.tbUltraAppointment.PatientName"}, "ZQ, NAME"),
             stored(2, "procedure", {"radiology.tbUltraAppointment.Procedure"}, "ZQ2"),
             stored(3, "doctor", {"radiology.tbUltraAppointment.Doctor"}, "ZQ3"),
             stored(4, "date", {"radiology.tbUltraAppointment.AppointmentDate"}, "2026-12-21"),
             stored(5, "time", {"radiology.tbUltraAppointment.Time"}, "11:45 AM"),
             stored(6, "contact number", {"radiology.tbUltraAppointment.ContactNo"}, "ZQ6"),
             stored(7, "registering user", {"radiology.tbUltraAppointment.Recordedby"}, "E7"),
             stored(8, "revenue code", {"radiology.tbUltraAppointment.RevenueID"}, "CT"),
             unused(9, "the appointment's number when one is corrected",
                    "it names the appointment the correction writes over; a new one is numbered by the table"),
         }},
        {"radiology.spUltra_AppointmentStatus",
         {"P", "1"},
         {
             stored(1, "\"P\" (came) or \"R\" (revoked)", {"radiology.tbUltraAppointment.AppointmentState"}, "R"),
             unused(2, "the appointment's number", "it names the appointment whose state is written"),
         },
         [](db::Connection &c) {
             // Number 1 is the appointment the valid call names as its second value. Its state
             // starts empty, because the probe "R" has to be absent before the call; "P", the
             // valid value, would have done as well, but an empty state is that of an appointment
             // nobody has answered yet.
             demo::insertRow(c, "radiology.tbUltraAppointment",
                             {{"PatientNo", 1}, {"PatientName", "CRUZ, ROBERTO"}, {"RevenueID", "XR"}, {"AppointmentState", ""}});
         }},
        {"radiology.Radio_Save_TAT",
         {"XR", "XR001", "1", "30", "2", "45", "1", "E1"},
         {
             stored(1, "revenue code", {"radiology.tbBuildTAT.revenueid"}, "CT"),
             stored(2, "exam code", {"radiology.tbBuildTAT.itemid"}, "XR002"),
             stored(3, "complicated case's hours", {"radiology.tbBuildTAT.InHours"}, "7"),
             stored(4, "complicated case's minutes", {"radiology.tbBuildTAT.InMinutes"}, "17"),
             stored(5, "uncomplicated case's hours", {"radiology.tbBuildTAT.OutHours"}, "8"),
             stored(6, "uncomplicated case's minutes", {"radiology.tbBuildTAT.OutMinutes"}, "19"),
             stored(7, "active", {"radiology.tbBuildTAT.Active"}, "0"),
             stored(8, "acting employee", {"radiology.tbBuildTAT.UserID"}, "E8"),
         }},
        {"radiology.sp_saveDateandtimeofProcedure",
         {"XR-240900", "2", "H1", "12/16/2026 11:00 AM", "12/16/2026 10:30 AM"},
         {
             stored(1, "request number", {"radiology.tbRadioDateofProcedureDone.RequestNum"}, "ZQ1"),
             stored(2, "department's Gtype", {"radiology.tbRadioDateofProcedureDone.DeptID"}, "7"),
             unused(3, "hospital number", "the procedure-time row is the request's by its number and department"),
             stored(4, "end", {"radiology.tbRadioDateofProcedureDone.DateandTime"}, "12/16/2026 11:55 AM",
                    "2026-12-16T11:55:00"),
             stored(5, "start", {"radiology.tbRadioDateofProcedureDone.StartDate"}, "12/16/2026 10:05 AM",
                    "2026-12-16T10:05:00"),
         }},
        {"radiology.sp_saveProcedureExam",
         {"XR-240900", "2", "H1", "1", "E1", "E1"},
         {
             stored(1, "request number", {"radiology.tbRadioDateofProcedureDone.RequestNum"}, "ZQ1"),
             stored(2, "department's Gtype", {"radiology.tbRadioDateofProcedureDone.DeptID"}, "1"),
             unused(3, "hospital number", "it finds the patient's lines of the request, which take the time stamped"),
             unused(4, "\"1\" (start) or \"0\" (end)",
                    "it chooses which time is stamped, the start or the end, each with the server's time"),
             unused(5, "employee", "the procedure's times record when the exam began and ended, not who pressed the key"),
             unused(6, "employee again", "the same employee code sent twice"),
         },
         [](db::Connection &c) {
             // Lines for the valid request and for the probe ZQ1: the request number and the
             // hospital number lead to the lines that take the stamped time, so the probed number
             // needs a line of the same patient.
             for (const char *request : {"XR-240900", "ZQ1"})
                 rows::addRequestLine(c, {.requestNum = request, .hospNum = "H1", .idNum = "2470001", .itemId = "XR001",
                                          .revenueId = "XR"});
             // The probe for the department sends "1", which the fixture gives to CT. The same
             // request number therefore needs a line in CT's request table as well. The XR line
             // above serves the valid department, "2".
             rows::addRequestLine(c, {.table = "radiology.tbCTRequest", .requestNum = "XR-240900", .hospNum = "H1",
                                      .idNum = "2470001", .itemId = "XR001", .revenueId = "CT"});
         }},
        {"radiology.sp_Radio_UpdateLogRemarks",
         {"E1", "Click Save; ", "0"},
         {
             unused(1, "employee", "it finds the employee's open log-in row, whose remarks take the phrase"),
             stored(2, "phrase", {"radiology.tbRadiology_UserLogin.Remarks"}, "ZQ PHRASE", "BEFORE; ZQ PHRASE"),
             unused(3, "the session's own log-in row", "it names the row the phrase is appended to"),
         },
         [](db::Connection &c) {
             // A log-in from 8:00 without a log-out time, which makes it the employee's open one.
             // The remarks already hold "BEFORE; " so that the expected text, "BEFORE; ZQ PHRASE",
             // shows that the phrase is put after what was there and does not replace it.
             demo::insertRow(c, "radiology.tbRadiology_UserLogin",
                             {{"EmployeeID", "E1"}, {"Remarks", "BEFORE; "},
                              {"LogInDate", QDateTime(QDate(2026, 12, 16), QTime(8, 0))}});
         }},
        {"radiology.spRadio_UpdateFilmsUsed",
         {"2", "XR-240900", "1", "0", "0", "0", "0", "0", "0", "0"},
         {
             stored(1, "department type", {"radiology.tbRadioFilmsUsed.Gtype"}, "7"),
             stored(2, "request number", {"radiology.tbRadioFilmsUsed.RequestNum"}, "ZQ2"),
             stored(3, "films of size 1", {"radiology.tbRadioFilmsUsed.Film1"}, "4"),
             stored(4, "films of size 2", {"radiology.tbRadioFilmsUsed.Film2"}, "4"),
             stored(5, "films of size 3", {"radiology.tbRadioFilmsUsed.Film3"}, "4"),
             stored(6, "films of size 4", {"radiology.tbRadioFilmsUsed.Film4"}, "4"),
             stored(7, "films of size 5", {"radiology.tbRadioFilmsUsed.Film5"}, "4"),
             stored(8, "films of size 6", {"radiology.tbRadioFilmsUsed.Film6"}, "4"),
             stored(9, "films of size 7", {"radiology.tbRadioFilmsUsed.Film7"}, "4"),
             stored(10, "films of size 8", {"radiology.tbRadioFilmsUsed.Film8"}, "4"),
         }},
        {"radiology.spRadio_UpdateFilmsUsed_Waste",
         {"2", "XR-240900", "XR001", "0", "0", "0", "0", "0", "0", "0", "", "E1", "XR", "T1", "", "0"},
         {
             stored(1, "department type", {"radiology.tbRadioFilmsWaste.Gtype"}, "7"),
             stored(2, "request number", {"radiology.tbRadioFilmsWaste.RequestNum"}, "ZQ2"),
             stored(3, "exam code", {"radiology.tbRadioFilmsWaste.Code"}, "XR002"),
             stored(4, "spoiled films of size 1", {"radiology.tbRadioFilmsWaste.WasteFilm1"}, "4"),
             stored(5, "spoiled films of size 2", {"radiology.tbRadioFilmsWaste.WasteFilm2"}, "4"),
             stored(6, "spoiled films of size 3", {"radiology.tbRadioFilmsWaste.WasteFilm3"}, "4"),
             stored(7, "spoiled films of size 4", {"radiology.tbRadioFilmsWaste.WasteFilm4"}, "4"),
             stored(8, "spoiled films of size 5", {"radiology.tbRadioFilmsWaste.WasteFilm5"}, "4"),
             stored(9, "spoiled films of size 6", {"radiology.tbRadioFilmsWaste.WasteFilm6"}, "4"),
             stored(10, "spoiled films of size 7", {"radiology.tbRadioFilmsWaste.WasteFilm7"}, "4"),
             stored(11, "cause", {"radiology.tbRadioFilmsWaste.Remarks"}, "ZQ11"),
             stored(12, "employee", {"radiology.tbRadioFilmsWaste.EmployeeCode"}, "E12"),
             stored(13, "location", {"radiology.tbRadioFilmsWaste.Location"}, "ZQ13"),
             stored(14, "technologist", {"radiology.tbRadioFilmsWaste.RadTech"}, "T14"),
             stored(15, "the time the films were taken", {"radiology.tbRadioFilmsWaste.XrayDateTime"}, "ZQ15"),
             stored(16, "spoiled films of size 8", {"radiology.tbRadioFilmsWaste.WasteFilm8"}, "4"),
         }},
        {"radiology.spRadio_UpdateFilmsReleased",
         {"2", "XR-240900", "12/16/2026 10:00:00 AM", "E1", "CRUZ", "1", "0", "0"},
         {
             stored(1, "department type", {"radiology.tbRadioFilmsReleased.Gtype"}, "7"),
             stored(2, "request number", {"radiology.tbRadioFilmsReleased.RequestNum"}, "ZQ2"),
             stored(3, "release time", {"radiology.tbRadioFilmsReleased.FilmsReleased"}, "12/16/2026 11:55:00 AM",
                    "2026-12-16T11:55:00"),
             stored(4, "released by", {"radiology.tbRadioFilmsReleased.FilmsUserCode"}, "E4"),
             stored(5, "received by", {"radiology.tbRadioFilmsReleased.FilmsReceivedBy"}, "ZQ5"),
             stored(6, "film only", {"radiology.tbRadioFilmsReleased.FilmOnly"}, "7"),
             stored(7, "result only", {"radiology.tbRadioFilmsReleased.ResultOnly"}, "1"),
             stored(8, "film and result", {"radiology.tbRadioFilmsReleased.FilmResult"}, "1"),
         }},
        {"radiology.sp_Inv_XRFilmStocks",
         {"XRL", "H1", "2470001", "F1", "12/16/2026 10:00:00 AM", "XRL", "C41X", "-1", "0", "0", "0", "165", "E1",
          "XR-240900"},
         {
             stored(1, "location", {"radiology.tbInvXRFilmStocks.LocationCode"}, "ZQ1"),
             stored(2, "hospital number", {"radiology.tbInvXRFilmStocks.HospNum"}, "H2"),
             stored(3, "admission or visit number", {"radiology.tbInvXRFilmStocks.IDNum"}, "2470002"),
             stored(4, "film code", {"radiology.tbInvXRFilmStocks.FilmCode"}, "F4"),
             stored(5, "time", {"radiology.tbInvXRFilmStocks.TransDate"}, "12/16/2026 11:55:00 AM", "2026-12-16T11:55:00"),
             stored(6, "location again, as the one the films came from", {"radiology.tbInvXRFilmStocks.FromLocation"},
                    "ZQ6"),
             stored(7, "reference number", {"radiology.tbInvXRFilmStocks.RefNum"}, "ZQ7"),
             stored(8, "quantity", {"radiology.tbInvXRFilmStocks.Quantity"}, "-3"),
             stored(9, "unit cost as sent", {"radiology.tbInvXRFilmStocks.UnitCost"}, "9"),
             stored(10, "amount as sent", {"radiology.tbInvXRFilmStocks.Amount"}, "10"),
             stored(11, "balance as sent", {"radiology.tbInvXRFilmStocks.Balance"}, "11"),
             stored(12, "movement type", {"radiology.tbInvXRFilmStocks.TransType"}, "ZQ12"),
             stored(13, "user", {"radiology.tbInvXRFilmStocks.UserID"}, "E13"),
             stored(14, "request number", {"radiology.tbInvXRFilmStocks.RequestNum"}, "ZQ14"),
         }},
        {"radiology.spRadio_InsertInterpret",
         {"XR", "N1", "NORMAL CHEST", "01", "Clear lungs.", "1", "XR001", "D1", "N"},
         {
             stored(1, "revenue code", {"radiology.tbRadInterpretations.RevenueID"}, "CT"),
             stored(2, "code", {"radiology.tbRadInterpretations.Code"}, "Z2"),
             stored(3, "description", {"radiology.tbRadInterpretations.Description"}, "ZQ3"),
             stored(4, "section", {"radiology.tbRadInterpretations.SectionID"}, "04"),
             stored(5, "body", {"radiology.tbRadInterpretations.Interpretation"}, "ZQ5"),
             stored(6, "normal", {"radiology.tbRadInterpretations.Normal"}, "0"),
             stored(7, "exam code", {"radiology.tbRadInterpretations.ExamCode"}, "XR002"),
             stored(8, "reader", {"radiology.tbRadInterpretations.RadCode"}, "D8"),
             stored(9, "gender", {"radiology.tbRadInterpretations.Gender"}, "F"),
         }},
        {"radiology.spRadio_UpdateInterpret",
         {"XR", "N1", "NORMAL CHEST", "01", "Clear lungs.", "1", "XR001", "XR001", "D1", "N"},
         {
             unused(1, "revenue code", TemplateKey),
             unused(2, "code", TemplateKey),
             stored(3, "description", {"radiology.tbRadInterpretations.Description"}, "ZQ3"),
             stored(4, "section", {"radiology.tbRadInterpretations.SectionID"}, "04"),
             stored(5, "body", {"radiology.tbRadInterpretations.Interpretation"}, "ZQ5"),
             stored(6, "normal", {"radiology.tbRadInterpretations.Normal"}, "0"),
             stored(7, "exam code", {"radiology.tbRadInterpretations.ExamCode"}, "XR002"),
             unused(8, "exam code again", "the window sends the same exam code twice; the first is stored"),
             stored(9, "reader", {"radiology.tbRadInterpretations.RadCode"}, "D9"),
             stored(10, "gender", {"radiology.tbRadInterpretations.Gender"}, "F"),
         },
         [](db::Connection &c) {
             // The interpretation that XR and N1 name, with values the probes differ from: the
             // description is "OLD", and Normal is "1" because the probe for it is "0". Section,
             // body, exam, reader and gender are left out, so their columns cannot hold a probe
             // yet.
             demo::insertRow(c, "radiology.tbRadInterpretations",
                             {{"RevenueID", "XR"}, {"Code", "N1"}, {"Description", "OLD"}, {"Normal", "1"}});
         }},
        {"radiology.spRadio_DeleteInterpret",
         {"XR", "N1"},
         {
             unused(1, "revenue code", TemplateKey),
             unused(2, "code", TemplateKey),
         }},
        {"radiology.spRadio_SaveResult",
         {"2", "H1", "2470001", "XR-240900", "XR001", "12/16/2026 10:00:00", "12/16/2026 11:00:00", "D1", "D2",
          "{\\rtf1 Clear lungs.}", "P401", "E1", "", "", "", "", "", "F1", "1", "D1", "CHEST PA", "", "Remarks",
          "12/16/2026 10:30:00", "", "12/16/2026 11:00:00", "", "", "", "Equipment", "0|0|0|0|0|0|0", "T1",
          "Clear lungs.", ""},
         {
             unused(1, "department type", GtypeChoosesTables),
             stored(2, "hospital number", {"radiology.tbRadiologyResults.HospNum", "radiology.tbXRResult.HospNum"}, "H2"),
             stored(3, "admission or visit number", {"radiology.tbXRResult.IDNum"}, "2470002"),
             stored(4, "request number", {"radiology.tbRadiologyResults.RequestNum", "radiology.tbXRResult.RequestNum"},
                    "ZQ4"),
             stored(5, "exam code", {"radiology.tbXRResult.ItemCode"}, "XR002"),
             unused(6, "request date as shown", LineAsLoaded),
             stored(7, "result date", {"radiology.tbRadiologyResults.ResultDate", "radiology.tbXRRequest.ResultDate"},
                    "12/17/2026 09:15:00", "2026-12-17T09:15:00"),
             unused(8, "requesting doctor", LineAsLoaded),
             stored(9, "reader", {"radiology.tbRadiologyResults.RadCode", "radiology.tbXRRequest.RadCode"}, "D9"),
             stored(10, "rich text", {"radiology.tbRadiologyResults.Interpretation"}, "ZQ10"),
             unused(11, "room", LineAsLoaded),
             stored(12, "acting user", {"radiology.tbXRResult.TranscribedbyID", "radiology.tbXRRequest.transcribedby"},
                    "E12"),
             unused(13, "first of five empty values", FiveEmpty),
             unused(14, "second of five empty values", FiveEmpty),
             unused(15, "third of five empty values", FiveEmpty),
             unused(16, "fourth of five empty values", FiveEmpty),
             unused(17, "fifth of five empty values", FiveEmpty),
             stored(18, "film file number", {"radiology.tbXRResult.FileNum"}, "ZQ18"),
             stored(19, "control number", {"radiology.tbXRResult.ControlNum"}, "19"),
             unused(20, "requesting doctor again", LineAsLoaded),
             unused(21, "examination's name", LineAsLoaded),
             stored(22, "second reader", {"radiology.tbRadiologyResults.RadCode2", "radiology.tbXRRequest.resident"}, "D22"),
             unused(23, "the text \"Remarks\"", Constant),
             stored(24, "exam date", {"radiology.tbXRResult.ExamDate"}, "12/17/2026 08:45:00", "2026-12-17T08:45:00"),
             stored(25, "verifier", {"radiology.tbRadiologyResults.VerifyByID", "radiology.tbXRRequest.verifiedby"}, "D25"),
             unused(26, "the server's time as the window read it", ServerStamps),
             stored(27, "third reader", {"radiology.tbXRRequest.CoRadiologist1"}, "D27"),
             stored(28, "fourth reader", {"radiology.tbXRRequest.CoRadiologist2"}, "D28"),
             stored(29, "coded interpretation", {"radiology.tbRadiologyResults.interpretationcode"}, "ZQ29"),
             unused(30, "the text \"Equipment\"", Constant),
             unused(31, "the text \"0|0|0|0|0|0|0\"", Constant),
             stored(32, "technologist", {"radiology.tbXRResult.RadTech"}, "T32"),
             stored(33, "plain text", {"radiology.tbXRResult.Interpretation"}, "ZQ33"),
             stored(34, "case number", {"radiology.tbXRRequest.NumCase"}, "34"),
         },
         resultLines},
        {"radiology.spRadio_SaveRetrieve",
         {"2", "XR-240900", "D2", "D1", "{\\rtf1 Clear lungs.}", "Remarks", "", "12/16/2026", "12/16/2026 10:30:00",
          "E1", "", "12/16/2026", "", "", "", "", "T1", "Clear lungs.", ""},
         {
             unused(1, "department type", GtypeChoosesTables),
             stored(2, "request number", {"radiology.tbRadiologyResults.RequestNum", "radiology.tbXRResult.RequestNum"},
                    "ZQ4"),
             stored(3, "reader", {"radiology.tbRadiologyResults.RadCode", "radiology.tbXRRequest.RadCode"}, "D3"),
             unused(4, "requesting doctor", LineAsLoaded),
             stored(5, "rich text", {"radiology.tbRadiologyResults.Interpretation"}, "ZQ5"),
             unused(6, "the text \"Remarks\"", Constant),
             stored(7, "second reader", {"radiology.tbRadiologyResults.RadCode2", "radiology.tbXRRequest.resident"}, "D7"),
             stored(8, "result date", {"radiology.tbRadiologyResults.ResultDate", "radiology.tbXRRequest.ResultDate"},
                    "12/17/2026", "2026-12-17T00:00:00"),
             stored(9, "exam date", {"radiology.tbXRResult.ExamDate"}, "12/17/2026 08:45:00", "2026-12-17T08:45:00"),
             stored(10, "acting user", {"radiology.tbXRResult.TranscribedbyID", "radiology.tbXRRequest.transcribedby"},
                    "E10"),
             stored(11, "verifier", {"radiology.tbRadiologyResults.VerifyByID", "radiology.tbXRRequest.verifiedby"}, "D11"),
             unused(12, "the server's date as the window read it", ServerStamps),
             stored(13, "third reader", {"radiology.tbXRRequest.CoRadiologist1"}, "D13"),
             stored(14, "fourth reader", {"radiology.tbXRRequest.CoRadiologist2"}, "D14"),
             unused(15, "the earlier text's box",
                    "no command of the window fills that box, so it carries no result text; the result before the edit "
                    "is kept by the version the same save adds"),
             stored(16, "coded interpretation", {"radiology.tbRadiologyResults.interpretationcode"}, "ZQ16"),
             stored(17, "technologist", {"radiology.tbXRResult.RadTech"}, "T17"),
             stored(18, "plain text", {"radiology.tbXRResult.Interpretation"}, "ZQ18"),
             stored(19, "case number", {"radiology.tbXRRequest.NumCase"}, "19"),
         },
         resultLines},
        {"radiology.spRadio_SaveVersion",
         {"2", "XR-240900", "D2", "D1", "{\\rtf1 Old.}", "TYPO", "", "12/16/2026", "12/16/2026 10:30:00", "E1", "D2",
          "12/16/2026", "", "", "", "0|1|0|0", ""},
         {
             unused(1, "department type", GtypeChoosesTables),
             stored(2, "request number", {"radiology.tbXRResultHistory.RequestNum"}, "ZQ2"),
             stored(3, "reader", {"radiology.tbXRResultHistory.RadCode"}, "D3"),
             unused(4, "requesting doctor", LineAsLoaded),
             stored(5, "the text before the edit", {"radiology.tbXRResultHistory.Interpretation"}, "ZQ5"),
             stored(6, "reason", {"radiology.tbXRResultHistory.Reason"}, "ZQ6"),
             stored(7, "second reader", {"radiology.tbXRResultHistory.RadCode2"}, "D7"),
             unused(8, "result date", VersionKeeps),
             unused(9, "exam date", VersionKeeps),
             unused(10, "acting user", VersionKeeps),
             stored(11, "verifier", {"radiology.tbXRResultHistory.VerifybyID"}, "D11"),
             unused(12, "the server's date as the window read it", ServerStamps),
             unused(13, "coded interpretation", VersionKeeps),
             unused(14, "an empty value", "the window always sends it empty; it carries nothing the user typed"),
             unused(15, "an empty value again", "the window always sends it empty; it carries nothing the user typed"),
             stored(16, "reason categories", {"radiology.tbXRResultHistory.ReasonCategory"}, "1|1|0|0"),
             stored(17, "other category", {"radiology.tbXRResultHistory.Remarks"}, "ZQ17"),
         }},
        {"radiology.spRadio_UpdateFileNumber",
         {"H1", "F1", "2", "XR-240900"},
         {
             stored(1, "hospital number", {"radiology.tbRadioFileNumbers.HospNum"}, "H2"),
             stored(2, "film file number", {"radiology.tbXRResult.FileNum", "radiology.tbRadioFileNumbers.FileNum"}, "ZQ2"),
             unused(3, "department type", GtypeChoosesTables),
             unused(4, "request number", "it names the stored result whose film file number is written"),
         },
         [](db::Connection &c) {
             // The stored result whose film file number is to be written. It is given none here,
             // so "ZQ2" is new both in the result and in the patient's file numbers.
             rows::addResult(c, {.requestNum = "XR-240900", .hospNum = "H1"});
         }},
        {"radiology.spRadio_SaveBorrowedFilm1",
         {"XR", "0", "XR-240900", "SANTOS, MARIA", "WARD 3", "E1", "D1", "1", "XR-240900|XR-240901"},
         {
             stored(1, "revenue code", {"radiology.tbRadioFilmLoans.RevenueID"}, "CT"),
             unused(2, "\"0\" (a loan) or \"1\" (a return)",
                    "it chooses whether a loan is opened or the open loan closed; the loan's dates tell which happened"),
             stored(3, "request number", {"radiology.tbRadioFilmLoans.RequestNum"}, "ZQ3"),
             stored(4, "borrower (a return's returner)", {"radiology.tbRadioFilmLoans.BorrowedBy"}, "ZQ, BORROWER"),
             stored(5, "location", {"radiology.tbRadioFilmLoans.Location"}, "ZQ5"),
             stored(6, "acting user", {"radiology.tbRadioFilmLoans.BorrowedUser"}, "E6"),
             stored(7, "borrower's code (a return's returner's)", {"radiology.tbRadioFilmLoans.BorrowerCode"}, "D7"),
             stored(8, "by folder", {"radiology.tbRadioFilmLoans.ByFolder"}, "0", nullptr),
             stored(9, "the folder's requests", {"radiology.tbRadioFilmLoanItems.RequestNum"}, "ZQ9|XR-240901", "ZQ9"),
         }},
        {"radiology.spRadio_FileNumUpdate",
         {"XR", "F1", "H1", "CRUZ", "ROBERTO", "M"},
         {
             stored(1, "revenue code", {"radiology.tbRadioFileNumbers.RevenueID"}, "CT"),
             stored(2, "film file number", {"radiology.tbRadioFileNumbers.FileNum"}, "ZQ2"),
             stored(3, "hospital number", {"radiology.tbRadioFileNumbers.HospNum"}, "H2"),
             stored(4, "last name", {"radiology.tbRadioFileNumbers.LastName"}, "ZQLAST"),
             stored(5, "first name", {"radiology.tbRadioFileNumbers.FirstName"}, "ZQFIRST"),
             stored(6, "middle name", {"radiology.tbRadioFileNumbers.MiddleName"}, "ZQMIDDLE"),
         }},
        {"radiology.Radio_DeleteWrongResult",
         {"XR-240900", "XR", "H1", "E1", "WRONG PATIENT"},
         {
             unused(1, "request number", WithdrawnResult),
             unused(2, "revenue code", WithdrawnResult),
             unused(3, "hospital number", WithdrawnResult),
             stored(4, "cancelling employee", {"radiology.tbXRResultHistory.VerifybyID"}, "E4"),
             stored(5, "reason", {"radiology.tbXRResultHistory.Reason"}, "ZQ5"),
         },
         storedResult},
        {"radiology.spRadio_CancelResult",
         {"XR-240900", "XR"},
         {
             unused(1, "request number", WithdrawnResult),
             unused(2, "revenue code", WithdrawnResult),
         },
         storedResult},
        {"radiology.spRadioChangeRequestDoctor",
         {"C41X", "XR", "1", "D1", ""},
         {
             unused(1, "charge-slip or receipt number", "it finds the request whose lines take the doctor"),
             unused(2, "revenue code", "it chooses the department whose request table holds the request"),
             unused(3, "\"1\" (change) or \"2\" (look up)", "it chooses whether the doctor is written or read"),
             stored(4, "doctor's code", {"radiology.tbXRRequest.RequestDoctorCode"}, "D4"),
             stored(5, "doctor's name, written in beside code \"0\"", {"radiology.tbXRRequest.DoctorName"}, "ZQ, DOCTOR",
                    nullptr, {{4, "0"}}),
         },
         [](db::Connection &c) {
             // The request is found by its charge slip, so the line must have RefNum C41X. The
             // doctor's name is probed together with code "0", which the table says is the code
             // for a name that is written in.
             rows::addRequestLine(c, {.requestNum = "XR-240900", .hospNum = "H1", .idNum = "2470001", .itemId = "XR001",
                                      .revenueId = "XR", .more = {{"RefNum", "C41X"}}});
         }},
        {"radiology.spRadio_InCancellation3",
         {"2", "XR-240900", "2470001", "XR001", "450.00", "C41X", "E1", "XR"},
         {
             unused(1, "department type", CancelledLineFound),
             unused(2, "request number", CancelledLineFound),
             stored(3, "admission number", {"billing.tbPatientCharges.IDNum"}, "2470002"),
             stored(4, "item code", {"billing.tbPatientCharges.ItemID"}, "XR002"),
             stored(5, "amount, taken back", {"billing.tbPatientCharges.Amount"}, "150.00", "-150.00"),
             stored(6, "charge-slip number", {"billing.tbPatientCharges.RefNum"}, "ZQ6"),
             stored(7, "acting user", {"billing.tbPatientCharges.UserID"}, "E7"),
             stored(8, "revenue code", {"billing.tbPatientCharges.RevenueID"}, "CT"),
         },
         cancellableLines},
        {"radiology.spRadio_OutCancellation3",
         {"2", "XR-240900", "24701OP", "XR001", "450.00", "C41X", "E1", "XR"},
         {
             unused(1, "department type", CancelledLineFound),
             unused(2, "request number", CancelledLineFound),
             stored(3, "visit number", {"billing.tbPatientCharges.IDNum"}, "24702OP"),
             stored(4, "item code", {"billing.tbPatientCharges.ItemID"}, "XR002"),
             stored(5, "amount, taken back", {"billing.tbPatientCharges.Amount"}, "150.00", "-150.00"),
             stored(6, "charge-slip number", {"billing.tbPatientCharges.RefNum"}, "ZQ6"),
             stored(7, "acting user", {"billing.tbPatientCharges.UserID"}, "E7"),
             stored(8, "revenue code", {"billing.tbPatientCharges.RevenueID"}, "CT"),
         },
         cancellableLines},
        {"radiology.spRadio_CashCancellation",
         {"2", "XR-240900", "24701OP", "XR001", "450.00", "OR100"},
         {
             unused(1, "department type", CancelledLineFound),
             unused(2, "request number", CancelledLineFound),
             unused(3, "visit number", "the receipt's paid line is found by the receipt and the item"),
             unused(4, "item code", CancelledLineFound),
             unused(5, "amount", "no amount moves when a paid line is cancelled: the refund is the credit memo's"),
             unused(6, "official receipt", "it finds the paid assessment line the cancellation marks"),
         },
         cancellableLines},
        {"radiology.spRadio_SaveRevokeCharges",
         {"XR", "XR-240900", "E1", "WRONG EXAM"},
         {
             stored(1, "revenue code", {"radiology.tbRadioRevokeCharges.RevenueID"}, "CT"),
             stored(2, "request number", {"radiology.tbRadioRevokeCharges.RequestNum"}, "ZQ2"),
             stored(3, "acting user", {"radiology.tbRadioRevokeCharges.UserID"}, "E3"),
             stored(4, "reason", {"radiology.tbRadioRevokeCharges.Reason", "radiology.tbXRRequest.CancelReason"}, "ZQ4"),
         },
         cancellableLines},
        {"radiology.spRadio_SaveRevokeCharges_New",
         {"XR", "XR-240900", "E1", "WRONG EXAM"},
         {
             stored(1, "revenue code", {"radiology.tbRadioRevokeCharges.RevenueID"}, "CT"),
             stored(2, "request number", {"radiology.tbRadioRevokeCharges.RequestNum"}, "ZQ2"),
             stored(3, "acting user", {"radiology.tbRadioRevokeCharges.UserID"}, "E3"),
             stored(4, "reason", {"radiology.tbRadioRevokeCharges.Reason", "radiology.tbXRRequest.CancelReason"}, "ZQ4"),
         },
         cancellableLines},
        {"radiology.spRadio_CancelRequestOnly",
         {"XR", "XR-240901"},
         {
             unused(1, "revenue code", CancelledLineFound),
             unused(2, "request number", CancelledLineFound),
         },
         cancellableLines},
        {"radiology.spRadio_RevokedStatusNurse",
         {"XR", "XR001", "2470001", "E1"},
         {
             unused(1, "revenue code", OpenWardLineFound),
             unused(2, "item code", OpenWardLineFound),
             unused(3, "admission number", OpenWardLineFound),
             stored(4, "employee", {"station.tbNurseCommunicationFile.Revoke_UserID"}, "E4"),
         },
         openWardLine},
        {"radiology.spRadio_InNurseUpdate",
         {"H1", "2470001", "XR001", "XR", "W1", "E1"},
         {
             unused(1, "hospital number",
                    "the ward line is the admission's, which the number after it names; the hospital number names the "
                    "same patient"),
             unused(2, "admission number", OpenWardLineFound),
             unused(3, "item code", OpenWardLineFound),
             unused(4, "revenue code", OpenWardLineFound),
             unused(5, "the ward's request number", OpenWardLineFound),
             stored(6, "employee who took it up", {"station.tbNurseCommunicationFile.Revoke_UserID"}, "E6"),
         },
         openWardLine},
        {"station.Nurse_AppendNurseLogBook",
         {"H1", "2470001", "I", "50001", "7.89", "3", "TID", "PH", "12/16/2026 10:00:00 AM", "PH", "D1", "", "E1",
          "AFTER MEALS", "PARACETAMOL", "XR", "N", "", "0", "0", "0", "0"},
         {
             stored(1, "hospital number", {"station.tbNurseLogbook.HospNum"}, "H2"),
             stored(2, "admission or visit number", {"station.tbNurseLogbook.IDNum"}, "2470002"),
             stored(3, "patient's kind", {"station.tbNurseLogbook.PatientType"}, "O"),
             stored(4, "item code", {"station.tbNurseLogbook.ItemID"}, "ZQ4"),
             stored(5, "amount", {"station.tbNurseLogbook.Amount"}, "9.99"),
             stored(6, "quantity", {"station.tbNurseLogbook.Quantity"}, "10"),
             stored(7, "dosage", {"station.tbNurseLogbook.Dosage"}, "ZQ7"),
             stored(8, "kind", {"station.tbNurseLogbook.RevenueID"}, "CS"),
             stored(9, "stamp", {"station.tbNurseLogbook.RequestDate"}, "12/16/2026 11:55:00 AM", "2026-12-16T11:55:00"),
             stored(10, "kind again, as the stock's", {"station.tbNurseLogbook.InventoryType"}, "CS"),
             stored(11, "attending doctor", {"station.tbNurseLogbook.DoctorID"}, "D11"),
             stored(12, "reference", {"station.tbNurseLogbook.ReferenceNum"}, "ZQ12"),
             stored(13, "user", {"station.tbNurseLogbook.UserID"}, "E13"),
             stored(14, "remarks", {"station.tbNurseLogbook.Remarks"}, "ZQ14"),
             stored(15, "description", {"station.tbNurseLogbook.Description"}, "ZQ15"),
             stored(16, "requesting department", {"station.tbNurseLogbook.RequestingRevenueID"}, "CT"),
             stored(17, "stat", {"station.tbNurseLogbook.Stat"}, "Y"),
             stored(18, "the item's flag", {"station.tbNurseLogbook.ItemFlag"}, "Z"),
             stored(19, "first fixed value", {"station.tbNurseLogbook.SentFlag1"}, "7"),
             stored(20, "second fixed value", {"station.tbNurseLogbook.SentFlag2"}, "7"),
             stored(21, "third fixed value", {"station.tbNurseLogbook.SentFlag3"}, "7"),
             stored(22, "fourth fixed value", {"station.tbNurseLogbook.SentNumber"}, "7"),
         }},
        {"radiology.spRadio_DoctorChargeReversal",
         {"O", "C41X", "24701OP", "D0004", "-100.00", "E1", "H1", "A1"},
         {
             unused(1, "\"I\" or \"O\"", InOrOut),
             stored(2, "charge-slip number", {"billing.tbPatientCharges.RefNum"}, "ZQ2"),
             stored(3, "admission or visit number", {"billing.tbPatientCharges.IDNum"}, "24702OP"),
             stored(4, "doctor's code", {"billing.tbPatientCharges.ItemID"}, "D4"),
             stored(5, "fee taken back", {"billing.tbPatientCharges.Amount"}, "-150.00"),
             stored(6, "user", {"billing.tbPatientCharges.UserID"}, "E6"),
             stored(7, "hospital number", {"billing.tbPatientCharges.HospNum"}, "H2"),
             unused(8, "the visit's account",
                    "the visit's own record holds its account; the charge is the visit's by its number"),
         }},
        {"radiology.spRadio_InsertUpdateChargeSlip",
         {"XR", "C41X", "E1"},
         {
             stored(1, "revenue code", {"radiology.tbChargeSlipNumber.RevenueID"}, "CT"),
             stored(2, "charge-slip number", {"radiology.tbChargeSlipNumber.RefNum"}, "ZQ2"),
             stored(3, "user", {"radiology.tbChargeSlipNumber.UserID"}, "E3"),
         }},
        {"billing.spCash_SaveCMAdvise",
         {"XR", "CM1", "OR100", "CRUZ, ROBERTO M", "XR001", "450.00", "1", "450.00", "E1"},
         {
             stored(1, "revenue code", {"billing.tbCashCreditAdvise.RevenueID"}, "CT"),
             stored(2, "advice number", {"billing.tbCashCreditAdvise.AdviseNo"}, "ZQ2"),
             stored(3, "official receipt", {"billing.tbCashCreditAdvise.ORNumber"}, "ZQ3"),
             stored(4, "patient's name", {"billing.tbCashCreditAdvise.PatientName"}, "ZQ, NAME"),
             stored(5, "item code", {"billing.tbCashCreditAdvise.ItemID"}, "XR002"),
             stored(6, "unit price", {"billing.tbCashCreditAdvise.UnitPrice"}, "225.00"),
             stored(7, "quantity", {"billing.tbCashCreditAdvise.Quantity"}, "2"),
             stored(8, "amount", {"billing.tbCashCreditAdvise.Amount"}, "350.00"),
             stored(9, "user", {"billing.tbCashCreditAdvise.UserID"}, "E9"),
         }},
        {"radiology.spRadio_CancelCMProcedure",
         {"XR", "C41X"},
         {
             stored(1, "revenue code", {"radiology.tbRadCMStamp.RevenueID"}, "CT"),
             stored(2, "charge slip", {"radiology.tbRadCMStamp.CsNum"}, "ZQ2"),
         }},
        {"radiology.spAssess_Revoke",
         {"NULL", "XR900", "XR"},
         {
             unused(1, "the line the user chose",
                    "an assessment is revoked whole, whichever of its lines was chosen; its lines keep their values"),
             unused(2, "assessment number", "it names the assessment whose open lines are marked revoked"),
             unused(3, "revenue code",
                    "an assessment is revoked whole with its readers' fees, whatever their revenue codes"),
         }},
        {"radiology.spRadio_BackEntry",
         {"XR900", "OR100"},
         {
             unused(1, "assessment number", "it names the assessment whose lines take the receipt and read paid"),
             stored(2, "official receipt", {"billing.tbCashAssessment.ORNumber"}, "ZQ2"),
         },
         [](db::Connection &c) {
             // An assessment not yet paid: the status is empty and there is no receipt number,
             // which the call is to write in. Both number columns hold XR900, as the assessment
             // entry itself stores its number in both.
             demo::insertRow(c, "billing.tbCashAssessment",
                             {{"RefNum", "XR900"}, {"AssessNum", "XR900"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                              {"Amount", 450}, {"Quantity", 1}, {"RecordStatus", ""}});
         }},
        {"radiology.spRadio_CashUpdate",
         {"OR100", "XR001", "XR"},
         {
             unused(1, "official receipt", PaidLineTakenUp),
             unused(2, "item code", PaidLineTakenUp),
             unused(3, "revenue code", PaidLineTakenUp),
         }},
        {"radiology.Radio_UpdateCashCommunicationFile",
         {"OR100", "XR"},
         {
             unused(1, "official receipt", PaidLineTakenUp),
             unused(2, "revenue code", PaidLineTakenUp),
         }},
        {"radiology.Radio_ManualInsertBill",
         {"2470001", "D1", "OR100", "100.00", "12/16/2026", "12/16/2026 3:00:00 PM", "E1", "", "1", "0"},
         {
             stored(1, "patient number", {"radiology.tbRadManualBill.IDNum"}, "2470002"),
             stored(2, "doctor", {"radiology.tbRadManualBill.DoctorID"}, "D2"),
             stored(3, "O.R. number", {"radiology.tbRadManualBill.RefNum"}, "ZQ3"),
             stored(4, "amount", {"radiology.tbRadManualBill.Amount"}, "150.00"),
             stored(5, "transaction date", {"radiology.tbRadManualBill.TransDate"}, "12/17/2026", "2026-12-17T00:00:00"),
             stored(6, "date settled", {"radiology.tbRadManualBill.DateSettled"}, "12/18/2026 9:30:00 AM",
                    "2026-12-18T09:30:00"),
             stored(7, "encoder", {"radiology.tbRadManualBill.Encoder"}, "E7"),
             unused(8, "payment's sequence number",
                    "it names the payment a change writes over; a new one is numbered by the table"),
             unused(9, "insert-new flag",
                    "it chooses whether the patient's payment of the same receipt is changed or a new one added"),
             unused(10, "delete flag", "it chooses whether the payment is marked deleted instead of written"),
         },
         [](db::Connection &c) {
             // Four fees, two patients on two days each. They cover the valid call for 2470001 on
             // the 16th, the patient probe for 2470002 on the 16th, and the date probe for 2470001
             // on the 17th, since one call changes only one of these values.
             for (const char *idNum : {"2470001", "2470002"})
                 for (const QDate day : {QDate(2026, 12, 16), QDate(2026, 12, 17)})
                     demo::insertRow(c, "billing.tbProfessionalFees",
                                     {{"IDNum", idNum}, {"DateCharge", QDateTime(day, QTime(9, 0))}});
         }},
        {"cardio.spHrt_SaveRequestItems",
         {"HR-1", "HR", "12/16/2026 10:00:00 AM", "H1", "2470001", "HRL", "HR001", "1", "800.00", "P401", "", "W1", "D1"},
         {
             stored(1, "request number", {"cardio.tbHrtRequestItems.RequestNum"}, "ZQ1"),
             stored(2, "revenue code", {"cardio.tbHrtRequestItems.RevenueID"}, "CT"),
             stored(3, "transaction date", {"cardio.tbHrtRequestItems.TransDate"}, "12/16/2026 11:55:00 AM",
                    "2026-12-16T11:55:00"),
             stored(4, "hospital number", {"cardio.tbHrtRequestItems.HospNum"}, "H2"),
             stored(5, "admission number", {"cardio.tbHrtRequestItems.IDNum"}, "2470002"),
             stored(6, "location", {"cardio.tbHrtRequestItems.LocationID"}, "ZQ6"),
             stored(7, "item code", {"cardio.tbHrtRequestItems.ItemID"}, "ZQ7"),
             stored(8, "quantity", {"cardio.tbHrtRequestItems.Quantity"}, "3"),
             stored(9, "amount", {"cardio.tbHrtRequestItems.Amount"}, "950.00"),
             stored(10, "room", {"cardio.tbHrtRequestItems.RoomID"}, "ZQ10"),
             stored(11, "a further value", {"cardio.tbHrtRequestItems.OtherValue"}, "ZQ11"),
             stored(12, "nurse-request number", {"cardio.tbHrtRequestItems.NurseRequestNum"}, "ZQ12"),
             stored(13, "doctor's code", {"cardio.tbHrtRequestItems.DoctorCode"}, "D13"),
         }},
        {"radiology.spRadio_AddCashPatient",
         {"W100", "SANTOS", "MARIA", "L", "1 MAIN ST", "POBLACION", "6000", "01/02/1980", "S", "46", "F"},
         {
             stored(1, "walk-in number", {"patient_data.tbCashPatient.HospNum", "patient_data.tbMaster.HospNum"}, "W200"),
             stored(2, "last name", {"patient_data.tbCashPatient.LastName", "patient_data.tbMaster.LastName"}, "ZQLAST"),
             stored(3, "first name", {"patient_data.tbCashPatient.FirstName", "patient_data.tbMaster.FirstName"}, "ZQFIRST"),
             stored(4, "middle name", {"patient_data.tbCashPatient.MiddleName", "patient_data.tbMaster.MiddleName"},
                    "ZQMIDDLE"),
             stored(5, "house and street", {"patient_data.tbCashPatient.Address1", "patient_data.tbMaster.HouseStreet"},
                    "ZQ5"),
             stored(6, "barangay", {"patient_data.tbCashPatient.Address2", "patient_data.tbMaster.Barangay"}, "ZQ6"),
             stored(7, "zip code", {"patient_data.tbCashPatient.ZipCode", "patient_data.tbMaster.ZipCode"}, "9999"),
             stored(8, "birth date", {"patient_data.tbCashPatient.BirthDate", "patient_data.tbMaster.BirthDate"},
                    "03/04/1975", "1975-03-04"),
             stored(9, "civil-status code", {"patient_data.tbCashPatient.CivilStatusId", "patient_data.tbMaster.CivilStatus"},
                    "W"),
             stored(10, "age", {"patient_data.tbCashPatient.Age"}, "51"),
             stored(11, "sex", {"patient_data.tbCashPatient.Sex", "patient_data.tbMaster.Sex"}, "X"),
         }},
        {"patient_data.spGlobal_UpdateWalkIn",
         {"W100", "SANTOS", "MARIA", "L", "01/02/1980", "46", "F", "S", "1 MAIN ST", "POBLACION", "6000"},
         {
             unused(1, "hospital number", "it names the walk-in whose record is corrected; the number itself is not changed"),
             stored(2, "last name", {"patient_data.tbCashPatient.LastName", "patient_data.tbMaster.LastName"}, "ZQLAST"),
             stored(3, "first name", {"patient_data.tbCashPatient.FirstName", "patient_data.tbMaster.FirstName"}, "ZQFIRST"),
             stored(4, "middle name", {"patient_data.tbCashPatient.MiddleName", "patient_data.tbMaster.MiddleName"},
                    "ZQMIDDLE"),
             stored(5, "birth date", {"patient_data.tbCashPatient.BirthDate", "patient_data.tbMaster.BirthDate"},
                    "03/04/1975", "1975-03-04"),
             stored(6, "age", {"patient_data.tbCashPatient.Age"}, "51"),
             stored(7, "sex", {"patient_data.tbCashPatient.Sex", "patient_data.tbMaster.Sex"}, "X"),
             stored(8, "civil-status code", {"patient_data.tbCashPatient.CivilStatusId", "patient_data.tbMaster.CivilStatus"},
                    "W"),
             stored(9, "house and street", {"patient_data.tbCashPatient.Address1", "patient_data.tbMaster.HouseStreet"},
                    "ZQ9"),
             stored(10, "barangay", {"patient_data.tbCashPatient.Address2", "patient_data.tbMaster.Barangay"}, "ZQ10"),
             stored(11, "zip code", {"patient_data.tbCashPatient.ZipCode", "patient_data.tbMaster.ZipCode"}, "9999"),
         },
         [](db::Connection &c) {
             // The correction is expected in two tables, the cash patients and the patients'
             // master file, so the walk-in needs a row in each. This one has only its key and
             // surname; age, sex and the address are left out, which keeps their probes new.
             demo::insertRow(c, "patient_data.tbCashPatient", {{"HospNum", "W100"}, {"LastName", "SANTOS"}});
             // The second of the two rows, under the same number W100. The correction must find
             // both, since most rows of its table name a column in each.
             rows::addPatient(c, {.hospNum = "W100", .lastName = "SANTOS", .firstName = "MARIA"});
         }},
        {"billing.sp_KEVO_SaveCompanyPayment",
         {"24701OP", "H1", "ACC1", "100.00", "C41X", "D", "XR", "1", "E1", "XR001"},
         {
             stored(1, "visit number", {"billing.tbCompanyPayment.IDNum"}, "24702OP"),
             stored(2, "hospital number", {"billing.tbCompanyPayment.HospNum"}, "H2"),
             stored(3, "account", {"billing.tbCompanyPayment.AccountNum"}, "ZQ3"),
             stored(4, "amount", {"billing.tbCompanyPayment.Amount"}, "150.00"),
             stored(5, "charge slip", {"billing.tbCompanyPayment.RefNum"}, "ZQ5"),
             stored(6, "debit or credit mark", {"billing.tbCompanyPayment.DrCr"}, "C"),
             stored(7, "revenue code", {"billing.tbCompanyPayment.RevenueID"}, "CT"),
             stored(8, "allocation's sequence number", {"billing.tbCompanyPayment.SeqNum"}, "8"),
             stored(9, "user", {"billing.tbCompanyPayment.UserID"}, "E9"),
             stored(10, "item code", {"billing.tbCompanyPayment.ItemID"}, "XR002"),
         }},
        {"billing.sp_KEVO_CancelCompanyPayment",
         {"24701OP", "H1", "ACC1", "-100.00", "C41X", "C", "XR", "1", "E1", "XR001"},
         {
             unused(1, "visit number", PaymentReversed),
             unused(2, "hospital number", PaymentTakenBack),
             unused(3, "account", PaymentTakenBack),
             unused(4, "amount", PaymentTakenBack),
             unused(5, "charge slip", PaymentReversed),
             stored(6, "debit or credit mark", {"billing.tbCompanyPayment.DrCr"}, "X"),
             unused(7, "revenue code", PaymentReversed),
             unused(8, "allocation's sequence number", PaymentReversed),
             stored(9, "user", {"billing.tbCompanyPayment.UserID"}, "E9"),
             unused(10, "item code", PaymentReversed),
         },
         [](db::Connection &c) {
             // The payment the valid call reverses, with the same visit, slip, section, sequence
             // number and item. It differs in what the reversal takes from the call: its mark is
             // "D" and its user E0, so "X" and "E9" can appear only in a reversing row. The amount
             // is the positive 100 to the call's -100.00, and Reversed is 0.
             demo::insertRow(c, "billing.tbCompanyPayment",
                             {{"IDNum", "24701OP"}, {"HospNum", "H1"}, {"AccountNum", "ACC1"}, {"Amount", 100},
                              {"RefNum", "C41X"}, {"DrCr", "D"}, {"RevenueID", "XR"}, {"SeqNum", "1"}, {"UserID", "E0"},
                              {"ItemID", "XR001"}, {"Reversed", 0}});
         }},
        {"billing.SP_PDAF_UpdateOPDRegistration",
         {"H1", "24701OP"},
         {
             unused(1, "hospital number", "with the visit number it names the registration marked as drawing on the fund"),
             unused(2, "visit number", "with the hospital number it names the registration marked as drawing on the fund"),
         }},
        {"billing.sp_Kevo_UpdateReceivableOtherInfo",
         {"24701OP", "0"},
         {
             stored(1, "admission or visit number", {"billing.tbReceivableUpdate.IDNum"}, "24702OP"),
             unused(2, "\"0\"", Constant),
         }},
        {"radiology.spRadio_GetSavedUserRights",
         {"E1"},
         {
             stored(1, "employee", {"radiology.tbRadioDumpUserRights.EmployeeID"}, "E9"),
         },
         [](db::Connection &c) {
             // The rights are put in tbRadioUserRights, while the probe is looked for in
             // tbRadioDumpUserRights. E9 can therefore be a seeded employee and still be absent
             // from the checked column before the call. Both employees have rights, so the probed
             // one has something to be written out.
             for (const char *employee : {"E1", "E9"})
                 demo::insertRow(c, "radiology.tbRadioUserRights", {{"EmployeeID", employee}, {"EmployeeRights", "|1|4|"}});
         }},
        {"radiology.spRadio_SaveUserRights",
         {"E1", "|1|4|", "|XR|", "E0"},
         {
             stored(1, "employee", {"radiology.tbRadioUserRights.EmployeeID"}, "E9"),
             stored(2, "rights list", {"radiology.tbRadioUserRights.EmployeeRights"}, "|7|"),
             stored(3, "section list", {"radiology.tbRadioUserRights.RadioSectionID"}, "|CT|"),
             stored(4, "acting user", {"radiology.tbRadioUserRights.UpdatedBy"}, "E4"),
        },
         employees},
        {"radiology.spRadio_SaveVerify",
         {"E1", "|XR|", "E0"},
         {
             stored(1, "employee", {"radiology.tbVerifyRights.EmployeeId"}, "E9"),
             stored(2, "verification list", {"radiology.tbVerifyRights.Access"}, "|CT|"),
             stored(3, "acting user", {"radiology.tbVerifyRights.UpdatedBy"}, "E3"),
        },
         employees},
        {"radiology.spRadio_SaveProgramSettings",
         {"A", "", "PRINT LOG", "A"},
         {
             unused(1, "\"A\" (add) or \"B\" (update)", "it chooses whether a setting is added or the given one changed"),
             unused(2, "code", "it names the setting an update writes over; an added one takes the next code"),
             stored(3, "description", {"radiology.tbRolecheckSettings.Description"}, "ZQ3"),
             stored(4, "status", {"radiology.tbRolecheckSettings.Status"}, "I"),
         }},
        {"radiology.SP_Radiology_UserLogin",
         {"0", "E1", "LogIn:", "12/16/2026 8:00:00 AM", ""},
         {
             unused(1, "log sequence",
                    "the database numbers the row, so two workstations logging in at once never share a number; the "
                    "window takes the number the call returns"),
             stored(2, "employee", {"radiology.tbRadiology_UserLogin.EmployeeID"}, "E9"),
             stored(3, "remarks", {"radiology.tbRadiology_UserLogin.Remarks"}, "ZQ3"),
             stored(4, "log-in time", {"radiology.tbRadiology_UserLogin.LogInDate"}, "12/16/2026 9:15:00 AM",
                    "2026-12-16T09:15:00"),
             stored(5, "log-out time", {"radiology.tbRadiology_UserLogin.LogOutDate"}, "12/16/2026 5:30:00 PM",
                    "2026-12-16T17:30:00"),
         }},
        {"radiology.Sp_RadioAccess",
         {"1", "WS1", "1", "1", "1"},
         {
             unused(1, "action \"1\" (register) or \"2\" (read)", "it chooses whether the flags are written or read"),
             stored(2, "workstation", {"radiology.tbRadioWorkstationAccess.WorkstationName"}, "ZQ2"),
             stored(3, "result entry flag", {"radiology.tbRadioWorkstationAccess.ResultEntry"}, "0"),
             stored(4, "charging flag", {"radiology.tbRadioWorkstationAccess.Charging"}, "0"),
             stored(5, "previous results flag", {"radiology.tbRadioWorkstationAccess.PrevResults"}, "0"),
         }},
        {"radiology.spRadio_ClearPatientForDischarge",
         {"2470001", "XR", "E1", "FILMS RELEASED"},
         {
             stored(1, "admission number", {"radiology.tbRadioDischargeClearance.IDNum"}, "2470002"),
             stored(2, "revenue code", {"radiology.tbRadioDischargeClearance.RevenueID"}, "CT"),
             stored(3, "acting user", {"radiology.tbRadioDischargeClearance.UserID"}, "E3"),
             stored(4, "remarks", {"radiology.tbRadioDischargeClearance.ClearRemarks"}, "ZQ4"),
         },
         [](db::Connection &c) {
             // A discharge notice for the valid admission and one for the probed one, because the
             // clearance is given to a patient whom the ward has announced for discharge.
             for (const char *idNum : {"2470001", "2470002"})
                 demo::insertRow(c, "station.tbNurseDischargeNotice", {{"IDNum", idNum}});
         }},
        {"radiology.Sp_RadioFileNoSetup",
         {"XR", "1"},
         {
             unused(1, "revenue code", "it names the department whose file-number counter is read or moved on"),
             unused(2, "mode",
                    "it chooses whether the counter is read or moved on by one; the counter's value is the database's, "
                    "never one the window sends"),
         }},
        {"radiology.spRadio_BuildExamFormat",
         {"F1", "CHEST FORM", "XR", "1"},
         {
             stored(1, "format code", {"radiology.tbRadioFormFormats.FormType"}, "ZQ1"),
             stored(2, "name", {"radiology.tbRadioFormFormats.FormDescription"}, "ZQ2"),
             stored(3, "revenue code", {"radiology.tbRadioFormFormats.DepartmentID"}, "CT"),
             stored(4, "active", {"radiology.tbRadioFormFormats.Active"}, "0"),
         }},
        {"radiology.spRadio_SaveExamFormFormats",
         {"XR", "XR001", "F1"},
         {
             unused(1, "revenue code", "with the exam code it names the price-list row that takes the format"),
             unused(2, "exam code", "with the revenue code it names the price-list row that takes the format"),
             stored(3, "format code", {"radiology.tbBillExamListing.FORMTYPE"}, "F2"),
         },
         resultFormats},
        {"radiology.Radio_SaveBuildSupplies",
         {"1", "XR", "XR001", "CS", "S1", "SYRINGE", "1", "CSR", "CS"},
         {
             unused(1, "mode", "it chooses whether a supply is added, the exam's supplies removed or listed"),
             stored(2, "department", {"radiology.tbExamSupplies.DepartmentID"}, "CT"),
             stored(3, "exam code", {"radiology.tbExamSupplies.ExamCode"}, "XR002"),
             stored(4, "the supply's revenue code", {"radiology.tbExamSupplies.RevenueID"}, "PH"),
             stored(5, "item code", {"radiology.tbExamSupplies.ItemID"}, "ZQ5"),
             stored(6, "description", {"radiology.tbExamSupplies.Itemdesc"}, "ZQ6"),
             stored(7, "quantity", {"radiology.tbExamSupplies.Quantity"}, "3"),
             stored(8, "location", {"radiology.tbExamSupplies.Location"}, "ZQ8"),
             stored(9, "inventory code", {"radiology.tbExamSupplies.InventoryCode"}, "ZQ9"),
         }},
        {"radiology.spRadio_SaveExamBuild",
         {"XR", "NEW", "CHEST AP", "01", "100.00", "100.00", "100.00", "100.00", "100.00", "100.00", "100.00",
          "100.00", "100.00", "100.00", "100.00", "100.00", "100.00", "100.00", "A", "A", "F1", "FL1"},
         {
             stored(1, "revenue code", {"radiology.tbBillExamListing.RevenueID"}, "CT", nullptr, {{21, ""}}),
             unused(2, "exam code, or \"NEW\"",
                    "\"NEW\" asks for the department's next code, which the call returns; an existing code names the "
                    "row the save writes over"),
             stored(3, "name", {"radiology.tbBillExamListing.Description"}, "ZQ3"),
             stored(4, "section", {"radiology.tbBillExamListing.SectionID"}, "04"),
             stored(5, "amount A of the build type's family", {"radiology.tbBillExamListing.RateA"}, "105.25"),
             stored(6, "amount B of the build type's family", {"radiology.tbBillExamListing.RateB"}, "106.25"),
             stored(7, "amount C of the build type's family", {"radiology.tbBillExamListing.RateC"}, "107.25"),
             stored(8, "amount D of the build type's family", {"radiology.tbBillExamListing.RateD"}, "108.25"),
             stored(9, "amount E of the build type's family", {"radiology.tbBillExamListing.RateE"}, "109.25"),
             stored(10, "amount F of the build type's family", {"radiology.tbBillExamListing.RateF"}, "110.25"),
             stored(11, "amount G of the build type's family", {"radiology.tbBillExamListing.RateG"}, "111.25"),
             stored(12, "amount H of the build type's family", {"radiology.tbBillExamListing.RateH"}, "112.25"),
             stored(13, "amount I of the build type's family", {"radiology.tbBillExamListing.RateI"}, "113.25"),
             stored(14, "amount J of the build type's family", {"radiology.tbBillExamListing.RateJ"}, "114.25"),
             stored(15, "amount K of the build type's family", {"radiology.tbBillExamListing.RateK"}, "115.25"),
             stored(16, "amount L of the build type's family", {"radiology.tbBillExamListing.RateL"}, "116.25"),
             stored(17, "amount M of the build type's family", {"radiology.tbBillExamListing.RateM"}, "117.25"),
             stored(18, "amount N of the build type's family", {"radiology.tbBillExamListing.RateN"}, "118.25"),
             stored(19, "status", {"radiology.tbBillExamListing.Status"}, "I"),
             unused(20, "build type", "it chooses the family of price-list columns the amounts fill (rates, readers' fees, "
                    "HMO rates or HMO readers' fees)"),
             stored(21, "result form format", {"radiology.tbBillExamListing.FORMTYPE"}, "F2"),
             unused(22, "film code",
                    "the default film is stored by the default-film statement of the same save, which the window "
                    "sends where the department sets up films"),
         },
         resultFormats},
        {"radiology.Radiology_BuildInvDefaultFilm",
         {"2", "FL1", "XR001", "XR", "CS", "INV1", "CSR"},
         {
             unused(1, "mode \"2\"", Constant),
             stored(2, "film code", {"radiology.tbInvDefaultFilm.FilmCode"}, "ZQ2"),
             stored(3, "exam code", {"radiology.tbInvDefaultFilm.ItemID"}, "XR002"),
             stored(4, "department", {"radiology.tbInvDefaultFilm.DepartmentID"}, "CT"),
             stored(5, "the film's revenue code", {"radiology.tbInvDefaultFilm.RevenueID"}, "PH"),
             stored(6, "inventory code", {"radiology.tbInvDefaultFilm.InventoryCode"}, "ZQ6"),
             stored(7, "location", {"radiology.tbInvDefaultFilm.Location"}, "ZQ7"),
         }},
        {"radiology.Radiology_SaveRevenues",
         {"5", "ULTRASOUND", "US", "XRAY", "IMG2", "ULTRASOUND", "U", "1", "0", "LOC1"},
         {
             stored(1, "type number", {"radiology.tbRadiologyRevenues.Gtype"}, "6"),
             stored(2, "description", {"radiology.tbRadiologyRevenues.Description"}, "ZQ2"),
             stored(3, "revenue code", {"radiology.tbRadiologyRevenues.RevenueID"}, "ZQ3"),
             stored(4, "section type", {"radiology.tbRadiologyRevenues.Form"}, "ULTRA"),
             stored(5, "department number", {"radiology.tbRadiologyRevenues.DeptNum"}, "ZQ5"),
             stored(6, "section name", {"radiology.tbRadiologyRevenues.SectionName"}, "ZQ6"),
             stored(7, "reference suffix", {"radiology.tbRadiologyRevenues.RefNumSuffix"}, "Z"),
             stored(8, "active", {"radiology.tbRadiologyRevenues.Active"}, "0"),
             stored(9, "common", {"radiology.tbRadiologyRevenues.Common"}, "1"),
             stored(10, "inventory location", {"radiology.tbRadiologyRevenues.LocationID"}, "ZQ10"),
         }},
        {"patient_data.sp_adm_censusbystation",
         {"2026/12/16", ""},
         {
             stored(1, "the day", {"patient_data.tbRptCensus.CensusDate"}, "2026/12/17"),
             unused(2, "station", CensusStation),
         },
         stayingPatient},
        {"patient_data.sp_adm_censusallpatient",
         {"2026/12/16", ""},
         {
             stored(1, "the day", {"patient_data.tbRptCensus.CensusDate"}, "2026/12/17"),
             unused(2, "station", CensusStation),
         },
         stayingPatient},
        {"patient_data.sp_Adm_DailyDischarges",
         {"12/16/2026"},
         {
             stored(1, "the day", {"patient_data.tbRptDischarges.ReportDate"}, "12/17/2026", "2026-12-17"),
         },
         stayingPatient},
        {"radiology.spRadio_Ledger",
         {"I", "2470001", "XR", "E1"},
         {
             unused(1, "patient type", "it chooses whether the admission's or the visit's payments are read"),
             stored(2, "admission or visit number", {"radiology.tbRptLedger.IDNum"}, "2470002"),
             stored(3, "revenue code", {"radiology.tbRptLedger.RevenueID"}, "CT"),
             stored(4, "user", {"radiology.tbRptLedger.UserID"}, "E4"),
         },
         [](db::Connection &c) {
             // Two admissions with charges in two sections each. A call changes one value at a
             // time, so the ledger is asked for 2470001 in XR, for 2470002 in XR and for 2470001
             // in CT, and finds a charge each time. Without one there would be no ledger row to
             // read the number, section or user from.
             for (const char *idNum : {"2470001", "2470002"})
                 for (const char *revenue : {"XR", "CT"})
                     demo::insertRow(c, "billing.tbPatientCharges",
                                     {{"IDNum", idNum}, {"RevenueID", revenue}, {"ItemID", "XR001"}, {"Quantity", 1},
                                      {"Amount", 450}, {"RefNum", "C41X"},
                                      {"DateCharge", QDateTime(QDate(2026, 12, 16), QTime(10, 0))}});
         }},
        {"radiology.spRadio_InOutDailyRep",
         {"12/16/2026", "E1"},
         {
             stored(1, "the day", {"radiology.tbRptDailyFilm.ReportDate", "radiology.tbRptDailyFilm.EndDate"}, "12/17/2026",
                    "2026-12-17"),
             stored(2, "user", {"radiology.tbRptDailyFilm.UserID"}, "E2"),
         },
         filmsOfTwoDays},
        {"radiology.spRadio_InOutDailyRep_Waste",
         {"12/16/2026", "E1", "12/16/2026"},
         {
             stored(1, "first day", {"radiology.tbRptDailyFilm.ReportDate"}, "12/15/2026", "2026-12-15"),
             stored(2, "user", {"radiology.tbRptDailyFilm.UserID"}, "E2"),
             stored(3, "last day", {"radiology.tbRptDailyFilm.EndDate"}, "12/17/2026", "2026-12-17"),
         },
         filmsOfTwoDays},
        {"radiology.spRadio_ResultPrint",
         {"CRUZ, ROBERTO M", "H1", "D1", "CHEST PA", "S", "40", "M", "2470001", "XR-240900", "P401",
          "12/16/2026 10:30:00", "{\\rtf1 Clear.}", "SANTOS, JUAN, M.D.", "1 MAIN ST", "0917", "F1", "1", "E1", "",
          "Remarks", "", "", "", "", "XR", "12/16/2026", "Equipment", "0|0|0|0|0|0|0", ""},
         {
             stored(1, "patient's name", {"radiology.tbRadioResult.PatientName"}, "ZQ, NAME"),
             stored(2, "hospital number", {"radiology.tbRadioResult.HOSPNUM"}, "H2"),
             stored(3, "requesting doctor", {"radiology.tbRadioResult.Doctor"}, "ZQ3"),
             unused(4, "examination",
                    "the print copy keeps no examination: the printed result takes it from the open request, and the "
                    "copy's columns are those its readers read back"),
             stored(5, "civil status", {"radiology.tbRadioResult.CivilStatus"}, "W"),
             stored(6, "age", {"radiology.tbRadioResult.Age"}, "66"),
             stored(7, "sex", {"radiology.tbRadioResult.Sex"}, "F"),
             stored(8, "admission number", {"radiology.tbRadioResult.AdmNum"}, "2470002"),
             stored(9, "request number", {"radiology.tbRadioResult.CTNum"}, "ZQ9"),
             stored(10, "room", {"radiology.tbRadioResult.RoomNo"}, "ZQ10"),
             stored(11, "exam date", {"radiology.tbRadioResult.ExamDate"}, "12/17/2026 08:45:00", "2026-12-17T08:45:00"),
             stored(12, "rich text", {"radiology.tbRadioResult.Interpretation"}, "ZQ12"),
             stored(13, "first reader line", {"radiology.tbRadioResult.Radiologist"}, "ZQ, READER, M.D.",
                    "ZQ, READER|M.D."),
             stored(14, "address", {"radiology.tbRadioResult.Address"}, "ZQ14"),
             stored(15, "telephone", {"radiology.tbRadioResult.TelNum"}, "ZQ15"),
             stored(16, "file number", {"radiology.tbRadioResult.FileNum"}, "ZQ16"),
             stored(17, "control number", {"radiology.tbRadioResult.ControlNum"}, "17"),
             stored(18, "the user whose copy it is", {"radiology.tbRadioResult.UserID"}, "E18"),
             stored(19, "second reader line", {"radiology.tbRadioResult.Radiologist2"}, "ZQ19"),
             stored(20, "the text \"Remarks\"", {"radiology.tbRadioResult.Remarks"}, "ZQ20"),
             stored(21, "version", {"radiology.tbRadioResult.Version"}, "21"),
             stored(22, "verifier's code", {"radiology.tbRadioResult.VerifierID"}, "D22"),
             stored(23, "third reader line", {"radiology.tbRadioResult.Radiologist3"}, "ZQ23"),
             stored(24, "fourth reader line", {"radiology.tbRadioResult.Radiologist4"}, "ZQ24"),
             stored(25, "revenue code", {"radiology.tbRadioResult.RevenueID"}, "CT"),
             stored(26, "request date", {"radiology.tbRadioResult.TransDate"}, "12/15/2026", "2026-12-15T00:00:00"),
             stored(27, "equipment", {"radiology.tbRadioResult.Equipment"}, "ZQ27"),
             stored(28, "flags", {"radiology.tbRadioResult.Classification"}, "1|0|0|0|0|0|0"),
             stored(29, "case number", {"radiology.tbRadioResult.numCase"}, "29"),
         }},
        {"radiology.Radio_InterpretationTable",
         {"0", "N1", "XR", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "V0",
          "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9", "V10", "V11", "V12", "V13", "V14", "V15", "V16",
          "V17", "V18", "V19", "V20", "V21", "V22", "V23", "V24", "V25", "V26", "V27", "E1"},
         {
             unused(1, "mode \"0\" (write; \"1\" reads)", "it chooses whether the table is written or read"),
             stored(2, "code", {"radiology.tbInterpretationTables.Code"}, "Z2"),
             stored(3, "revenue code", {"radiology.tbInterpretationTables.RevenueID"}, "CT"),
             stored(4, "heading 1", {"radiology.tbInterpretationTables.FieldName1"}, "ZQ4"),
             stored(5, "heading 2", {"radiology.tbInterpretationTables.FieldName2"}, "ZQ5"),
             stored(6, "sub-heading 1", {"radiology.tbInterpretationTables.FieldName3"}, "ZQ6"),
             stored(7, "sub-heading 2", {"radiology.tbInterpretationTables.FieldName4"}, "ZQ7"),
             stored(8, "sub-heading 3", {"radiology.tbInterpretationTables.FieldName5"}, "ZQ8"),
             stored(9, "sub-heading 4", {"radiology.tbInterpretationTables.FieldName6"}, "ZQ9"),
             stored(10, "row label 1", {"radiology.tbInterpretationTables.FieldName7"}, "ZQ10"),
             stored(11, "row label 2", {"radiology.tbInterpretationTables.FieldName8"}, "ZQ11"),
             stored(12, "row label 3", {"radiology.tbInterpretationTables.FieldName9"}, "ZQ12"),
             stored(13, "row label 4", {"radiology.tbInterpretationTables.FieldName10"}, "ZQ13"),
             stored(14, "row label 5", {"radiology.tbInterpretationTables.FieldName11"}, "ZQ14"),
             stored(15, "row label 6", {"radiology.tbInterpretationTables.FieldName12"}, "ZQ15"),
             stored(16, "row label 7", {"radiology.tbInterpretationTables.FieldName13"}, "ZQ16"),
             stored(17, "value 1", {"radiology.tbInterpretationTables.Value0"}, "ZQ17"),
             stored(18, "value 2", {"radiology.tbInterpretationTables.Value1"}, "ZQ18"),
             stored(19, "value 3", {"radiology.tbInterpretationTables.Value2"}, "ZQ19"),
             stored(20, "value 4", {"radiology.tbInterpretationTables.Value3"}, "ZQ20"),
             stored(21, "value 5", {"radiology.tbInterpretationTables.Value4"}, "ZQ21"),
             stored(22, "value 6", {"radiology.tbInterpretationTables.Value5"}, "ZQ22"),
             stored(23, "value 7", {"radiology.tbInterpretationTables.Value6"}, "ZQ23"),
             stored(24, "value 8", {"radiology.tbInterpretationTables.Value7"}, "ZQ24"),
             stored(25, "value 9", {"radiology.tbInterpretationTables.Value8"}, "ZQ25"),
             stored(26, "value 10", {"radiology.tbInterpretationTables.Value9"}, "ZQ26"),
             stored(27, "value 11", {"radiology.tbInterpretationTables.Value10"}, "ZQ27"),
             stored(28, "value 12", {"radiology.tbInterpretationTables.Value11"}, "ZQ28"),
             stored(29, "value 13", {"radiology.tbInterpretationTables.Value12"}, "ZQ29"),
             stored(30, "value 14", {"radiology.tbInterpretationTables.Value13"}, "ZQ30"),
             stored(31, "value 15", {"radiology.tbInterpretationTables.Value14"}, "ZQ31"),
             stored(32, "value 16", {"radiology.tbInterpretationTables.Value15"}, "ZQ32"),
             stored(33, "value 17", {"radiology.tbInterpretationTables.Value16"}, "ZQ33"),
             stored(34, "value 18", {"radiology.tbInterpretationTables.Value17"}, "ZQ34"),
             stored(35, "value 19", {"radiology.tbInterpretationTables.Value18"}, "ZQ35"),
             stored(36, "value 20", {"radiology.tbInterpretationTables.Value19"}, "ZQ36"),
             stored(37, "value 21", {"radiology.tbInterpretationTables.Value20"}, "ZQ37"),
             stored(38, "value 22", {"radiology.tbInterpretationTables.Value21"}, "ZQ38"),
             stored(39, "value 23", {"radiology.tbInterpretationTables.Value22"}, "ZQ39"),
             stored(40, "value 24", {"radiology.tbInterpretationTables.Value23"}, "ZQ40"),
             stored(41, "value 25", {"radiology.tbInterpretationTables.Value24"}, "ZQ41"),
             stored(42, "value 26", {"radiology.tbInterpretationTables.Value25"}, "ZQ42"),
             stored(43, "value 27", {"radiology.tbInterpretationTables.Value26"}, "ZQ43"),
             stored(44, "value 28", {"radiology.tbInterpretationTables.Value27"}, "ZQ44"),
             stored(45, "employee writing it", {"radiology.tbInterpretationTables.EncodedBy"}, "E45"),
         }},
        // The settings window's write, every argument of its shape.
        {"radiology.Sp_RadioSetup",
         {"2", "XR", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0",
          "0", "0"},
         {
             unused(1, "mode \"2\" (write; \"1\" reads)", "it chooses whether the setup is written or read"),
             stored(2, "department", {"radiology.tbRadioSetup.Department"}, "US"),
             stored(3, "CashBasis", {"radiology.tbRadioSetup.CashBasis"}, "Z"),
             unused(4, "an empty value", "the settings window always sends it empty; it carries nothing the user set"),
             stored(5, "UpdatedBy", {"radiology.tbRadioSetup.UpdatedBy"}, "E5"),
             stored(6, "Markup", {"radiology.tbRadioSetup.Markup"}, "7.5"),
             stored(7, "PMarkUp", {"radiology.tbRadioSetup.PMarkUp"}, "7.5"),
             stored(8, "Operator", {"radiology.tbRadioSetup.Operator"}, "Z"),
             stored(9, "Pacs", {"radiology.tbRadioSetup.Pacs"}, "Z"),
             stored(10, "company", {"radiology.tbRadioSetup.company"}, "Z"),
             stored(11, "CompanyMarkUp", {"radiology.tbRadioSetup.CompanyMarkUp"}, "7.5"),
             stored(12, "FileNoSetup", {"radiology.tbRadioSetup.FileNoSetup"}, "Z"),
             stored(13, "FileNumber", {"radiology.tbRadioSetup.FileNumber"}, "13"),
             stored(14, "FileNoPrefix", {"radiology.tbRadioSetup.FileNoPrefix"}, "Z"),
             stored(15, "Bonzi", {"radiology.tbRadioSetup.Bonzi"}, "Z"),
             stored(16, "Merlin", {"radiology.tbRadioSetup.Merlin"}, "Z"),
             stored(17, "Dictation", {"radiology.tbRadioSetup.Dictation"}, "Z"),
             stored(18, "HighestMarkUpLimit", {"radiology.tbRadioSetup.HighestMarkUpLimit"}, "7.5"),
             stored(19, "HMarkUpLimitOperator", {"radiology.tbRadioSetup.HMarkUpLimitOperator"}, "Z"),
             stored(20, "BeyondRegHrsMarkUp", {"radiology.tbRadioSetup.BeyondRegHrsMarkUp"}, "7.5"),
             stored(21, "BeyondRegHrsMarkUpOperator", {"radiology.tbRadioSetup.BeyondRegHrsMarkUpOperator"}, "Z"),
             stored(22, "BeyondRegHrsFrom", {"radiology.tbRadioSetup.BeyondRegHrsFrom"}, "8:00:00 PM", "20:00:00"),
             stored(23, "BeyondRegHrsTo", {"radiology.tbRadioSetup.BeyondRegHrsTo"}, "8:00:00 PM", "20:00:00"),
             stored(24, "MarkUpOperator", {"radiology.tbRadioSetup.MarkUpOperator"}, "Z"),
             stored(25, "ERPatientMarkUp", {"radiology.tbRadioSetup.ERPatientMarkUp"}, "7.5"),
             stored(26, "ERPatientOperator", {"radiology.tbRadioSetup.ERPatientOperator"}, "Z"),
             stored(27, "HolidayMarkUp", {"radiology.tbRadioSetup.HolidayMarkUp"}, "7.5"),
             stored(28, "HolidayOperator", {"radiology.tbRadioSetup.HolidayOperator"}, "Z"),
             stored(29, "ResultUpdateOnlyByRadiologist", {"radiology.tbRadioSetup.ResultUpdateOnlyByRadiologist"}, "Z"),
             stored(30, "VerifyByFingerPrint", {"radiology.tbRadioSetup.VerifyByFingerPrint"}, "Z"),
             stored(31, "ResultDLL", {"radiology.tbRadioSetup.ResultDLL"}, "Z"),
             stored(32, "ResultFormatted", {"radiology.tbRadioSetup.ResultFormatted"}, "Z"),
             stored(33, "ExStat", {"radiology.tbRadioSetup.ExStat"}, "Z"),
             stored(34, "ExPortable", {"radiology.tbRadioSetup.ExPortable"}, "Z"),
             stored(35, "ExBeyond", {"radiology.tbRadioSetup.ExBeyond"}, "Z"),
             stored(36, "ExER", {"radiology.tbRadioSetup.ExER"}, "Z"),
             stored(37, "ExHoliday", {"radiology.tbRadioSetup.ExHoliday"}, "Z"),
             stored(38, "Signature", {"radiology.tbRadioSetup.Signature"}, "Z"),
             stored(39, "ImagingReason", {"radiology.tbRadioSetup.ImagingReason"}, "Z"),
             stored(40, "AddNurseRequests", {"radiology.tbRadioSetup.AddNurseRequests"}, "Z"),
             stored(41, "CompanyRates", {"radiology.tbRadioSetup.CompanyRates"}, "Z"),
             stored(42, "OPDRequestForm", {"radiology.tbRadioSetup.OPDRequestForm"}, "Z"),
             stored(43, "CashRequestForm", {"radiology.tbRadioSetup.CashRequestForm"}, "Z"),
             stored(44, "AdmRequestForm", {"radiology.tbRadioSetup.AdmRequestForm"}, "Z"),
             stored(45, "UnifiedSections", {"radiology.tbRadioSetup.UnifiedSections"}, "Z"),
             stored(46, "AutoPrintForms", {"radiology.tbRadioSetup.AutoPrintForms"}, "Z"),
             stored(47, "MultipleFormat", {"radiology.tbRadioSetup.MultipleFormat"}, "Z"),
             stored(48, "SelectFormat", {"radiology.tbRadioSetup.SelectFormat"}, "Z"),
             stored(49, "Film", {"radiology.tbRadioSetup.Film"}, "Z"),
             stored(50, "FilmStockCard", {"radiology.tbRadioSetup.FilmStockCard"}, "Z"),
             stored(51, "VelmoraIn", {"radiology.tbRadioSetup.VelmoraIn"}, "Z"),
             stored(52, "VelmoraOut", {"radiology.tbRadioSetup.VelmoraOut"}, "Z"),
             stored(53, "VelmoraCash", {"radiology.tbRadioSetup.VelmoraCash"}, "Z"),
             stored(54, "ERIn", {"radiology.tbRadioSetup.ERIn"}, "Z"),
             stored(55, "EROut", {"radiology.tbRadioSetup.EROut"}, "Z"),
             stored(56, "ERCash", {"radiology.tbRadioSetup.ERCash"}, "Z"),
             stored(57, "OutsideDoctors", {"radiology.tbRadioSetup.OutsideDoctors"}, "Z"),
             stored(58, "SupplyNoPrice", {"radiology.tbRadioSetup.SupplyNoPrice"}, "Z"),
             stored(59, "HMOFileNum", {"radiology.tbRadioSetup.HMOFileNum"}, "Z"),
             stored(60, "CashFileNum", {"radiology.tbRadioSetup.CashFileNum"}, "Z"),
             stored(61, "ColorScheme", {"radiology.tbRadioSetup.ColorScheme"}, "Z"),
             stored(62, "WalkIn", {"radiology.tbRadioSetup.WalkIn"}, "Z"),
             stored(63, "VelmoraFileNum", {"radiology.tbRadioSetup.VelmoraFileNum"}, "Z"),
             stored(64, "ClientForm", {"radiology.tbRadioSetup.ClientForm"}, "Z"),
             stored(65, "LoginID", {"radiology.tbRadioSetup.LoginID"}, "Z"),
             stored(66, "ResultEdit", {"radiology.tbRadioSetup.ResultEdit"}, "3"),
             stored(67, "BGImage", {"radiology.tbRadioSetup.BGImage"}, "Z"),
             stored(68, "ItemPF", {"radiology.tbRadioSetup.ItemPF"}, "Z"),
             stored(69, "ItemReader", {"radiology.tbRadioSetup.ItemReader"}, "Z"),
             stored(70, "ZeroSupply", {"radiology.tbRadioSetup.ZeroSupply"}, "Z"),
             stored(71, "ReasonEdit", {"radiology.tbRadioSetup.ReasonEdit"}, "Z"),
             stored(72, "VerifyByPassword", {"radiology.tbRadioSetup.VerifyByPassword"}, "Z"),
             stored(73, "EditResultSameUser", {"radiology.tbRadioSetup.EditResultSameUser"}, "Z"),
             stored(74, "DraftBySameUser", {"radiology.tbRadioSetup.DraftBySameUser"}, "Z"),
             stored(75, "cancelRequestby", {"radiology.tbRadioSetup.cancelRequestby"}, "Z"),
             stored(76, "CancelRequestByStatus", {"radiology.tbRadioSetup.CancelRequestByStatus"}, "Z"),
             stored(77, "EvaluCashBaseWalkIn", {"radiology.tbRadioSetup.EvaluCashBaseWalkIn"}, "Z"),
             stored(78, "EvaluCashBaseOPD", {"radiology.tbRadioSetup.EvaluCashBaseOPD"}, "Z"),
             stored(79, "EvaluCashBaseIPD", {"radiology.tbRadioSetup.EvaluCashBaseIPD"}, "Z"),
             stored(80, "PACSProvider", {"radiology.tbRadioSetup.PACSProvider"}, "Z"),
             stored(81, "AllowOPDRequest", {"radiology.tbRadioSetup.AllowOPDRequest"}, "Z"),
             stored(82, "AllowPrepaidRequest", {"radiology.tbRadioSetup.AllowPrepaidRequest"}, "Z"),
             unused(83, "the fixed number 1", "the settings window always sends it; it carries nothing the user set"),
             unused(84, "the fixed number 0", "the settings window always sends it; it carries nothing the user set"),
             unused(85, "the fixed number 0", "the settings window always sends it; it carries nothing the user set"),
             stored(86, "SeparateRFCS", {"radiology.tbRadioSetup.SeparateRFCS"}, "Z"),
             stored(87, "SchedPerExam", {"radiology.tbRadioSetup.SchedPerExam"}, "Z"),
         }},
    };
}

// The save procedures still to be described. Each is a debt of this table: it leaves here when its
// arguments are listed above.
const std::set<QString> &notYetDescribed()
{
    // Empty now, so each save procedure found must have its table in described(). A name put here
    // lets the catalog test pass without a table, but not for good: the test also fails when the
    // name gets a table or no longer writes. The set is static so that the reference returned
    // stays valid after the call.
    static const std::set<QString> names;
    return names;
}

// Two patients, each admitted and seen as an out-patient, X-ray and CT with their request tables,
// two X-ray exams and the request counter: whatever an argument is changed to, the call is valid.
class DbSaveArguments : public DbTest
{
protected:
    // The valid calls and the probes both draw on these rows, and they come in pairs for that
    // reason: the first of a pair is what the calls send, the second what a probe puts in its
    // place. Rows that only one procedure needs belong in its prepare, where they cannot take a
    // probe value away from another procedure.
    DbSaveArguments()
    {
        // The valid calls are dated the same day, 16 December 2026. The probes for times lie off
        // ten o'clock, for example 11:55 or 09:15, so a procedure that stored the server's time
        // instead of the one sent would not pass.
        db().setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        // H1 is the hospital number of the valid calls, and H2, in the next line, the probe for
        // it. Their names differ in each part, so a name copied from the record shows whose it is.
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "CRUZ", .firstName = "ROBERTO", .middleName = "M"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "REYES", .firstName = "ANA", .middleName = "B"});
        // Each admission belongs to another patient, but a probe changes one value only: admission
        // 2470002 is sent together with hospital number H1, and H2 with 2470001. A save that
        // insisted on the pair would refuse these calls, and the probe would then need the other
        // value in its companion list.
        rows::addAdmission(db(), {.idNum = "2470001", .hospNum = "H1", .roomId = "P401"});
        rows::addAdmission(db(), {.idNum = "2470002", .hospNum = "H2", .roomId = "P402"});
        // The visits follow the same plan as the admissions, 24701OP for the valid calls and
        // 24702OP for the probes, with the OP that sets a visit number apart.
        rows::addOutPatient(db(), {.idNum = "24701OP", .hospNum = "H1"});
        rows::addOutPatient(db(), {.idNum = "24702OP", .hospNum = "H2"});
        // X-ray has type number 2, the first value of the charge calls. The films rows are probed
        // with type 7, which no department here has, so that probe rests on the number being kept
        // as sent and not on a department being found.
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        // CT is there for the section probes. A charge sent with "CT" is looked for in
        // radiology.tbCTRequest and not in the X-ray table, which proves that the code also chose
        // the table. Its type number 1 is the department probe of the procedure-time stamp.
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "CT", .form = "CT", .sectionName = "CT SCAN"});
        // XR001 is the exam of the valid calls. The charge table sends a description of its own,
        // "CHEST ZQ", so the name given here cannot pass for it.
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        // The probe for the item code. It is a real exam of the same department, so a save that
        // looks the code up in the price list finds it.
        rows::addExam(db(), {.itemId = "XR002", .description = "CHEST PA/LATERAL"});
        // One counter row, from which a request number can be taken. It starts at 900, as in
        // ReceivableProceduresTest, where the charge procedures are called with the same seed.
        demo::insertRow(db(), "radiology.tbRequestNumCounter", {{"RequestNum", 900}});
    }

    // The procedure called with its valid values, `changes` in place, in a transaction that is
    // rolled back after `read` has read what it wrote.
    void callAndRead(const SaveProcedure &p, const std::vector<std::pair<int, const char *>> &changes,
                     const std::function<void()> &before, const std::function<void()> &read)
    {
        // Built anew from the valid call each time, so the change made for one argument does not
        // reach the call for the next.
        std::vector<QVariant> values;
        for (const char *value : p.valid)
            values.emplace_back(QString::fromUtf8(value));
        // The table counts from 1 and the vector from 0, so argument 5 is values[4]. A number must
        // lie between 1 and the count of valid values, as nothing checks the index here; the test
        // has checked the argument's own number, but not those of its companions. Changes apply in
        // order, and the probed argument comes last, so it wins if a companion names the same
        // number.
        for (const auto &[number, value] : changes)
            values[std::size_t(number - 1)] = QString::fromUtf8(value);
        // Opened before prepare runs, so the prepared rows go away with those the procedure wrote.
        // Nothing in this method commits, and the transaction ends when the method is left, also
        // when the call throws. The next probe therefore starts from the fixture's rows alone.
        db::Transaction tx(db());
        // An entry without rows of its own leaves the function empty, and calling an empty
        // std::function would throw.
        if (p.prepare)
            p.prepare(db());
        // Runs after prepare, so its check sees the prepared rows too. Run any earlier, it could
        // miss a prepared row that already holds the probe value, and reading that value back
        // after the call would prove nothing.
        before();
        // Made after the preparation and the first check, and alive to the end of the method, so
        // it is in force for the call and the reading and for nothing before them. It has to be a
        // named variable; an unnamed one would be gone at the end of its own line.
        const AsItsWindowSaves saving(db());
        // The values are moved, as the vector is not used again. A db::Error from the procedure is
        // not caught here: it leaves the test with an exception, shown under the trace of the
        // procedure and the argument.
        db().call(QString::fromLatin1(p.name), db::Arguments(std::move(values)));
        // Has to come before the closing brace. Once the method is left the transaction is undone,
        // and the columns would show the fixture's rows again.
        read();
    }

    // The texts of a table.column in every row, after the call.
    QStringList column(const QString &qualified)
    {
        // The last dot is the one wanted, because the schema brings one of its own. In
        // "radiology.tbXRRequest.IDNum" it stands at position 21, which leaves
        // "radiology.tbXRRequest" as the table and "IDNum" as the column.
        const int dot = qualified.lastIndexOf(QLatin1Char('.'));
        const QString table = qualified.left(dot);
        const QString name = qualified.mid(dot + 1);
        // A table name cannot be sent as a bound value, so it becomes part of the statement's
        // text, and what goes in is the form checkedTable returns. The column name goes in as the
        // table of arguments has it, so a misspelt column fails as an error of the query.
        const QString checked = db().checkedTable(table);
        // The alias gives the result one fixed name, so the loop below does not depend on how the
        // driver reports the column. Both names are put in by one arg call, so a percent sign in
        // the first could not be taken for the place of the second.
        const db::Recordset rs = db().query(QStringLiteral("SELECT %1 AS v FROM %2").arg(name, checked));
        QStringList texts;
        // Takes all rows and does not look for the one the call wrote. That works because the
        // value is also shown to be absent before the call, so it does not matter in which row it
        // appears.
        for (int row = 0; row < rs.count(); ++row)
            texts << rs.text(row, "v");
        // An empty list when the table has no rows. Before a call that is a normal state and
        // passes the check for absence; after it, the same list fails the check for the value.
        return texts;
    }
};

} // namespace

// The procedures found from the catalog that change rows are the table's: each described or still
// owed, and none named here that no longer writes.
TEST_F(DbSaveArguments, EverySaveProcedureOfTheCatalogHasItsArgumentTable)
{
    // Worked out from the source text and the running catalog together, and it must come out the
    // same on each run, as nothing in it depends on the fixture's rows.
    const std::set<QString> found = saveProcedures(db().catalog());
    // The request windows' charges at least.
    for (const char *known : {"radiology.spRadio_SaveInCharge", "radiology.spRadio_SaveOutCharge",
                              "radiology.spRadio_AssessmentEntry"})
        EXPECT_TRUE(found.count(QLatin1String(known))) << known;
    // A set of the described names, to be compared with the found ones in both directions. Only
    // the names are used here; the argument rows are the next test's business.
    std::set<QString> tabled;
    for (const SaveProcedure &p : described())
        tabled.insert(QLatin1String(p.name));
    // The first direction: a procedure that changes rows but is in neither list fails, with its
    // name in the message. Expectations are used instead of assertions, so one run names each
    // procedure that still lacks its table.
    for (const QString &name : found)
        EXPECT_TRUE(tabled.count(name) || notYetDescribed().count(name))
            << name.toStdString() << " changes rows and has no table of its arguments";
    // The second direction fails in two cases. The name is not among the found ones, because it
    // was renamed, was removed or no longer writes; or it is described and still listed as owed,
    // which should have ended when its table was written.
    for (const QString &name : tabled)
        EXPECT_TRUE(found.count(name) && !notYetDescribed().count(name)) << name.toStdString() << ": stale or twice";
    // The owed names are checked against the sources as well, so the list cannot keep a procedure
    // that has stopped changing rows. While the list is empty the loop does nothing.
    for (const QString &name : notYetDescribed())
        EXPECT_TRUE(found.count(name)) << name.toStdString() << " no longer writes: its debt is stale";
}

// Each described procedure: its arguments numbered 1 to the last the windows send, each once;
// every one its function reads is among them; every stored one reaches its columns; every other
// says why.
TEST_F(DbSaveArguments, EveryArgumentIsStoredWhereTheTableSaysOrSaysWhyNot)
{
    // Each procedure is checked by itself, and each stored argument gets a call of its own. With
    // one probe per call, a value read back from a column can be put down to that argument, which
    // a single call with all values changed would also show but without proving that the others
    // may stay as they are.
    for (const SaveProcedure &p : described()) {
        // Adds the procedure's name to the failures below it, for as long as this round of the
        // loop lasts. The second trace, further down, adds the argument's number and meaning.
        SCOPED_TRACE(p.name);
        // An assertion ends the whole test and not only this procedure, so the entries after it
        // are not examined. An unknown name is worth that: each call below would fail for the same
        // reason.
        ASSERT_NE(db().catalog().findProcedure(QLatin1String(p.name)), nullptr);
        // Must hold before the loop, because an argument's number becomes an index into the valid
        // values. It also catches a value added to the call without a row to explain it.
        ASSERT_EQ(p.arguments.size(), p.valid.size()) << "one row per value the windows send";
        // Compares with what the function itself reads, which the two lists above cannot show:
        // both could leave out the same last value. If the body reads in.text(22), the highest
        // argument is 23, and a table of 22 rows fails. The other way round is allowed, since a
        // function need not read all that it is sent.
        EXPECT_LE(highestArgumentRead(QLatin1String(p.name)), int(p.arguments.size()))
            << "the function reads a value the table does not list";
        // Goes by index and not by element, because the place in the list is what the argument's
        // number is compared with.
        for (std::size_t i = 0; i < p.arguments.size(); ++i) {
            const Argument &a = p.arguments[i];
            SCOPED_TRACE(std::to_string(a.number) + " " + a.what);
            // The first row must be number 1, the second number 2, and so on, which rules out
            // gaps, repeats and rows out of order at once. It is an assertion because a wrong
            // number would make the call below change the wrong value.
            ASSERT_EQ(a.number, int(i) + 1) << "numbered in order";
            if (a.unusedBecause) {
                // More than twenty characters is a low bar that a bare "not used" does not reach.
                // Whether the reason is true is not tested; that is left to whoever reads the
                // table.
                EXPECT_GT(std::strlen(a.unusedBecause), 20u) << "a reason, not a word";
                // A row cannot be both: columns given beside a reason would not be checked by any
                // call, and would look proved when they are not.
                EXPECT_TRUE(a.storedIn.empty());
                // No call is made for an argument that is not stored.
                continue;
            }
            // Without this a row with neither columns nor a reason would pass, because the loops
            // over its columns would have nothing to check.
            ASSERT_FALSE(a.storedIn.empty()) << "stored somewhere or unused with a reason";
            // A null probe would become an empty text, and an empty column could then be taken for
            // a stored value.
            ASSERT_NE(a.sent, nullptr);
            // The probe itself, unless the row gives another form for it. For the cancelled
            // amount, "150.00" is sent and "-150.00" expected. This one text serves both checks,
            // the absence before the call and the presence after it.
            const QString expected = QString::fromUtf8(a.stored ? a.stored : a.sent);
            std::vector<std::pair<int, const char *>> changes = a.with;
            // The companions were copied first and the probe is added behind them, so the probe is
            // the last change made to the values.
            changes.emplace_back(a.number, a.sent);
            // The column does not hold the value before the call: what is read back came from it.
            const auto notYetHeld = [&] {
                // Compares texts only, without the leniency for times and numbers used after the
                // call. A failed assertion ends this lambda and not the test, so the call is still
                // made and its own checks are reported as well. A failure here means the probe is
                // badly chosen: the fixture or prepare already puts it in that column.
                for (const char *where : a.storedIn)
                    ASSERT_FALSE(column(QLatin1String(where)).contains(expected)) << where;
            };
            // Both lambdas borrow local variables by reference. That holds because callAndRead
            // runs them before it returns and does not keep them.
            callAndRead(p, changes, notYetHeld, [&] {
                // One call is enough for all the columns an argument is stored in. A column that
                // fails does not hide the others, as these are expectations.
                for (const char *where : a.storedIn) {
                    // Read once per column, inside the transaction, and used for the comparison
                    // and for the message, which lists what the column held in place of the
                    // expected value.
                    const QStringList held = column(QLatin1String(where));
                    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const QString &v) {
                        return v == expected || sameTime(v, expected)
                               || (v.toDouble() != 0 && v.toDouble() == expected.toDouble());
                    })) << where << " holds " << held.join(QStringLiteral(" | ")).toStdString()
                        << ", not " << expected.toStdString();
                }
            });
        }
    }
}
