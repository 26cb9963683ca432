/*
 * Turns a department's radiology requests into rows for a status grid and holds the rules that
 * hang on a row: text colour, column widths, menu entries, doctor's name, slip and case numbers,
 * exam times. The functions share no mutable state; each works from its arguments and, where it
 * needs stored data, the connection passed in. The status code that list computes in SQL is the
 * value codeColour and menuFor branch on, so a new code has to be handled in all three. Likewise
 * procedureTimes supplies what timeState judges. Only storeCaseNumber writes to the database.
 */
#include "worklists/RequestStatusList.h"

#include "database/procedures/ProcedureText.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace requeststatus {

namespace {

// A department's revenue codes by its type; the list and the result test read the same ones.
QString revenuesOfType(const char *parameter)
{
    // Yields a parenthesised subquery to stand after IN. Only the parameter's name goes into the
    // text, so the calling query must bind a value under that name.
    return QStringLiteral("(SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = %1)").arg(QLatin1String(parameter));
}

} // namespace

// The order here is a contract with the rows built in list, which are filled by position. Index 0
// is the grid's column 1, so the 15 common captions end at Col::RevenueId and the five extra ones
// start at Col::AccessNum.
QStringList captions(bool birnox)
{
    QStringList columns{"Hosp #", "Reg. #", "Patient Name", "Item Code", "Item Description", "Transaction Date",
                        "Request Status", "RoomID", "RequestDoctorCode", "Birthdate", "Age", "Sex", "refnum",
                        "requestnum", "RevenueID"};
    if (birnox)
        columns << "AccessNum" << "LastName" << "FirstName" << "MiddleName" << "Payment";
    return columns;
}

// The code comes from swfin: X stays X, null becomes S, and anything other than X or Y becomes R.
// Y turns into V as soon as one result of the request, within the department's revenue codes, has
// a verifydate, because MAX skips nulls. The left join keeps requests without an outpatient row;
// it serves only to show OPD as OPD/ER when an ERNum exists.
db::Recordset list(db::Connection &db, const ListQuery &q)
{
    // The dates are a range on TransDate itself, so its index (with RevenueID) serves them.
    const QString sql =
        QStringLiteral(
            "SELECT A.HospNum, A.IDNum, A.LastName, A.FirstName, A.MiddleName, A.ItemID, A.Description, A.TransDate, "
            "CASE WHEN A.swfin = 'X' THEN 'X' "
            "WHEN A.swfin = 'Y' THEN CASE WHEN (SELECT MAX(r.verifydate) FROM radiology.tbRadiologyResults r "
            "WHERE r.RequestNum = A.RequestNum AND r.RevenueID IN %3) IS NULL THEN 'Y' ELSE 'V' END "
            "WHEN A.swfin IS NULL THEN 'S' ELSE 'R' END AS Code, "
            "CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN C.ERNum IS NOT NULL THEN 'OPD/ER' ELSE 'OPD' END "
            "ELSE A.RoomID END AS RoomID, A.RequestDoctorCode, A.Birthdate, A.Sex, A.RefNum, A.RequestNum, "
            "A.RevenueID, A.AccessNum, A.Payment "
            "FROM radiology.tbRadiologyRequests A "
            "JOIN radiology.tbRadiologyRevenues B ON A.RevenueID = B.RevenueID "
            "LEFT JOIN patient_data.tbOutPatient C ON A.IDNum = C.IDNum AND A.HospNum = C.HospNum "
            "WHERE A.TransDate >= :from AND A.TransDate < :to AND %2 AND A.RevenueID IN %1 "
            "AND COALESCE(A.RevenueID, '') NOT IN ('RS', 'RD', 'SN', 'MD') "
            "ORDER BY A.TransDate, A.RequestNum")
            .arg(revenuesOfType(":gtype"), db.startsWith(QStringLiteral("A.LastName"), QStringLiteral(":name")),
                 revenuesOfType(":resultGtype"));
    // Both type parameters carry the same department. The end of the range is midnight after the
    // last day and is excluded: from the 1st to the 3rd runs up to, but not including, the 4th at
    // 00:00, so a request at 23:59 on the 3rd is still listed.
    const db::Recordset rs = db.query(sql, {{":gtype", q.gtype.toInt()},
                                            {":resultGtype", q.gtype.toInt()},
                                            {":from", QDateTime(q.from, QTime(0, 0))},
                                            {":to", QDateTime(q.to.addDays(1), QTime(0, 0))},
                                            {":name", names::prefixPattern(q.name)}});

    const QStringList columns = captions(q.birnox);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(rs.count()));
    for (int r = 0; r < rs.count(); ++r) {
        const auto text = [&](const char *column) { return rs.text(r, QLatin1String(column)); };
        const QDate born = rs.date(r, QStringLiteral("Birthdate"));
        // Values must follow the order of captions, since the new recordset pairs them with names
        // by position. The three name fields become one, as in "CRUZ, ANA LIM".
        QVariantList row{text("HospNum"), text("IDNum"),
                         text("LastName") + QStringLiteral(", ") + text("FirstName") + QLatin1Char(' ') + text("MiddleName"),
                         text("ItemID"), text("Description"), procedures::dateText(rs.date(r, QStringLiteral("TransDate"))),
                         text("Code"), text("RoomID"), text("RequestDoctorCode"), procedures::dateText(born),
                         procedures::ageOn(born, q.today), text("Sex"), text("RefNum"), text("RequestNum"),
                         text("RevenueID")};
        if (q.birnox)
            row << text("AccessNum") << text("LastName") << text("FirstName") << text("MiddleName") << text("Payment");
        rows.push_back(std::move(row));
    }
    return db::Recordset(columns, std::move(rows));
}

// The code is compared untrimmed, so only an exact "0" takes the name from the request itself. For
// a doctor on file, COALESCE turns missing name parts into empty text while the separating blanks
// stay, so no middle name leaves two blanks in a row.
QString requestingDoctor(db::Connection &db, const QString &code, const QString &requestNum,
                         const QString &revenueId)
{
    if (code.isEmpty())
        return {};
    if (code == u"0") {
        const db::Recordset rs = db.query("SELECT COALESCE(DoctorName, '') AS DoctorName FROM radiology.tbRadiologyRequests "
                                          "WHERE RequestNum = :request AND RevenueID = :revenue",
                                          {{":request", requestNum}, {":revenue", revenueId}});
        return rs.empty() ? QString() : rs.text(0, "DoctorName");
    }
    const db::Recordset rs = db.query("SELECT COALESCE(Firstname, '') AS Firstname, COALESCE(Middlename, '') AS "
                                      "Middlename, COALESCE(Lastname, '') AS Lastname FROM build_file.tbCoDoctor "
                                      "WHERE DoctorID = :code",
                                      {{":code", code}});
    if (rs.empty())
        return {};
    return QStringLiteral("DR. ") + rs.text(0, "Firstname") + QLatin1Char(' ') + rs.text(0, "Middlename")
           + QLatin1Char(' ') + rs.text(0, "Lastname");
}

// Blue is the high byte here, the reverse of the usual RGB order: 0x00FF0000 for X is blue and
// 0x000000FF for R is red.
std::optional<quint32> codeColour(const QString &code)
{
    const QString c = code.trimmed();
    if (c == u"X")
        return 0x00FF0000;
    if (c == u"Y")
        return 0x00FF00FF;
    if (c == u"V")
        return 0x0000C000;
    if (c == u"R")
        return 0x000000FF;
    return std::nullopt;
}

std::vector<int> columnWidths(int columns, bool birnox, bool ongoingExamStatus)
{
    // Columns 0 to 16, as the other sites and site BIRNOX show them.
    static const int other[] = {500, 1000, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 0, 0};
    static const int birnoxWidths[] = {0, 0, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 1350, 0, 1350};
    // Every column starts at width 0, so those beyond the table stay at 0, and a negative count
    // gives an empty list.
    std::vector<int> widths(size_t(std::max(columns, 0)), 0);
    const int *table = birnox ? birnoxWidths : other;
    const int known = birnox ? int(std::size(birnoxWidths)) : int(std::size(other));
    for (int c = 0; c < columns && c < known; ++c)
        widths[size_t(c)] = table[c];
    // Column 18 lies past both tables, so this is the only place that gives it a width; the test
    // keeps the index inside the vector.
    if (ongoingExamStatus && columns > 18)
        widths[18] = 1350;
    return widths;
}

Menu menuFor(const QString &code, const QString &refNum, bool printChargeSlipCashOnRequest, bool separateRFCS)
{
    // A cancelled line returns the defaults, with chargeslips unset rather than false, which tells
    // the caller to leave that entry alone.
    Menu menu;
    if (code.trimmed() == u"R")
        return menu;
    menu.opens = true;
    menu.printRequest = true;
    // For a reference number starting with OR, separateRFCS plays no part. For the others it picks
    // exactly one of the two charge slip entries.
    if (refNum.trimmed().startsWith(QLatin1String("OR"))) {
        menu.chargeslips = false;
        menu.chargeslipPrinting = printChargeSlipCashOnRequest;
    } else {
        menu.chargeslips = separateRFCS;
        menu.chargeslipPrinting = !separateRFCS;
    }
    return menu;
}

// The first and last characters are kept and only what lies between is counted up, so at least
// three characters are needed. C999X gives C1000X: the number may grow by a digit.
std::optional<QString> NextSlipNumber(const QString &slipNumber)
{
    if (slipNumber.size() < 3)
        return std::nullopt;
    const QString middle = slipNumber.mid(1, slipNumber.size() - 2);
    // The limit of 18 digits keeps both the conversion and the added one within a 64-bit integer.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(middle).hasMatch())
        return std::nullopt;
    return slipNumber.left(1) + QString::number(middle.toLongLong() + 1) + slipNumber.right(1);
}

} // namespace requeststatus

namespace requeststatus {

QString caseNumberTable(const QString &form)
{
    if (form == u"XRAY")
        return QStringLiteral("radiology.tbXRRequest");
    if (form == u"CTSCAN")
        return QStringLiteral("radiology.tbCTRequest");
    if (form == u"ULTRA")
        return QStringLiteral("radiology.tbULRequest");
    return {};
}

// A form without a case number table returns true with nothing stored, so true means no clash was
// found, not that a number was written.
bool storeCaseNumber(db::Connection &db, const QString &form, const QString &requestNum, const QString &itemCode,
                     const QString &caseNum, const QString &period)
{
    const QString table = caseNumberTable(form);
    if (table.isEmpty())
        return true;
    const QString number = caseNum.trimmed();
    db::Transaction transaction(db);
    // Taking the departments' rows first makes a second workstation wait here until the first
    // has stored its number, and then find it.
    db.execute("UPDATE radiology.tbRadiologyRevenues SET Form = Form WHERE Form = :form", {{":form", form}});
    // This test has to come after the update above and inside the same transaction, or two
    // workstations could both find the number free. An empty number skips it, so many lines may
    // have none. On a clash the function leaves without reaching the commit.
    if (!number.isEmpty()
        && !db.query(QStringLiteral("SELECT RequestNum FROM %1 WHERE AccessNum = :number").arg(table),
                     {{":number", number}})
                .empty())
        return false;
    db.execute(QStringLiteral("UPDATE %1 SET AccessNum = :number, Period = :period WHERE RequestNum = :request "
                              "AND ItemID = :item")
                   .arg(table),
               {{":number", number}, {":period", period.trimmed()}, {":request", requestNum}, {":item", itemCode}});
    transaction.commit();
    return true;
}

ReasonTable reasonTable(const QString &form)
{
    static const std::pair<const char *, const char *> tables[] = {
        {"XRAY", "radiology.tbXRRequest"},   {"CTSCAN", "radiology.tbCTRequest"},
        {"ULTRA", "radiology.tbULRequest"},  {"MAMMO", "radiology.tbMammoMaster"},
        {"MRI", "radiology.tbMRIRequest"},   {"OBULTRA", "radiology.tbOBULRequest"},
        {"NUCLEAR", "radiology.tbNucMaster"},
    };
    // Codes must match exactly, including case; any other form falls through to the shared master
    // table with byRevenue set.
    for (const auto &[code, table] : tables)
        if (form == QLatin1String(code))
            return {QLatin1String(table), false};
    return {QStringLiteral("radiology.tbRequestMaster"), true};
}

ProcedureTimes procedureTimes(db::Connection &db, const QString &requestNum, const QString &gtype)
{
    const db::Recordset rs = db.query("SELECT StartDate, DateandTime FROM radiology.tbRadioDateofProcedureDone "
                                      "WHERE RequestNum = :request AND DeptID = :dept",
                                      {{":request", requestNum.trimmed()}, {":dept", gtype.trimmed().toLongLong()}});
    if (rs.empty())
        return {};
    return {true, rs.dateTime(0, "StartDate"), rs.dateTime(0, "DateandTime")};
}

// The start is judged first, so a row with an end but no valid start still counts as "Not
// Started". At most one of the two buttons is enabled, and neither once both times exist.
TimeState timeState(const ProcedureTimes &times)
{
    if (!times.found || !times.start.isValid())
        return {QStringLiteral("Not Started"), true, false};
    if (!times.end.isValid())
        return {QStringLiteral("Ongoing"), false, true};
    return {QStringLiteral("Done"), false, false};
}

QString panelTimeText(const QDate &date, const QTime &time)
{
    // In these formats MM is the month and mm the minutes, and AP switches hh to the 12-hour
    // clock: 14:05 becomes "02:05 PM".
    return date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm AP"));
}

} // namespace requeststatus
