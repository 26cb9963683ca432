#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace db { class Connection; class Recordset; }

// The worklist's commands on its lines, as far as they are decisions on the grid's texts: the
// procedure date a result window gets, whether and how a line's result is e-mailed, and the
// rows and order of the printed list. No widget: the window reads the cells and acts.
namespace worklist {

// The procedure date handed to a result window: the image archive's eight digits yyyymmdd
// become mm/dd/yyyy when RisImageStatus is on; any other text goes unchanged.
QString procedureDateForResult(const QString &cell, bool imageStatus);

// What Email does with a line, from its Status, Is Released and Is Request Email cells.
struct EmailStep
{
    QStringList messages;   // shown in order, information, the worklist's title
    bool send = false;
    bool withCharge = false;
};
// Why Email sends nothing for a verified line without the e-mail charge where the charge is not
// required.
inline const QString NoChargeNotSent =
    QStringLiteral("This request has no E-mail charge, so its result is not sent from here. Add the E-mail charge to "
                   "the request to send it.");
EmailStep emailStep(const QString &status, const QString &isReleased, const QString &isRequestEmail,
                    bool chargeRequired);
// The three cells Email reads.
struct EmailCells
{
    QString status, isReleased, isRequestEmail;
};
// The step of the request line as stored now (its section's revenue code): verified ("V") with
// its verification date, its release mark and its e-mail charge read as the list reads them;
// the row's cells where the line is no longer stored.
EmailStep emailStepOfStoredLine(db::Connection &db, const QString &requestNum, const QString &revenueId,
                                const EmailCells &row, bool chargeRequired);

// The print's order and its code for the report: 1 date ascending, 2 date descending, 3 name
// ascending, 4 name descending.
int printSortCode(bool byTransDate, bool byName, bool ascending);

// The printed list's rows from the grid's rows (worklist::Col order), in the order of the sort
// code: by the lines' real date and time, or by patient name, each line once. Columns: HospNum,
// Patient Name, Procedure Name, Transaction Date, Age, Transcribedby, Verifiedby, Time Verified.
db::Recordset printRows(std::vector<QStringList> gridRows, int sortCode);

} // namespace worklist
