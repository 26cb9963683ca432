/*
 * Reads a department's cash assessment lines for the status list and revokes an assessment that is
 * still unpaid. listStatement builds the SQL and its parameters together; listAssessments runs it
 * and turns each record into a row of display text in the column order of listColumns. Revocation
 * runs in a transaction that first updates the lines, then applies CanRevokeAssessment, and only
 * then calls the stored procedure.
 */
#include "requests/assessment/AssessmentList.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "platform/types/StoredName.h"

namespace assessment {

namespace {

bool doctorFeeRevenue(const QString &revenue)
{
    for (const char *code : {"MD", "RS", "RD", "SN"})
        if (revenue == QLatin1String(code))
            return true;
    return false;
}

QString statusText(const db::Recordset &rs, int row)
{
    // An empty status marks an open line, so its transaction date stands in the column; a status
    // other than 1, R, C and X leaves the cell blank.
    const QString status = rs.text(row, "RecordStatus").trimmed();
    if (status.isEmpty())
        return rs.isNull(row, "TransDate") ? QString() : rs.dateTime(row, "TransDate").toString(QStringLiteral("MM/dd/yyyy"));
    if (status == QLatin1String("1"))
        return rs.text(row, "ORNumber");
    if (status == QLatin1String("R"))
        return QStringLiteral("REVOKED");
    if (status == QLatin1String("C"))
        return QStringLiteral("CANCELLED");
    if (status == QLatin1String("X"))
        return QStringLiteral("EXPIRED");
    return {};
}

// A doctor's fee names the doctor; any other line the price list's description, else the stock
// item's name, else the other revenue's, else its revenue code.
QString description(const db::Recordset &rs, int row)
{
    const QString revenue = rs.text(row, "RevenueID");
    // For example "MARIA" and "SANTOS" give "DR. M. SANTOS". Without a matching doctor the joined
    // columns are null and the fallbacks below name the line.
    if (doctorFeeRevenue(revenue) && !rs.isNull(row, "DoctorLast"))
        return QStringLiteral("DR. ") + rs.text(row, "DoctorFirst").left(1) + QStringLiteral(". ")
               + rs.text(row, "DoctorLast");
    for (const char *column : {"ExamDescription", "StockName", "OtherName"})
        if (!rs.text(row, column).isEmpty())
            return rs.text(row, column);
    return revenue;
}

} // namespace

ListStatement listStatement(db::Connection &c, const ListSearch &search)
{
    // The outer joins keep a line that has no match in the price list, doctors, stock or other
    // revenues; an inner join would drop it. The text ends in AND, so one of the branches below
    // must add the patient condition.
    QString sql = QStringLiteral(
        "SELECT a.ID, a.PatientName, a.ItemID, a.RevenueID, a.RefNum, a.Amount, a.RecordStatus, a.ORNumber, "
        "a.TransDate, a.IDNum, d.FirstName AS DoctorFirst, d.LastName AS DoctorLast, "
        "e.Description AS ExamDescription, i.ItemName AS StockName, o.OtherRevenue AS OtherName "
        "FROM billing.tbCashAssessment a "
        "LEFT JOIN radiology.tbBillExamListing e ON e.ItemID = a.ItemID AND e.RevenueID = a.RevenueID "
        "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.ItemID "
        "LEFT JOIN inventory.tbInvMaster i ON i.ItemID = a.ItemID "
        "LEFT JOIN build_file.tbCoOtherRevenue o ON o.OtherRevenueID = a.ItemID AND o.OtherSectionID = a.RevenueID "
        "WHERE (a.RevenueID = :revenue OR a.DepartmentID = :revenue) AND ");
    db::Params params{{":revenue", search.revenueID}};
    if (search.byHospNum) {
        sql += QStringLiteral("a.HospNum = :hosp");
        params.emplace_back(":hosp", search.text.trimmed());
    } else {
        sql += c.startsWith(QStringLiteral("a.PatientName"), QStringLiteral(":pattern"));
        params.emplace_back(":pattern", names::prefixPattern(search.text));
    }
    if (!search.showPrevious) {
        // The day comes from the database server's clock, not the workstation's. The range is
        // half-open: on 5 March it runs from 5 March 00:00 up to but not including 6 March 00:00,
        // so a line of 23:59:59 is still found.
        const QDateTime today(c.serverNow().date(), QTime(0, 0));
        sql += QStringLiteral(" AND a.TransDate >= :from AND a.TransDate < :to");
        params.emplace_back(":from", today);
        params.emplace_back(":to", today.addDays(1));
    }
    sql += QStringLiteral(" ORDER BY a.PatientName, a.TransDate, a.ID");
    return {sql, params};
}

db::Recordset listAssessments(db::Connection &c, const ListSearch &search)
{
    const ListStatement statement = listStatement(c, search);
    const db::Recordset rs = c.query(statement.sql, statement.params);

    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        const QString when = rs.isNull(i, "TransDate")
                                 ? QString()
                                 : rs.dateTime(i, "TransDate").toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
        // The twelve values stand in the order of listColumns, so a column moved there must move
        // here too. A null amount shows blank, not 0.00.
        rows.push_back({rs.text(i, "ID"), rs.text(i, "PatientName"), rs.text(i, "ItemID"), description(rs, i),
                        rs.text(i, "RefNum"), rs.isNull(i, "Amount") ? QString() : rs.money(i, "Amount").toString(),
                        statusText(rs, i), rs.text(i, "RevenueID"), when, rs.text(i, "IDNum"), rs.text(i, "ORNumber"),
                        QString()});
    }
    return db::Recordset(listColumns(), std::move(rows));
}

QStringList listColumns()
{
    return {"TransNum", "Patient Name", "Code", "Description", "Assess #", "Amount", "Status",
            "RevenueID", "Trans. Date", "IDNum", "ORNumber", ""};
}

bool CanRevokeAssessment(db::Connection &c, const QString &assessNum)
{
    const db::Recordset rs = c.query(
        "SELECT COUNT(*) AS Lines, "
        "SUM(CASE WHEN COALESCE(TRIM(ORNumber), '') <> '' OR RecordStatus = '1' THEN 1 ELSE 0 END) AS Paid, "
        "SUM(CASE WHEN COALESCE(RecordStatus, '') = '' THEN 1 ELSE 0 END) AS OpenLines "
        "FROM billing.tbCashAssessment WHERE RefNum = :number",
        {{":number", assessNum}});
    return rs.integer(0, "Lines") > 0 && rs.integer(0, "Paid") == 0 && rs.integer(0, "OpenLines") > 0;
}

bool RevokeAssessment(db::Connection &c, const QString &transNum, const QString &assessNum, const QString &revenueID)
{
    db::Transaction tx(c);
    // Touching the lines holds them: a payment posted meanwhile either came first and is seen by
    // the test below, or waits until the revocation stands.
    c.execute("UPDATE billing.tbCashAssessment SET RefNum = RefNum WHERE RefNum = :number OR AssessNum = :number",
              {{":number", assessNum}});
    // The answer holds only after the update above; tested before it, a payment could come in
    // between. This return leaves the transaction uncommitted.
    if (!CanRevokeAssessment(c, assessNum))
        return false;
    c.call(QStringLiteral("radiology.spAssess_Revoke"), {transNum, assessNum, revenueID});
    tx.commit();
    return true;
}

} // namespace assessment
