/*
 * Carries text between QString's UTF-16 and the database's UTF-8, refusing on the way in what
 * could not come back unchanged.
 */
#include "platform/db/TextCheck.h"
#include "platform/db/Error.h"

#include <cstring>

namespace db {

QByteArray storableUtf8(const QString &text, const QString &parameter, const QString &sql, bool nulAllowed)
{
    const qsizetype n = text.size();
    const QChar *c = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        // A complete pair is stepped over as one character. A high half at the very end fails the
        // bound and falls to the next test: "A" followed by a lone half is refused at position 2.
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c[i].isSurrogate())
            throw Error(Error::Kind::Sql,
                        QStringLiteral("The value of %1 holds a broken character (half of a UTF-16 pair at position %2), "
                                       "which the database cannot store.")
                            .arg(parameter)
                            .arg(i + 1),
                        sql);
        if (!nulAllowed && c[i].unicode() == 0)
            throw Error(Error::Kind::Sql,
                        QStringLiteral("The value of %1 holds a NUL character, which the server cannot store.").arg(parameter), sql);
    }
    return text.toUtf8();
}

QString textFromUtf8(const char *data, qsizetype size)
{
    // Most stored texts are plain ASCII (codes, names, numbers, dates): widening them is cheaper
    // than decoding, and gives the same characters.
    bool ascii = true;
    qsizetype i = 0;
    // The mask tests the top bit of eight bytes at once, so byte order does not matter, and memcpy
    // allows unaligned data. With size 11 this loop covers bytes 0 to 7 and the next one 8 to 10.
    for (; i + 8 <= size && ascii; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        ascii = (word & 0x8080808080808080ULL) == 0;
    }
    for (; i < size && ascii; ++i)
        ascii = uchar(data[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(data, size);
    // QString::fromUtf8 drops a leading byte-order mark; a stored text keeps every one.
    QString marks;
    // Strips all leading marks, since fromUtf8 would drop one left in front: two marks and "A"
    // come back as three characters.
    while (size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF') {
        marks += QChar(0xFEFF);
        data += 3;
        size -= 3;
    }
    return marks.isEmpty() ? QString::fromUtf8(data, size) : marks + QString::fromUtf8(data, size);
}

} // namespace db
