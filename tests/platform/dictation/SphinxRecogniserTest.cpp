/*
 * Switches dictation on and off once through a recogniser, its context and a grammar, and passes
 * on a dictation::Error that carries a message.
 */
#include "platform/dictation/SphinxRecogniser.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

TEST(SphinxRecogniser, WithoutAnInputDeviceSwitchingOnFailsWithAMessageAndDoesNotHang)
{
    QElapsedTimer timer;
    timer.start();
    dictation::SphinxRecogniser recogniser;
    try {
        const std::unique_ptr<dictation::RecoContext> context = recogniser.createContext();
        const std::unique_ptr<dictation::Grammar> grammar = context->CreateGrammar(1);
        grammar->DictationLoad();
        grammar->DictationSetState(true);
        grammar->DictationSetState(false);
        GTEST_SKIP() << "this machine has a sound input: dictation switched on and off";
    } catch (const dictation::Error &e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    // Reached only after the catch, because GTEST_SKIP returns from the test; the limit is 20
    // seconds in milliseconds, counted from before the recogniser is built.
    EXPECT_LT(timer.elapsed(), 20000);
}
