#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>


// The department's cash assessments as the status list shows them, and the revocation test.
namespace assessment {

struct ListSearch
{
    QString revenueID;            // the department: a line's revenue code or its DepartmentID
    QString text;                 // as typed; apostrophes are dropped
    bool byHospNum = false;       // the text (trimmed) is the hospital number, not a name prefix
    bool showPrevious = false;    // every day, not only the server's today
};

// One row per line: TransNum (the line key), Patient Name, Code, Description, Assess #, Amount
// ("0.00"), Status (the date "mm/dd/yyyy" of an open line, the O.R. number of a paid one,
// "REVOKED", "CANCELLED", "EXPIRED"), RevenueID, Trans. Date, IDNum, ORNumber and an empty
// column; by patient name and date.
db::Recordset listAssessments(db::Connection &connection, const ListSearch &search);
// The list's columns, as listAssessments names them.
QStringList listColumns();

// The statement the list reads, with its values (what a benchmark runs beside the layer).
struct ListStatement
{
    QString sql;
    db::Params params;
};
ListStatement listStatement(db::Connection &connection, const ListSearch &search);

// True while some line of the assessment is still open and none carries an O.R. number or the
// paid status.
bool CanRevokeAssessment(db::Connection &connection, const QString &assessNum);

// Revokes the assessment in one transaction that first claims its lines and then tests them
// again: false, and nothing written, when a line was paid (or the assessment closed) since the
// window's test. The line, the number and the department go to the revocation as the list
// holds them.
bool RevokeAssessment(db::Connection &connection, const QString &transNum, const QString &assessNum,
                      const QString &revenueID);

} // namespace assessment
