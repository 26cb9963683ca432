#pragma once
#include "core/Prompter.h"
#include "requests/shared/GridLines.h"

#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

// Send for Payment of the request windows: the request's lines become one cash assessment under a
// new assessment number, for the cashier, and the ward request is marked sent for payment. The
// in-patient and out-patient windows differ only in the boxes they hand in.
namespace payment {

// The request as the window holds it: the patient number is the admission number in the
// in-patient window and the out-patient number in the out-patient one, the brief history its own
// box.
struct PaymentRequest
{
    QString lastName, firstName, middleName;
    QString hospNo;
    QString patientNumber;
    QString doctorID, doctor;
    QString reason, brief;
    QString loadedRequestNum;      // the ward request the window was opened for
};

// The revenue code followed by the counter, skipping a number that already stands as an
// assessment's: XR1234. The counter is advanced in the statement that reads it. Empty when there
// is no counter row.
QString GetAssessmentNumber(db::Connection &connection, const QString &revenueID);

struct Sent
{
    QString assessmentNum;
    std::optional<core::Prompt> refusal;
};

// Refuses a request without a coded line before any number is taken. Otherwise writes, in one
// transaction, the number, one assessment line per coded line (with its reader's fee where a
// reader and a fee are set), the ward request's marks and the audit record; a failing statement
// throws and leaves nothing, the counter included, and the department context as it was.
Sent sendForPayment(db::Connection &connection, const PaymentRequest &request, const std::vector<GridLine> &lines,
                    const QString &actingUser);

} // namespace payment
