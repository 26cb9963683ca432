/*
 * Turns speech from the default audio input into phrases of text with pocketsphinx. A context
 * makes grammars; a grammar must load its model before it is switched on, which opens the device
 * and starts a worker thread. That thread feeds the decoder until the running flag falls, and
 * posts each finished phrase back to the context, which emits it as a signal. Decoder and device
 * are shared with the worker, so they are released only after it is joined.
 */
#include "platform/dictation/SphinxRecogniser.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <thread>

#ifdef IMAGING_HAVE_POCKETSPHINX
#include <pocketsphinx.h>
#include <sphinxbase/ad.h>
#include <sphinxbase/err.h>
#endif

namespace dictation {

namespace {

#ifdef IMAGING_HAVE_POCKETSPHINX

const char ModelFolder[] = "/usr/share/pocketsphinx/model/en-us/";
constexpr int SampleRate = 16000;

class SphinxContext;

// Listens while active: reads the input, decodes it, and at each pause after speech hands the
// phrase to the context on its own thread.
class SphinxGrammar final : public Grammar
{
public:
    explicit SphinxGrammar(SphinxContext &context) : context(&context) {}
    ~SphinxGrammar() override
    {
        // The worker must be joined before the decoder is freed, because listen() uses it up to
        // its last line.
        stop();
        if (decoder)
            ps_free(decoder);
        if (config)
            cmd_ln_free_r(config);
    }

    void DictationLoad() override
    {
        const QString folder = QLatin1String(ModelFolder);
        // Checked by hand so that the error can name the missing file; ps_init gives back only a
        // null pointer.
        for (const char *file : {"en-us", "en-us.lm.bin", "cmudict-en-us.dict"}) {
            if (!QFileInfo::exists(folder + QLatin1String(file)))
                throw Error("The speech recognition model is not installed (" + (folder + file).toStdString() + ").");
        }
        err_set_logfp(nullptr);  // the decoder's chatter stays out of the program's output
        const QByteArray model(ModelFolder);
        const QByteArray acoustic = model + "en-us", language = model + "en-us.lm.bin",
                         words = model + "cmudict-en-us.dict";
        config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-lm", language.constData(),
                             "-dict", words.constData(), nullptr);
        decoder = config ? ps_init(config) : nullptr;
        if (!decoder)
            throw Error("The speech recogniser could not load its model.");
    }

    void DictationSetState(bool active) override
    {
        if (!active) {
            stop();
            return;
        }
        // Switching on twice changes nothing. Going on would assign over a joinable std::thread,
        // which terminates the program.
        if (worker.joinable())
            return;
        if (!decoder)
            throw Error("The dictation grammar is not loaded.");
        device = ad_open_sps(SampleRate);
        if (!device)
            throw Error("No sound input device is available for dictation.");
        if (ad_start_rec(device) < 0) {
            ad_close(device);
            // Nulled so that a later stop() does not close the device a second time.
            device = nullptr;
            throw Error("The sound input device could not be started for dictation.");
        }
        // Set before the thread starts; otherwise listen() could find it false and end at once.
        running = true;
        worker = std::thread([this] { listen(); });
    }

private:
    void stop()
    {
        // The order matters: the flag lets the loop end, the join waits for it, and only then is
        // the device closed, since ad_read may be using it until that point.
        running = false;
        if (worker.joinable())
            worker.join();
        if (device) {
            ad_stop_rec(device);
            ad_close(device);
            device = nullptr;
        }
    }

    void listen();

    QPointer<SphinxContext> context;
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    ad_rec_t *device = nullptr;
    std::atomic<bool> running{false};
    std::thread worker;
};

class SphinxContext final : public RecoContext
{
public:
    std::unique_ptr<Grammar> CreateGrammar(int) override { return std::make_unique<SphinxGrammar>(*this); }

    void deliver(const QString &phrase) { Q_EMIT Recognition(phrase); }
};

void SphinxGrammar::listen()
{
    // Holds 2048 samples, which at 16000 a second is 128 ms of sound.
    int16 buffer[2048];
    bool inSpeech = false;
    ps_start_utt(decoder);
    while (running) {
        const int32 read = ad_read(device, buffer, 2048);
        if (read < 0)
            break;
        // No sound is waiting yet; the short sleep keeps the loop from spinning.
        if (read == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        ps_process_raw(decoder, buffer, size_t(read), FALSE, FALSE);
        const bool speaking = ps_get_in_speech(decoder);
        if (speaking)
            inSpeech = true;
        // A phrase ends where speech was heard earlier and is not heard now. Blocks that go
        // silent, speaking, speaking, silent yield one phrase, at the fourth; silence alone yields
        // none.
        if (!speaking && inSpeech) {
            // Ending the utterance first makes the decoder finish its search, so the hypothesis
            // read next is the final one.
            ps_end_utt(decoder);
            const char *hypothesis = ps_get_hyp(decoder, nullptr);
            const QString phrase = hypothesis ? QString::fromUtf8(hypothesis).trimmed() : QString();
            if (!phrase.isEmpty() && context) {
                // The context lives on the user-interface thread; a phrase after it is gone
                // (the window closed) is dropped by the guarded pointer.
                QPointer<SphinxContext> target = context;
                QMetaObject::invokeMethod(
                    target.data(), [target, phrase] { if (target) target->deliver(phrase); }, Qt::QueuedConnection);
            }
            // A new utterance starts even when the phrase was empty, so the next one does not
            // carry on from this text.
            ps_start_utt(decoder);
            inSpeech = false;
        }
    }
    // Closes the utterance left open by the loop. Its hypothesis is not read, so words still being
    // spoken at the stop are dropped.
    ps_end_utt(decoder);
}

#endif

} // namespace

std::unique_ptr<RecoContext> SphinxRecogniser::createContext()
{
#ifdef IMAGING_HAVE_POCKETSPHINX
    return std::make_unique<SphinxContext>();
#else
    throw Error("Speech recognition is not available on this workstation.");
#endif
}

} // namespace dictation
