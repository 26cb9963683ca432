#pragma once
#include "core/Prompter.h"
#include "requests/shared/GridLines.h"

#include <QString>
#include <array>
#include <functional>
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
    // The cash assessment window's own values; the request windows leave them empty.
    QString remarks;               // sent as shown
    bool emailCharged = false;     // the addresses below replace the patient's stored ones
    std::array<QString, 3> emailAddresses;
    QString radTechID;             // sent at the two sites that keep the technologist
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

// How a writer of the record differs from Send for Payment's.
struct AssessmentWriting
{
    // Takes the number inside the save's transaction; empty when no counter gives one. Unset:
    // GetAssessmentNumber of the current department.
    std::function<QString(db::Connection &)> number;
    bool wardMarks = true;
    // The reader's-fee record dated by the server, as its line is, rather than the workstation.
    bool feeDatedByServer = false;
    // Values 31 and 32 of a line at the two sites that keep the technologist.
    bool technologistValues = false;
};

// Refuses a request without a coded line before any number is taken. Otherwise writes, in one
// transaction, the number, the patient's e-mail addresses when the request is e-mail charged,
// one assessment line per coded line (with its reader's fee where a reader and a fee are set),
// the ward request's marks and the audit record; a failing statement throws and leaves nothing,
// the counter included, and the department context as it was. With unified sections the
// department of the last line written stays current after a save.
Sent writeAssessment(db::Connection &connection, const PaymentRequest &request, const std::vector<GridLine> &lines,
                     const QString &actingUser, const AssessmentWriting &how);
inline Sent sendForPayment(db::Connection &connection, const PaymentRequest &request,
                           const std::vector<GridLine> &lines, const QString &actingUser)
{
    return writeAssessment(connection, request, lines, actingUser, {});
}

} // namespace payment
