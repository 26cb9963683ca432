/*
 * Holds the steps the request windows share around a save: messages, log lines, the Send for
 * Payment questions and the rule of one command at a time. OneCommand works on two flags:
 * m_running stands for the length of a command, while m_saved is set by the command itself and
 * stays until newEntry(). save() is built on run(), and mayLeave() reads both flags before it
 * asks.
 */
#include "requests/shared/SaveCommands.h"

#include "core/ChargeSlipNumbers.h"
#include "core/clsFunction.h"
#include "core/State.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "security/AdministratorCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QWidget>

namespace requests {

void say(const core::Prompt &prompt)
{
    ui::msgBox(prompt.text, prompt.style, prompt.title);
}

void logAction(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

QString boxValue(const QCheckBox &box)
{
    switch (box.checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

SectionSlipsCleared::~SectionSlipsCleared()
{
    // The setting is read when the scope ends, not when the object is made.
    if (core::state().setup.SetupUnifiedSections)
        StoredProcs::ClearSectionSlipNumbers();
}

std::optional<QString> sendForPaymentAsked(const payment::PaymentRequest &request, const std::vector<GridLine> &lines)
{
    if (ui::msgBox(QStringLiteral("Payment will be made first in the cashier before the patient will undergo this exam or "
                                  "procedure. Do you want to proceed?"),
                   ui::YesNo | ui::Question, QStringLiteral("Send Payment"))
        != ui::Answer::Yes)
        return std::nullopt;
    // Asked only after a Yes. The employee code it gives goes on the assessment lines, and may
    // differ from the logged-in user's.
    const security::ActingUser acting;
    if (!acting.approved())
        return std::nullopt;
    const ui::Hourglass hourglass;
    const payment::Sent sent = payment::sendForPayment(core::db(), request, lines, acting.employeeCode());
    if (sent.refusal) {
        say(*sent.refusal);
        return std::nullopt;
    }
    return sent.assessmentNum;
}

OneCommand::OneCommand(QWidget &window)
    : m_window(window)
{
}

// True means the command ran, not that it saved: a db::Error is reported here and still gives
// true, so success is read from saved(). Other exceptions pass through.
bool OneCommand::save(const std::function<void()> &command)
{
    // The cell being typed in was ended as its Enter ends it before the command started, as
    // before every command of every window (ui::guarded).
    return !m_saved && run([&] {
        try {
            command();
        } catch (const db::Error &e) {
            // Every save of the request windows writes in one transaction: a failure leaves nothing.
            errors::reportSave(&m_window, e, QStringLiteral("Nothing was saved."));
        }
    });
}

bool OneCommand::run(const std::function<void()> &command)
{
    if (m_running)
        return false;
    m_running = true;
    // Lowers the flag when the command throws as well; left up, it would block every later command
    // of the window.
    const auto over = qScopeGuard([this] { m_running = false; });
    const ui::CommandScope scope(&m_window);
    command();
    return true;
}

bool OneCommand::mayLeave(const std::function<bool()> &question)
{
    if (m_saved)
        return true;
    // run() would refuse here and the answer would stay false, so the question is asked directly.
    if (m_running)
        return question();
    bool leave = false;
    run([&] { leave = question(); });
    return leave;
}

} // namespace requests
