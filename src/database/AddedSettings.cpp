/*
 * Holds the list of added settings with their defaults and inserts the rows a database lacks. The
 * list is compared with the table up to three times: before a transaction, inside it, and after a
 * failure.
 */
#include "database/AddedSettings.h"

#include "database/ChargeLimits.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace database {

const std::vector<AddedSetting> &addedSettings()
{
    // The defaults are the same constants ChargeLimits falls back on, so making a row does not
    // change the limit in force.
    static const std::vector<AddedSetting> settings{
        {limits::LargestQuantitySetting, QStringLiteral("Largest quantity"),
         QString::number(limits::DefaultLargestQuantity)},
        {limits::LargestPriceSetting, QStringLiteral("Largest price or fee"), limits::DefaultLargestPrice.toString()},
    };
    return settings;
}

std::optional<AddedSetting> addedSetting(int id)
{
    for (const AddedSetting &setting : addedSettings())
        if (setting.id == id)
            return setting;
    return std::nullopt;
}

int addMissingSettingRows(db::Connection &connection)
{
    // Reads the table anew at each call, so every check sees the rows as they are then.
    const auto missing = [&connection] {
        QSet<qint64> held;
        const db::Recordset rs = connection.query("SELECT SettingID FROM radiology.tbRisSettings");
        for (int row = 0; row < rs.count(); ++row)
            held.insert(rs.integer(row, "SettingID"));
        std::vector<AddedSetting> lacking;
        for (const AddedSetting &setting : addedSettings())
            if (!held.contains(setting.id))
                lacking.push_back(setting);
        return lacking;
    };
    if (missing().empty())
        return 0;
    try {
        db::Transaction tx(connection);
        // Looked up again inside the transaction, since another workstation may have added rows
        // after the first look.
        const std::vector<AddedSetting> lacking = missing();
        for (const AddedSetting &setting : lacking)
            connection.execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) "
                               "VALUES (:id, :name, :value)",
                               {{":id", setting.id}, {":name", setting.name}, {":value", setting.defaultValue}});
        tx.commit();
        return int(lacking.size());
    } catch (const db::Error &) {
        // Another workstation starting at the same moment made them first.
        if (!connection.inTransaction() && missing().empty())
            return 0;
        // Rows are still lacking, or a transaction is still open, so the error is not explained by
        // another workstation and the caller must get it.
        throw;
    }
}

} // namespace database
