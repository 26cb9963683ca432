#include "platform/agent/Speech.h"

#include "platform/agent/EspeakSpeech.h"

namespace agent {

namespace {

Speech *installed = nullptr;

} // namespace

Speech &speech()
{
    if (installed)
        return *installed;
    // Made on first use, and the synthesiser inside it only when something is first said: a
    // program whose notices stay silent never opens the audio device.
    static EspeakSpeech real;
    return real;
}

Speech *setSpeech(Speech *speech)
{
    Speech *previous = installed;
    installed = speech;
    return previous;
}

} // namespace agent
