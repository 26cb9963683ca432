#include "database/procedures/FilmFileProcedures.h"

#include "database/RequestTables.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/db/Error.h"
#include "platform/db/RecordChanged.h"
#include "platform/types/Convert.h"

#include <QStringList>

namespace procedures {

namespace {

// In: revenue code. Out: FileNum, the department's last issued film file number (the highest
// counter); no row when none was issued.
db::Recordset spRadio_LastFileNum(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID = :revenue "
                   "ORDER BY ControlNum DESC, ID DESC LIMIT 1",
                   {{":revenue", in.text(0)}});
}

// In: department type, display ("0" to "3"), search text. Out: the list fileNumberList builds.
db::Recordset spRadio_ListFileNum(db::Connection &c, const db::Arguments &in)
{
    const FileNumberStatement statement = fileNumberList(c, in.integer(0), in.text(1), in.text(2));
    return c.query(statement.sql, statement.params);
}

// The open loan of the department that covers the request, if any.
const char *const OpenLoanOf =
    "SELECT l.ID FROM radiology.tbRadioFilmLoans l JOIN radiology.tbRadioFilmLoanItems i ON i.LoanID = l.ID "
    "WHERE l.RevenueID = :revenue AND i.RequestNum = :request AND l.ReturnedDate IS NULL";

// In: revenue code, request number. Out: BorrowedBy, Location, BorrowedDate and byfolder of the
// open loan covering the request; no row when its films are in.
db::Recordset spRadio_LoadBorrowedFilm(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT BorrowedBy, Location, BorrowedDate, ByFolder AS byfolder "
                                  "FROM radiology.tbRadioFilmLoans WHERE ID IN (%1) ORDER BY ID DESC LIMIT 1")
                       .arg(QLatin1String(OpenLoanOf)),
                   {{":revenue", in.text(0)}, {":request", in.text(1).trimmed()}});
}

// In: request number, revenue code. Out: the patient's folder in the department: his request
// lines in its request table, cancelled ones left out, by date: RequestNum, HospNum, Exam,
// RequestDate, RefNum and Mark, "Y" for the requests the request's open loan covers.
db::Recordset spRadio_GetExamsPerFolder(db::Connection &c, const db::Arguments &in)
{
    const QString request = in.text(0).trimmed();
    const QString revenue = in.text(1);
    const QString table = database::requestTable(c, revenue);
    if (table.isEmpty())
        return {};
    const db::Table *columns = c.catalog().findTable(table);
    QStringList kept;
    for (const char *mark : {"swfin", "swmrk", "RequestStatus"})
        if (columns->column(QLatin1String(mark)))
            kept << QStringLiteral("COALESCE(r.%1, '') <> 'C'").arg(QLatin1String(mark));
    QString sameDepartment;
    if (columns->column(QStringLiteral("RevenueID"))) {
        kept << QStringLiteral("r.RevenueID = :revenue");
        sameDepartment = QStringLiteral(" AND o.RevenueID = :revenue");
    }
    const QString keptLines = kept.isEmpty() ? QStringLiteral("1 = 1") : kept.join(QLatin1String(" AND "));
    return c.query(QStringLiteral("SELECT r.RequestNum, r.HospNum, r.Description AS Exam, r.TransDate AS RequestDate, "
                                  "r.RefNum, CASE WHEN r.RequestNum IN (SELECT i.RequestNum FROM "
                                  "radiology.tbRadioFilmLoanItems i WHERE i.LoanID IN (%1)) THEN 'Y' ELSE '' END AS Mark "
                                  "FROM %2 r WHERE r.HospNum IN (SELECT o.HospNum FROM %2 o WHERE o.RequestNum = :request%3) "
                                  "AND %4 ORDER BY r.TransDate, r.RequestNum, r.ItemID")
                       .arg(QLatin1String(OpenLoanOf), table, sameDepartment, keptLines),
                   {{":revenue", revenue}, {":request", request}});
}

// The requests a loan covers: the folder list's numbers in order, each once, or the one request
// when the list names none.
QStringList loanItems(const QString &request, const QString &folderList)
{
    QStringList items;
    for (const QString &part : folderList.split(QLatin1Char('|'))) {
        const QString number = part.trimmed();
        if (!number.isEmpty() && !items.contains(number))
            items << number;
    }
    if (items.isEmpty())
        items << request;
    return items;
}

// Mode "0", in: revenue code, "0", request number, borrower, location, acting user, borrower
// code, by-folder flag, folder list: opens a loan of the folder list's requests (or the one
// request) stamped with the server's time; refused when one of them is out on an open loan.
// Mode "1", in: revenue code, "1", request number, returner, (unused), acting user, returner
// code: closes the open loan covering the request; an error when there is none.
db::Recordset spRadio_SaveBorrowedFilm1(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(0);
    const QString mode = in.text(1).trimmed();
    const QString request = in.text(2).trimmed();
    db::Transaction tx(c);
    if (mode == QLatin1String("1")) {
        const db::Recordset open = c.query(QLatin1String(OpenLoanOf), {{":revenue", revenue}, {":request", request}});
        if (open.empty()) {
            // Returned meanwhile from another workstation: a refusal that says by whom and when.
            const db::Recordset returned = c.query(
                "SELECT l.ReturnedBy, l.ReturnedDate, l.ReturnedUser FROM radiology.tbRadioFilmLoans l "
                "JOIN radiology.tbRadioFilmLoanItems i ON i.LoanID = l.ID WHERE l.RevenueID = :revenue "
                "AND i.RequestNum = :request AND l.ReturnedDate IS NOT NULL ORDER BY l.ReturnedDate DESC, l.ID DESC LIMIT 1",
                {{":revenue", revenue}, {":request", request}});
            if (returned.empty())
                throw db::Error(db::Error::Kind::Constraint,
                                QStringLiteral("The films of request %1 are not out on loan.").arg(request));
            // A return saved with the returner's box left empty names nobody: it is told by when it
            // was made and who entered it.
            const QString by = returned.text(0, QStringLiteral("ReturnedBy")).trimmed();
            throw db::RecordChanged(
                QStringLiteral("The films of request %1 were returned%2 on %3 (entered by %4), after this window "
                               "loaded them. Nothing was saved.")
                    .arg(request, by.isEmpty() ? QString() : QStringLiteral(" by ") + by,
                         rt::GeneralDate(returned.dateTime(0, QStringLiteral("ReturnedDate"))),
                         returned.text(0, QStringLiteral("ReturnedUser"))));
        }
        c.execute("UPDATE radiology.tbRadioFilmLoans SET ReturnedBy = :by, ReturnerCode = :code, ReturnedDate = :now, "
                  "ReturnedUser = :user WHERE ID = :id",
                  {{":by", in.text(3)}, {":code", in.text(6)}, {":now", c.serverNow()}, {":user", in.text(5)},
                   {":id", open.integer(0, QStringLiteral("ID"))}});
        tx.commit();
        return {};
    }
    if (mode != QLatin1String("0"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_SaveBorrowedFilm1: mode '%1' is not known.").arg(mode));
    const QStringList items = loanItems(request, in.text(8));
    for (const QString &item : items)
        if (!c.query(QLatin1String(OpenLoanOf), {{":revenue", revenue}, {":request", item}}).empty())
            throw db::Error(db::Error::Kind::Constraint,
                            QStringLiteral("The films of request %1 are already out on loan.").arg(item));
    c.execute("INSERT INTO radiology.tbRadioFilmLoans (RevenueID, RequestNum, BorrowedBy, BorrowerCode, Location, "
              "BorrowedDate, BorrowedUser, ByFolder) VALUES (:revenue, :request, :by, :code, :location, :now, :user, "
              ":folder)",
              {{":revenue", revenue}, {":request", request}, {":by", in.text(3)}, {":code", in.text(6)},
               {":location", in.text(4)}, {":now", c.serverNow()}, {":user", in.text(5)},
               {":folder", in.text(7).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")}});
    // No other open loan of the department covers these requests, so the newest of ours is it.
    const qint64 loan = c.query("SELECT MAX(ID) AS ID FROM radiology.tbRadioFilmLoans WHERE RevenueID = :revenue "
                                "AND RequestNum = :request AND ReturnedDate IS NULL",
                                {{":revenue", revenue}, {":request", request}})
                            .integer(0, QStringLiteral("ID"));
    for (const QString &item : items)
        c.execute("INSERT INTO radiology.tbRadioFilmLoanItems (LoanID, RequestNum) VALUES (:loan, :request)",
                  {{":loan", loan}, {":request", item}});
    tx.commit();
    return {};
}
} // namespace

FileNumberStatement fileNumberList(const db::Connection &c, qint64 gtype, const QString &display, const QString &text)
{
    const QString name = QStringLiteral("TRIM(COALESCE(f.LastName, '') || ', ' || COALESCE(f.FirstName, '') || ' ' || "
                                        "COALESCE(f.MiddleName, ''))");
    const QString select =
        QStringLiteral("SELECT f.FileNum, f.HospNum, %1 AS Name FROM radiology.tbRadioFileNumbers f "
                       "WHERE f.RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = :gtype) ")
            .arg(name);
    const QString kind = display.trimmed();
    if (kind == QLatin1String("0"))
        return {select + QStringLiteral("ORDER BY f.ControlNum DESC, f.ID DESC LIMIT 100"), {{":gtype", gtype}}};
    if (kind == QLatin1String("2"))
        return {select + QStringLiteral("AND %1 ORDER BY f.FileNum, f.ID")
                             .arg(c.startsWith(QStringLiteral("f.FileNum"), QStringLiteral(":prefix"))),
                {{":gtype", gtype}, {":prefix", db::Connection::prefixPattern(text)}}};
    if (kind != QLatin1String("3"))
        return {select + QStringLiteral("ORDER BY f.FileNum, f.ID"), {{":gtype", gtype}}};
    // "LAST, FIRST": the last name whole, the first name's beginning.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {select + QStringLiteral("AND %1 ORDER BY f.LastName, f.FirstName, f.FileNum")
                             .arg(c.startsWith(QStringLiteral("f.LastName"), QStringLiteral(":prefix"))),
                {{":gtype", gtype}, {":prefix", names::prefixPattern(text)}}};
    return {select + QStringLiteral("AND f.LastName = :last AND %1 ORDER BY f.LastName, f.FirstName, f.FileNum")
                         .arg(c.startsWith(QStringLiteral("f.FirstName"), QStringLiteral(":first"))),
            {{":gtype", gtype},
             {":last", text.left(comma).trimmed()},
             {":first", names::prefixPattern(text.mid(comma + 1).trimmed())}}};
}

void registerFilmFileProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LastFileNum", spRadio_LastFileNum);
    catalog.procedure("radiology.spRadio_ListFileNum", spRadio_ListFileNum);
    catalog.procedure("radiology.spRadio_LoadBorrowedFilm", spRadio_LoadBorrowedFilm);
    catalog.procedure("radiology.spRadio_GetExamsPerFolder", spRadio_GetExamsPerFolder);
    catalog.procedure("radiology.spRadio_SaveBorrowedFilm1", spRadio_SaveBorrowedFilm1);
}

} // namespace procedures
