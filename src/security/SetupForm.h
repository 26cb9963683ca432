#pragma once
#include "core/LoadedRecord.h"
#include "platform/db/Arguments.h"

#include <QHash>
#include <QString>
#include <optional>

namespace db { class Connection; }
namespace audit { struct Actor; }

// What the settings window does with a department's setup row apart from its controls: how a
// column shows in a check box, the write's 87 arguments, and the write itself.
namespace security {

// How a check box shows its column: ticked when the text is "1" (Text1), when the value is the
// number 1 (Number1), or when it reads as a switch that is on (Truth: "1", "True" or another
// non-zero number).
enum class Shown { Text1, Number1, Truth };

// Whether the box is ticked; nullopt when the value cannot be used for the test (a word or
// nothing where a number is compared, a word where a switch is read).
std::optional<bool> shownTicked(Shown shown, const QString &value);

// The values the window sends, by column of the setup row: switches "1" or "0", the rest as the
// window holds them.
using SetupValues = QHash<QString, QString>;

// The write's arguments in their order: the mode '2', the department, the assessment rate, an
// empty text, the acting user, the columns, and the fixed numbers 1, 0 and 0 at 83 to 85.
db::Arguments setupWriteArguments(const QString &department, const QString &actingUser, const SetupValues &values);

// Writes the department's row, the unified-sections switch of every department (it is one
// setting for the whole service) and the department's zero-on-hand switch, all or nothing.
void writeDepartmentSetup(db::Connection &db, const QString &department, const db::Arguments &arguments,
                          bool unifiedSections, bool allowZeroOnHand);

// Stores the main window's background picture as the first row's (by key), or as a new row
// made by `employeeCode` when there is none; a row's maker stays when its picture changes.
void storeBackgroundPicture(db::Connection &db, const QByteArray &picture, const QString &employeeCode);

// Why a feature setting cannot take the value, by the setting's kind: a switch reads as one
// ("0", "1", "True", "False"), the print mode is a whole number, the largest quantity a whole
// number from 1 to a billion and the largest price or fee an amount above 0 within what a charge
// holds; the texts (and the reserved settings) take anything. None: the value may be stored.
std::optional<QString> featureSettingRefusal(int settingId, const QString &value);

// The feature settings as the settings window lists them, for records::LoadedRecord.
records::Record featureSettingsRecord();

// Stores one feature setting and its audit record (naming the setting, its old and its new
// value) in one transaction; a value featureSettingRefusal refuses is never stored.
void writeFeatureSetting(db::Connection &db, int settingId, const QString &value, const audit::Actor &actor);

} // namespace security
