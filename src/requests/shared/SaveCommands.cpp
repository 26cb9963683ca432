#include "requests/shared/SaveCommands.h"

#include "core/ChargeSlipNumbers.h"
#include "core/clsFunction.h"
#include "core/State.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/db/Connection.h"
#include "security/AdministratorCheck.h"

#include <QCheckBox>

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

} // namespace requests
