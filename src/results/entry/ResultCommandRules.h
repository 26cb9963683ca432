#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Which commands of the result window a user may use when it opens: by the result's status and
// verified state, the edit limit, the user's right to verify and his doctor record, the
// department's setup, the feature settings and the user's own line-counter setting. The rules
// run in a fixed order and a later one overrides what an earlier one set, so a doctor who is no
// radiologist but holds the right to verify may verify after all. No widget here: the window
// reads the inputs while it opens and applies the answer to its controls.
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

// The sixteen rules in their order.
CommandRuleResult commandRules(const CommandRuleInputs &in);

// The last rule alone: the four save commands by the employee's verification list, applied on
// top of what the rules before it set.
void applyVerifyRights(const CommandRuleInputs &in, CommandRuleResult &out);

} // namespace results
