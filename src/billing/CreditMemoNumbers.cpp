/*
 * Draws the next number from the CMAdvisenum counter and returns it as plain decimal text.
 */
#include "billing/CreditMemoNumbers.h"

#include "platform/db/Connection.h"

namespace billing {

std::optional<QString> takeCreditMemoNumber(db::Connection &connection)
{
    // MIN(ID) confines the advance to the row with the lowest ID.
    const std::optional<qint64> taken =
        connection.takeCounter(QStringLiteral("billing.tbAssessmentNum"), QStringLiteral("CMAdvisenum"),
                               QStringLiteral("ID = (SELECT MIN(ID) FROM billing.tbAssessmentNum)"));
    if (!taken)
        return std::nullopt;
    return QString::number(*taken);
}

} // namespace billing
