#pragma once
#include "requests/inpatient/InPatientSave.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db { class Connection; }

// What saving a charge-account request decides and writes, without the window: the checks before
// a number is taken, the statements of each kind of line, the receivable update and the audit
// record, in one transaction. The kinds of line and the supplies' posting are the in-patient
// save's.
namespace receivable {

// The window's values a save reads, as its boxes hold them.
struct RequestValues
{
    QString opdNo;      // the billed stay's number (txtOPDNo)
    QString admNo;      // its hidden copy (txtAdmNo), which the stock and request-only lines name
    QString hospNo, doctorID, doctor, roomNo, orNo;
    QString media, creatinine, ekg, oximeter, particular, relevant, precaution;
    QString reason, brief;   // the reason for the request and the surgical history, kept on each exam line
    QString portable = QStringLiteral("0");
};

using Line = GridLine;

// An O.R. save: "OR" as the first two characters, exactly (not "or123", not " OR123").
bool isORSave(const QString &orNo);
// The stay is an admission: its number ends in a digit.
bool endsInDigit(const QString &number);

// The checks in order, before any number is taken: a coded line, the amount of every coded line
// (not in an O.R. save, where a zero amount passes), and that every coded line can be written.
std::optional<inpatient::Refusal> check(const RequestValues &request, const std::vector<Line> &lines);

struct Saved
{
    QString reference;                        // the O.R. or charge-slip number; empty when refused
    std::optional<core::Prompt> refusal;      // no charge-slip counter for the department
};

// Takes the reference number (the trimmed O.R. number, or the department's next out-patient
// charge-slip number) and writes every coded line, its collected supplies, the receivable update
// and the audit record in one transaction: a failing statement throws and leaves nothing, the
// counter included.
Saved save(db::Connection &connection, const RequestValues &request, const std::vector<Line> &lines,
           const inpatient::Users &users, inpatient::AuditAction action, const inpatient::SupplyPoster &postSupplies);

// The sections whose charge-slip number a save under unified sections left, in the order they
// print: (revenue code at this site, slip number).
std::vector<std::pair<QString, QString>> sectionSlips(const QString &siteCode);

} // namespace receivable
