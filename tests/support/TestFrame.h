#pragma once
#include "support/QuitRecorder.h"
#include "support/RecordingSpeech.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedWindows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// What every test runs in, made fresh before each test by the listener that the test main
// installs: the process-wide state back to its start, no commands and no windows, scripted
// message boxes (core's prompts among them), common dialogs and windows, a quit recorder,
// recorded speech, no in-house components (and their own factory), and the per-user settings and
// the diagnostic log in a temporary directory of the test's own, and whatever the program's
// higher layers reset in their test program (addFrameReset). After the test, expected
// messages, dialogs and windows that never came fail it.
struct TestFrame
{
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    QuitRecorder quit;
    RecordingSpeech speech;
    QTemporaryDir dir;

    // The diagnostic log's text so far.
    QString diagnostics() const;
};

// The running test's frame.
TestFrame &frame();

class TestFrameListener final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;
};
