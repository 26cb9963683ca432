#pragma once
#include "platform/agent/Speech.h"

namespace agent {

// Speech through the eSpeak NG synthesiser, played on the default audio device by the
// synthesiser's own thread. It starts the synthesiser the first time it is asked to speak; when
// that fails (no voice data, no audio device, a build without the library) it stays silent for
// the rest of the run and says so once in the diagnostic log.
class EspeakSpeech final : public Speech
{
public:
    EspeakSpeech() = default;
    EspeakSpeech(const EspeakSpeech &) = delete;
    EspeakSpeech &operator=(const EspeakSpeech &) = delete;
    ~EspeakSpeech() override;

    void speak(const QString &text) override;
    void stop() override;

private:
    bool ready();

    enum class State { Untried, Ready, Silent };
    State m_state = State::Untried;
};

} // namespace agent
