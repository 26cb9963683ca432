#include "database/procedures/FilmLoanStatusProcedures.h"

#include "database/RequestTables.h"
#include "database/procedures/LikePattern.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QSet>
#include <QStringList>

namespace procedures {

namespace {

// "LAST, FIRST" of an employee of password.tbPasswordMain, or the code when he is not on file.
QString employeeName(const QString &alias, const QString &code)
{
    return QStringLiteral("COALESCE(%1.LastName || ', ' || %1.FirstName, %2)").arg(alias, code);
}

// The department's loans with their request line, patient and encoders, open loans first (the
// longest out first), then the returned ones (the latest return first). `condition` is SQL text
// of ours over the loan (l) and the line (r), its values bound in `params`; `order` may put an
// order of the caller's before that. One row per loan: a request filed with several lines shows
// its first exam. No row for a department without a request table.
db::Recordset departmentLoans(db::Connection &c, const QString &revenue, const QString &condition, db::Params params,
                              const QString &order = {})
{
    const QString table = database::requestTable(c, revenue);
    if (table.isEmpty())
        return {};
    const db::Table *columns = c.catalog().findTable(table);
    const QString sameDepartment =
        columns->column(QStringLiteral("RevenueID")) ? QStringLiteral(" AND r.RevenueID = l.RevenueID") : QString();
    const QString sql = QStringLiteral(
        "SELECT l.ID, l.RequestNum, r.HospNum, "
        "r.LastName || ', ' || r.FirstName || COALESCE(' ' || NULLIF(r.MiddleName, ''), '') AS PatientName, "
        "r.ItemID AS Code, r.Description AS Exam, r.ResultDate, l.BorrowedBy, l.BorrowerCode, l.BorrowedDate, "
        "l.Location, %1 AS Encoder, l.ReturnedBy, l.ReturnedDate, %2 AS ReturnEncoder, "
        "(SELECT f.FileNum FROM radiology.tbRadioFileNumbers f JOIN radiology.tbRadiologyRevenues d "
        "ON d.RevenueID = f.RevenueID WHERE f.HospNum = r.HospNum AND d.Gtype = (SELECT o.Gtype FROM "
        "radiology.tbRadiologyRevenues o WHERE o.RevenueID = l.RevenueID) ORDER BY f.ID DESC LIMIT 1) AS FileNum "
        "FROM radiology.tbRadioFilmLoans l "
        "LEFT JOIN %3 r ON r.RequestNum = l.RequestNum%4 "
        "LEFT JOIN password.tbPasswordMain be ON be.EmployeeID = l.BorrowedUser "
        "LEFT JOIN password.tbPasswordMain re ON re.EmployeeID = l.ReturnedUser "
        "WHERE l.RevenueID = :revenue AND %5 "
        "ORDER BY %6CASE WHEN l.ReturnedDate IS NULL THEN 0 ELSE 1 END, "
        "CASE WHEN l.ReturnedDate IS NULL THEN l.BorrowedDate END, l.ReturnedDate DESC, l.ID DESC, r.ItemID")
        .arg(employeeName(QStringLiteral("be"), QStringLiteral("l.BorrowedUser")),
             employeeName(QStringLiteral("re"), QStringLiteral("l.ReturnedUser")), table, sameDepartment, condition,
             order.isEmpty() ? QString() : order + QStringLiteral(", "));
    params.emplace_back(QStringLiteral(":revenue"), revenue);
    const db::Recordset rs = c.query(sql, params);
    // A request filed with several lines comes once per line: its loan keeps the first.
    std::vector<QVariantList> rows;
    QSet<qint64> seen;
    for (int i = 0; i < rs.count(); ++i) {
        if (seen.contains(rs.integer(i, QStringLiteral("ID"))))
            continue;
        seen.insert(rs.integer(i, QStringLiteral("ID")));
        QVariantList row;
        for (int column = 0; column < rs.columns().size(); ++column)
            row << rs.value(i, column);
        rows.push_back(row);
    }
    return db::Recordset(rs.columns(), std::move(rows));
}

// The whole days a loan's films have been out by the server's calendar; "R" once they are back.
// A loan without a lending date counts none.
QVariant daysOut(const db::Recordset &loans, int row, const QDate &today)
{
    if (!loans.isNull(row, QStringLiteral("ReturnedDate")))
        return QStringLiteral("R");
    const QDate lent = loans.dateTime(row, QStringLiteral("BorrowedDate")).date();
    return lent.isValid() ? std::max<qint64>(0, lent.daysTo(today)) : 0;
}

// A stamp as a date and time, so every backend hands the windows the same kind of value.
QVariant stamp(const db::Recordset &loans, int row, const QString &column)
{
    const QDateTime value = loans.dateTime(row, column);
    return value.isValid() ? QVariant(value) : QVariant();
}

// "Contains the text" as a LIKE pattern of upper-case letters.
QString containing(const QString &text)
{
    return QLatin1Char('%') + likeLiteral(text.toUpper()) + QLatin1Char('%');
}

const QString PatientNameText =
    QStringLiteral("UPPER(COALESCE(r.LastName, '') || ', ' || COALESCE(r.FirstName, '') || ' ' || COALESCE(r.MiddleName, ''))");

// In: revenue code, kind, search text. Out: the department's loans, one row per loan, open ones
// first: RequestNum, HospNum, PatientName, Code (the exam), Exam, BorrowedBy, BorrowedDate,
// Location, returnedby, returneddate, USER (who lent them), due ("R" returned, else the days
// out) and Status (the patient's film file number in the department's section type). Kinds:
// "2" the borrower's name holds the text, "3" the patient's name ("LAST, FIRST MIDDLE") holds it,
// "4" the loans named by the request number (the list's own key, so a double-click on a row finds
// that row's loans and not a folder loan that only covers the request); "1" every loan, or with a text the loans
// whose borrower, patient or request holds it. Texts are matched without regard to case.
db::Recordset spRadio_BorrowedFilmStatus(db::Connection &c, const db::Arguments &in)
{
    const QString kind = in.text(1).trimmed();
    const QString text = in.text(2).trimmed();
    QString condition;
    db::Params params;
    const QString borrower = QStringLiteral("UPPER(COALESCE(l.BorrowedBy, '')) LIKE :pattern ESCAPE '\\'");
    const QString patient = PatientNameText + QStringLiteral(" LIKE :pattern ESCAPE '\\'");
    if (kind == QLatin1String("1")) {
        condition = text.isEmpty() ? QStringLiteral("1 = 1")
                                   : QStringLiteral("(%1 OR %2 OR UPPER(l.RequestNum) LIKE :pattern ESCAPE '\\')")
                                         .arg(borrower, patient);
    } else if (kind == QLatin1String("2")) {
        condition = borrower;
    } else if (kind == QLatin1String("3")) {
        condition = patient;
    } else if (kind == QLatin1String("4")) {
        condition = QStringLiteral("l.RequestNum = :request");
        params.emplace_back(QStringLiteral(":request"), text);
    } else {
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_BorrowedFilmStatus: kind '%1' is not known.").arg(kind));
    }
    if (condition.contains(QLatin1String(":pattern")))
        params.emplace_back(QStringLiteral(":pattern"), containing(text));

    const db::Recordset loans = departmentLoans(c, in.text(0), condition, params);
    const QDate today = c.serverNow().date();
    const QStringList columns{"RequestNum", "HospNum", "PatientName", "Code", "Exam", "BorrowedBy", "BorrowedDate",
                              "Location", "returnedby", "returneddate", "USER", "due", "Status"};
    std::vector<QVariantList> rows;
    for (int i = 0; i < loans.count(); ++i)
        rows.push_back({loans.value(i, "RequestNum"), loans.value(i, "HospNum"), loans.value(i, "PatientName"),
                        loans.value(i, "Code"), loans.value(i, "Exam"), loans.value(i, "BorrowedBy"),
                        stamp(loans, i, "BorrowedDate"), loans.value(i, "Location"), loans.value(i, "ReturnedBy"),
                        stamp(loans, i, "ReturnedDate"), loans.value(i, "Encoder"), daysOut(loans, i, today),
                        loans.value(i, "FileNum")});
    return db::Recordset(columns, std::move(rows));
}

// The report orders by the sort letter of the lending reports' options; empty values last.
QString reportOrder(const QString &letter)
{
    static const std::pair<const char *, const char *> keys[] = {
        {"A", "PatientName"},   {"B", "r.Description"}, {"C", "r.ResultDate"},   {"D", "l.BorrowedBy"},
        {"E", "l.BorrowedDate"}, {"F", "l.Location"},   {"G", "Encoder"},        {"H", "l.ReturnedBy"},
        {"I", "l.ReturnedDate"}, {"J", "ReturnEncoder"}};
    QString key = QStringLiteral("PatientName");
    for (const auto &[l, column] : keys)
        if (letter.trimmed().compare(QLatin1String(l), Qt::CaseInsensitive) == 0)
            key = QLatin1String(column);
    // The select's names cannot stand inside an expression of the order on every backend.
    if (key == QLatin1String("PatientName"))
        key = QStringLiteral("r.LastName || ', ' || r.FirstName || COALESCE(' ' || NULLIF(r.MiddleName, ''), '')");
    else if (key == QLatin1String("Encoder"))
        key = employeeName(QStringLiteral("be"), QStringLiteral("l.BorrowedUser"));
    else if (key == QLatin1String("ReturnEncoder"))
        key = employeeName(QStringLiteral("re"), QStringLiteral("l.ReturnedUser"));
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1").arg(key);
}

// In: revenue code, which loans ("B" the films still out, "R" those returned), sort letter ("A"
// to "J", anything else as "A"). Out: the loans for the lending reports: RequestNum, HospNum,
// PatientName, Code, Exam, ResultDate, BorrowedBy, BorrowerCode, BorrowedDate, Location, Encoder,
// ReturnedBy, ReturnedDate, ReturnEncoder, FileNum, DaysOut (the days still out; 0 once back),
// and on every row the heading: HospitalName, HospitalAddress and the department's SectionName.
db::Recordset spRpt_FilmLoans(db::Connection &c, const db::Arguments &in)
{
    const bool returned = in.text(1).trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
    const db::Recordset loans =
        departmentLoans(c, in.text(0), returned ? QStringLiteral("l.ReturnedDate IS NOT NULL") : QStringLiteral("l.ReturnedDate IS NULL"),
                        {}, reportOrder(in.text(2)));
    const db::Recordset heading =
        c.query("SELECT (SELECT MAX(h.HospitalName) FROM radiology.rptHospital h) AS HospitalName, "
                "(SELECT MAX(h.HospitalAddress) FROM radiology.rptHospital h) AS HospitalAddress, "
                "(SELECT MAX(d.SectionName) FROM radiology.tbRadiologyRevenues d WHERE d.RevenueID = :revenue) AS SectionName",
                {{":revenue", in.text(0)}});
    const QDate today = c.serverNow().date();
    QStringList columns = loans.columns();
    columns.removeOne(QStringLiteral("ID"));
    const QStringList added{"DaysOut", "HospitalName", "HospitalAddress", "SectionName"};
    std::vector<QVariantList> rows;
    for (int i = 0; i < loans.count(); ++i) {
        QVariantList row;
        for (const QString &column : columns)
            row << (column.endsWith(QLatin1String("Date")) ? stamp(loans, i, column) : loans.value(i, column));
        const QVariant days = daysOut(loans, i, today);
        row << (days.toString() == QLatin1String("R") ? QVariant(0) : days);
        for (const QString &column : added.mid(1))
            row << heading.value(0, column);
        rows.push_back(row);
    }
    columns << added;
    return db::Recordset(columns, std::move(rows));
}

} // namespace

void registerFilmLoanStatusProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_BorrowedFilmStatus", spRadio_BorrowedFilmStatus);
    catalog.procedure("radiology.spRpt_FilmLoans", spRpt_FilmLoans);
}

} // namespace procedures
