/*
 * Fills the spelling dictionary table from a word list compiled into the program, storing each
 * word with its Soundex code.
 */
#include "database/demo/SpellingDictionary.h"

#include "platform/db/Connection.h"
#include "platform/spell/modSpellCheck.h"

#include <QFile>
#include <stdexcept>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stays outside demo.
static void initDemoDictionaries()
{
    Q_INIT_RESOURCE(demo_dictionaries);
}

namespace demo {

void spellingDictionary(db::Connection &c)
{
    initDemoDictionaries();
    QFile list(QStringLiteral(":/demo/wl.txt"));
    if (!list.open(QIODevice::ReadOnly))
        throw std::runtime_error("The demo's word list is missing from the program.");
    // The shipped list is plain ASCII, one word to a line.
    for (const QByteArray &line : list.readAll().split('\n')) {
        // Trimming also drops a carriage return, and the empty piece after a final newline is
        // skipped below.
        const QString word = QString::fromLatin1(line).trimmed();
        if (!word.isEmpty())
            c.execute(QStringLiteral("INSERT INTO build_file.Dictionary (word, Soundex) VALUES (:word, :code)"),
                      {{":word", word}, {":code", modSpellCheck::SoundexCode(word)}});
    }
}

} // namespace demo
