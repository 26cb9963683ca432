#pragma once
#include "core/Prompter.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/SendForPayment.h"

#include <QString>
#include <optional>
#include <vector>

class QCheckBox;

// What the request windows' Save and Save&Print commands share around their saves.
namespace requests {

// A message of core's shape shown in a message box.
void say(const core::Prompt &prompt);
// A line of the user-action log for the logged-in user.
void logAction(const QString &text);
// A check box's value as the department's statements carry it: 0, 1 checked, 2 greyed.
QString boxValue(const QCheckBox &box);

// Send for Payment: the question, the administrator's approval where the settings ask for it,
// then the request's lines written as one assessment under the acting user (a refusal is told).
// The assessment number; none when the clerk said No or the approval or the writing refused.
std::optional<QString> sendForPaymentAsked(const payment::PaymentRequest &request, const std::vector<GridLine> &lines);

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
