#include "database/procedures/ResultHistoryProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

#include <QUrl>

namespace procedures {

namespace {

QVariant shown(const QDateTime &when, const char *format)
{
    return when.isValid() ? QVariant(when.toString(QLatin1String(format))) : QVariant(QString());
}

// In: section filter (a revenue code, empty for every section), hospital number. Out: the
// patient's stored results, newest first, in twenty columns: Result Date, Section, Examination,
// Reader, Status, then the line's particulars, the request number in column 10, the verify date
// in 17, the result's key in 18 and the reader's doctor code in 20.
// In: filter, hospital number, 'N' or '', key. Out: that one result with its Interpretation
// (stored form) and Resultdate; no row for a key that names none.
db::Recordset spRadio_ListPreviousResults(db::Connection &c, const db::Arguments &in)
{
    const QString filter = in.text(0).trimmed();
    const bool one = in.size() >= 4;
    const QString key = one ? in.text(3).trimmed() : QString();
    const db::Recordset rs = c.query(
        "SELECT r.RequestNum, r.RevenueID, r.Interpretation, r.ResultDate, r.verifydate, r.VerifyByID, r.RadCode, "
        "r.EditCount, COALESCE(d.SectionName, r.RevenueID) AS Section, "
        "radiology.fn_GetDoctorsName(r.RadCode) AS Reader, "
        "radiology.fn_GetDoctorsName(r.VerifyByID) AS Verifier, "
        "(SELECT a.Description FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID ORDER BY a.ItemID LIMIT 1) AS Examination, "
        "(SELECT a.ItemID FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID ORDER BY a.ItemID LIMIT 1) AS ItemID, "
        "(SELECT a.IDNum FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID ORDER BY a.ItemID LIMIT 1) AS IDNum, "
        "(SELECT a.TransDate FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID ORDER BY a.ItemID LIMIT 1) AS TransDate, "
        "(SELECT a.RequestDoctorCode FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID ORDER BY a.ItemID LIMIT 1) AS DoctorID "
        "FROM radiology.tbRadiologyResults r "
        "LEFT JOIN radiology.tbRadiologyRevenues d ON d.RevenueID = r.RevenueID "
        "WHERE EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests a WHERE a.RequestNum = r.RequestNum "
        "AND a.RevenueID = r.RevenueID AND a.HospNum = :hosp) "
        "AND (:filter = '' OR r.RevenueID = :filter) "
        "AND (:key = '' OR r.RevenueID || '|' || r.RequestNum = :key) "
        "ORDER BY r.ResultDate DESC, r.RequestNum DESC",
        {{":hosp", in.text(1)}, {":filter", filter}, {":key", one ? key : QString()}});
    if (one) {
        std::vector<QVariantList> rows;
        if (!key.isEmpty() && !rs.empty())
            rows.push_back({rs.value(0, "Interpretation"), rs.value(0, "ResultDate"), rs.text(0, "RequestNum"),
                            rs.text(0, "RevenueID")});
        return db::Recordset({QStringLiteral("Interpretation"), QStringLiteral("Resultdate"),
                              QStringLiteral("RequestNum"), QStringLiteral("RevenueID")},
                             std::move(rows));
    }
    const QStringList columns{
        QStringLiteral("Result Date"), QStringLiteral("Section"),       QStringLiteral("Examination"),
        QStringLiteral("Reader"),      QStringLiteral("Status"),        QStringLiteral("HospNum"),
        QStringLiteral("IDNum"),       QStringLiteral("ItemID"),        QStringLiteral("RevenueID"),
        QStringLiteral("Request No."), QStringLiteral("Request Date"),  QStringLiteral("DoctorID"),
        QStringLiteral("Verifier"),    QStringLiteral("VerifyByID"),    QStringLiteral("EditCount"),
        QStringLiteral("Edited"),      QStringLiteral("Verified"),      QStringLiteral("ResultKey"),
        QStringLiteral("Stored"),      QStringLiteral("RadCode")};
    std::vector<QVariantList> rows;
    for (int row = 0; row < rs.count(); ++row) {
        const bool verified = !rs.text(row, "VerifyByID").trimmed().isEmpty() || rs.dateTime(row, "verifydate").isValid();
        rows.push_back({shown(rs.dateTime(row, "ResultDate"), "MM/dd/yyyy"), rs.text(row, "Section"),
                        rs.text(row, "Examination"), rs.text(row, "Reader"),
                        verified ? QStringLiteral("Verified") : QStringLiteral("Draft"), in.text(1),
                        rs.text(row, "IDNum"), rs.text(row, "ItemID"), rs.text(row, "RevenueID"),
                        rs.text(row, "RequestNum"), shown(rs.dateTime(row, "TransDate"), "MM/dd/yyyy"),
                        rs.text(row, "DoctorID"), rs.text(row, "Verifier"), rs.text(row, "VerifyByID"),
                        rs.integer(row, "EditCount"), rs.integer(row, "EditCount") > 0 ? QStringLiteral("Y") : QString(),
                        shown(rs.dateTime(row, "verifydate"), "MM/dd/yyyy"),
                        rs.text(row, "RevenueID") + QLatin1Char('|') + rs.text(row, "RequestNum"),
                        QStringLiteral("Y"), rs.text(row, "RadCode")});
    }
    return db::Recordset(columns, std::move(rows));
}

// In: revenue code, hospital number, kind ("Draft "), request number. Out: the drafts kept of the
// request, oldest first, in seventeen columns: Kind, No. (the draft's key), the hospital number,
// the date, who saved it, ..., the time in 10, the request number (the other key) in 12 and the
// section in 17.
// In: revenue code, hospital number, 'N', request number, draft number. Out: that draft's
// Interpretation (stored form); no row when the keys name none.
db::Recordset spRadio_ResultHistory(db::Connection &c, const db::Arguments &in)
{
    const bool one = in.size() >= 5 && in.text(2) == QLatin1String("N");
    const QString request = in.text(3).trimmed();
    bool number = true;
    const qint64 draft = one ? in.text(4).trimmed().toLongLong(&number) : 0;
    const db::Recordset rs =
        number ? c.query("SELECT h.DraftID, h.RequestNum, h.RevenueID, h.HospNum, h.DraftDate, h.UserID, "
                         "h.Interpretation, patient_data.fn_GetEmployeeName(h.UserID) AS SavedBy, "
                         "COALESCE(d.SectionName, h.RevenueID) AS Section "
                         "FROM radiology.tbRadioDraftHistory h "
                         "LEFT JOIN radiology.tbRadiologyRevenues d ON d.RevenueID = h.RevenueID "
                         "WHERE h.RevenueID = :revenue AND h.HospNum = :hosp AND h.RequestNum = :request "
                         "AND (:one = 0 OR h.DraftID = :draft) ORDER BY h.DraftDate, h.DraftID",
                         {{":revenue", in.text(0)}, {":hosp", in.text(1)}, {":request", request},
                          {":one", one ? 1 : 0}, {":draft", draft}})
               : db::Recordset();
    if (one) {
        std::vector<QVariantList> rows;
        if (!rs.empty())
            rows.push_back({rs.value(0, "Interpretation"), rs.value(0, "DraftDate")});
        return db::Recordset({QStringLiteral("Interpretation"), QStringLiteral("DraftDate")}, std::move(rows));
    }
    const QString kind = in.text(2).trimmed();
    const QStringList columns{
        QStringLiteral("Kind"),     QStringLiteral("No."),     QStringLiteral("HospNum"), QStringLiteral("Saved"),
        QStringLiteral("Saved By"), QStringLiteral("UserID"),  QStringLiteral("RevenueID"),
        QStringLiteral("Stored"),   QStringLiteral("Length"),  QStringLiteral("Time"),
        QStringLiteral("Draft"),    QStringLiteral("Request"), QStringLiteral("c13"),
        QStringLiteral("c14"),      QStringLiteral("c15"),     QStringLiteral("c16"), QStringLiteral("Section")};
    std::vector<QVariantList> rows;
    for (int row = 0; row < rs.count(); ++row) {
        const QDateTime when = rs.dateTime(row, "DraftDate");
        rows.push_back({kind.isEmpty() ? QStringLiteral("Draft") : kind, rs.text(row, "DraftID"),
                        rs.text(row, "HospNum"), shown(when, "MM/dd/yyyy"), rs.text(row, "SavedBy"),
                        rs.text(row, "UserID"), rs.text(row, "RevenueID"), QStringLiteral("Y"),
                        rs.text(row, "Interpretation").size(), shown(when, "hh:mm AP"), row + 1,
                        rs.text(row, "RequestNum"), QString(), QString(), QString(), QString(),
                        rs.text(row, "Section")});
    }
    return db::Recordset(columns, std::move(rows));
}

// The values an address part may carry, by the names the archive settings give them.
const QStringList AddressValues = {
    QStringLiteral("REQUEST"),  QStringLiteral("REVENUE"), QStringLiteral("HOSPNUM"), QStringLiteral("ACTION"),
    QStringLiteral("USER"),     QStringLiteral("PASSWORD"), QStringLiteral("BIRTH"),  QStringLiteral("PATIENT"),
    QStringLiteral("READER"),   QStringLiteral("MODE"),     QStringLiteral("STUDY")};

// In: request, revenue code, hospital number, action ("OEM_LOAD"/"OEM_UNLOAD"), user name,
// password, birth date, patient name, reader, mode ("1"/"2")[, study]. Out: the parts of the
// department's archive address in their order: urlstring, the fixed text, and urlfldvalue, the
// value it names, encoded for an address. No row when the department has no archive address.
db::Recordset spRadio_GenerateURL(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query("SELECT UrlString, ValueName FROM radiology.tbRadioArchiveLinks "
                                     "WHERE RevenueID = :revenue ORDER BY Position",
                                     {{":revenue", in.text(1)}});
    std::vector<QVariantList> rows;
    for (int row = 0; row < rs.count(); ++row) {
        const qsizetype which = AddressValues.indexOf(rs.text(row, "ValueName").trimmed().toUpper());
        const QString value = which < 0 ? QString() : in.text(int(which));
        rows.push_back({rs.text(row, "UrlString"), QString::fromLatin1(QUrl::toPercentEncoding(value))});
    }
    return db::Recordset({QStringLiteral("urlstring"), QStringLiteral("urlfldvalue")}, std::move(rows));
}

} // namespace

void addDraftHistory(db::Connection &c, const QString &request, const QString &revenue, const QString &hospNum,
                     const QString &user, const QString &storedText)
{
    c.execute("INSERT INTO radiology.tbRadioDraftHistory (RequestNum, RevenueID, HospNum, DraftDate, UserID, "
              "Interpretation) VALUES (:request, :revenue, :hosp, :when, :user, :text)",
              {{":request", request}, {":revenue", revenue}, {":hosp", hospNum}, {":when", c.serverNow()},
               {":user", user}, {":text", storedText}});
}

void registerResultHistoryProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_ListPreviousResults", spRadio_ListPreviousResults);
    catalog.procedure("radiology.spRadio_ResultHistory", spRadio_ResultHistory);
    catalog.procedure("radiology.spRadio_GenerateURL", spRadio_GenerateURL);
}

} // namespace procedures
