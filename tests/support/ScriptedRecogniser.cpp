/*
 * Stands in for a speech recogniser: the test supplies the phrases and reads back whether
 * dictation is on. Contexts and grammars keep a reference to the recogniser that made them, so it
 * must outlive them.
 */
#include "support/ScriptedRecogniser.h"

namespace {

class ScriptedContext final : public dictation::RecoContext
{
public:
    explicit ScriptedContext(ScriptedRecogniser &owner) : owner(owner) {}
    std::unique_ptr<dictation::Grammar> CreateGrammar(int) override;
    void deliver(const QString &phrase) { Q_EMIT Recognition(phrase); }

    ScriptedRecogniser &owner;
};

class ScriptedGrammar final : public dictation::Grammar
{
public:
    explicit ScriptedGrammar(ScriptedRecogniser &owner) : owner(owner) {}
    void DictationLoad() override {}
    void DictationSetState(bool active) override
    {
        // Throws before the flag changes, so a failed start leaves it as it was. Switching off
        // works even with a failure set.
        if (active && !owner.failure.isEmpty())
            throw dictation::Error(owner.failure.toStdString());
        owner.active = active;
    }

    ScriptedRecogniser &owner;
};

std::unique_ptr<dictation::Grammar> ScriptedContext::CreateGrammar(int)
{
    return std::make_unique<ScriptedGrammar>(owner);
}

} // namespace

std::unique_ptr<dictation::RecoContext> ScriptedRecogniser::createContext()
{
    ++contextsMade;
    auto context = std::make_unique<ScriptedContext>(*this);
    // The caller owns the context; this only remembers the newest one, which is where phrases go.
    last = context.get();
    return context;
}

void ScriptedRecogniser::recognise(const QString &phrase)
{
    // Without a context the phrase is dropped. The cast relies on createContext storing a
    // ScriptedContext.
    if (auto *context = static_cast<ScriptedContext *>(last.data()))
        context->deliver(phrase);
}
