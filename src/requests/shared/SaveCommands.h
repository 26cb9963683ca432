#pragma once
#include "core/Prompter.h"

#include <QString>
#include <functional>
#include <optional>

class QCheckBox;

// What the request windows' Save and Save&Print commands share around their saves.
namespace requests {

// A message of core's shape shown in a message box.
void say(const core::Prompt &prompt);
// A line of the user-action log for the logged-in user.
void logAction(const QString &text);
// A check box's value as the department's statements carry it: 0, 1 checked, 2 greyed.
QString boxValue(const QCheckBox &box);

// Send for Payment's question, then the administrator's approval where the settings ask for it;
// `send` writes the assessment under the acting user and answers its number, none after a
// refusal it told. None when the clerk said No or the approval was refused.
std::optional<QString> sendForPaymentAsked(const std::function<std::optional<QString>(const QString &actingUser)> &send);

// Every save attempt that reached the save routine ends with the section slip numbers cleared
// under unified sections, whatever the save answered or threw; a window that prints by them
// keeps this alive until it has printed.
struct SectionSlipsCleared
{
    SectionSlipsCleared() = default;
    SectionSlipsCleared(const SectionSlipsCleared &) = delete;
    SectionSlipsCleared &operator=(const SectionSlipsCleared &) = delete;
    ~SectionSlipsCleared();
};

} // namespace requests
