#pragma once
#include "core/Prompter.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The clinical texts the assessment and charge-account windows send with a request.
namespace clinical {

// The reason a save or a leave-box test asks for (both windows' saves show it too).
extern const QString ReasonMissing;

// Leaving the assessment window's reason or history box: the reason's message while the
// department enforces a reason and the reason box is empty (blanks count as text here; the saves
// trim). The caller shows it and puts the focus back in the reason box.
std::optional<core::Prompt> reasonTest(bool enforceReason, const QString &reason);

// Leaving the charge-account window's history box: the reason's and then the history's message,
// each while its box is empty; the Examinations frame is disabled while any is given.
std::vector<core::Prompt> historyTest(bool enforceReason, const QString &reason, const QString &history);
// Whether the charge-account window's Examinations frame takes entry: always with the setting off,
// else once both texts hold something, so a clerk who typed the missing text goes on.
bool examinationsOpen(bool enforceReason, const QString &reason, const QString &history);

} // namespace clinical
