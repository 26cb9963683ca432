/*
 * Keeps the dictionary table and answers look-ups from it together with the English speller. A
 * word list travels from file to table in two steps: readWordList decodes, splits and cleans it,
 * then recreate or update inserts the lines through insertWord, which computes each sound code.
 * The same SoundexCode serves storing and suggesting, so both sides must keep using it for
 * suggestions to match. Sources joins the table and the speller for the spell check.
 */
#include "results/editor/SpellDictionary.h"
#include "platform/spell/modSpellCheck.h"

#include "platform/db/Connection.h"
#include "platform/spell/Speller.h"

#include <QFile>
#include <array>
#include <memory>

namespace spelling {

namespace {

constexpr int ProgressEvery = 1000;

void insertWord(db::Connection &c, const QString &word)
{
    c.execute(QStringLiteral("INSERT INTO build_file.Dictionary (word, Soundex) VALUES (:word, :code)"),
              {{":word", word}, {":code", modSpellCheck::SoundexCode(word)}});
}

// Windows-1252: Latin-1 but for 0x80 to 0x9F, which hold the typographic signs (0 where the code
// page leaves a byte undefined: it is read as the control character of that value).
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F keep their value as the character code. Inside that range the table
// decides: 0x80 becomes U+20AC, while 0x81 has a 0 entry and stays U+0081.
QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        const char16_t high = b >= 0x80 && b <= 0x9F ? Cp1252High[b - 0x80] : 0;
        text[i] = QChar(high ? high : char16_t(b));
    }
    return text;
}

} // namespace

bool holds(db::Connection &c, const QString &word)
{
    return !c.query(QStringLiteral("SELECT 1 FROM build_file.Dictionary WHERE word = :word LIMIT 1"),
                    {{":word", word}}).empty();
}

QStringList wordsWithCode(db::Connection &c, const QString &code)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT word FROM build_file.Dictionary WHERE Soundex = :code ORDER BY WordID"),
        {{":code", code}});
    QStringList words;
    for (int i = 0; i < rs.count(); ++i)
        words.append(rs.text(i, QStringLiteral("word")));
    return words;
}

void addWord(db::Connection &c, const QString &word)
{
    const QString lower = word.toLower();
    // The look-up and the insert share one transaction; when the word is already held, the commit
    // simply closes it with nothing written.
    db::Transaction t(c);
    if (!holds(c, lower))
        insertWord(c, lower);
    t.commit();
}

QString cleanLine(const QString &line)
{
    QString w = line.trimmed();
    w.remove(QLatin1Char('\''));
    return w;
}

QStringList readWordList(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw WordListError(QStringLiteral("File not found: %1").arg(path).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw WordListError(QStringLiteral("The word list %1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw WordListError(QStringLiteral("The word list %1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    // The mark is three bytes long and is cut off, or it would become part of the first word.
    const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : fromWindows1252(bytes);
    // Splitting at the line feed alone serves both kinds of line end: "a\r\nb\r\n" gives "a\r",
    // "b\r" and an empty piece. The empty piece is dropped and the cleaning trims the carriage
    // returns.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = cleanLine(line);
    return lines;
}

QString recreate(db::Connection &c, const QStringList &lines, const LoadWatcher &watcher)
{
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM build_file.Dictionary"));
    int added = 0;
    // A stop only leaves the loop, so the commit below still runs and the old words stay deleted.
    // An exception skips that commit.
    for (const QString &line : lines) {
        if (watcher.stopAsked())
            break;
        insertWord(c, line);
        if (++added % ProgressEvery == 0)
            watcher.progress(QStringLiteral("Added...%1 words.").arg(added));
    }
    t.commit();
    return QStringLiteral("Database created! %1 words were added.").arg(added);
}

QString update(db::Connection &c, const QStringList &lines, const LoadWatcher &watcher)
{
    int existing = 0, added = 0, read = 0;
    auto batch = std::make_unique<db::Transaction>(c);
    for (const QString &line : lines) {
        if (watcher.stopAsked())
            break;
        // A word repeated in the list is found here the second time, because its first insert went
        // through the same connection, and it counts as existing.
        if (holds(c, line))
            ++existing;
        else {
            insertWord(c, line);
            ++added;
        }
        if (++read % ProgressEvery == 0) {
            // The commit must come first: the next line constructs the new transaction before the
            // assignment destroys the old one.
            batch->commit();
            batch = std::make_unique<db::Transaction>(c);
            watcher.progress(QStringLiteral("checking... exists:%1.  new:%2").arg(existing).arg(added));
        }
    }
    batch->commit();
    return QStringLiteral("Database Updated! ");
}

bool Sources::known(const QString &word)
{
    // The database is asked only when the English dictionary does not accept the word.
    return m_english.accepts(word) || holds(m_db, word);
}

QStringList Sources::suggestions(const QString &word)
{
    // The comparison below heeds case, so an English suggestion that differs from a listed word
    // only in capitals is listed as well.
    QStringList words = wordsWithCode(m_db, modSpellCheck::SoundexCode(word));
    for (const QString &english : m_english.suggest(word))
        if (!words.contains(english))
            words.append(english);
    return words;
}

void Sources::add(const QString &word)
{
    // The table comes first: if that throws, the English dictionary has not learned the word.
    addWord(m_db, word);
    m_english.add(word.toLower());
}

} // namespace spelling
