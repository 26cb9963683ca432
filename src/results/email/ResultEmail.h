#pragma once
#include <QString>

// E-mailing a verified result to the patient. Windows call ModFunc::EmailResult; what sends is
// the installed service: the program's own (results/printing/ResultEmailing.h) unless a test
// puts a recording one in its place.
namespace results {

// One result to send: the section's Gtype, the line's numbers, and whether the request carries
// an e-mail charge (the release mark then becomes '1', else '2').
struct ResultEmail
{
    QString gtype;
    QString hospNum;
    QString requestNum;
    QString idNum;
    bool withCharge = false;
};

class ResultEmailService
{
public:
    virtual ~ResultEmailService() = default;
    // Builds and sends the result, says what went wrong itself, and marks the result released
    // once it was sent.
    virtual void send(const ResultEmail &email) = 0;
};

// Installs the service; nullptr goes back to the installation's own. Returns the one it
// replaces; the caller keeps ownership.
ResultEmailService *setResultEmailService(ResultEmailService *service);

} // namespace results

namespace ModFunc {

// Sends the verified result of the request through the installed service, under the hourglass.
void EmailResult(const QString &gtype, const QString &hospNum, const QString &requestNum, const QString &idNum,
                 bool withCharge);

} // namespace ModFunc
