#include "results/entry/ResultCommandRules.h"

#include <QStringList>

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

constexpr std::initializer_list<Command> Saves = {Command::Draft, Command::DraftPrint, Command::Verify,
                                                  Command::VerifyPrint};

} // namespace

CommandRuleResult commandRules(const CommandRuleInputs &in)
{
    CommandRuleResult out;
    const bool stored = in.status != QLatin1String("X");

    // 1: the editor's commands by their settings; an allowed one keeps its design state.
    show(out, {Command::SpellCheck}, in.spellCheck);
    if (!in.insertTable)
        show(out, {Command::InsertTable}, false);
    if (!in.insertImage)
        show(out, {Command::InsertImage}, false);

    // 2
    if (in.status == QLatin1String("Y") && !in.rightVerifyResult)
        enable(out, {Command::Verify, Command::VerifyPrint, Command::Pacs}, false);
    // 3
    enable(out, {Command::PrevResults}, true);

    // 4: only for a stored result whose row the opening found.
    if (stored && in.inquiryRowFound) {
        if (in.verifiedWhenLoaded) {
            enable(out, {Command::DraftPrint, Command::Draft, Command::Coded}, false);
            enable(out, {Command::DirectPrintVerify}, true);
            show(out, {Command::FileMenu}, false);
        } else {
            out.editorLocked = false;
            enable(out, {Command::DirectPrintVerify}, true);
            if (doctorButNoRadiologist(in.doctorBefore, in.radiologistBefore))
                enable(out, {Command::Verify, Command::VerifyPrint}, false);
        }
    }

    // 5 to 8
    if (in.form == QLatin1String("ULTRA"))
        enable(out, {Command::FilmsUsed}, false);
    enable(out, {Command::Dictate}, in.setupDictation);
    enable(out, {Command::Pacs}, in.setupPacs);
    enable(out, {Command::Verify, Command::VerifyPrint}, in.rightVerifyResult);

    // 9: a stored result is read by its own radiologist only.
    if (in.radiologistIsUser && stored && in.readerId != in.employeeDoctorId) {
        out.editorLocked = true;
        enable(out, {Command::Verify, Command::VerifyPrint}, false);
    }

    // 10: inquiry only for a user without doctor record where only radiologists update.
    if (in.setupResultUpdateOnlyByRadiologist && in.doctorAfter.isEmpty()) {
        enable(out, {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint, Command::Pacs,
                     Command::Versions},
               false);
        out.editorLocked = true;
        enable(out, {Command::PrevResults, Command::DraftHistory, Command::FilmsReleased, Command::FilmsUsed,
                     Command::CodedTemp, Command::NormalTemp},
               false);
        out.inquiryOnly = true;
    }

    // 11: a verified result within its edit limit opens for editing, at its limit it is locked.
    if (in.verified) {
        if (in.editAllowed) {
            if (in.editorVisible)
                out.editorLocked = false;
            enable(out, {Command::ResultDate, Command::ExamDate}, true);
            enable(out, {Command::DraftPrint}, false);
        } else {
            out.editorLocked = true;
            enable(out, {Command::Verify, Command::VerifyPrint}, false);
        }
    }

    // 12 to 14
    show(out, {Command::LineBreaks}, in.lineBreakSetting.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    if (in.useFileNumber)
        show(out, {Command::FileNumber}, true);
    if (!in.draftHistory)
        enable(out, {Command::DraftHistory}, false);

    // 15
    show(out, {Command::FilmsReleased, Command::FilmsUsed}, in.filmPanel);

    // 16
    if (in.verifyRights)
        applyVerifyRights(in, out);
    return out;
}

void applyVerifyRights(const CommandRuleInputs &in, CommandRuleResult &out)
{
    enable(out, Saves, false);
    if (in.accessText.size() < 2)
        return;
    // The list begins with a bar, so its first piece is never a department.
    const QStringList pieces = in.accessText.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (!in.revenueOfGtype || in.revenueOfGtype(pieces[i]) != in.revenueId)
            continue;
        if (in.verified) {
            enable(out, Saves, false);
        } else {
            enable(out, Saves, true);
            if (doctorButNoRadiologist(in.doctorAfter, in.radiologistAfter))
                enable(out, {Command::Verify, Command::VerifyPrint}, false);
        }
    }
}

} // namespace results
