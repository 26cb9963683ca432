#pragma once
#include <QString>
#include <QStringList>

namespace spell {

// The English dictionary of the spell check: whether a word is English, what it may have been
// meant to be, and words the running program learns. The real one reads the workstation's US
// English dictionary; where that is missing it knows no word (and says so once in the diagnostic
// log), so the department's own word list is all the check has. Tests install a scripted one.
class Speller
{
public:
    virtual ~Speller() = default;
    virtual bool accepts(const QString &word) = 0;
    // The dictionary's suggestions, closest first.
    virtual QStringList suggest(const QString &word) = 0;
    // Accepted from now on, for this run of the program only.
    virtual void add(const QString &word) = 0;
};

// The speller the spell check uses.
Speller &speller();
// Installs the speller; nullptr goes back to the real one. Returns the one it replaces. The
// caller keeps ownership.
Speller *setSpeller(Speller *speller);

} // namespace spell
