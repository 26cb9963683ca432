/*
 * Decides, from the department's setting and the texts of the reason and history boxes, which
 * prompts a window gets and whether entry may go on. Nothing is shown or focused here: the
 * functions work on their arguments alone and hand the prompts back to the caller.
 */
#include "requests/shared/ClinicalTexts.h"

namespace clinical {

const QString ReasonMissing = QStringLiteral(
    "No chief complaint or purpose of request is indicated. Interpretations can be entered only after this "
    "information is provided in the request.");

std::optional<core::Prompt> reasonTest(bool enforceReason, const QString &reason)
{
    if (!enforceReason || !reason.isEmpty())
        return std::nullopt;
    return core::Prompt{ReasonMissing, core::Ok | core::Information, QStringLiteral("MESSAGE")};
}

std::vector<core::Prompt> historyTest(bool enforceReason, const QString &reason, const QString &history)
{
    std::vector<core::Prompt> messages;
    if (!enforceReason)
        return messages;
    if (reason.isEmpty())
        messages.push_back({QStringLiteral("No chief complaint or purpose of request is indicated.  Interpretations can "
                                           "be entered only after this information is provided in the request."),
                            core::Ok | core::Critical, QString()});
    if (history.isEmpty())
        messages.push_back({QStringLiteral("No surgical history of the patient is indicated.  Interpretations can be "
                                           "entered only after this information is provided in the request. If no "
                                           "surgical history, type-in NONE."),
                            core::Ok | core::Critical, QString()});
    return messages;
}

// Has to stay the exact opposite of historyTest giving a message: with the setting on, a filled
// reason and an empty history give one message there and false here. A condition added to one
// belongs in the other.
bool examinationsOpen(bool enforceReason, const QString &reason, const QString &history)
{
    return !enforceReason || (!reason.isEmpty() && !history.isEmpty());
}

} // namespace clinical
