#pragma once
#include <QByteArray>
#include <QString>

namespace db {

// Text as it is stored: UTF-8, character for character. A text with a NUL or with half of a
// UTF-16 pair cannot be stored as it is (the server refuses both, and UTF-8 has no form for a
// half pair), so it is refused with an Error naming the parameter instead of being changed.
QByteArray storableUtf8(const QString &text, const QString &parameter, const QString &sql, bool nulAllowed = true);
// Text as read back: a leading byte-order mark is part of the text, not a marker to drop.
QString textFromUtf8(const char *data, qsizetype size);

} // namespace db
