/*
 * Decides whether an exam may be given a result form format, by testing the code against the
 * exam's present format and then the format list, and returns the sentence to show the user when
 * it may not.
 */
#include "database/ExamFormats.h"

#include "platform/db/Connection.h"

namespace database {

std::optional<QString> examFormatRefusal(db::Connection &c, const QString &revenueID, const QString &examCode,
                                         const QString &formatCode)
{
    // Trimmed first, so a code of blanks alone counts as taking the format away.
    const QString format = formatCode.trimmed();
    if (format.isEmpty())
        return std::nullopt;
    const db::Recordset current =
        c.query("SELECT COALESCE(FORMTYPE, '') AS FormType FROM radiology.tbBillExamListing "
                "WHERE RevenueID = :revenue AND ItemID = :exam",
                {{":revenue", revenueID}, {":exam", examCode.trimmed()}});
    // This test has to come before the lookup below, or an exam saved again with its retired
    // format would fail on Active.
    if (!current.empty() && current.text(0, "FormType").trimmed() == format)
        return std::nullopt;
    const db::Recordset offered = c.query("SELECT DepartmentID, Active FROM radiology.tbRadioFormFormats WHERE FormType = :code",
                                          {{":code", format}});
    if (offered.empty())
        return QStringLiteral("There is no result form format %1.").arg(format);
    if (offered.text(0, "DepartmentID").trimmed() != revenueID.trimmed())
        return QStringLiteral("The result form format %1 is not one of this department's.").arg(format);
    if (offered.text(0, "Active").trimmed() != QLatin1String("1"))
        return QStringLiteral("The result form format %1 is no longer in use.").arg(format);
    return std::nullopt;
}

} // namespace database
