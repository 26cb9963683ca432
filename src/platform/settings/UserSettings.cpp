#include "platform/settings/UserSettings.h"
#include "platform/files/PatientFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace settings {

namespace {

QString overrideDirectory;

// QSettings reads "/" and "\" in a key as group separators; the store has none.
QString name(const QString &text)
{
    QString folded = text.toLower();
    folded.replace(QLatin1Char('/'), QLatin1Char('_'));
    folded.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return folded;
}

QString filePath(const QString &application)
{
    return directory() + QLatin1Char('/') + name(application) + QLatin1String(".ini");
}

QString keyPath(const QString &section, const QString &key)
{
    return name(section) + QLatin1Char('/') + name(key);
}

// The store is the user's alone, as everything the program keeps for him is: its folder and a
// file made before the first write (a write keeps the mode of the file it replaces).
QString storeToWrite(const QString &application)
{
    const QFileInfo folder(directory());
    files::makeOwnerFolder(folder.absolutePath(), folder.fileName());
    const QString path = filePath(application);
    if (!QFileInfo::exists(path))
        files::claim(path);
    return path;
}

} // namespace

QString directory()
{
    if (!overrideDirectory.isEmpty())
        return overrideDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/imaging-client/user-settings");
}

void setDirectory(const QString &path)
{
    overrideDirectory = path;
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    const QSettings store(filePath(application), QSettings::IniFormat);
    const QVariant value = store.value(keyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited file may hold an unquoted list ("a, b"); it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value)
{
    QSettings store(storeToWrite(application), QSettings::IniFormat);
    store.setValue(keyPath(section, key), value);
}

void SaveSettings(const QString &application, const QString &section,
                  const std::vector<std::pair<QString, QString>> &values)
{
    QSettings store(storeToWrite(application), QSettings::IniFormat);
    for (const auto &[key, value] : values)
        if (store.value(keyPath(section, key)) != QVariant(value))
            store.setValue(keyPath(section, key), value);
}

void DeleteSetting(const QString &application, const QString &section, const QString &key)
{
    QSettings store(filePath(application), QSettings::IniFormat);
    store.remove(key.isEmpty() ? name(section) : keyPath(section, key));
}

} // namespace settings
