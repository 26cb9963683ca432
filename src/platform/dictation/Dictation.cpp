/*
 * Hands out recognition contexts from the installed recogniser, or from a built-in one when none
 * is installed.
 */
#include "platform/dictation/Dictation.h"

#include "platform/dictation/SphinxRecogniser.h"

namespace dictation {

namespace {

Recogniser *installed = nullptr;

} // namespace

std::unique_ptr<RecoContext> createContext()
{
    if (installed)
        return installed->createContext();
    // Constructed only at the first call that finds nothing installed, then reused.
    static SphinxRecogniser real;
    return real.createContext();
}

Recogniser *setRecogniser(Recogniser *recogniser)
{
    Recogniser *previous = installed;
    installed = recogniser;
    return previous;
}

} // namespace dictation
