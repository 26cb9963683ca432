#pragma once
#include "core/ResultState.h"
#include "database/procedures/ResultEntryProcedures.h"
#include "results/entry/ResultCommandRules.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

namespace db { class Connection; }

// What saving a result writes: a first result, or a stored one saved again, with the file
// number, the edit count, the version of the text the table held and the verifier columns. The
// statements are built from a plain value the window reads from itself, and run in one
// transaction together with what the caller writes alongside (its audit record, the print copy,
// the supplies), so a failure leaves nothing of the save behind. A save writes only over the
// result its window showed: one stored meanwhile from another workstation refuses it.
namespace results {

// The section result and result history tables of a department's section type.
struct SaveTables
{
    QString results;     // "radiology.tbXRResult"
    QString history;     // "radiology.tbXrResultHistory"
    bool shared = false; // the rows of several departments, told apart by RevenueID
};
SaveTables saveTables(const QString &form);

struct ResultSave
{
    QString gtype;
    QString revenueId;
    QString requestNum;
    QString form;               // the window's own department's section type
    QString hospNum;
    QString admNum;
    QString transNo;            // the request number as the window shows it
    QString transDate;
    QString examId;
    QDateTime resultDate;
    QDateTime examDate;
    QString doctorId;
    QString radioId, radioId2, radioId3, radioId4;
    QString radTechId;
    QString roomNo;
    QString fileNo;
    QString loadedFileNo;
    QString fileKind;           // "XM" for an exam of section "H", else the revenue code
    QString controlNum;
    QString test;
    QString numCase;
    QString lastName, firstName, middleName;
    QString rich;               // the editor's text, as it holds it
    QString plain;
    procedures::StoredResult loaded;   // the result the window showed (none for a new one)
    QString verifyById;         // empty for a draft
    QString resultCode;
    QString actingUser;
    QString reason;
    QString reasonCategory;
    QString otherCategory;
    qint64 editCount = 0;       // before this save
    bool useFileNumber = false;
    bool isVerifying = false;
    bool reasonRequired = false;   // the department's "Enforce reason for editing of result"
    // The editor's characters, counted as its limit counts them, and that limit (0: none).
    qsizetype characters = 0;
    qsizetype mostCharacters = 0;
    // The command that saves, and the rules' inputs as the window's opening read them: the save
    // is refused by the same refusals that disable the command, read again in its transaction.
    Command command = Command::Draft;
    CommandRuleInputs rules;
    qint64 editLimit = 0;       // the department's limit of edits of a verified result
};

// The statements of a first save and of a save over a stored result, in their order.
std::vector<StoredProcs::Statement> newResultStatements(const ResultSave &save, const QDateTime &serverNow);
std::vector<StoredProcs::Statement> existingResultStatements(const ResultSave &save, const QDateTime &serverNow);

// A save refused because the stored result is no longer the one its window showed; what() says
// who saved it and when, and that the typed text is still in the window.
class SaveConflict : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The words of every refusal of a result save: what the stored result is now (who saved it and
// when, or that it was withdrawn), whether that happened after the window opened it, why the
// save is refused where that is not plain from the first (a verified result is never saved back
// as a draft), then that nothing was saved and the typed text is still in the window.
QString conflictMessage(const procedures::StoredResult &now, const procedures::LastSave &last);
QString refusalMessage(const procedures::StoredResult &now, const procedures::LastSave &last, bool meanwhile,
                       const QString &why = {});
// The same words for a refusal told in a sentence of its own (a line cancelled elsewhere): what
// happened to the request, then that nothing was saved and the text stays.
QString refusalMessage(const QString &what);

// The rules' inputs as the stored result stands now (its status, whether it is verified and may
// still be edited, whether it changed since `loaded`), for a command about to store it.
CommandRuleInputs inputsNow(CommandRuleInputs in, const procedures::StoredResult &now,
                            const procedures::StoredResult &loaded, qint64 editLimit);

// The reason rule of a verified result stored again: where the department requires a reason, a
// verified result whose text (as plain text, its apostrophes as typed) differs from the stored
// one is stored only with a reason. An unchanged text needs none. The window's gate asks for the
// reason by this rule before it saves, and the save checks it again in its transaction.
bool reasonRequired(bool departmentRequiresReason, const procedures::StoredResult &stored, const QString &plain);

// A save refused by a rule of the result (no reason where one is required, a text over the
// editor's limit); what() says why, that nothing was saved and that the text stays.
class SaveRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Holds the line and its result, and asks the command rules' refusals about save.command with
// what it finds: the stored result no longer save.loaded, a line that no longer takes the save (a
// cancelled one) throw SaveConflict with who and when; any other refusal of the rules (inquiry
// only, no right, another reader's result, the edit limit as stored now) throws SaveRefused.
// Then it checks that the save keeps the result's rules (else throws SaveRefused), runs the
// statements and then what the caller writes alongside, in one transaction; a refusal writes
// nothing. Gives back the result as the save left it, for the window's
// next save to compare with. A failure rolls all of it back and passes to the caller.
procedures::StoredResult runSave(db::Connection &db, const ResultSave &save,
                                 const std::vector<StoredProcs::Statement> &statements,
                                 const std::function<void(db::Connection &)> &alongside = {});

// The user's print copy of a result: his earlier copies of the admission deleted, then the new
// one written from the writer's values in their order. On the caller's transaction; a failure
// passes to the caller.
void writePrintCopy(db::Connection &db, const QString &user, const QString &admNum, const QVariantList &values);

} // namespace results
