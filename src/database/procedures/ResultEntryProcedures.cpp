#include "database/procedures/ResultEntryProcedures.h"

#include "database/RequestTables.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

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
    const db::Recordset rs = c.query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = :gtype "
                                     "ORDER BY ListOrder LIMIT 1",
                                     {{":gtype", gtype}});
    SectionTables t;
    if (rs.empty())
        return t;
    t.revenueId = rs.text(0, "RevenueID");
    t.requests = database::requestTable(c, t.revenueId);
    t.results = database::resultTable(c, t.revenueId);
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
    const QString sql =
        QStringLiteral(
            "SELECT a.ItemID AS Code, a.HospNum, a.IDNum AS IdNum, COALESCE(p.AdmDate, o.AdmDate) AS AdmDate, "
            "COALESCE(a.RoomID, p.RoomID, '') AS RoomID, a.RequestNum, a.TransDate, "
            "(SELECT f.FileNum FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = a.RevenueID "
            " AND f.HospNum = a.HospNum ORDER BY f.ID DESC LIMIT 1) AS FileNum, "
            "a.Sex, a.Description, a.RequestDoctorCode AS DoctorID, d.Firstname AS DrFirstName, "
            "d.Middlename AS DrMiddleName, d.Lastname AS DrLastName, a.DoctorName, %1 AS ControlNum, "
            "a.ImagingReason, a.SurgicalReason, a.LastName, a.FirstName, a.MiddleName, a.Birthdate AS BirthDate, "
            "e.SectionID, a.RefNum, %4 "
            "FROM %2 a "
            "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.RequestDoctorCode "
            "LEFT JOIN patient_data.tbPatient p ON p.IDNum = a.IDNum "
            "LEFT JOIN patient_data.tbOutPatient o ON o.IDNum = a.IDNum "
            "LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = a.RevenueID AND e.ItemID = a.ItemID "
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
// ImagingReason, SurgicalReason. No row when the line is unknown.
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
            "a.SurgicalReason "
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
    return c.query("SELECT COALESCE(h.ChiefComplaint, o.ChiefComplaint) AS ChiefComplaint, "
                   "COALESCE(h.BriefHistory, o.BriefHistory) AS BriefHistory, a.ImagingReason, a.SurgicalReason "
                   "FROM radiology.tbRadiologyRequests a "
                   "LEFT JOIN patient_data.tbPatientHistory h ON h.IDNum = a.IDNum "
                   "LEFT JOIN patient_data.tbOutPatientHistory o ON o.IDNum = a.IDNum "
                   "WHERE a.RequestNum = :request AND a.RevenueID = :revenue ORDER BY a.ItemID",
                   {{":request", in.text(0)}, {":revenue", in.text(1)}});
}

} // namespace

void registerResultEntryProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LoadRequest", spRadio_LoadRequest);
    catalog.procedure("radiology.spRadio_LoadRequest_Waste", spRadio_LoadRequest_Waste);
    catalog.procedure("radiology.spRadio_InquiryInterpret", spRadio_InquiryInterpret);
    catalog.procedure("radiology.spRadio_InquiryResult", spRadio_InquiryResult);
    catalog.procedure("radiology.Rad_print_Diagnosis", Rad_print_Diagnosis);
}

} // namespace procedures
