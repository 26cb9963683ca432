#pragma once
#include <QString>

#include <utility>
#include <vector>

// The per-user settings store: text values under an application, a section and a key, kept in
// one ini file per application in the user's config directory. Names are compared without
// regard to case, as the store the department's workstations used does.
namespace settings {

// The stored value, or defaultValue when the key has none.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value);
// Several keys of one section saved in one write of the store; when every key already holds its
// value, the store is not written at all.
void SaveSettings(const QString &application, const QString &section,
                  const std::vector<std::pair<QString, QString>> &values);
// Deletes one key; with no key, the whole section.
void DeleteSetting(const QString &application, const QString &section, const QString &key = {});

QString directory();
// Points the store at another directory (tests); an empty path goes back to the config directory.
void setDirectory(const QString &path);

} // namespace settings
