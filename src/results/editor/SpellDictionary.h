#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace db { class Connection; }
namespace spell { class Speller; }

// The department's spelling dictionary (build_file.Dictionary), shared by every workstation: its
// statements, the loading of word lists into it, and how it and the English dictionary answer
// the spell check together.
namespace spelling {

// The word is in the department's dictionary (as the database compares text: without case).
bool holds(db::Connection &c, const QString &word);
// The department's words filed under a sound code, in the order they were added.
QStringList wordsWithCode(db::Connection &c, const QString &code);
// Adds the word in lower case with its sound code, unless it is there already.
void addWord(db::Connection &c, const QString &word);

// A word list that cannot be read; what() is the text to show.
class WordListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A line of a word list as it is stored: blanks trimmed at both ends, apostrophes removed.
QString cleanLine(const QString &line);
// The lines of a word list, each cleaned. The file is Windows-1252 text unless it begins with a
// UTF-8 mark. A blank line is an empty word.
QStringList readWordList(const QString &path);

// What a load tells its window and asks of it: a progress text, and before each line whether the
// user asked to stop (the window lets its events through there).
struct LoadWatcher
{
    std::function<void(const QString &)> progress;
    std::function<bool()> stopAsked;
};

// Replaces the dictionary by the list: all in one transaction, so a failure leaves the dictionary
// as it was. A stop keeps the words added so far. Progress every 1000 lines; returns the end text.
QString recreate(db::Connection &c, const QStringList &lines, const LoadWatcher &watcher);
// Adds the list's words that the dictionary lacks, committing with each progress text (every
// 1000 lines) and at the end, so a failure keeps what was committed. Returns the end text.
QString update(db::Connection &c, const QStringList &lines, const LoadWatcher &watcher);

// The two dictionaries the spell check asks: the English one and the department's.
class Sources
{
public:
    Sources(db::Connection &c, spell::Speller &english) : m_db(c), m_english(english) {}

    // Known to either dictionary.
    bool known(const QString &word);
    // The department's words of the word's sound code, in the order read, then the English
    // dictionary's suggestions not listed yet.
    QStringList suggestions(const QString &word);
    // Into the department's dictionary (lower case, once) and known to the English one for the
    // rest of the run.
    void add(const QString &word);

private:
    db::Connection &m_db;
    spell::Speller &m_english;
};

} // namespace spelling
