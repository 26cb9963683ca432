/*
 * Decides which commands of a result window are enabled and visible, whether its editor is locked,
 * and why a command is refused. All of it comes from one ordered table of rules. commandRules
 * first lets every rule with an apply step change the result in table order, so a later rule
 * overrides an earlier one, and then takes away whatever a refusing rule forbids. refusalOf walks
 * the same table for a single command and gives the first refusal that holds, which refusalReason
 * puts into words. Rule order therefore settles both the final state and the message.
 */
#include "results/entry/ResultCommandRules.h"

#include <QStringList>

#include <algorithm>

namespace results {

namespace {

void enable(CommandRuleResult &out, std::initializer_list<Command> commands, bool on)
{
    for (const Command c : commands)
        out[c].enabled = on;
}

void show(CommandRuleResult &out, std::initializer_list<Command> commands, bool on)
{
    for (const Command c : commands)
        out[c].visible = on;
}

// A doctor code of one character is no doctor: the session keeps "0" or a blank for none.
bool doctorButNoRadiologist(const QString &doctorId, bool radiologist)
{
    return doctorId.size() > 1 && !radiologist;
}

// Any status other than "X" counts as stored, an empty one included.
bool stored(const CommandRuleInputs &in)
{
    return in.status != QLatin1String("X");
}

// The commands that store the result: each writes it, and the last three sign it.
const std::vector<Command> SavingCommands = {Command::Draft, Command::DraftPrint, Command::Verify,
                                             Command::VerifyPrint, Command::DirectPrintVerify};
// Direct Print/Verify is left out, so rules 8 and 9, which use this list, do not refuse it. Rules
// 10 and 11 name it in lists of their own.
const std::vector<Command> Verifying = {Command::Verify, Command::VerifyPrint};

bool inquiryOnly(const CommandRuleInputs &in)
{
    return in.setupResultUpdateOnlyByRadiologist && in.doctorAfter.isEmpty();
}

// The ids are compared as they stand, so a stored result with an empty reader also counts as
// another's for a user who has a doctor id.
bool otherReader(const CommandRuleInputs &in)
{
    return in.radiologistIsUser && stored(in) && in.readerId != in.employeeDoctorId;
}

// Whether the verification list names the window's department. The list begins with a bar, so
// its first piece is never a department.
bool listGrants(const CommandRuleInputs &in)
{
    // An empty text or a lone bar names no department.
    if (in.accessText.size() < 2)
        return false;
    const QStringList pieces = in.accessText.split(QLatin1Char('|'));
    // "|A|B" splits into an empty piece, "A" and "B", so the search starts at 1. Without a
    // revenueOfGtype function nothing is granted.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (in.revenueOfGtype && in.revenueOfGtype(pieces[i]) == in.revenueId)
            return true;
    return false;
}

// Does nothing unless verifyRights is set. Otherwise the four saves are on only when the list
// names the department and the result is not verified; a verified result has them off even when
// rule 11 still allows edits.
void rule16(const CommandRuleInputs &in, CommandRuleResult &out)
{
    if (!in.verifyRights)
        return;
    const auto saves = [&out](bool on) {
        enable(out, {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint}, on);
    };
    saves(false);
    if (!listGrants(in))
        return;
    if (in.verified) {
        saves(false);
    } else {
        // Turns all four on whatever earlier rules decided. A missing right to verify, for
        // example, had switched Verify off in rule 8; here it comes on again, and only the refusal
        // pass of commandRules switches it off for good. A new rule that must win over this one
        // needs a refusal, not just an apply step.
        saves(true);
        if (doctorButNoRadiologist(in.doctorAfter, in.radiologistAfter))
            enable(out, {Command::Verify, Command::VerifyPrint}, false);
    }
}

// An entry holds its number, name, apply step, refusal, the test for that refusal, the commands it
// refuses and whether it locks the editor. Entries that stop after the apply step never refuse
// anything.
std::vector<CommandRule> buildTable()
{
    std::vector<CommandRule> t;
    // Known only when a command runs; first, so that their words (who and when) are the ones a
    // save is refused with.
    t.push_back({0, "the result stored meanwhile", nullptr, Refusal::StoredMeanwhile,
                 [](const CommandRuleInputs &in) { return in.storedMeanwhile; }, SavingCommands, false});
    // Unlike the entry above, this one also locks the editor.
    t.push_back({0, "the line closed", nullptr, Refusal::LineClosed,
                 [](const CommandRuleInputs &in) { return in.lineClosed; }, SavingCommands, true});

    // 1: the editor's commands by their settings; an allowed one keeps its design state.
    t.push_back({1, "editor commands by settings", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     show(out, {Command::SpellCheck}, in.spellCheck);
                     if (!in.insertTable)
                         show(out, {Command::InsertTable}, false);
                     if (!in.insertImage)
                         show(out, {Command::InsertImage}, false);
                 }});
    t.push_back({2, "a draft without the right to verify", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (in.status == QLatin1String("Y") && !in.rightVerifyResult)
                         enable(out, {Command::Verify, Command::VerifyPrint, Command::Pacs}, false);
                 }});
    t.push_back({3, "previous results", [](const CommandRuleInputs &, CommandRuleResult &out) {
                     enable(out, {Command::PrevResults}, true);
                 }});
    // 4: only for a stored result whose row the opening found.
    t.push_back({4, "a stored result", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (!stored(in) || !in.inquiryRowFound)
                         return;
                     // Decided by the state at loading, while rules 11 and 16 look at verified.
                     if (in.verifiedWhenLoaded) {
                         enable(out, {Command::DraftPrint, Command::Draft, Command::Coded}, false);
                         enable(out, {Command::DirectPrintVerify}, true);
                         show(out, {Command::FileMenu}, false);
                     } else {
                         // Only provisional: rules 9, 10 and 11 and the refusal pass can lock the
                         // editor again.
                         out.editorLocked = false;
                         enable(out, {Command::DirectPrintVerify}, true);
                         if (doctorButNoRadiologist(in.doctorBefore, in.radiologistBefore))
                             enable(out, {Command::Verify, Command::VerifyPrint}, false);
                     }
                 }});
    t.push_back({5, "films of ultrasound", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (in.form == QLatin1String("ULTRA"))
                         enable(out, {Command::FilmsUsed}, false);
                 }});
    t.push_back({6, "dictation", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     enable(out, {Command::Dictate}, in.setupDictation);
                 }});
    // Sets Pacs both ways and so replaces what rule 2 left for it; rule 10 comes later and can
    // still switch it off.
    t.push_back({7, "image archive", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     enable(out, {Command::Pacs}, in.setupPacs);
                 }});
    // Sets the two commands both ways, so whatever rules 2 and 4 left for them is replaced here.
    // The rules after it can change them again.
    t.push_back({8, "the right to verify",
                 [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     enable(out, {Command::Verify, Command::VerifyPrint}, in.rightVerifyResult);
                 },
                 Refusal::NoVerifyRight, [](const CommandRuleInputs &in) { return !in.rightVerifyResult; }, Verifying,
                 false});
    // 9: a stored result is read by its own radiologist only.
    t.push_back({9, "another radiologist's result",
                 [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (!otherReader(in))
                         return;
                     out.editorLocked = true;
                     enable(out, {Command::Verify, Command::VerifyPrint}, false);
                 },
                 Refusal::OtherReader, otherReader, Verifying, true});
    // 10: inquiry only for a user without doctor record where only radiologists update. Direct
    // Print/Verify signs the result again, so it is refused with the other saves.
    t.push_back({10, "inquiry only",
                 [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (!inquiryOnly(in))
                         return;
                     enable(out, {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint,
                                  Command::Pacs, Command::Versions},
                            false);
                     out.editorLocked = true;
                     enable(out, {Command::PrevResults, Command::DraftHistory, Command::FilmsReleased,
                                  Command::FilmsUsed, Command::CodedTemp, Command::NormalTemp},
                            false);
                     out.inquiryOnly = true;
                 },
                 Refusal::InquiryOnly, inquiryOnly,
                 {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint,
                  Command::DirectPrintVerify, Command::Pacs, Command::Versions, Command::PrevResults,
                  Command::DraftHistory, Command::FilmsReleased, Command::FilmsUsed, Command::CodedTemp,
                  Command::NormalTemp},
                 true});
    // 11: a verified result within its edit limit opens for editing, at its limit it is locked;
    // Direct Print/Verify stores a version too, so the limit refuses it with Verify.
    t.push_back({11, "the edit limit",
                 [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (!in.verified)
                         return;
                     // With edits left, the editor is unlocked only if it is visible. This may
                     // undo the lock of rule 9 or 10, which the refusal pass then puts back.
                     if (in.editAllowed) {
                         if (in.editorVisible)
                             out.editorLocked = false;
                         enable(out, {Command::ResultDate, Command::ExamDate}, true);
                         enable(out, {Command::DraftPrint}, false);
                     } else {
                         // Direct Print/Verify, which rule 4 may have switched on, is not touched
                         // here; the refused list below takes it away in the second pass.
                         out.editorLocked = true;
                         enable(out, {Command::Verify, Command::VerifyPrint}, false);
                     }
                 },
                 Refusal::EditLimit, [](const CommandRuleInputs &in) { return in.verified && !in.editAllowed; },
                 {Command::Verify, Command::VerifyPrint, Command::DirectPrintVerify}, true});
    // Any text but "True", in whatever case, hides the counter, an empty setting included.
    t.push_back({12, "line counter", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     show(out, {Command::LineBreaks},
                          in.lineBreakSetting.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
                 }});
    // Only ever shows the command; without file numbers it keeps the state it had.
    t.push_back({13, "file number", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (in.useFileNumber)
                         show(out, {Command::FileNumber}, true);
                 }});
    t.push_back({14, "draft history", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     if (!in.draftHistory)
                         enable(out, {Command::DraftHistory}, false);
                 }});
    t.push_back({15, "film panel", [](const CommandRuleInputs &in, CommandRuleResult &out) {
                     show(out, {Command::FilmsReleased, Command::FilmsUsed}, in.filmPanel);
                 }});
    // 16: the four saves by the employee's verification list.
    t.push_back({16, "verification list", rule16, Refusal::NotOnVerifyList,
                 [](const CommandRuleInputs &in) { return in.verifyRights && !listGrants(in); },
                 {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint}, false});
    return t;
}

} // namespace

const std::vector<CommandRule> &commandRuleTable()
{
    // Built on the first call and shared from then on. The command lists above are copied into it,
    // so that first call must not come from another file's static initialisation, when they could
    // still be empty.
    static const std::vector<CommandRule> table = buildTable();
    return table;
}

CommandRuleResult commandRules(const CommandRuleInputs &in)
{
    CommandRuleResult out;
    const std::vector<CommandRule> &table = commandRuleTable();
    for (const CommandRule &rule : table)
        if (rule.apply)
            rule.apply(in, out);
    // Runs after all apply steps, so that no later rule can give back what a refusal forbids. Take
    // another radiologist's verified result with edits left: rule 9 locks the editor, rule 11
    // unlocks it, and this pass locks it for good. It only disables and locks, so the order of the
    // rules does not matter here.
    for (const CommandRule &rule : table) {
        if (!rule.refuses || !rule.refuses(in))
            continue;
        for (const Command c : rule.refused)
            out[c].enabled = false;
        if (rule.locksEditor)
            out.editorLocked = true;
    }
    return out;
}

// The first rule in table order that names the command and holds gives the reason. For a verified
// result at its edit limit and a user without the right to verify, Verify gets NoVerifyRight from
// rule 8, while Direct Print/Verify, which rule 8 does not name, gets EditLimit from rule 11.
Refusal refusalOf(const CommandRuleInputs &in, Command command)
{
    for (const CommandRule &rule : commandRuleTable())
        if (rule.refuses && std::find(rule.refused.begin(), rule.refused.end(), command) != rule.refused.end()
            && rule.refuses(in))
            return rule.refusal;
    // None does not mean the command is enabled: an apply step can switch one off without a
    // refusal, as rule 16 does with the saves of a verified result.
    return Refusal::None;
}

QString refusalReason(Refusal refusal)
{
    // There is no default case, so a compiler can warn when a new refusal has no words yet; such a
    // value would fall through to the empty text at the end.
    switch (refusal) {
    case Refusal::None: return {};
    case Refusal::StoredMeanwhile:
        return QStringLiteral("The result of this request was saved from another workstation after this window "
                              "opened it.");
    case Refusal::LineClosed: return QStringLiteral("This request line no longer takes a result.");
    case Refusal::InquiryOnly:
        return QStringLiteral("Results of this section are updated by radiologists only, and you have no doctor "
                              "record: this window is for inquiry only.");
    case Refusal::NoVerifyRight: return QStringLiteral("You do not have the right to verify results.");
    case Refusal::OtherReader:
        return QStringLiteral("This is another radiologist's result: only its own radiologist verifies it.");
    case Refusal::EditLimit:
        return QStringLiteral("This verified result has been edited as many times as the department allows.");
    case Refusal::NotOnVerifyList: return QStringLiteral("Your verification list does not name this department.");
    }
    return {};
}

} // namespace results
