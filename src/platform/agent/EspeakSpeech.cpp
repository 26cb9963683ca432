#include "platform/agent/EspeakSpeech.h"

#include "platform/errors/DiagnosticLog.h"

#include <QByteArray>

#ifdef IMAGING_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace agent {

EspeakSpeech::~EspeakSpeech()
{
#ifdef IMAGING_HAVE_ESPEAK
    if (m_state == State::Ready)
        espeak_Terminate();
#endif
}

bool EspeakSpeech::ready()
{
    if (m_state != State::Untried)
        return m_state == State::Ready;
    m_state = State::Silent;
#ifdef IMAGING_HAVE_ESPEAK
    // Playback mode: the synthesiser queues the texts and plays them on its own thread, so the
    // user-interface thread never waits for a notice to be said.
    if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) == EE_INTERNAL_ERROR) {
        errors::log(QStringLiteral("spoken notices"),
                    QStringLiteral("The speech synthesiser could not start; notices stay silent."));
        return false;
    }
    espeak_SetVoiceByName("en");
    m_state = State::Ready;
#else
    errors::log(QStringLiteral("spoken notices"),
                QStringLiteral("This program was built without a speech synthesiser; notices stay silent."));
#endif
    return m_state == State::Ready;
}

void EspeakSpeech::speak(const QString &text)
{
    if (text.isEmpty() || !ready())
        return;
#ifdef IMAGING_HAVE_ESPEAK
    const QByteArray utf8 = text.toUtf8();
    // The size counts the closing zero, which the synthesiser expects inside it.
    if (espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, nullptr) != EE_OK)
        errors::log(QStringLiteral("spoken notices"), QStringLiteral("The speech synthesiser refused a notice."));
#endif
}

void EspeakSpeech::stop()
{
#ifdef IMAGING_HAVE_ESPEAK
    if (m_state == State::Ready)
        espeak_Cancel();
#endif
}

} // namespace agent
