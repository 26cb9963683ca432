#include "results/email/ResultEmail.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"

#include <utility>

namespace results {
namespace {

// The installation's own service until result e-mail over SMTP is set up: it tells the user and
// marks nothing, so no result counts as sent that was not.
class NotSetUp final : public ResultEmailService
{
public:
    void send(const ResultEmail &) override
    {
        ui::msgBox(QStringLiteral("Result e-mail is not set up on this installation. The result was not sent."),
                   ui::Ok | ui::Information, QString::fromLatin1(ui::ProgramTitle));
    }
};

ResultEmailService *installed = nullptr;

ResultEmailService &service()
{
    static NotSetUp notSetUp;
    return installed ? *installed : notSetUp;
}

} // namespace

ResultEmailService *setResultEmailService(ResultEmailService *service)
{
    return std::exchange(installed, service);
}

} // namespace results

namespace ModFunc {

void EmailResult(const QString &gtype, const QString &hospNum, const QString &requestNum, const QString &idNum,
                 bool withCharge)
{
    ui::Hourglass hourglass;
    results::service().send({gtype, hospNum, requestNum, idNum, withCharge});
}

} // namespace ModFunc
