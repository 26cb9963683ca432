/*
 * Turns database rows into plain lists, a recordset or a filled struct. The revenue lookup first
 * maps the section type to a column name and runs no query for a type without one. Nothing is kept
 * between calls, so the functions may be called in any order.
 */
#include "masters/ExamEntry.h"

#include "platform/db/Connection.h"

namespace exambuild {

QStringList machines(db::Connection &c)
{
    const db::Recordset rs =
        c.query("SELECT MachineID, MachineName FROM radiology.tbRadioBuildMachines ORDER BY MachineID");
    QStringList items;
    for (int row = 0; row < rs.count(); ++row)
        items << rs.text(row, "MachineID") + QLatin1Char('-') + rs.text(row, "MachineName");
    return items;
}

// The match is exact, case included: "CTSCAN" gives CTActive, while "ctscan" or an empty type
// gives nothing.
std::optional<QString> activeColumn(const QString &sectionType)
{
    static const std::pair<const char *, const char *> columns[] = {
        {"XRAY", "XRActive"}, {"CTSCAN", "CTActive"},     {"ULTRA", "USActive"},  {"MRI", "MRIActive"},
        {"MAMMO", "MAMMOActive"}, {"OBULTRA", "OBActive"}, {"NUCLEAR", "NUCActive"},
    };
    for (const auto &[type, column] : columns)
        if (sectionType == QLatin1String(type))
            return QLatin1String(column);
    return std::nullopt;
}

std::optional<db::Recordset> sectionRevenues(db::Connection &c, const QString &sectionType)
{
    const std::optional<QString> column = activeColumn(sectionType);
    if (!column)
        return std::nullopt;
    // The column's name comes from the fixed list above, never from data.
    return c.query(QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID, COALESCE(ItemName, '') AS Revenue "
                                  "FROM build_file.tbCoRevenueCode WHERE %1 = 'Y' ORDER BY RevenueID")
                       .arg(*column));
}

ExamDetails details(db::Connection &c, const QString &sectionType, const QString &revenueID, const QString &examCode)
{
    const db::Recordset rs = c.call(QStringLiteral("radiology.spRadio_SearchExamSub"), {sectionType, revenueID, examCode});
    // Without a row, found stays false and every text empty, so found is what tells an unknown
    // exam from one with blank fields.
    if (rs.empty())
        return {};
    // The values fill ExamDetails by position, so their order must follow the struct's fields.
    return {true,
            rs.text(0, "OpenQuantity"),
            rs.text(0, "MaxQuantity"),
            rs.text(0, "isSupply"),
            rs.text(0, "FORMTYPE"),
            rs.text(0, "FormDescription"),
            rs.text(0, "FilmCode"),
            rs.text(0, "FilmDesc")};
}

} // namespace exambuild
