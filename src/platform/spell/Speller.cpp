/*
 * Hands out the speller in use: the installed one if there is one, otherwise a Hunspell speller
 * over the system's US English files, built on first use.
 */
#include "platform/spell/Speller.h"
#include "platform/spell/HunspellSpeller.h"

#include "platform/errors/DiagnosticLog.h"

#include <QDir>

namespace spell {

namespace {

// Debian's US English dictionary (hunspell-en-us).
const QString DictionaryFolder = QStringLiteral("/usr/share/hunspell");

Speller &workstationSpeller()
{
    static HunspellSpeller english(QDir(DictionaryFolder).filePath(QStringLiteral("en_US.aff")),
                                   QDir(DictionaryFolder).filePath(QStringLiteral("en_US.dic")));
    // The lambda runs once, when this static is initialised after "english", so a missing
    // dictionary is logged on first use and not at each word.
    static const bool told = [] {
        if (!english.loaded())
            errors::log(QStringLiteral("Spell check"),
                        QStringLiteral("The English dictionary (%1/en_US.dic) is missing: the spell check "
                                       "uses the department's dictionary alone.").arg(DictionaryFolder));
        return true;
    }();
    (void)told;
    return english;
}

Speller *installed = nullptr;

} // namespace

Speller &speller()
{
    return installed ? *installed : workstationSpeller();
}

Speller *setSpeller(Speller *speller)
{
    Speller *previous = installed;
    installed = speller;
    return previous;
}

} // namespace spell
