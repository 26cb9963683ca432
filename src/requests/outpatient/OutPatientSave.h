#pragma once
#include "requests/inpatient/InPatientSave.h"

#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

// What saving an out-patient request decides and writes, without the window: the checks before
// a number is taken, the statements of each kind of line (with the company-fund postings of a
// fund visit), and the save itself in one transaction. The in-patient save's line kinds, values
// and shared statements are reused.
namespace outpatient {

using inpatient::Line;

// The window's values a save reads; the visit number is in `admNo`.
struct RequestValues : inpatient::RequestValues
{
    QString orNumber;        // as typed, untrimmed
    QString accountNum;
};

// A save under the cashier's O.R. number: the box begins with exactly "OR".
bool isORSave(const RequestValues &request);

// The hospital's company-fund switch, as the hospital record writes it.
bool fundEnabled();

struct Checked
{
    std::optional<inpatient::Refusal> refusal;
    // The refusal asks for an e-mail address: the window shows its e-mail panel.
    bool showEmailPanel = false;
};

// The save's checks, in order, before any number is taken: a coded line at all, the quantities
// (free items pass, an O.R. save passes), an address for an e-mail-charged item, and that every
// coded line can be written.
Checked check(const RequestValues &request, const std::vector<Line> &lines);

struct Saved
{
    QString slipNum;                          // the charge-slip or O.R. number; empty when refused
    QString readerFeeSlipNum;                 // the reader fees' own slip, when the department keeps one
    std::optional<core::Prompt> refusal;      // no charge-slip counter, or a file number another patient holds
};

// Takes the numbers and writes the e-mail addresses, every coded line with its fees, supplies,
// ward, schedule and fund postings, the cash updates of an O.R. save, the file number and the
// audit record, all in one transaction: a failing statement throws and leaves nothing, the
// counters included, and the department context as it was.
Saved save(db::Connection &connection, const RequestValues &request, const std::vector<Line> &lines,
           const inpatient::Users &users, inpatient::AuditAction action, const inpatient::SupplyPoster &postSupplies);

} // namespace outpatient
