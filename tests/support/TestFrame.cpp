#include "support/TestFrame.h"
#include "support/TestFrameStart.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/agent/Speech.h"
#include "platform/components/Components.h"
#include "platform/errors/BackgroundRead.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/files/PatientFile.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/CommonDialogs.h"
#include "support/ScriptedInputs.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<TestFrame> current;
std::unique_ptr<ScriptedInputs> inputs;

std::vector<std::function<void()>> &frameResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

QString TestFrame::diagnostics() const
{
    QFile file(errors::logPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

ScriptedInputs &scriptedInputs()
{
    return *inputs;
}

TestFrame &frame()
{
    return *current;
}

void beginTestFrame()
{
    current = std::make_unique<TestFrame>();
    core::resetState();
    ui::commands().clear();
    ui::watchCommands({});
    ui::setInputClock({});
    ui::windows().clear();
    ui::setMessageService(&current->messages);
    inputs = std::make_unique<ScriptedInputs>();
    ui::setInputService(inputs.get());
    ui::setDialogService(&current->dialogs);
    core::setPrompter(&current->messages);
    ui::setWindowRunner(&current->windows);
    ui::setQuitService(&current->quit);
    agent::setSpeech(&current->speech);
    components::reset();
    components::setFactory(nullptr);
    core::setWorkstationClock({});
    settings::setDirectory(current->dir.filePath(QStringLiteral("settings")));
    // The log in a folder of its own under the user's data folder (there, and his alone, as in a
    // home), as the program keeps it.
    QDir().mkpath(current->dir.filePath(QStringLiteral("data")));
    QFile::setPermissions(current->dir.filePath(QStringLiteral("data")), files::OwnerOnlyFolder);
    errors::setLogPath(current->dir.filePath(QStringLiteral("data/imaging-client/diagnostics.log")));
    errors::forgetLostConnection();
    for (const std::function<void()> &reset : frameResets())
        reset();
}

void addFrameReset(std::function<void()> reset)
{
    frameResets().push_back(std::move(reset));
}

void TestFrameListener::OnTestStart(const ::testing::TestInfo &)
{
    beginTestFrame();
}

// The doubles stay installed until the next test replaces them, so nothing after a test can
// reach a real message box or end the test program.
void TestFrameListener::OnTestEnd(const ::testing::TestInfo &)
{
    current->messages.verify();
    inputs->verify();
    current->dialogs.verify();
    current->windows.verify();
    ui::windows().clear();
}
