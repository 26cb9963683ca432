/*
 * Fills a test database with a chosen number of generated request lines and the rows they refer
 * to, by a few set-based INSERT statements instead of one a line. Values are worked out from the
 * line's running number and the given day, so the same arguments give the same data. fill() files
 * the lines first; the results, the ward requests and related() then read them back by the prefix
 * of their request numbers, so that order must stay. sentBy() and monthReport() deal in statements
 * with their parameters, caught while some work runs or built from a report's definition.
 */
#include "support/ManyRequestLines.h"

#include "platform/db/StatementObserver.h"
#include "platform/report/Report.h"

#include <QStringList>

#include <algorithm>
#include <span>

namespace requestlines {

namespace {

// The patients the lines are spread over.
constexpr int Patients = 90001;

// The nine tables' shares of the lines, and the departments filed in them.
struct LineShare
{
    // cancelMark names the column that takes "C" on some lines; it differs between tables. Two
    // tables may share one result table, as the MRI pair does.
    const char *table, *cancelMark, *result;
    // The percentages of all entries must add up to 100 for the lines to come out in full.
    int percent;
    // Unused places are null, which is how fill() counts a table's departments.
    const char *revenues[3];
};
// The order decides the number ranges: with 1000 lines tbXRRequest takes 0 to 399, tbCTRequest 400
// to 549, and so on.
const LineShare LineShares[] = {
    {"tbXRRequest", "swfin", "tbXRResult", 40, {"XR"}},        {"tbCTRequest", "swfin", "tbCTResult", 15, {"CT"}},
    {"tbULRequest", "swfin", "tbULResult", 15, {"US"}},        {"tbMRIRequest", "swfin", "tbMRIResult", 4, {"RI"}},
    {"tbMRIRequest1", "swfin", "tbMRIResult", 1, {"RI"}},      {"tbOBULRequest", "swfin", "tbOBULResult", 8, {"WH"}},
    {"tbMammoMaster", "swmrk", "tbMammoResult", 5, {"MM"}},    {"tbNucMaster", "RequestStatus", "tbNucLogBook", 5, {"NU"}},
    {"tbRequestMaster", "swfin", "tbResultMaster", 7, {"C1", "P4", "R1"}},
};

// Seconds from the first day to a line, spread over the eight years in order of its number.
QString lineStampSql(bool server, const QDate &firstDay, const QString &seconds)
{
    // The result is an SQL expression, not a time. `seconds` is SQL too and is pasted in, so it
    // can refer to the row's n.i. PostgreSQL adds an interval to a timestamp; SQLite gets a
    // modifier such as '+1800 seconds'.
    return server ? QStringLiteral("(TIMESTAMP '%1 00:00:00' + (%2) * INTERVAL '1 second')").arg(firstDay.toString(Qt::ISODate), seconds)
                  : QStringLiteral("datetime('%1', '+' || (%2) || ' seconds')").arg(firstDay.toString(Qt::ISODate), seconds);
}


// What a site holds beside its lines, for the rows the lines name: a patient for every hospital
// number the lines give, an admission or a registration for every account number (a fifth of them charged to
// one of forty companies, some registrations the emergency room's), the doctors who request and
// read, and each patient's file number in every department he has lines in. Rows a database of
// its own already holds are kept.
void related(db::Connection &c, bool server, const db::Params &prefix, const QDate &today)
{
    // The shared tail of the statements below. It already holds the WHERE and ends in a blank, so
    // further conditions follow with AND.
    const QString lines = QStringLiteral("FROM radiology.tbRadiologyRequests L WHERE L.RequestNum LIKE CAST(:prefix AS TEXT) || '%' ");
    const QString birthDate = server ? QStringLiteral("(DATE '1940-01-01' + (P.n * 7) % 25000)")
                                     : QStringLiteral("date('1940-01-01', '+' || ((P.n * 7) % 25000) || ' days')");
    // DISTINCT is needed because several lines can share a patient, and NOT EXISTS sees only the
    // rows from before the statement. The patient's number is the hospital number without its "H":
    // H10 is born 70 days after 1 January 1940, on 11 March, and gets "M" as 10 is even.
    c.execute(QStringLiteral("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Town) "
                             "SELECT P.HospNum, 'L' || P.n, 'F' || (P.n % 701), 'M', CASE WHEN P.n % 2 = 0 THEN 'M' ELSE 'F' END, "
                             "%1, 'TOWN ' || (P.n % 200) "
                             "FROM (SELECT DISTINCT L.HospNum, CAST(substr(L.HospNum, 2) AS INTEGER) AS n %2) P "
                             "WHERE NOT EXISTS (SELECT 1 FROM patient_data.tbMaster M WHERE M.HospNum = P.HospNum)")
                  .arg(birthDate, lines),
              prefix);
    // Companies and doctors do not depend on the prefix, so a second fill finds them there and
    // adds none.
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
                             "INSERT INTO build_file.tbCoCompany (CompanyID, Company, CompanyClassID) "
                             "SELECT 'CO' || n.i, 'COMPANY ' || n.i, CASE WHEN n.i % 2 = 0 THEN 'P' ELSE 'C' END FROM n "
                             "WHERE NOT EXISTS (SELECT 1 FROM build_file.tbCoCompany O WHERE O.CompanyID = 'CO' || n.i)"));
    // D0 to D11 are marked as radiologists because the lines' RadCode runs over just these twelve,
    // while the requesting doctors run over all three hundred.
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                             "INSERT INTO build_file.tbCoDoctor (DoctorID, Lastname, Firstname, Radiologist, Resident) "
                             "SELECT 'D' || n.i, 'DOCTOR ' || n.i, 'F' || n.i, CASE WHEN n.i < 12 THEN 'Y' ELSE 'N' END, 'N' FROM n "
                             "WHERE NOT EXISTS (SELECT 1 FROM build_file.tbCoDoctor D WHERE D.DoctorID = 'D' || n.i)"));
    // Each line has an account number of its own; the company is chosen by its number. An
    // account is closed (the patient sent home, the bill made) the day after its line, but for
    // the lines of the last two days.
    db::Params withToday = prefix;
    withToday.emplace_back(QStringLiteral(":today"), today.toString(Qt::ISODate));
    // There is no ELSE, so the account of a recent line gets null dates and stays open.
    const QString closed = QStringLiteral("CASE WHEN L.TransDate < %1 THEN %2 END")
                               .arg(server ? QStringLiteral("(CAST(:today AS TIMESTAMP) - INTERVAL '2 days')")
                                           : QStringLiteral("datetime(:today, '-2 days')"),
                                    server ? QStringLiteral("L.TransDate + INTERVAL '1 day'")
                                           : QStringLiteral("datetime(L.TransDate, '+1 day')"));
    // Request numbers ending in 0 or 5 are charged to a company; the others give null. What
    // follows the first character is read as the number, so the prefix must be a single character:
    // R45 goes to CO5. Being multiples of five, these numbers land on CO0, CO5 and so on up to
    // CO35.
    const QString company = QStringLiteral("CASE WHEN substr(L.RequestNum, length(L.RequestNum), 1) IN ('0', '5') "
                                           "THEN 'CO' || (CAST(substr(L.RequestNum, 2) AS INTEGER) % 40) END");
    // Admissions are the account numbers that begin with "A". Without a company the account falls
    // back to the hospital number.
    c.execute(QStringLiteral("INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AccountNum, AdmDate, DcrDate, "
                             "BillingDate) "
                             "SELECT L.IDNum, L.HospNum, L.RoomID, COALESCE(%1, L.HospNum), L.TransDate, %3, %3 %2"
                             "AND L.IDNum LIKE 'A%' AND NOT EXISTS (SELECT 1 FROM patient_data.tbPatient A WHERE A.IDNum = L.IDNum)")
                  .arg(company, lines, closed),
              withToday);
    c.execute(QStringLiteral("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, RateType, PatientType, AdmDate, "
                             "DcrDate, BillingDate) "
                             "SELECT L.IDNum, L.HospNum, %1, 'A', CASE WHEN substr(L.RequestNum, length(L.RequestNum), 1) = '9' "
                             "THEN 'E' ELSE 'O' END, L.TransDate, %3, %3 %2"
                             "AND L.IDNum LIKE '%OP' AND NOT EXISTS (SELECT 1 FROM patient_data.tbOutPatient O WHERE O.IDNum = L.IDNum)")
                  .arg(company, lines, closed),
              withToday);
    // One file number for each pair of department and patient, such as XR-H12, however many lines
    // the patient has there.
    c.execute(QStringLiteral("INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, ControlNum) "
                             "SELECT RevenueID, RevenueID || '-' || HospNum, HospNum, 0 FROM "
                             "(SELECT DISTINCT L.RevenueID, L.HospNum %1) F "
                             "WHERE NOT EXISTS (SELECT 1 FROM radiology.tbRadioFileNumbers N WHERE N.RevenueID = F.RevenueID "
                             "AND N.HospNum = F.HospNum)")
                  .arg(lines),
              prefix);
}

} // namespace

void fill(db::Connection &c, bool server, int lines, const QDate &today, const QString &besidePrefix)
{
    // With a prefix the lines go beside data that is already there, and no department rows are
    // added. Without one they are numbered R0, R1 and on.
    const bool beside = !besidePrefix.isEmpty();
    const db::Params prefix{{":prefix", beside ? besidePrefix : QStringLiteral("R")}};
    const QDate firstDay = today.addYears(-8);
    // Today counts as a whole day: for 3 February 2024 the span starts on 3 February 2016 and has
    // 2923 days, or 252,547,200 seconds. Line number times span outgrows 32 bits from a table's
    // tenth line on (9 * 252,547,200), hence the BIGINT cast in `at`.
    const qint64 span = qint64(firstDay.daysTo(today) + 1) * 86400;
    db::Transaction tx(c);
    int first = 0;
    for (const LineShare &s : LineShares) {
        // The division comes first, so lines are made by whole hundreds: 250 gives 2 * 40 = 80
        // X-ray lines and 200 in all.
        const int count = lines / 100 * s.percent;
        int revenues = 0;
        while (revenues < 3 && s.revenues[revenues])
            ++revenues;
        QStringList revenueCase;
        for (int r = 0; r < revenues; ++r)
            revenueCase << QStringLiteral("WHEN %1 THEN '%2'").arg(r).arg(QLatin1String(s.revenues[r]));
        // Each table's lines are spread over the eight years; the newest lines are still open.
        const QString at = QStringLiteral("(CAST(n.i - %1 AS BIGINT) * %2 / %3)").arg(first).arg(span).arg(count);
        // The chained arg() calls fill %1 to %11 in ascending order, so a new marker must fit that
        // order; a remainder by a plain number keeps a blank after its sign so as not to be read
        // as a marker. In the last two days one line in four is "X" and another "Y"; of the rest,
        // numbers divisible by 50 are "X" and the others "V". "X" gets neither date, "Y" a result
        // date only, "V" both, half an hour after the line.
        const QString sql = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO radiology.%3 (RequestNum, HospNum, IDNum, RevenueID, TransDate, Status, %4, LastName, "
            "FirstName, MiddleName, ItemID, Description, RoomID, RadCode, isStat, issupply, verifydate, ResultDate, "
            "RequestDoctorCode, RefNum) "
            "SELECT CAST(:prefix AS TEXT) || n.i, 'H' || (n.i % %11), CASE WHEN n.i % 3 = 0 THEN 'A' || n.i ELSE n.i || 'OP' END, "
            "CASE n.i % %5 %6 END, %7, "
            "CASE WHEN %8 > %9 - 86400 * 2 AND n.i % 4 = 0 THEN 'X' WHEN %8 > %9 - 86400 * 2 AND n.i % 4 = 1 THEN 'Y' "
            "WHEN n.i % 50 = 0 THEN 'X' ELSE 'V' END, "
            "CASE WHEN n.i % 97 = 0 THEN 'C' END, 'L' || ((CAST(n.i AS BIGINT) * 7919) % 30011), 'F' || (n.i % 701), 'M', "
            "'E' || (n.i % 120), 'EXAMINATION ' || (n.i % 120), CASE WHEN n.i % 3 = 0 THEN 'W' || (n.i % 40) ELSE 'OPD' END, "
            "'D' || (n.i % 12), CASE WHEN n.i % 10 = 0 THEN '1' ELSE '0' END, '0', "
            "CASE WHEN NOT (%8 > %9 - 86400 * 2 AND n.i % 4 < 2) AND n.i % 50 <> 0 THEN %10 END, "
            "CASE WHEN NOT (%8 > %9 - 86400 * 2 AND n.i % 4 = 0) AND n.i % 50 <> 0 THEN %10 END, 'D' || (n.i % 300), "
            "CAST(:prefix AS TEXT) || 'S' || (n.i / 2) "
            "FROM n")
                                .arg(first)
                                .arg(first + count - 1)
                                .arg(QLatin1String(s.table), QLatin1String(s.cancelMark))
                                .arg(revenues)
                                .arg(revenueCase.join(QLatin1Char(' ')))
                                .arg(lineStampSql(server, firstDay, at), at)
                                .arg(span)
                                .arg(lineStampSql(server, firstDay, at + QStringLiteral(" + 1800")))
                                .arg(Patients);
        c.execute(sql, prefix);
        // The next table goes on where this one stopped, so no request number comes twice within a
        // fill.
        first += count;
    }
    // A result for every line past "X"; a fraction released, the text searched by the week case.
    QStringList done;
    for (const LineShare &s : LineShares) {
        // tbMRIRequest1 has been served together with tbMRIRequest, as both keep their results in
        // tbMRIResult; without this check its results would go in twice.
        if (done.contains(QLatin1String(s.table)))
            continue;
        // tbResultMaster takes the results of several departments, so its rows must also say whose
        // they are.
        const bool shared = QLatin1String(s.result) == QLatin1String("tbResultMaster");
        QStringList tables{QLatin1String(s.table)};
        if (QLatin1String(s.result) == QLatin1String("tbMRIResult"))
            tables << QStringLiteral("tbMRIRequest1");
        for (const QString &table : tables) {
            done << table;
            // Numbers ending in 07 tell of a fracture, one in a hundred. Release needs status "V"
            // and a last digit of 1, 2 or 3, so R107 has the fracture text but is not released.
            c.execute(QStringLiteral("INSERT INTO radiology.%1 (RequestNum, %2IDNum, HospNum, ItemCode, Interpretation, "
                                     "isReleased) SELECT RequestNum, %3IDNum, HospNum, ItemID, "
                                     "CASE WHEN substr(RequestNum, length(RequestNum) - 1, 2) = '07' "
                                     "THEN 'Linear fracture of the radius.' ELSE 'No significant findings.' END, "
                                     "CASE WHEN Status = 'V' AND substr(RequestNum, length(RequestNum), 1) IN ('1', '2', '3') "
                                     "THEN '1' END "
                                     "FROM radiology.%4 WHERE Status <> 'X' AND RequestNum LIKE CAST(:prefix AS TEXT) || '%'")
                          .arg(QLatin1String(s.result), shared ? QStringLiteral("RevenueID, ") : QString(),
                               shared ? QStringLiteral("RevenueID, ") : QString(), table),
                      prefix);
        }
    }
    // The departments, one type each; X-ray's is type 1. Each names the first table that holds
    // its lines and its results ("MS" files X-ray's).
    int gtype = 0;
    for (const char *code : beside ? std::span<const char *const>() : std::span<const char *const>(Unified)) {
        const LineShare *share = &LineShares[0];
        // Going backwards, the earliest match is assigned last and wins: "RI" ends at
        // tbMRIRequest, not at tbMRIRequest1. A code found in no entry keeps the first one.
        for (auto s = std::rbegin(LineShares); s != std::rend(LineShares); ++s)
            if (std::find_if(std::begin(s->revenues), std::end(s->revenues),
                             [&](const char *r) { return r && qstrcmp(r, code) == 0; }) != std::end(s->revenues))
                share = &*s;
        c.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID, Active, RequestTableName, "
                  "resultTableName) VALUES (:gtype, :code, '1', :table, :results)",
                  {{":gtype", ++gtype},
                   {":code", QString::fromLatin1(code)},
                   {":table", QString::fromLatin1(share->table)},
                   {":results", QString::fromLatin1(share->result)}});
    }
    // A ward request line for every admission line, taken up as the line was made; those of
    // the last day not yet verified still wait (open, or with the request form printed).
    c.execute(QStringLiteral("INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, ItemID, RevenueID, "
                             "RecordStatus, RequestDate, ProcessDate) "
                             "SELECT 'W' || A.RequestNum, A.IDNum, A.ItemID, A.RevenueID, "
                             "CASE WHEN A.TransDate < %1 OR A.Status = 'V' THEN 'X' WHEN A.Status = 'Y' THEN 'P' ELSE '' END, "
                             "A.TransDate, CASE WHEN A.TransDate < %1 OR A.Status = 'V' THEN A.TransDate END "
                             "FROM radiology.tbRadiologyRequests A WHERE A.IDNum LIKE 'A%' "
                             "AND A.RequestNum LIKE CAST(:prefix AS TEXT) || '%'")
                  .arg(server ? QStringLiteral("TIMESTAMP '%1 00:00:00'").arg(today.addDays(-1).toString(Qt::ISODate))
                              : QStringLiteral("'%1 00:00:00'").arg(today.addDays(-1).toString(Qt::ISODate))),
              prefix);
    related(c, server, prefix, today);
    tx.commit();
    // Gives the query planner fresh statistics; with the old ones it would plan as if the tables
    // had not grown.
    c.execute(QStringLiteral("ANALYZE"));
}

std::vector<Sent> sentBy(const std::function<void()> &work)
{
    std::vector<Sent> sent;
    // The observer is a single global hook, so calls must not be nested: the inner one would clear
    // the outer one's on its way out.
    db::statementObserver() = [&sent](const QString &sql, const db::Params &params) { sent.push_back({sql, params}); };
    // Clears the hook even when work() throws. It is declared after `sent` so that it goes first,
    // since the observer holds a reference to that list.
    struct Off
    {
        ~Off() { db::statementObserver() = nullptr; }
    } off;
    work();
    return sent;
}

// Only builds the statement and its values for the month that holds the given day; nothing is run
// here.
Sent monthReport(const QString &file, const QString &revenueId, const QDate &dayOfMonth)
{
    report::Report r = report::Report::load(QStringLiteral(TEST_SOURCE_DIR "/reports/") + file);
    const QDate first(dayOfMonth.year(), dayOfMonth.month(), 1);
    r.setParameter(QStringLiteral("RevenueID"), revenueId);
    r.setParameter(QStringLiteral("StartDate"), QDateTime(first, QTime(0, 0)));
    // The end is midnight at the start of the month's last day: any day of February 2024 gives 1
    // to 29 February.
    r.setParameter(QStringLiteral("EndDate"), QDateTime(first.addMonths(1).addDays(-1), QTime(0, 0)));
    Sent sent{r.definition().data.sql, {}};
    for (const auto &[placeholder, index] : r.definition().data.bindings) {
        // The definition names its placeholders without the colon that the parameters carry. A
        // report parameter without a value is passed as a null string instead of being left out.
        const QVariant value = r.parameterValue(index);
        sent.params.emplace_back(QLatin1Char(':') + placeholder, value.isValid() ? value : QVariant(QString()));
    }
    return sent;
}

} // namespace requestlines
