#pragma once
#include "requests/assessment/AssessmentEntry.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/SendForPayment.h"

#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The cash assessment window's save without the window: its checks, its numbering and the
// record written through the shared assessment writer.
namespace assessment {

// True while e-mailed results are on and a coded line with a department is an e-mail-charged
// item of the price list.
bool emailCharged(const std::vector<GridLine> &lines);

// The save's refusals, in their order, all before a number is taken: the patient's name (all
// three parts empty), no coded line, a doctor's code not on file ("0" passes), a coded line other
// than a doctor's fee with quantity or amount 0, an e-mail-charged assessment without a first
// address.
std::optional<Refusal> checkAssessment(const payment::PaymentRequest &request, const std::vector<GridLine> &lines);

// The department's next assessment number: the shared counter, or at the site that numbers by
// its charge-slip set-up the out-patient or in-patient counter of the revenue code, which also
// become the hand-over's ChargeSlipNo and CTSlipNum. Empty when no counter row gives one.
QString takeAssessmentNumber(db::Connection &connection, PatientType type);

struct Saved
{
    QString number;
    std::optional<Refusal> refusal;
};

// Checks, then writes the number, the addresses, the lines and fee records and the audit record
// in one transaction. `request.emailCharged` is decided here.
Saved saveAssessment(db::Connection &connection, payment::PaymentRequest request, const std::vector<GridLine> &lines,
                     PatientType type, const QString &actingUser);

} // namespace assessment
