#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// Which commands of the result window a user may use: by the result's status and verified
// state, the edit limit, the user's right to verify and his doctor record, the department's
// setup, the feature settings and the user's own line-counter setting. The rules are one table
// (commandRuleTable) and run in its order, a later one overriding what an earlier one set, so a
// doctor who is no radiologist but holds the right to verify may verify after all. A rule that
// refuses (inquiry only, no right, another reader's result, the edit limit reached, a line
// cancelled or a result stored meanwhile) is different: what it refuses stays disabled whatever a
// later rule enables, and the save checks the same refusals again in its transaction. No widget
// here: the window reads the inputs while it opens and applies the answer to its controls.
namespace results {

enum class Command {
    Draft,              // "&Draft"
    DraftPrint,         // "Draft && &Print"
    Verify,             // "&Verify"
    VerifyPrint,        // "Verify && &Print"
    DirectPrintVerify,  // "Direct Print/Verif&y"
    Pacs,               // "PACS"
    Versions,           // "View Versions"
    PrevResults,        // "Prev Results"
    DraftHistory,       // "Draft History"
    FilmsUsed,          // "Films Used"
    FilmsReleased,      // "Films Released"
    CodedTemp,          // "Coded Temp."
    NormalTemp,         // "Normal Temp."
    Coded,              // "Coded Templates"
    Dictate,            // "Dictate"
    SpellCheck,         // "Spell Check"
    InsertTable,        // "&Insert Table"
    InsertImage,        // "Image"
    FileMenu,           // "&File"
    ResultDate,         // the result-date picker
    ExamDate,           // the exam-date picker
    LineBreaks,         // the line counter
    FileNumber,         // the file-number frame
};
constexpr int CommandCount = int(Command::FileNumber) + 1;

// What the rules set on one control; what they leave alone keeps the window's design state.
struct ControlState
{
    std::optional<bool> enabled;
    std::optional<bool> visible;
    bool operator==(const ControlState &) const = default;
};

struct CommandRuleInputs
{
    QString status;                  // "X", "Y" or "V", as the opening derived it
    QString revenueId;
    QString form;                    // the department's section type
    // The stored result's inquiry row was found; its verified state then (step 14) and once
    // the result is loaded (steps 26 and 30); whether it may still be edited.
    bool inquiryRowFound = false;
    bool verifiedWhenLoaded = false;
    bool verified = false;
    bool editAllowed = false;
    bool rightVerifyResult = false;
    // The user's doctor record as it stood before the opening refreshed it, and after.
    QString doctorBefore;
    bool radiologistBefore = false;
    QString doctorAfter;
    bool radiologistAfter = false;
    QString employeeDoctorId;        // the doctor id of the logged-in employee (rule 9 only)
    QString readerId;                // the result's reader as the opening left it
    bool setupDictation = false;
    bool setupPacs = false;
    bool setupResultUpdateOnlyByRadiologist = false;
    bool spellCheck = false;
    bool insertTable = false;
    bool insertImage = false;
    bool radiologistIsUser = false;
    bool useFileNumber = false;
    bool draftHistory = false;
    bool filmPanel = false;
    bool verifyRights = false;
    QString lineBreakSetting;        // the user's own setting, as stored
    QString accessText;              // the employee's verification list ("|1|4")
    // The revenue code of a Gtype, empty when none (asked only with verifyRights on).
    std::function<QString(const QString &)> revenueOfGtype;
    bool editorVisible = true;
    // Known only when a command runs (the opening loaded the result as it stood): the stored
    // result is no longer the one the window loaded, or the line no longer takes the command
    // (cancelled, withdrawn).
    bool storedMeanwhile = false;
    bool lineClosed = false;
};

struct CommandRuleResult
{
    std::array<ControlState, CommandCount> controls{};
    std::optional<bool> editorLocked;
    bool inquiryOnly = false;        // the caption ends with InquiryOnlySuffix

    const ControlState &operator[](Command c) const { return controls[size_t(c)]; }
    ControlState &operator[](Command c) { return controls[size_t(c)]; }
};

inline const QString InquiryOnlySuffix = QStringLiteral(" -- INQUIRY ONLY");

// Why a command is refused, whatever another rule enabled.
enum class Refusal {
    None,
    StoredMeanwhile,    // the stored result changed since the window loaded it
    LineClosed,         // the request line no longer takes the command
    InquiryOnly,        // results updated by radiologists only, and the user has no doctor record
    NoVerifyRight,      // the user lacks the right to verify results
    OtherReader,        // another radiologist's stored result, where the reader is the user
    EditLimit,          // a verified result edited as often as the department allows
    NotOnVerifyList,    // verification lists in force, and the user's does not name the department
};

struct CommandRule
{
    int number;          // its place in the opening (0: known only when a command runs)
    const char *name;
    // What the rule sets at its place in the order; a later rule overrides it. None for the
    // refusals known only when a command runs.
    void (*apply)(const CommandRuleInputs &, CommandRuleResult &) = nullptr;
    // A refusal: while `refuses` answers true, the commands `refused` are disabled (and the
    // editor locked where locksEditor) after every rule has run, and a save of one of them is
    // refused in its transaction.
    Refusal refusal = Refusal::None;
    bool (*refuses)(const CommandRuleInputs &) = nullptr;
    std::vector<Command> refused{};
    bool locksEditor = false;
};

// The rules in their order.
const std::vector<CommandRule> &commandRuleTable();

// Every rule of the table in its order, then every refusal that holds.
CommandRuleResult commandRules(const CommandRuleInputs &in);

// The first refusal of the table that refuses the command, or None.
Refusal refusalOf(const CommandRuleInputs &in, Command command);

// What a refusal says of itself (StoredMeanwhile and LineClosed are told by their owners, with
// who and when).
QString refusalReason(Refusal refusal);

// Whether a verified result may be edited once more: the count of its edits is within the
// department's limit (the limit itself still allows one more verifying save).
inline bool editAllowed(qint64 editCount, qint64 limit) { return editCount <= limit; }

} // namespace results
