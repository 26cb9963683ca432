#pragma once
#include "platform/dictation/Dictation.h"

#include <QPointer>

// Dictation for tests: counts the contexts made, says whether the grammar is active, can be told
// to fail at switch-on, and recognises the phrases a test gives it. Installs itself while it
// lives.
class ScriptedRecogniser final : public dictation::Recogniser
{
public:
    ScriptedRecogniser() { previous = dictation::setRecogniser(this); }
    ~ScriptedRecogniser() override { dictation::setRecogniser(previous); }

    std::unique_ptr<dictation::RecoContext> createContext() override;

    // A phrase recognised by the last context made, as the recogniser would hand it over.
    void recognise(const QString &phrase);

    int contextsMade = 0;
    bool active = false;
    // The text the next switch-on fails with (empty: it succeeds).
    QString failure;

private:
    dictation::Recogniser *previous = nullptr;
    QPointer<dictation::RecoContext> last;
};
