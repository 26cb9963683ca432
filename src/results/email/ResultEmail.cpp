#include "results/email/ResultEmail.h"

#include "results/printing/ResultEmailing.h"

#include "platform/ui/TextEntry.h"

#include <utility>

namespace results {
namespace {

// The program's own service: the result written, laid out into a PDF and sent over SMTP
// (results/printing/ResultEmailing.h).
class Program final : public ResultEmailService
{
public:
    void send(const ResultEmail &email) override
    {
        printing::EmailResult(email.gtype, email.hospNum, email.requestNum, email.idNum, email.withCharge);
    }
};

ResultEmailService *installed = nullptr;

ResultEmailService &service()
{
    static Program program;
    return installed ? *installed : program;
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
