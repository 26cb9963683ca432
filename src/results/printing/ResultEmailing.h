#pragma once
#include <QString>

// The result e-mail: a verified result written as the "AdminEmail" print copy, laid out by the
// template RadioResultx1 into a PDF in Results_PDF beside the program, and sent to the patient's
// addresses through a fresh classes component, which releases the result once the server took
// the message.
namespace printing {

// The patient's address as a result's header and the e-mail print it: house and street, barangay
// (each followed by ", " when given), then town, ", " and province when there is a zip code.
QString emailAddressLine(const QString &houseStreet, const QString &barangay, const QString &zipCode,
                         const QString &town, const QString &province);
// "<hospital number>_<revenue code><request number>.pdf".
QString resultPdfName(const QString &hospNum, const QString &revenueId, const QString &requestNum);

// Steps of the e-mail of one verified result for the department of the moment; tells the user
// what stopped it. Always returns 0.
int EmailResult(const QString &gtype, const QString &hospNum, const QString &requestNum, const QString &idNum,
                bool withCharge);

} // namespace printing
