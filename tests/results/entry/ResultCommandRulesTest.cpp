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
        // Rule 11 unlocks the text rule 10 locked; the saves stay disabled.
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
          {Command::DirectPrintVerify, true}},
         {},
         Lock::Unlocked,
         true},
        {"inquiry only on a draft",
         [](CommandRuleInputs &in) {
             in.setupResultUpdateOnlyByRadiologist = true;
             in.doctorAfter = "";
         },
         saves(false),
         {},
         Lock::Locked,
         true},
        {"a verified result at its edit limit",
         [](CommandRuleInputs &in) { in.verifiedWhenLoaded = in.verified = true; },
         {{Command::Draft, false}, {Command::DraftPrint, false}, {Command::Verify, false},
          {Command::VerifyPrint, false}, {Command::Coded, false}, {Command::DirectPrintVerify, true}},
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
