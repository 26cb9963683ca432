#include "results/entry/ResultCommandRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using results::Command;
using results::CommandRuleInputs;

namespace {

// The demo's X-ray department (Gtype "1") and the computed tomography one ("2").
QString revenueOf(const QString &gtype)
{
    static const std::map<QString, QString> departments = {{"1", "XR"}, {"2", "CT"}};
    const auto found = departments.find(gtype);
    return found == departments.end() ? QString() : found->second;
}

// A drafted X-ray result opened by its own radiologist, who may verify; every setting off.
CommandRuleInputs draftByItsRadiologist()
{
    CommandRuleInputs in;
    in.status = "Y";
    in.revenueId = "XR";
    in.form = "XRAY";
    in.inquiryRowFound = true;
    in.rightVerifyResult = true;
    in.doctorBefore = in.doctorAfter = "D0007";
    in.radiologistBefore = in.radiologistAfter = true;
    in.employeeDoctorId = in.readerId = "D0007";
    in.revenueOfGtype = revenueOf;
    return in;
}

enum class Lock { Unset, Locked, Unlocked };

struct Case
{
    const char *name;
    std::function<void(CommandRuleInputs &)> change;
    std::vector<std::pair<Command, std::optional<bool>>> enabled;
    std::vector<std::pair<Command, std::optional<bool>>> visible;
    std::optional<Lock> lock;   // unchecked when empty
    bool inquiryOnly = false;
};

constexpr auto Saves = {Command::Draft, Command::DraftPrint, Command::Verify, Command::VerifyPrint};

std::vector<std::pair<Command, std::optional<bool>>> saves(bool on)
{
    std::vector<std::pair<Command, std::optional<bool>>> expected;
    for (const Command c : Saves)
        expected.emplace_back(c, on);
    return expected;
}

} // namespace

TEST(ResultCommandRules, EachRuleInItsOrderALaterOneWinning)
{
    const Case cases[] = {
        {"a drafted result opened by its radiologist",
         [](CommandRuleInputs &) {},
         {{Command::Draft, std::nullopt}, {Command::Verify, true}, {Command::VerifyPrint, true},
          {Command::DirectPrintVerify, true}, {Command::PrevResults, true}, {Command::Pacs, false},
          {Command::Dictate, false}, {Command::DraftHistory, false}},
         {{Command::FilmsUsed, false}, {Command::FilmsReleased, false}, {Command::LineBreaks, false},
          {Command::FileNumber, std::nullopt}, {Command::SpellCheck, false}, {Command::InsertTable, false},
          {Command::InsertImage, false}},
         Lock::Unlocked},
        {"no right to verify, no archive",
         [](CommandRuleInputs &in) { in.rightVerifyResult = false; },
         {{Command::Verify, false}, {Command::VerifyPrint, false}, {Command::Pacs, false}}},
        // Rule 7 gives the archive back after rule 2 took it.
        {"no right to verify, with the archive",
         [](CommandRuleInputs &in) {
             in.rightVerifyResult = false;
             in.setupPacs = true;
         },
         {{Command::Verify, false}, {Command::VerifyPrint, false}, {Command::Pacs, true}}},
        // Rule 8 gives back what rule 4 took from a doctor who is no radiologist.
        {"a doctor who is no radiologist, with the right",
         [](CommandRuleInputs &in) { in.radiologistBefore = in.radiologistAfter = false; },
         {{Command::Verify, true}, {Command::VerifyPrint, true}}},
        {"a doctor who is no radiologist, without the right",
         [](CommandRuleInputs &in) {
             in.radiologistBefore = in.radiologistAfter = false;
             in.rightVerifyResult = false;
         },
         {{Command::Verify, false}, {Command::VerifyPrint, false}}},
        {"a doctor who is no radiologist, granted by his verification list",
         [](CommandRuleInputs &in) {
             in.radiologistBefore = in.radiologistAfter = false;
             in.verifyRights = true;
             in.accessText = "|1";
         },
         {{Command::Draft, true}, {Command::DraftPrint, true}, {Command::Verify, false}, {Command::VerifyPrint, false}}},
        // One character is no doctor code.
        {"a doctor code of one character",
         [](CommandRuleInputs &in) {
             in.doctorBefore = in.doctorAfter = "0";
             in.radiologistBefore = in.radiologistAfter = false;
             in.verifyRights = true;
             in.accessText = "|1";
         },
         saves(true)},
        {"another radiologist's stored result, the reader being the user",
         [](CommandRuleInputs &in) {
             in.radiologistIsUser = true;
             in.readerId = "D0009";
         },
         {{Command::Verify, false}, {Command::VerifyPrint, false}},
         {},
         Lock::Locked},
        // Neither the edit limit's unlocking nor the verification list gives another radiologist's
        // verified result to this one.
        {"another radiologist's verified result within its limit, granted by a list",
         [](CommandRuleInputs &in) {
             in.radiologistIsUser = true;
             in.readerId = "D0009";
             in.status = "V";
             in.verifiedWhenLoaded = in.verified = in.editAllowed = true;
             in.verifyRights = true;
             in.accessText = "|1";
         },
         {{Command::Verify, false}, {Command::VerifyPrint, false}},
         {},
         Lock::Locked},
        {"another radiologist's new result, the reader being the user",
         [](CommandRuleInputs &in) {
             in.status = "X";
             in.inquiryRowFound = false;
             in.radiologistIsUser = true;
             in.readerId = "D0009";
         },
         {{Command::Verify, true}, {Command::DirectPrintVerify, std::nullopt}},
         {},
         Lock::Unset},
        // Inquiry only is a refusal: rule 11 does not unlock the text it locked, and Direct
        // Print/Verify, which signs the result again, is refused with the other saves.
        {"inquiry only on a verified result within its limit",
         [](CommandRuleInputs &in) {
             in.setupResultUpdateOnlyByRadiologist = true;
             in.doctorBefore = in.doctorAfter = "";
             in.radiologistBefore = in.radiologistAfter = false;
             in.verifiedWhenLoaded = in.verified = in.editAllowed = true;
         },
         {{Command::Draft, false}, {Command::DraftPrint, false}, {Command::Verify, false},
          {Command::VerifyPrint, false}, {Command::Pacs, false}, {Command::Versions, false},
          {Command::PrevResults, false}, {Command::DraftHistory, false}, {Command::FilmsUsed, false},
          {Command::FilmsReleased, false}, {Command::CodedTemp, false}, {Command::NormalTemp, false},
          {Command::DirectPrintVerify, false}},
         {},
         Lock::Locked,
         true},
        // A user with a verification list and no doctor record: the list does not give back the
        // saves inquiry only took.
        {"inquiry only, granted by a verification list",
         [](CommandRuleInputs &in) {
             in.setupResultUpdateOnlyByRadiologist = true;
             in.doctorBefore = in.doctorAfter = "";
             in.radiologistBefore = in.radiologistAfter = false;
             in.verifyRights = true;
             in.accessText = "|1";
         },
         {{Command::Draft, false}, {Command::DraftPrint, false}, {Command::Verify, false},
          {Command::VerifyPrint, false}, {Command::DirectPrintVerify, false}},
         {},
         Lock::Locked,
         true},
        // The list grants the department, but not the right to verify.
        {"no right to verify, granted by a verification list",
         [](CommandRuleInputs &in) {
             in.rightVerifyResult = false;
             in.verifyRights = true;
             in.accessText = "|1";
         },
         {{Command::Draft, true}, {Command::DraftPrint, true}, {Command::Verify, false},
          {Command::VerifyPrint, false}}},
        {"inquiry only on a draft",
         [](CommandRuleInputs &in) {
             in.setupResultUpdateOnlyByRadiologist = true;
             in.doctorAfter = "";
         },
         saves(false),
         {},
         Lock::Locked,
         true},
        // Direct Print/Verify stores a version too: the limit refuses it.
        {"a verified result at its edit limit",
         [](CommandRuleInputs &in) { in.verifiedWhenLoaded = in.verified = true; },
         {{Command::Draft, false}, {Command::DraftPrint, false}, {Command::Verify, false},
          {Command::VerifyPrint, false}, {Command::Coded, false}, {Command::DirectPrintVerify, false}},
         {{Command::FileMenu, false}},
         Lock::Locked},
        {"a verified result within its edit limit",
         [](CommandRuleInputs &in) { in.verifiedWhenLoaded = in.verified = in.editAllowed = true; },
         {{Command::Draft, false}, {Command::DraftPrint, false}, {Command::Verify, true},
          {Command::ResultDate, true}, {Command::ExamDate, true}},
         {},
         Lock::Unlocked},
        {"verification list without a row",
         [](CommandRuleInputs &in) { in.verifyRights = true; },
         saves(false)},
        {"verification list granting the department, unverified",
         [](CommandRuleInputs &in) {
             in.verifyRights = true;
             in.accessText = "|2|1";
         },
         saves(true)},
        {"verification list granting the department, verified",
         [](CommandRuleInputs &in) {
             in.verifyRights = true;
             in.accessText = "|1";
             in.verifiedWhenLoaded = in.verified = in.editAllowed = true;
         },
         saves(false)},
        // The first piece is never read, so a list without its leading bar loses it.
        {"verification list without its leading bar",
         [](CommandRuleInputs &in) {
             in.verifyRights = true;
             in.accessText = "1|2";
         },
         saves(false)},
        {"verification list of one character",
         [](CommandRuleInputs &in) {
             in.verifyRights = true;
             in.accessText = "1";
         },
         saves(false)},
        {"the settings on",
         [](CommandRuleInputs &in) {
             in.draftHistory = in.filmPanel = in.useFileNumber = in.spellCheck = in.insertTable = true;
             in.insertImage = in.setupDictation = true;
             in.lineBreakSetting = "True";
         },
         {{Command::DraftHistory, std::nullopt}, {Command::Dictate, true}, {Command::FilmsUsed, std::nullopt}},
         {{Command::FilmsUsed, true}, {Command::FilmsReleased, true}, {Command::FileNumber, true},
          {Command::LineBreaks, true}, {Command::SpellCheck, true}, {Command::InsertTable, std::nullopt},
          {Command::InsertImage, std::nullopt}}},
        {"an ultrasound department with the film panel",
         [](CommandRuleInputs &in) {
             in.form = "ULTRA";
             in.filmPanel = true;
         },
         {{Command::FilmsUsed, false}, {Command::FilmsReleased, std::nullopt}},
         {{Command::FilmsUsed, true}}},
        // A value that is no Boolean reads as False.
        {"a line-counter setting that is no Boolean",
         [](CommandRuleInputs &in) { in.lineBreakSetting = "1"; },
         {},
         {{Command::LineBreaks, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandRuleInputs in = draftByItsRadiologist();
        c.change(in);
        const results::CommandRuleResult out = results::commandRules(in);
        for (const auto &[command, expected] : c.enabled) {
            SCOPED_TRACE(int(command));
            EXPECT_EQ(out[command].enabled, expected);
        }
        for (const auto &[command, expected] : c.visible) {
            SCOPED_TRACE(int(command));
            EXPECT_EQ(out[command].visible, expected);
        }
        if (c.lock == Lock::Unset) {
            EXPECT_FALSE(out.editorLocked.has_value());
        } else if (c.lock) {
            EXPECT_EQ(out.editorLocked, std::optional<bool>(*c.lock == Lock::Locked));
        }
        EXPECT_EQ(out.inquiryOnly, c.inquiryOnly);
    }
}

namespace {

// The inputs every refusal and every enabling rule depends on, each on and off (the text ones
// with one value that counts and one that does not): every combination is one opening.
struct Odometer
{
    std::vector<std::function<void(CommandRuleInputs &, bool)>> dials;
    unsigned long long count() const { return 1ull << dials.size(); }
    CommandRuleInputs at(unsigned long long n, const CommandRuleInputs &base) const
    {
        CommandRuleInputs in = base;
        for (size_t i = 0; i < dials.size(); ++i)
            dials[i](in, (n >> i) & 1u);
        return in;
    }
};

Odometer everyInput()
{
    using In = CommandRuleInputs;
    Odometer o;
    o.dials = {
        [](In &in, bool on) { in.status = on ? "Y" : "X"; },
        [](In &in, bool on) { if (on) in.status = "V"; },
        [](In &in, bool on) { in.inquiryRowFound = on; },
        [](In &in, bool on) { in.verifiedWhenLoaded = on; },
        [](In &in, bool on) { in.verified = on; },
        [](In &in, bool on) { in.editAllowed = on; },
        [](In &in, bool on) { in.rightVerifyResult = on; },
        [](In &in, bool on) { in.doctorBefore = in.doctorAfter = on ? "D0007" : ""; },
        [](In &in, bool on) { in.radiologistBefore = in.radiologistAfter = on; },
        [](In &in, bool on) { in.readerId = on ? "D0007" : "D0009"; },
        [](In &in, bool on) { in.setupPacs = on; },
        [](In &in, bool on) { in.setupResultUpdateOnlyByRadiologist = on; },
        [](In &in, bool on) { in.radiologistIsUser = on; },
        [](In &in, bool on) { in.verifyRights = on; },
        [](In &in, bool on) { in.accessText = on ? "|1" : "|2"; },
        [](In &in, bool on) { in.storedMeanwhile = on; },
        [](In &in, bool on) { in.lineClosed = on; },
    };
    return o;
}

} // namespace

// Every refusal of the rule table against every rule of the table that enables a command it
// refuses (or unlocks the editor it locks), over every combination of the inputs: whatever the
// enabling rule set, the refused command ends disabled, the editor locked, and the save is
// refused by that refusal. The pairs come from the table, so a rule added to it is paired too;
// each pair the table allows must have been met.
TEST(ResultCommandRules, ARefusalWinsOverEveryRuleThatEnables)
{
    const std::vector<results::CommandRule> &table = results::commandRuleTable();
    const Odometer inputs = everyInput();
    CommandRuleInputs base = draftByItsRadiologist();
    // Which (refusal, enabling rule) pairs held together, the enabling rule giving a command the
    // refusal refuses (or unlocking the editor it locks).
    std::map<std::pair<size_t, size_t>, int> met;
    for (unsigned long long n = 0; n < inputs.count(); ++n) {
        const CommandRuleInputs in = inputs.at(n, base);
        const results::CommandRuleResult out = results::commandRules(in);
        for (size_t r = 0; r < table.size(); ++r) {
            const results::CommandRule &refusal = table[r];
            if (!refusal.refuses || !refusal.refuses(in))
                continue;
            for (size_t e = 0; e < table.size(); ++e) {
                if (!table[e].apply)
                    continue;
                results::CommandRuleResult alone;
                table[e].apply(in, alone);
                bool gives = refusal.locksEditor && alone.editorLocked == false;
                for (const Command c : refusal.refused)
                    gives = gives || alone[c].enabled == true;
                if (gives)
                    ++met[{r, e}];
            }
            for (const Command c : refusal.refused) {
                if (out[c].enabled != false || results::refusalOf(in, c) == results::Refusal::None) {
                    ADD_FAILURE() << refusal.name << " did not refuse command " << int(c) << " at inputs " << n;
                    return;
                }
            }
            if (refusal.locksEditor && out.editorLocked != true) {
                ADD_FAILURE() << refusal.name << " left the editor unlocked at inputs " << n;
                return;
            }
        }
    }
    // The inputs reach the pairs the faults came from: each refusal against the verification
    // list, which enables the saves last, against the edit limit's unlocking of the editor, and
    // against the stored result's enabling of Direct Print/Verify.
    const auto pair = [&](results::Refusal refusal, int number) {
        std::pair<size_t, size_t> p{table.size(), table.size()};
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].refusal == refusal)
                p.first = i;
            if (table[i].number == number && table[i].apply)
                p.second = i;
        }
        return p;
    };
    using R = results::Refusal;
    const std::pair<R, int> expected[] = {
        {R::InquiryOnly, 16},     {R::InquiryOnly, 11},     {R::InquiryOnly, 4},  {R::InquiryOnly, 8},
        {R::NoVerifyRight, 16},   {R::OtherReader, 16},     {R::OtherReader, 11}, {R::OtherReader, 8},
        {R::EditLimit, 4},        {R::EditLimit, 8},        {R::StoredMeanwhile, 16}, {R::StoredMeanwhile, 4},
        {R::LineClosed, 16},      {R::LineClosed, 11},
    };
    for (const auto &[refusal, number] : expected) {
        SCOPED_TRACE(std::string(table[pair(refusal, number).first].name) + " against rule " + std::to_string(number));
        EXPECT_GT(met[pair(refusal, number)], 0);
    }
}

// A command no refusal names is refused by none; the saves name the first refusal of the table.
TEST(ResultCommandRules, TheSaveIsRefusedByTheFirstRefusalThatHolds)
{
    CommandRuleInputs in = draftByItsRadiologist();
    EXPECT_EQ(results::refusalOf(in, Command::Draft), results::Refusal::None);
    in.setupResultUpdateOnlyByRadiologist = true;
    in.doctorAfter = "";
    EXPECT_EQ(results::refusalOf(in, Command::Draft), results::Refusal::InquiryOnly);
    EXPECT_EQ(results::refusalOf(in, Command::Dictate), results::Refusal::None);
    in.storedMeanwhile = true;
    EXPECT_EQ(results::refusalOf(in, Command::Draft), results::Refusal::StoredMeanwhile);
}
