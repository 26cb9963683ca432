#pragma once
#include <QString>

// The per-user settings store: text values under an application, a section and a key, kept in
// one ini file per application in the user's config directory. Names are compared without
// regard to case, as the store the department's workstations used does.
namespace settings {

// The stored value, or defaultValue when the key has none.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value);
// Deletes one key; with no key, the whole section.
void DeleteSetting(const QString &application, const QString &section, const QString &key = {});

QString directory();
// Points the store at another directory (tests); an empty path goes back to the config directory.
void setDirectory(const QString &path);

} // namespace settings
