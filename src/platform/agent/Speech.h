#pragma once
#include <QString>

namespace agent {

// What the notice characters say aloud. The real one speaks through the speech synthesiser
// where the machine has one and is silent where it has none; tests install a recording one,
// so no test makes a sound or needs audio hardware.
class Speech
{
public:
    virtual ~Speech() = default;
    // Queues the text after what is being said; returns at once.
    virtual void speak(const QString &text) = 0;
    // Silences what is being said and drops what is queued.
    virtual void stop() = 0;
};

// The speech every character uses.
Speech &speech();
// Installs the speech; nullptr goes back to the real one. Returns the one it replaces. The
// caller keeps ownership.
Speech *setSpeech(Speech *speech);

} // namespace agent
