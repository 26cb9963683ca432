#pragma once
#include <QString>

namespace db {

// A secret kept in a file of its own: an absolute path, readable by the user alone, one line.
// `problem` says what is wrong otherwise ("the password file ..., which other users can read").
QString readPasswordFile(const QString &named, QString &problem);

} // namespace db
