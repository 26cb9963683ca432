#pragma once
#include "platform/db/Settings.h"

#include <QString>

namespace db {

// The word with which the workstation signs in to a web image archive (user name and password
// alike), kept in connection.ini's [database] section as archive_login. Empty when the file or
// the key is missing. Never logged, never shown.
QString archiveLoginWord(const QString &iniPath = Settings::defaultIniPath());

} // namespace db
