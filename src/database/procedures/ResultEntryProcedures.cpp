#include "database/procedures/ResultEntryProcedures.h"

#include "database/FileNumbers.h"
#include "database/LineMoves.h"
#include "database/RequestTables.h"
#include "database/schema/RequestSections.h"
#include "database/procedures/ProcedureText.h"
#include "database/procedures/ResultHistoryProcedures.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// The tables of the department of a Gtype: its request and result tables (checked names), and
// whether they are the shared ones, whose rows carry the department's RevenueID. The first
// department of the type in list order counts; none gives empty names.
struct SectionTables
{
    QString revenueId;
    QString requests;
    QString results;
    bool shared = false;
};

SectionTables sectionTables(db::Connection &c, qint64 gtype)
{
    const db::Recordset rs = c.query("SELECT RevenueID, RequestTableName, resultTableName FROM radiology.tbRadiologyRevenues "
                                     "WHERE Gtype = :gtype ORDER BY ListOrder LIMIT 1",
                                     {{":gtype", gtype}});
    SectionTables t;
    if (rs.empty())
        return t;
    t.revenueId = rs.text(0, "RevenueID");
    t.requests = database::namedTable(c, rs.text(0, "RequestTableName"), false);
    t.results = database::namedTable(c, rs.text(0, "resultTableName"), true);
    t.shared = t.requests.endsWith(QLatin1String("tbrequestmaster"), Qt::CaseInsensitive);
    return t;
}

// The lines of the shared table belong to many departments; a section's own table holds only
// its own (under whatever code the site files it).
QString lineFilter(const SectionTables &t)
{
    return t.shared ? QStringLiteral(" AND a.RevenueID = :revenue") : QString();
}

// The eight film count columns, each as the pattern names it (%1 the size's number).
QString filmColumns(const QString &pattern)
{
    QStringList columns;
    for (int i = 1; i <= 8; ++i)
        columns << pattern.arg(i);
    return columns.join(QLatin1String(", "));
}

// An employee's name as the radiographer pick list shows it, "LAST, FIRST MIDDLE"; NULL without
// the employee.
QString employeeName(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.EmployeeID IS NULL THEN NULL ELSE TRIM(COALESCE(%1.LastName, '') || ', ' || "
                          "COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.MiddleName, '')) END")
        .arg(alias);
}

QString resultJoin(const SectionTables &t)
{
    if (t.results.isEmpty())
        return QStringLiteral(" LEFT JOIN (SELECT NULL AS RequestNum, NULL AS ControlNum, NULL AS FileNum, "
                              "NULL AS ExamDate, NULL AS TranscribedbyID) s ON 1 = 0");
    return QStringLiteral(" LEFT JOIN %1 s ON s.RequestNum = a.RequestNum%2")
        .arg(t.results, t.shared ? QStringLiteral(" AND s.RevenueID = a.RevenueID") : QString());
}

// In: Gtype, request number. Out: the request line as result entry starts from it: Code,
// HospNum, IdNum, AdmDate, RoomID, RequestNum, TransDate, FileNum, Sex, Description, DoctorID,
// DrFirstName, DrMiddleName, DrLastName, DoctorName, ControlNum (the department's highest
// stored control number, 0 without one), ImagingReason, SurgicalReason, the line's patient
// names and SectionID; RefNum, and Film1 to Film8, the request's films used (NULL when none were
// recorded). No row when the department or the line is unknown.
db::Recordset spRadio_LoadRequest(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    if (t.requests.isEmpty())
        return db::Recordset(QStringList{QStringLiteral("Code")}, {});
    const QString highest = t.results.isEmpty()
                                ? QStringLiteral("0")
                                : QStringLiteral("COALESCE((SELECT MAX(ControlNum) FROM %1), 0)").arg(t.results);
    // The patient's admission and the examination's section are looked up beside the select list
    // rather than joined: each joined table adds join orders for the server to weigh whenever it
    // plans the statement for its values (its first runs on a connection), and with them that
    // planning took twice as long, and longer than the read itself.
    const QString sql =
        QStringLiteral(
            "SELECT a.ItemID AS Code, a.HospNum, a.IDNum AS IdNum, "
            "COALESCE((SELECT p.AdmDate FROM patient_data.tbPatient p WHERE p.IDNum = a.IDNum), "
            " (SELECT o.AdmDate FROM patient_data.tbOutPatient o WHERE o.IDNum = a.IDNum)) AS AdmDate, "
            "COALESCE(a.RoomID, (SELECT p.RoomID FROM patient_data.tbPatient p WHERE p.IDNum = a.IDNum), '') AS RoomID, "
            "a.RequestNum, a.TransDate, "
            "(SELECT f.FileNum FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = a.RevenueID "
            " AND f.HospNum = a.HospNum ORDER BY f.ID DESC LIMIT 1) AS FileNum, "
            "a.Sex, a.Description, a.RequestDoctorCode AS DoctorID, d.Firstname AS DrFirstName, "
            "d.Middlename AS DrMiddleName, d.Lastname AS DrLastName, a.DoctorName, %1 AS ControlNum, "
            "a.ImagingReason, a.SurgicalReason, a.LastName, a.FirstName, a.MiddleName, a.Birthdate AS BirthDate, "
            "(SELECT e.SectionID FROM radiology.tbBillExamListing e WHERE e.RevenueID = a.RevenueID "
            " AND e.ItemID = a.ItemID) AS SectionID, a.RefNum, %4 "
            "FROM %2 a "
            "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.RequestDoctorCode "
            "LEFT JOIN radiology.tbRadioFilmsUsed fu ON fu.Gtype = :gtype AND fu.RequestNum = a.RequestNum "
            "WHERE a.RequestNum = :request%3 ORDER BY a.ItemID")
            .arg(highest, t.requests, lineFilter(t), filmColumns(QStringLiteral("fu.Film%1 AS Film%1")));
    return c.query(sql, {{":request", in.text(1)}, {":revenue", t.revenueId}, {":gtype", in.text(0)}});
}

// In: Gtype, request number. Out: the request line with its spoilage record and its release:
// HospNum, RefNum, IdNum, RequestNum, LastName, FirstName, MiddleName, Code, Description,
// FilmWaste1 to FilmWaste8, WastageCause, Location, RadTechCode, XrayDate and CTDate (the time
// the examination was done), RadTech (the technologist's name), FileNum (the patient's latest
// film file number in the department), TransDate, filmsusercode and filmsuser (the releaser and
// his name), FilmsReleased, FilmsReceivedBy, FilmOnly, ResultOnly, FilmResult; the spoilage and
// release columns NULL where nothing is recorded. No row when the department or the line is
// unknown.
db::Recordset spRadio_LoadRequest_Waste(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    if (t.requests.isEmpty())
        return db::Recordset(QStringList{QStringLiteral("Code")}, {});
    const QString sql =
        QStringLiteral(
            "SELECT a.HospNum, a.RefNum, a.IDNum AS IdNum, a.RequestNum, a.LastName, a.FirstName, a.MiddleName, "
            "a.ItemID AS Code, a.Description, %1, w.Remarks AS WastageCause, w.Location, w.RadTech AS RadTechCode, "
            "w.XrayDateTime AS XrayDate, w.XrayDateTime AS CTDate, %4 AS RadTech, "
            "(SELECT f.FileNum FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = a.RevenueID "
            " AND f.HospNum = a.HospNum ORDER BY f.ID DESC LIMIT 1) AS FileNum, a.TransDate, "
            "r.FilmsUserCode AS filmsusercode, %5 AS filmsuser, r.FilmsReleased, r.FilmsReceivedBy, r.FilmOnly, "
            "r.ResultOnly, r.FilmResult "
            "FROM %2 a "
            "LEFT JOIN radiology.tbRadioFilmsWaste w ON w.Gtype = :gtype AND w.RequestNum = a.RequestNum "
            "LEFT JOIN radiology.tbRadioFilmsReleased r ON r.Gtype = :gtype AND r.RequestNum = a.RequestNum "
            "LEFT JOIN password.tbPasswordMain t ON t.EmployeeID = w.RadTech "
            "LEFT JOIN password.tbPasswordMain u ON u.EmployeeID = r.FilmsUserCode "
            "WHERE a.RequestNum = :request%3 ORDER BY a.ItemID")
            .arg(filmColumns(QStringLiteral("w.WasteFilm%1 AS FilmWaste%1")), t.requests, lineFilter(t),
                 employeeName(QStringLiteral("t")), employeeName(QStringLiteral("u")));
    return c.query(sql, {{":request", in.text(1)}, {":revenue", t.revenueId}, {":gtype", in.text(0)}});
}

// In: Gtype, request number, hospital number. Out: Interpretation, the stored rich text of the
// request's result in that department; no row without one.
db::Recordset spRadio_InquiryInterpret(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT r.Interpretation FROM radiology.tbRadiologyResults r "
                   "INNER JOIN radiology.tbRadiologyRevenues d ON d.RevenueID = r.RevenueID "
                   "WHERE d.Gtype = :gtype AND r.RequestNum = :request AND r.HospNum = :hosp ORDER BY r.RevenueID",
                   {{":gtype", in.integer(0)}, {":request", in.text(1)}, {":hosp", in.text(2)}});
}

// In: Gtype, request number. Out: the request line with its stored result: ControlNum,
// Examination, ResultDate, DoctorID, Doctor (the master's name), DoctorName (written in),
// RadiologistID, Radiologist, FileNum, RoomID, ExamDate, TransDate, TranscribedByID, VerifyByID,
// Resultcode, CoRadiologistID (second reader), CoRadiologistID3, CoRadiologistID4,
// ImagingReason, SurgicalReason, HospNum, ResultRequestNum (empty while no result is stored). No
// row when the line is unknown.
db::Recordset spRadio_InquiryResult(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    if (t.requests.isEmpty())
        return db::Recordset(QStringList{QStringLiteral("ControlNum")}, {});
    const QString sql =
        QStringLiteral(
            "SELECT s.ControlNum, a.Description AS Examination, COALESCE(r.ResultDate, a.ResultDate) AS ResultDate, "
            "a.RequestDoctorCode AS DoctorID, "
            "d.Firstname || ' ' || COALESCE(d.Middlename, '') || ' ' || d.Lastname AS Doctor, a.DoctorName, "
            "COALESCE(r.RadCode, a.RadCode) AS RadiologistID, "
            "g.Firstname || ' ' || COALESCE(g.Middlename, '') || ' ' || g.Lastname AS Radiologist, "
            "s.FileNum, a.RoomID, s.ExamDate, a.TransDate, s.TranscribedbyID AS TranscribedByID, r.VerifyByID, "
            "r.interpretationcode AS Resultcode, COALESCE(r.RadCode2, a.resident) AS CoRadiologistID, "
            "a.CoRadiologist1 AS CoRadiologistID3, a.CoRadiologist2 AS CoRadiologistID4, a.ImagingReason, "
            "a.SurgicalReason, a.HospNum, r.RequestNum AS ResultRequestNum "
            "FROM %1 a "
            "LEFT JOIN radiology.tbRadiologyResults r ON r.RequestNum = a.RequestNum AND r.RevenueID = a.RevenueID "
            "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.RequestDoctorCode "
            "LEFT JOIN build_file.tbCoDoctor g ON g.DoctorID = COALESCE(r.RadCode, a.RadCode)%2 "
            "WHERE a.RequestNum = :request%3 ORDER BY a.ItemID")
            .arg(t.requests, resultJoin(t), lineFilter(t));
    return c.query(sql, {{":request", in.text(1)}, {":revenue", t.revenueId}});
}

// In: request number, revenue code. Out: one row per line of the request in that department:
// the admission's (or visit's) ChiefComplaint and BriefHistory, and the line's ImagingReason and
// SurgicalReason.
db::Recordset Rad_print_Diagnosis(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT COALESCE(h.ChiefComplaint, o.ChiefComplaint) AS ChiefComplaint, "
                                  "COALESCE(h.BriefHistory, o.BriefHistory) AS BriefHistory, a.ImagingReason, a.SurgicalReason "
                                  "FROM %1 a "
                                  "LEFT JOIN patient_data.tbPatientHistory h ON h.IDNum = a.IDNum "
                                  "LEFT JOIN patient_data.tbOutPatientHistory o ON o.IDNum = a.IDNum "
                                  "WHERE a.RequestNum = :request AND a.RevenueID = :revenue ORDER BY a.ItemID")
                       .arg(database::departmentLinesTable(c, in.text(1))),
                   {{":request", in.text(0)}, {":revenue", in.text(1)}});
}

// The dates the client sends as it shows them; empty or unreadable text stores NULL.
QVariant shownDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    return {};
}

QVariant numberOrNull(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// What a save writes into the request line: its state by the verifier, its dates and readers.
struct LineState
{
    QString request;
    QString verifier;
    QVariant resultDate;
    QString actingUser;
    QString reader, reader2, reader3, reader4;
    QString numCase;
};

void writeLine(db::Connection &c, const SectionTables &t, const LineState &l)
{
    const bool verified = !l.verifier.trimmed().isEmpty();
    const QString where = t.shared ? QStringLiteral(" WHERE RequestNum = :request AND RevenueID = :revenue")
                                   : QStringLiteral(" WHERE RequestNum = :request");
    linemoves::move(c, verified ? linemoves::Move::Verify : linemoves::Move::Draft,
                    linemoves::RequestLine{t.revenueId, l.request, {}, {}});
    c.execute(QStringLiteral("UPDATE %1 SET verifydate = :verifydate, ResultDate = :resultdate, "
                             "transcribedby = :user, verifiedby = :verifier, RadCode = :reader, "
                             "resident = :reader2, CoRadiologist1 = :reader3, CoRadiologist2 = :reader4, "
                             "NumCase = :numcase")
                      .arg(t.requests)
                  + where,
              {{":verifydate", verified ? QVariant(c.serverNow()) : QVariant()},
               {":resultdate", l.resultDate}, {":user", l.actingUser}, {":verifier", l.verifier},
               {":reader", l.reader}, {":reader2", l.reader2}, {":reader3", l.reader3}, {":reader4", l.reader4},
               {":numcase", l.numCase}, {":request", l.request}, {":revenue", t.revenueId}});
}

// The result's row of every section, with its rich text and readers.
void writeResultRow(db::Connection &c, const QString &request, const QString &revenue, const db::Params &values,
                    bool verified)
{
    db::Params params = values;
    params.emplace_back(QStringLiteral(":request"), request);
    params.emplace_back(QStringLiteral(":revenue"), revenue);
    params.emplace_back(QStringLiteral(":verifydate"), verified ? QVariant(c.serverNow()) : QVariant());
    QStringList sets;
    for (const auto &[name, value] : values)
        sets << QStringLiteral("%1 = %2").arg(name.mid(1), name);
    sets << QStringLiteral("verifydate = :verifydate");
    const int changed = c.execute(QStringLiteral("UPDATE radiology.tbRadiologyResults SET %1 "
                                                 "WHERE RequestNum = :request AND RevenueID = :revenue")
                                      .arg(sets.join(QStringLiteral(", "))),
                                  params);
    if (changed > 0)
        return;
    QStringList columns{QStringLiteral("RequestNum"), QStringLiteral("RevenueID"), QStringLiteral("verifydate"),
                        QStringLiteral("EditCount")};
    QStringList names{QStringLiteral(":request"), QStringLiteral(":revenue"), QStringLiteral(":verifydate"),
                      QStringLiteral("0")};
    for (const auto &[name, value] : values) {
        columns << name.mid(1);
        names << name;
    }
    c.execute(QStringLiteral("INSERT INTO radiology.tbRadiologyResults (%1) VALUES (%2)")
                  .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
              params);
}

// The section's row of the result, made when it is missing.
void writeSectionRow(db::Connection &c, const SectionTables &t, const QString &request, const db::Params &values,
                     const db::Params &onInsert)
{
    if (t.results.isEmpty())
        return;
    const QString where = t.shared ? QStringLiteral(" WHERE RequestNum = :request AND RevenueID = :revenue")
                                   : QStringLiteral(" WHERE RequestNum = :request");
    db::Params params = values;
    params.emplace_back(QStringLiteral(":request"), request);
    params.emplace_back(QStringLiteral(":revenue"), t.revenueId);
    QStringList sets;
    for (const auto &[name, value] : values)
        sets << QStringLiteral("%1 = %2").arg(name.mid(1), name);
    if (c.execute(QStringLiteral("UPDATE %1 SET %2").arg(t.results, sets.join(QStringLiteral(", "))) + where, params)
        > 0)
        return;
    QStringList columns{QStringLiteral("RequestNum")};
    QStringList names{QStringLiteral(":request")};
    if (t.shared) {
        columns << QStringLiteral("RevenueID");
        names << QStringLiteral(":revenue");
    }
    for (const db::Params *list : {&values, &onInsert})
        for (const auto &[name, value] : *list) {
            columns << name.mid(1);
            names << name;
        }
    params.insert(params.end(), onInsert.begin(), onInsert.end());
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t.results, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
              params);
}

// In: 34 values (Gtype, hospital number, admission, request, exam id, request date, result
// date, requesting doctor, reader, rich text, room, acting user, five unused, file number,
// control number, doctor again, examination, second reader, "Remarks", exam date, verifier,
// server time, third and fourth reader, interpretation code, "Equipment", flags, technologist,
// plain text, case number). Stores a request line's first result: its row of every section,
// its section row and the line's state, "V" with the verify date when a verifier is given, "Y"
// otherwise. Runs in the caller's transaction.
db::Recordset spRadio_SaveResult(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    if (t.requests.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_SaveResult: no department of type %1").arg(in.text(0)));
    const QString request = in.text(3);
    const QString verifier = in.text(24).trimmed();
    const QVariant resultDate = shownDate(in.text(6));
    writeResultRow(c, request, t.revenueId,
                   {{":HospNum", in.text(1)}, {":Interpretation", in.text(9)}, {":interpretationcode", in.text(28)},
                    {":RadCode", in.text(8)}, {":RadCode2", in.text(21)}, {":ResultDate", resultDate},
                    {":VerifyByID", verifier}},
                   !verifier.isEmpty());
    writeSectionRow(c, t, request,
                    {{":IDNum", in.text(2)}, {":HospNum", in.text(1)}, {":ItemCode", in.text(4)},
                     {":Interpretation", in.text(32)}, {":RadTech", in.text(31)}, {":TranscribedbyID", in.text(11)},
                     {":ControlNum", numberOrNull(in.text(18))}, {":FileNum", in.text(17)},
                     {":ExamDate", shownDate(in.text(23))}},
                    {{":EditCount", 0}});
    writeLine(c, t, {request, verifier, resultDate, in.text(11), in.text(8), in.text(21), in.text(26), in.text(27),
                     in.text(33)});
    if (verifier.isEmpty())
        addDraftHistory(c, request, t.revenueId, in.text(1), in.text(11), in.text(9));
    return {};
}

// In: 19 values (Gtype, request, reader, requesting doctor, rich text, "Remarks", second reader,
// result date, exam date, acting user, verifier, server date, third and fourth reader, earlier
// text, interpretation code, technologist, plain text, case number). Stores a result over the
// stored one, with the same state rule as the first save. Runs in the caller's transaction.
db::Recordset spRadio_SaveRetrieve(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    if (t.requests.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_SaveRetrieve: no department of type %1").arg(in.text(0)));
    const QString request = in.text(1);
    const QString verifier = in.text(10).trimmed();
    const QVariant resultDate = shownDate(in.text(7));
    writeResultRow(c, request, t.revenueId,
                   {{":Interpretation", in.text(4)}, {":interpretationcode", in.text(15)}, {":RadCode", in.text(2)},
                    {":RadCode2", in.text(6)}, {":ResultDate", resultDate}, {":VerifyByID", verifier}},
                   !verifier.isEmpty());
    writeSectionRow(c, t, request,
                    {{":Interpretation", in.text(17)}, {":RadTech", in.text(16)}, {":ExamDate", shownDate(in.text(8))}},
                    {{":EditCount", 0}, {":TranscribedbyID", in.text(9)}});
    writeLine(c, t, {request, verifier, resultDate, in.text(9), in.text(2), in.text(6), in.text(12), in.text(13),
                     in.text(18)});
    if (verifier.isEmpty()) {
        const db::Recordset line = c.query(QStringLiteral("SELECT HospNum FROM %1 a WHERE a.RequestNum = :request%2 LIMIT 1")
                                               .arg(t.requests, lineFilter(t)),
                                           {{":request", request}, {":revenue", t.revenueId}});
        addDraftHistory(c, request, t.revenueId, line.empty() ? QString() : line.text(0, "HospNum"), in.text(9),
                        in.text(4));
    }
    return {};
}

// The department's result history table of a Gtype, checked; empty without one.
QString historyTable(db::Connection &c, const QString &revenueId)
{
    const db::Recordset rs = c.query("SELECT HistoryTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                     {{":revenue", revenueId}});
    const QString name = rs.empty() ? QString() : rs.text(0, "HistoryTableName").trimmed();
    return name.isEmpty() ? QString() : c.checkedTable(QStringLiteral("radiology.") + name);
}

// In: 17 values (Gtype, request, reader, requesting doctor, the text kept, reason, second
// reader, result date, exam date, acting user, verifier, server date, interpretation code, two
// unused, category flags, other category). Adds the next version of the request's result to
// its department's history. Runs in the caller's transaction.
db::Recordset spRadio_SaveVersion(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(0));
    const QString history = t.revenueId.isEmpty() ? QString() : historyTable(c, t.revenueId);
    if (history.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_SaveVersion: no history of type %1").arg(in.text(0)));
    const QString mine = t.shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
    const db::Params key = {{":request", in.text(1)}, {":revenue", t.revenueId}};
    const qint64 version =
        c.query(QStringLiteral("SELECT COALESCE(MAX(Version), 0) + 1 AS Next FROM %1 WHERE RequestNum = :request").arg(history)
                    + mine,
                key)
            .integer(0, "Next");
    db::Params params = key;
    params.insert(params.end(), {{":version", version}, {":when", c.serverNow()}, {":verifier", in.text(10)},
                                 {":text", in.text(4)}, {":remarks", in.text(16)}, {":reader", in.text(2)},
                                 {":reader2", in.text(6)}, {":reason", in.text(5)}, {":category", in.text(15)}});
    c.execute(QStringLiteral("INSERT INTO %1 (RequestNum, %2Version, VerifyDate, VerifybyID, Interpretation, Remarks, "
                             "RadCode, RadCode2, Reason, ReasonCategory) VALUES (:request, %3:version, :when, "
                             ":verifier, :text, :remarks, :reader, :reader2, :reason, :category)")
                  .arg(history, t.shared ? QStringLiteral("RevenueID, ") : QString(),
                       t.shared ? QStringLiteral(":revenue, ") : QString()),
              params);
    return {};
}

// In: hospital number, file number, Gtype, request. The stored result's film file number, and
// the number stored as the patient's in the department (database::fileNumbers::store: refused
// when another patient holds it). Runs in the caller's transaction.
db::Recordset spRadio_UpdateFileNumber(db::Connection &c, const db::Arguments &in)
{
    const SectionTables t = sectionTables(c, in.integer(2));
    if (t.results.isEmpty())
        return {};
    const QString hosp = in.text(0).trimmed();
    const QString file = in.text(1).trimmed();
    database::fileNumbers::store(c, t.revenueId, file, hosp, QString(), QString(), QString());
    c.execute(QStringLiteral("UPDATE %1 SET FileNum = :file WHERE RequestNum = :request").arg(t.results)
                  + (t.shared ? QStringLiteral(" AND RevenueID = :revenue") : QString()),
              {{":file", file}, {":request", in.text(3).trimmed()}, {":revenue", t.revenueId}});
    return {};
}

// A reader line "name, title" as the print copy keeps it, "name|title": the last ", " parts
// them. A line that already holds "|" (a site whose first reader comes as "name|position") is
// kept as it is.
QString nameAndTitle(const QString &line)
{
    if (line.contains(QLatin1Char('|')))
        return line;
    const qsizetype at = line.lastIndexOf(QLatin1String(", "));
    return at < 0 ? line : line.left(at) + QLatin1Char('|') + line.mid(at + 2);
}

// A doctor as the copy prints him, "name|title": the doctor record of a doctor code, or of an
// employee code when `asUser` (the doctor who logs in as that employee); empty for none.
QString doctorLine(db::Connection &c, const QString &code, bool asUser)
{
    const db::Recordset doctor =
        c.query(QStringLiteral("SELECT radiology.fn_GetDoctorsName(DoctorID) AS Name, "
                               "COALESCE(NULLIF(TRIM(Title), ''), 'M.D.') AS Title FROM build_file.tbCoDoctor "
                               "WHERE %1 = :code ORDER BY DoctorID LIMIT 1")
                    .arg(asUser ? QStringLiteral("UserID") : QStringLiteral("DoctorID")),
                {{":code", code}});
    return doctor.empty() ? QString() : doctor.text(0, "Name") + QLatin1Char('|') + doctor.text(0, "Title");
}

// The verifier as the copy prints him, "name|title": a doctor code through the doctor master;
// the e-mail passes a name instead, which is kept with the common title.
QString verifierLine(db::Connection &c, const QString &value)
{
    if (value.isEmpty())
        return {};
    const QString doctor = doctorLine(c, value, false);
    return doctor.isEmpty() ? value + QStringLiteral("|M.D.") : doctor;
}

// The verifier a result stores, "name|title": an employee code (a doctor through the doctor
// record that names it as its user, anyone else by the employee's name and position), or a
// doctor code; empty for a code no one has.
QString storedVerifierLine(db::Connection &c, const QString &code)
{
    if (code.isEmpty())
        return {};
    for (const bool asUser : {true, false}) {
        const QString doctor = doctorLine(c, code, asUser);
        if (!doctor.isEmpty())
            return doctor;
    }
    const db::Recordset employee = c.query("SELECT patient_data.fn_GetEmployeeName(EmployeeID) AS Name, "
                                           "COALESCE(TRIM(Position), '') AS Title FROM password.tbPasswordMain "
                                           "WHERE EmployeeID = :code",
                                           {{":code", code}});
    return employee.empty() ? QString() : employee.text(0, "Name") + QLatin1Char('|') + employee.text(0, "Title");
}

} // namespace

void holdLineAndResult(db::Connection &c, const QString &requests, bool shared, const QString &request,
                       const QString &revenue)
{
    // Touching the line and its result holds them: another workstation's writer of the line
    // waits here until this transaction ends, and then reads what it wrote. The line is there
    // before any result is, so a first result is held as well.
    const db::Params key{{":request", request}, {":revenue", revenue}};
    c.execute(QStringLiteral("UPDATE %1 SET Status = Status WHERE RequestNum = :request").arg(requests)
                  + (shared ? QStringLiteral(" AND RevenueID = :revenue") : QString()),
              key);
    c.execute("UPDATE radiology.tbRadiologyResults SET EditCount = EditCount "
              "WHERE RequestNum = :request AND RevenueID = :revenue",
              key);
}

StoredResult storedResult(db::Connection &c, const QString &gtype, const QString &request, bool lock)
{
    StoredResult r;
    const SectionTables t = sectionTables(c, gtype.trimmed().toLongLong());
    if (t.requests.isEmpty())
        return r;
    const db::Params key{{":request", request}, {":revenue", t.revenueId}};
    if (lock)
        holdLineAndResult(c, t.requests, t.shared, request, t.revenueId);
    const db::Recordset line =
        c.query(QStringLiteral("SELECT COALESCE(a.Status, '') AS Status FROM %1 a WHERE a.RequestNum = :request%2 LIMIT 1")
                    .arg(t.requests, lineFilter(t)),
                key);
    const QString status = line.empty() ? QString() : line.text(0, "Status").trimmed();
    r.status = status.isEmpty() ? QStringLiteral("X") : status;
    const db::Recordset rs = c.query("SELECT COALESCE(Interpretation, '') AS Interpretation, "
                                     "COALESCE(VerifyByID, '') AS VerifyByID, COALESCE(EditCount, 0) AS EditCount "
                                     "FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
                                     key);
    if (rs.empty())
        return r;
    r.exists = true;
    r.verifier = rs.text(0, "VerifyByID").trimmed();
    r.editCount = rs.integer(0, "EditCount");
    r.text = rs.text(0, "Interpretation");
    return r;
}

bool sameResult(const StoredResult &a, const StoredResult &b)
{
    if (a.exists != b.exists)
        return false;
    return !a.exists
           || (a.status == b.status && a.verifier == b.verifier && a.editCount == b.editCount && a.text == b.text);
}

LastSave lastSave(db::Connection &c, const QString &gtype, const QString &request)
{
    const SectionTables t = sectionTables(c, gtype.trimmed().toLongLong());
    const db::Params key{{":request", request}, {":revenue", t.revenueId}};
    // A verified result names its verifier; a draft the last one who saved it.
    db::Recordset rs = c.query("SELECT VerifyByID AS Who, verifydate AS SavedAt FROM radiology.tbRadiologyResults "
                               "WHERE RequestNum = :request AND RevenueID = :revenue AND COALESCE(VerifyByID, '') <> ''",
                               key);
    if (rs.empty())
        rs = c.query("SELECT UserID AS Who, DraftDate AS SavedAt FROM radiology.tbRadioDraftHistory "
                     "WHERE RequestNum = :request AND RevenueID = :revenue ORDER BY DraftDate DESC, DraftID DESC LIMIT 1",
                     key);
    // A draft the history does not hold: every save still names its writer and the result's
    // date on the line, a save over a stored result the day alone.
    const bool fromLine = rs.empty() && !t.requests.isEmpty();
    if (fromLine)
        rs = c.query(QStringLiteral("SELECT a.transcribedby AS Who, a.ResultDate AS SavedAt FROM %1 a "
                                    "WHERE a.RequestNum = :request%2 AND COALESCE(a.transcribedby, '') <> '' LIMIT 1")
                         .arg(t.requests, lineFilter(t)),
                     key);
    LastSave last;
    if (rs.empty())
        return last;
    const QString who = rs.text(0, "Who").trimmed();
    const db::Recordset name = c.query("SELECT patient_data.fn_GetEmployeeName(:who) AS Name", {{":who", who}});
    last.by = name.empty() || name.text(0, "Name").trimmed().isEmpty() ? who : name.text(0, "Name").trimmed();
    if (!rs.isNull(0, "SavedAt"))
        last.at = rs.dateTime(0, "SavedAt");
    last.dayOnly = fromLine && last.at.time() == QTime(0, 0);
    return last;
}

namespace {

// One column of one version of a request's result, from the history table of the revenue code's
// department; NULL when the version is no number, is not kept or holds nothing there.
QVariant versionColumn(db::Connection &c, const QString &revenue, const QString &request, const QString &version,
                       const char *column)
{
    bool numeric = false;
    const qint64 number = version.trimmed().toLongLong(&numeric);
    if (!numeric)
        return {};
    const QString history = historyTable(c, revenue);
    if (history.isEmpty())
        return {};
    const bool shared = history.endsWith(QLatin1String("tbRadioResultHistory"), Qt::CaseInsensitive);
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT %1 AS Value FROM %2 WHERE RequestNum = :request AND Version = :version")
                .arg(QLatin1String(column), history)
            + (shared ? QStringLiteral(" AND RevenueID = :revenue") : QString()),
        {{":request", request}, {":version", number}, {":revenue", revenue}});
    return rs.empty() || rs.isNull(0, "Value") ? QVariant() : QVariant(rs.text(0, "Value"));
}

} // namespace

QVariant versionText(db::Connection &c, const QString &revenue, const QString &request, const QString &version)
{
    return versionColumn(c, revenue, request, version, "Interpretation");
}

namespace {

// In: 26, 28 or 29 values (patient name, hospital number, requesting doctor, examination, civil
// status, age, sex, admission, request, room, exam date "MM/dd/yyyy HH:mm:ss", rich text, first
// reader line, address, telephone, file number, control number, the user whose copy it is,
// second reader line, "Remarks", version, verifier code, third and fourth reader lines, revenue
// code, request date "mm/dd/yyyy", equipment, flags, case number); the values not sent are
// empty. Adds one print copy: the verification date of a verified result, the patient's birth
// date and type, the verifier's name and title and the chosen version's text are read here. The
// caller deletes the user's earlier copies first.
db::Recordset spRadio_ResultPrint(db::Connection &c, const db::Arguments &in)
{
    const QString hosp = in.text(1).trimmed();
    const QString admission = in.text(7).trimmed();
    const QString request = in.text(8).trimmed();
    const QString revenue = in.text(24).trimmed();
    const db::Recordset result = c.query("SELECT COALESCE(verifydate, ResultDate) AS Verified, TRIM(VerifyByID) AS VerifyByID "
                                         "FROM radiology.tbRadiologyResults "
                                         "WHERE RequestNum = :request AND RevenueID = :revenue "
                                         "AND COALESCE(VerifyByID, '') <> ''",
                                         {{":request", request}, {":revenue", revenue}});
    const QString birthTable = hosp.startsWith(QLatin1Char('T')) ? QStringLiteral("patient_data.tbCashPatient")
                                                                 : QStringLiteral("patient_data.tbMaster");
    const db::Recordset patient =
        c.query(QStringLiteral("SELECT BirthDate FROM %1 WHERE HospNum = :hosp").arg(birthTable), {{":hosp", hosp}});
    // An admission number ends in a digit; registration numbers of out-patients end in a letter.
    const bool inPatient = !admission.isEmpty() && admission.back().isDigit();
    const QString verifierId = in.text(21).trimmed();
    // A verified result prints the verifier it stores (a chosen version its own), whatever reader
    // its window names; the code sent only says that the result is verified.
    const QString version = in.text(20);
    const QString storedVerifier = version.trimmed().isEmpty()
                                       ? (result.empty() ? QString() : result.text(0, "VerifyByID"))
                                       : versionColumn(c, revenue, request, version, "VerifybyID").toString().trimmed();
    QString verifier = verifierId.isEmpty() ? QString() : storedVerifierLine(c, storedVerifier);
    if (verifier.isEmpty())
        verifier = verifierLine(c, verifierId);
    c.execute("INSERT INTO radiology.tbRadioResult (UserID, AdmNum, CTNum, HOSPNUM, PatientName, Doctor, CivilStatus, "
              "Age, Sex, RoomNo, ExamDate, Interpretation, Radiologist, Address, TelNum, FileNum, ControlNum, "
              "Radiologist2, Remarks, Version, VerifierID, Verifier, Radiologist3, Radiologist4, RevenueID, TransDate, "
              "Equipment, Classification, numCase, ResultDate, BirthDate, Transplant, VersionInterpretation) "
              "VALUES (:user, :adm, :request, :hosp, :name, :doctor, :civil, :age, :sex, :room, :exam, :text, :reader, "
              ":address, :tel, :file, :control, :reader2, :remarks, :version, :verifierId, :verifier, :reader3, "
              ":reader4, :revenue, :transDate, :equipment, :flags, :numCase, :resultDate, :birth, :type, :versionText)",
              {{":user", in.text(17).trimmed()}, {":adm", admission}, {":request", request},
               {":hosp", hosp}, {":name", in.text(0)}, {":doctor", in.text(2)}, {":civil", in.text(4)},
               {":age", in.text(5)}, {":sex", in.text(6)}, {":room", in.text(9)}, {":exam", shownDate(in.text(10))},
               {":text", in.text(11)}, {":reader", nameAndTitle(in.text(12))}, {":address", in.text(13).left(60)},
               {":tel", in.text(14)}, {":file", in.text(15)}, {":control", in.text(16)},
               {":reader2", in.text(18)}, {":remarks", in.text(19)}, {":version", in.text(20)},
               {":verifierId", verifierId}, {":verifier", verifier},
               {":reader3", in.text(22)}, {":reader4", in.text(23)}, {":revenue", revenue},
               {":transDate", shownDate(in.text(25))}, {":equipment", in.text(26)}, {":flags", in.text(27)},
               {":numCase", in.text(28)},
               {":resultDate", result.empty() || result.isNull(0, "Verified") ? QVariant()
                                                                              : QVariant(result.dateTime(0, "Verified"))},
               {":birth", patient.empty() || patient.isNull(0, "BirthDate")
                              ? QString()
                              : patient.dateTime(0, "BirthDate").toString(QStringLiteral("MM/dd/yyyy"))},
               {":type", inPatient ? QStringLiteral("IN-PATIENT") : QStringLiteral("OUT-PATIENT")},
               {":versionText", versionText(c, revenue, request, version)}});
    return {};
}

// The staff lists of the result window. In: text (empty for every one). Out: ID, Name ("Last,
// First Middle"), the people of the kind whose name holds the text, by name: doctors of the
// doctor master by their kind column, employees by theirs.
db::Recordset staffList(db::Connection &c, const QString &table, const QString &code, const QString &kind,
                        const QString &text)
{
    const QString name = QStringLiteral("TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' "
                                        "|| COALESCE(MiddleName, ''))");
    return c.query(QStringLiteral("SELECT %1 AS ID, %2 AS Name FROM %3 WHERE %4 = 'Y' "
                                  "AND UPPER(%2) LIKE UPPER(:pattern) ESCAPE '\\' ORDER BY %2, %1")
                       .arg(code, name, table, kind),
                   {{":pattern", QLatin1Char('%') + startsWith(text.trimmed())}});
}

db::Recordset spRadio_SelectNucMed(db::Connection &c, const db::Arguments &in)
{
    return staffList(c, QStringLiteral("build_file.tbCoDoctor"), QStringLiteral("DoctorID"),
                     QStringLiteral("NuclearMedicine"), in.text(0));
}

db::Recordset spRadio_SelectAnesthesiologist(db::Connection &c, const db::Arguments &in)
{
    return staffList(c, QStringLiteral("build_file.tbCoDoctor"), QStringLiteral("DoctorID"),
                     QStringLiteral("Anesthesiologist"), in.text(0));
}

db::Recordset spRadio_SelectQA(db::Connection &c, const db::Arguments &in)
{
    return staffList(c, QStringLiteral("password.tbPasswordMain"), QStringLiteral("EmployeeID"),
                     QStringLiteral("QualityControl"), in.text(0));
}

} // namespace

void registerResultEntryProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LoadRequest", spRadio_LoadRequest);
    catalog.procedure("radiology.spRadio_LoadRequest_Waste", spRadio_LoadRequest_Waste);
    catalog.procedure("radiology.spRadio_InquiryInterpret", spRadio_InquiryInterpret);
    catalog.procedure("radiology.spRadio_InquiryResult", spRadio_InquiryResult);
    catalog.procedure("radiology.Rad_print_Diagnosis", Rad_print_Diagnosis);
    catalog.procedure("radiology.spRadio_SaveResult", spRadio_SaveResult);
    catalog.procedure("radiology.spRadio_SaveRetrieve", spRadio_SaveRetrieve);
    catalog.procedure("radiology.spRadio_SaveVersion", spRadio_SaveVersion);
    catalog.procedure("radiology.spRadio_UpdateFileNumber", spRadio_UpdateFileNumber);
    catalog.procedure("radiology.spRadio_ResultPrint", spRadio_ResultPrint);
    catalog.procedure("radiology.spRadio_SelectNucMed", spRadio_SelectNucMed);
    catalog.procedure("radiology.spRadio_SelectAnesthesiologist", spRadio_SelectAnesthesiologist);
    catalog.procedure("radiology.spRadio_SelectQA", spRadio_SelectQA);
}

} // namespace procedures
