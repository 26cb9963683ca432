/*
 * Turns the settings window's values into database writes and decides whether a value can be shown
 * or stored. A department's setup goes through setupWriteArguments, and the caller hands the
 * resulting list to writeDepartmentSetup together with two switches that travel outside it. A
 * feature setting is checked inside writeFeatureSetting, so a caller may ask featureSettingRefusal
 * first for the message but need not. The three writing functions each open their own transaction
 * and commit last, so an exception on the way leaves nothing stored.
 */
#include "security/SetupForm.h"

#include "core/AuditLog.h"
#include "database/AddedSettings.h"
#include "database/ChargeLimits.h"
#include "database/procedures/SetupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

#include <algorithm>
#include <vector>

namespace security {

namespace {

constexpr int WriteArguments = 87;

// Gives a switch the same "1" or "0" text that SetupValues carries, so the plain updates and the
// procedure's arguments write switches alike.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::optional<bool> shownTicked(Shown shown, const QString &value)
{
    // The three tests part on the same text: "2" is clear as Text1 and Number1 but ticked as
    // Truth, while " 1 " is ticked as Number1 and Truth but clear as Text1, which compares
    // untrimmed. Text1 never gives nullopt.
    switch (shown) {
    case Shown::Text1:
        return value == QLatin1String("1");
    case Shown::Number1:
        if (const auto number = rt::ToNumber(value.trimmed()))
            return *number == 1;
        return std::nullopt;
    case Shown::Truth:
        if (const auto number = rt::ToNumber(value.trimmed()))
            return *number != 0;
        if (value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    }
    return std::nullopt;
}

db::Arguments setupWriteArguments(const QString &department, const QString &actingUser, const SetupValues &values)
{
    std::vector<QVariant> arguments(WriteArguments);
    // Positions count from 1, hence the minus one for the index. Positions 3, 6 to 82, 86 and 87
    // take the default branch: setupArgumentColumn names the column and values supplies its text.
    // A column absent from values goes as a null QString without any error, so the window's keys
    // must match the column names exactly.
    for (int position = 1; position <= WriteArguments; ++position) {
        QVariant &argument = arguments[size_t(position - 1)];
        switch (position) {
        case 1: argument = QStringLiteral("2"); break;
        case 2: argument = department; break;
        case 4: argument = QString(); break;
        case 5: argument = actingUser; break;
        case 83: argument = 1; break;
        case 84:
        case 85: argument = 0; break;
        default: argument = values.value(procedures::setupArgumentColumn(position)); break;
        }
    }
    return db::Arguments(std::move(arguments));
}

void writeDepartmentSetup(db::Connection &db, const QString &department, const db::Arguments &arguments,
                          bool unifiedSections, bool allowZeroOnHand)
{
    db::Transaction tx(db);
    db.call("radiology.Sp_RadioSetup", arguments);
    // Without a WHERE this reaches every department's row, unlike the next update. Both run after
    // the procedure, so nothing it does to the table can overwrite them.
    db.execute("UPDATE radiology.tbRadioSetup SET UnifiedSections = :on", {{":on", flagText(unifiedSections)}});
    db.execute("UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = :on WHERE Department = :department",
               {{":on", flagText(allowZeroOnHand)}, {":department", department}});
    tx.commit();
}

void storeBackgroundPicture(db::Connection &db, const QByteArray &picture, const QString &employeeCode)
{
    db::Transaction tx(db);
    // The read shares a transaction with the write that depends on it. With keys 3 and 7 present,
    // row 3 takes the picture and row 7 is left alone.
    const db::Recordset first = db.query("SELECT BGID FROM radiology.tbRadBG ORDER BY BGID LIMIT 1");
    if (first.empty())
        db.execute("INSERT INTO radiology.tbRadBG (userid, BGImage) VALUES (:user, :picture)",
                   {{":user", employeeCode}, {":picture", picture}});
    else
        db.execute("UPDATE radiology.tbRadBG SET BGImage = :picture WHERE BGID = :id",
                   {{":picture", picture}, {":id", first.integer(0, QStringLiteral("BGID"))}});
    tx.commit();
}

std::optional<QString> featureSettingRefusal(int settingId, const QString &value)
{
    const QString v = value.trimmed();
    // These settings skip all checks, even for an empty text. An id that is neither listed here
    // nor tested below is treated as a switch, so a new free-text setting must be added here or
    // its words will be refused.
    constexpr int texts[] = {1, 5, 8, 15, 16, 17, 18, 19, 33, 49, 50, 51};
    if (std::find(std::begin(texts), std::end(texts), settingId) != std::end(texts))
        return std::nullopt;
    if (settingId == limits::LargestQuantitySetting)
        return limits::isLargestQuantity(v) ? std::nullopt
                                            : std::optional<QString>(QStringLiteral(
                                                  "The largest quantity must be a whole number from 1 to 1000000000."));
    if (settingId == limits::LargestPriceSetting)
        return limits::isLargestPrice(v)
                   ? std::nullopt
                   : std::optional<QString>(QStringLiteral("The largest price or fee must be an amount above 0 and "
                                                           "not above %1.")
                                                .arg(limits::LargestChargeAmount.toString()));
    if (settingId == 38) {
        const std::optional<double> n = rt::ToNumber(v);
        return n && rt::TryCInt(*n) ? std::nullopt
                                    : std::optional<QString>(QStringLiteral("The result print mode must be a whole number."));
    }
    // Only whether the text reads as a switch matters, not which way. An unknown id with "1"
    // passes too; writeFeatureSetting then refuses it because no such setting is found.
    return rt::ToBoolean(v) ? std::nullopt
                            : std::optional<QString>(QStringLiteral("This setting is a switch: enter 1 (on) or 0 (off)."));
}

records::Record featureSettingsRecord()
{
    // The condition holds for every row, so the record covers the whole table.
    return {QStringLiteral("the feature settings"), {{QStringLiteral("radiology.tbRisSettings"), QStringLiteral("1 = 1")}}};
}

void writeFeatureSetting(db::Connection &db, int settingId, const QString &value, const audit::Actor &actor)
{
    // Checked before the transaction opens, so a refused value costs no database work.
    if (const std::optional<QString> refusal = featureSettingRefusal(settingId, value))
        throw limits::Refused(*refusal);
    db::Transaction tx(db);
    // The old value is read before the write because the audit record needs it.
    const db::Recordset old = db.query("SELECT SettingName, SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id",
                                       {{":id", settingId}});
    QString name;
    QString before;
    if (!old.empty()) {
        name = old.text(0, "SettingName");
        before = old.text(0, "SettingValue");
        db.execute("UPDATE radiology.tbRisSettings SET SettingValue = :value WHERE SettingID = :id",
                   {{":value", value.trimmed()}, {":id", settingId}});
    } else if (const std::optional<database::AddedSetting> added = database::addedSetting(settingId)) {
        // A setting a later version added, whose row this database never got: it read as its
        // default until now.
        name = added->name;
        // The audit record shows the default as the old value, since that was in effect while the
        // row was absent.
        before = added->defaultValue;
        db.execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES (:id, :name, :value)",
                   {{":id", settingId}, {":name", name}, {":value", value.trimmed()}});
    } else {
        throw limits::Refused(QStringLiteral("Feature setting %1 is not in the settings table.").arg(settingId));
    }
    // Written before the commit, so a failing audit record also undoes the change. The setting is
    // named by number and name, as in "12 Name".
    audit::write(db, actor,
                 audit::changeFeatureSetting(QString::number(settingId) + QLatin1Char(' ') + name, before, value.trimmed()));
    tx.commit();
}

} // namespace security
