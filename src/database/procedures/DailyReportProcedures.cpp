#include "database/procedures/DailyReportProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDate>
#include <QHash>
#include <map>

namespace procedures {

namespace {

// The report windows send bare dates as "mm/dd/yyyy"; anything else is refused by name.
QDate day(const db::Arguments &in, int i, const char *procedure)
{
    const QString text = in.text(i).trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("%1: '%2' is not a date (mm/dd/yyyy).").arg(QLatin1String(procedure), text));
    return date;
}

// From the start of `first` up to the start of the day after `last`.
db::Params period(const QDate &first, const QDate &last)
{
    return {{":from", first.startOfDay()}, {":to", last.addDays(1).startOfDay()}};
}

// The film size names of each department type, by position 1 to 8.
QHash<QString, QString> filmSizes(db::Connection &c)
{
    QHash<QString, QString> names;
    const db::Recordset rs = c.query("SELECT GType, Code, Description FROM radiology.tbBuildFilms");
    for (int i = 0; i < rs.count(); ++i)
        names.insert(rs.text(i, "GType").trimmed() + QLatin1Char('/') + rs.text(i, "Code").trimmed(),
                     rs.text(i, "Description"));
    return names;
}

QString sizeName(const QHash<QString, QString> &sizes, const QString &gtype, int position)
{
    return sizes.value(gtype.trimmed() + QLatin1Char('/') + QString::number(position),
                       QStringLiteral("FILM %1").arg(position));
}

// The request lines (not cancelled) of the period that a film table's rows belong to.
const char *const FilmLinesOfPeriod =
    "JOIN radiology.rptRequestLines L ON L.RequestNum = F.RequestNum "
    "WHERE L.Cancelled = 'N' AND L.TransDate >= :from AND L.TransDate < :to";

// In: date, user. The day's films used per department type and film size, counted for
// in-patients and out-patients, as the user's "USED" rows.
db::Recordset spRadio_InOutDailyRep(db::Connection &c, const db::Arguments &in)
{
    const QDate date = day(in, 0, "spRadio_InOutDailyRep");
    const QString user = in.text(1).trimmed();
    QString films;
    for (int i = 1; i <= 8; ++i)
        films += QStringLiteral(", F.Film%1").arg(i);
    const db::Recordset used = c.query(QStringLiteral("SELECT F.Gtype, L.PatientType%1 FROM radiology.tbRadioFilmsUsed F %2")
                                           .arg(films, QLatin1String(FilmLinesOfPeriod)),
                                       period(date, date));
    // (department type, position) -> in-patient and out-patient films.
    std::map<std::pair<QString, int>, std::pair<qint64, qint64>> counts;
    for (int r = 0; r < used.count(); ++r) {
        const bool inPatient = used.text(r, "PatientType") == QLatin1String("IN-PATIENT");
        for (int i = 1; i <= 8; ++i) {
            const qint64 n = used.integer(r, QStringLiteral("Film%1").arg(i));
            if (n == 0)
                continue;
            auto &count = counts[{used.text(r, "Gtype").trimmed(), i}];
            (inPatient ? count.first : count.second) += n;
        }
    }
    const QHash<QString, QString> sizes = filmSizes(c);
    db::Transaction tx(c);
    c.execute("DELETE FROM radiology.tbRptDailyFilm WHERE UserID = :user", {{":user", user}});
    int order = 0;
    for (const auto &[size, count] : counts)
        c.execute("INSERT INTO radiology.tbRptDailyFilm (UserID, ReportDate, EndDate, Kind, SizeOrder, FilmSize, "
                  "InPatient, OutPatient, Quantity) VALUES (:user, :day, :day, 'USED', :order, :size, :in, :out, :total)",
                  {{":user", user}, {":day", date}, {":order", ++order}, {":size", sizeName(sizes, size.first, size.second)},
                   {":in", count.first}, {":out", count.second}, {":total", count.first + count.second}});
    tx.commit();
    return {};
}

// In: date, user, and optionally an ending date (the date itself when none is given). Each
// film spoiled on the period's request lines, per size, with its request, patient, reason,
// location and technologist, as the user's "WASTE" rows.
db::Recordset spRadio_InOutDailyRep_Waste(db::Connection &c, const db::Arguments &in)
{
    const QDate first = day(in, 0, "spRadio_InOutDailyRep_Waste");
    const QString user = in.text(1).trimmed();
    const QDate last = in.text(2).trimmed().isEmpty() ? first : day(in, 2, "spRadio_InOutDailyRep_Waste");
    QString films;
    for (int i = 1; i <= 8; ++i)
        films += QStringLiteral(", F.WasteFilm%1").arg(i);
    const db::Recordset waste = c.query(
        QStringLiteral("SELECT F.Gtype, F.RequestNum, L.PatientName, F.Remarks, F.Location, "
                       "COALESCE(E.EmployeeName, F.RadTech) AS Technologist%1 FROM radiology.tbRadioFilmsWaste F "
                       "LEFT JOIN radiology.rptEmployees E ON E.EmployeeID = F.RadTech %2 ORDER BY L.TransDate, F.RequestNum")
            .arg(films, QLatin1String(FilmLinesOfPeriod)),
        period(first, last));
    const QHash<QString, QString> sizes = filmSizes(c);
    db::Transaction tx(c);
    c.execute("DELETE FROM radiology.tbRptDailyFilm WHERE UserID = :user", {{":user", user}});
    for (int r = 0; r < waste.count(); ++r)
        for (int i = 1; i <= 8; ++i) {
            const qint64 n = waste.integer(r, QStringLiteral("WasteFilm%1").arg(i));
            if (n == 0)
                continue;
            c.execute("INSERT INTO radiology.tbRptDailyFilm (UserID, ReportDate, EndDate, Kind, SizeOrder, FilmSize, "
                      "RequestNum, PatientName, Reason, Technologist, Location, Quantity) VALUES (:user, :first, :last, "
                      "'WASTE', :order, :size, :request, :patient, :reason, :tech, :location, :quantity)",
                      {{":user", user}, {":first", first}, {":last", last}, {":order", i},
                       {":size", sizeName(sizes, waste.text(r, "Gtype"), i)}, {":request", waste.text(r, "RequestNum")},
                       {":patient", waste.text(r, "PatientName")}, {":reason", waste.text(r, "Remarks")},
                       {":tech", waste.text(r, "Technologist")}, {":location", waste.text(r, "Location")},
                       {":quantity", n}});
        }
    tx.commit();
    return {};
}

// The user's census of a department type over a period: in-patients' examinations with their
// room and station, or out-patients' (out-patient, emergency and walk-in) with their kind. An
// examination is a line whose item is on its department's price list; a doctor's fee or a
// supply saved beside it is a line of the request but no examination.
void census(db::Connection &c, const QString &type, const QString &gtype, const QDate &first, const QDate &last,
            const QString &user)
{
    db::Params params = period(first, last);
    params.insert(params.end(), {{":user", user},
                                 {":type", type},
                                 {":gtype", gtype.trimmed().toLongLong()},
                                 {":gtypeText", gtype.trimmed()},
                                 {":first", first},
                                 {":last", last},
                                 {":inpatient", type == QLatin1String("I") ? 1 : 0}});
    db::Transaction tx(c);
    c.execute("DELETE FROM radiology.tbRptCensus WHERE UserID = :user", {{":user", user}});
    c.execute("INSERT INTO radiology.tbRptCensus (UserID, CensusType, Gtype, StartDate, EndDate, TransDate, RequestNum, "
              "RevenueID, HospNum, IDNum, PatientName, RoomOrType, Station, ExamSection, Description, RequestingDoctor, "
              "RefNum, Amount) "
              "SELECT :user, :type, :gtypeText, :first, :last, L.TransDate, L.RequestNum, L.RevenueID, L.HospNum, L.IDNum, "
              "L.PatientName, CASE WHEN :inpatient = 1 THEN COALESCE(A.RoomID, '') ELSE L.AdmissionType END, "
              "COALESCE(R.stationID, ''), L.ExamSection, L.Description, L.RequestingDoctor, L.RefNum, L.Amount "
              "FROM radiology.rptRequestLines L "
              "JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = L.RevenueID "
              "LEFT JOIN patient_data.tbPatient A ON A.IDNum = L.IDNum "
              "LEFT JOIN build_file.tbCoRoom R ON R.RoomID = A.RoomID "
              "WHERE V.Gtype = :gtype AND L.Cancelled = 'N' AND L.TransDate >= :from AND L.TransDate < :to "
              "AND EXISTS (SELECT 1 FROM radiology.tbBillExamListing E WHERE E.RevenueID = L.RevenueID "
              "AND E.ItemID = L.ItemID) "
              "AND (CASE WHEN L.PatientType = 'IN-PATIENT' THEN 1 ELSE 0 END) = :inpatient "
              "ORDER BY L.TransDate, L.RequestNum",
              params);
    tx.commit();
}

// In: department type, date, user: the census of one day.
db::Procedure dailyCensus(const QString &type, const char *name)
{
    return [type, name](db::Connection &c, const db::Arguments &in) {
        const QDate date = day(in, 1, name);
        census(c, type, in.text(0), date, date, in.text(2).trimmed());
        return db::Recordset();
    };
}

// In: department type, first date, second date, user: the census of the period. A second date
// before the first gives an empty census.
db::Procedure periodCensus(const QString &type, const char *name)
{
    return [type, name](db::Connection &c, const db::Arguments &in) {
        census(c, type, in.text(0), day(in, 1, name), day(in, 2, name), in.text(3).trimmed());
        return db::Recordset();
    };
}

// In: date. The admissions discharged that day, under that day.
db::Recordset sp_Adm_DailyDischarges(db::Connection &c, const db::Arguments &in)
{
    const QDate date = day(in, 0, "sp_Adm_DailyDischarges");
    db::Params params = period(date, date);
    params.emplace_back(":day", date);
    db::Transaction tx(c);
    c.execute("DELETE FROM patient_data.tbRptDischarges WHERE ReportDate = :day", {{":day", date}});
    c.execute("INSERT INTO patient_data.tbRptDischarges (ReportDate, IDNum, HospNum, PatientName, RoomID, AdmDate, "
              "DcrDate, AttendingDoctor) "
              "SELECT :day, A.IDNum, A.HospNum, M.LastName || ', ' || M.FirstName || COALESCE(' ' || NULLIF(M.MiddleName, ''), ''), "
              "A.RoomID, A.AdmDate, A.DcrDate, COALESCE(D.Lastname || ', ' || D.Firstname, A.AttendingDR1) "
              "FROM patient_data.tbPatient A "
              "LEFT JOIN patient_data.tbMaster M ON M.HospNum = A.HospNum "
              "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = A.AttendingDR1 "
              "WHERE A.DcrDate >= :from AND A.DcrDate < :to",
              params);
    tx.commit();
    return {};
}

// The report templates call the three below with a day as its start and the next day's start,
// so a one-day report takes the whole day whatever the time of its rows.
db::Params readPeriod(const db::Arguments &in)
{
    return {{":from", in.dateTime(0)}, {":to", in.dateTime(1)}};
}

// In: from, to, account letter ("A" HMO, "B" fund, "C" corporate), revenue code. Out: the
// period's request lines (not cancelled) of the department whose visit is on that kind of
// account: TransDate, RequestNum, PatientName, Company, Description, Amount. A visit with a
// fund allocation counts as fund whatever its company.
db::Recordset spRpt_DailyPatients(db::Connection &c, const db::Arguments &in)
{
    db::Params params = readPeriod(in);
    params.insert(params.end(), {{":letter", in.text(2).trimmed()}, {":revenue", in.text(3).trimmed()}});
    return c.query("SELECT TransDate, RequestNum, PatientName, Company, Description, Amount FROM ("
                   "SELECT L.TransDate, L.RequestNum, L.PatientName, COALESCE(CO.Company, '') AS Company, L.Description, "
                   "L.Amount, CASE WHEN EXISTS (SELECT 1 FROM billing.tbPDAFAllocation F WHERE F.IDNum = L.IDNum) THEN 'B' "
                   "WHEN L.AccountKind = 'HMO' THEN 'A' WHEN L.AccountKind = 'CORPORATE' THEN 'C' ELSE '' END AS Letter "
                   "FROM radiology.rptRequestLines L "
                   "LEFT JOIN patient_data.tbPatient A ON A.IDNum = L.IDNum "
                   "LEFT JOIN patient_data.tbOutPatient O ON O.IDNum = L.IDNum "
                   "LEFT JOIN build_file.tbCoCompany CO ON CO.CompanyID = COALESCE(A.AccountNum, O.AccountNum) "
                   "WHERE L.RevenueID = :revenue AND L.Cancelled = 'N' AND L.TransDate >= :from AND L.TransDate < :to) D "
                   "WHERE Letter = :letter ORDER BY PatientName, TransDate, RequestNum",
                   params);
}

// In: from, to, include ("1": also the readers' lines without a fee), discharged ("1": the
// patients discharged in the period, whatever the day of their fees and lines). Out, by doctor:
// DoctorID, DoctorName, LineDate, PatientName, Description, Fee (NULL: no fee), PaidState.
db::Recordset spRpt_DailyFees(db::Connection &c, const db::Arguments &in)
{
    db::Params params = readPeriod(in);
    params.insert(params.end(), {{":include", in.text(2).trimmed()}, {":discharged", in.text(3).trimmed()}});
    const QString when = QStringLiteral(
        "((:discharged = '1' AND EXISTS (SELECT 1 FROM patient_data.tbPatient P WHERE P.IDNum = %1.IDNum "
        "AND P.DcrDate >= :from AND P.DcrDate < :to)) OR (:discharged <> '1' AND %1.%2 >= :from AND %1.%2 < :to))");
    return c.query(QStringLiteral("SELECT F.DoctorID, F.DoctorName, F.DateCharge AS LineDate, F.PatientName, F.Description, "
                                  "F.Amount AS Fee, F.PaidState FROM radiology.rptDoctorFees F WHERE %1 "
                                  "UNION ALL "
                                  "SELECT L.RadCode, L.Reader, L.TransDate, L.PatientName, L.Description, NULL, 'NO FEE' "
                                  "FROM radiology.rptRequestLines L WHERE :include = '1' AND COALESCE(L.RadCode, '') <> '' "
                                  "AND L.Cancelled = 'N' AND %2 AND NOT EXISTS (SELECT 1 FROM billing.tbProfessionalFees N "
                                  "WHERE N.RequestNum = L.RequestNum AND N.RevenueID = L.RevenueID AND N.DoctorID = L.RadCode) "
                                  "ORDER BY 2, 1, 3, 4")
                       .arg(when.arg(QStringLiteral("F"), QStringLiteral("DateCharge")),
                            when.arg(QStringLiteral("L"), QStringLiteral("TransDate"))),
                   params);
}

// In: from, to. Out: the period's discharge notices with each department's clearance, by
// notice: IDNum, NoticeDate, PatientName, RoomID, DischargeNurse, Department, ClearState,
// ClearDate, ClearedBy.
db::Recordset spRpt_DischargeNotices(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT IDNum, NoticeDate, PatientName, RoomID, DischargeNurse, COALESCE(Department, '') AS Department, "
                   "ClearState, ClearDate, COALESCE(ClearedBy, '') AS ClearedBy FROM billing.rptDischargeNotices "
                   "WHERE NoticeDate >= :from AND NoticeDate < :to ORDER BY NoticeDate, IDNum, Department",
                   readPeriod(in));
}

} // namespace

void registerDailyReportProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_InOutDailyRep", spRadio_InOutDailyRep);
    catalog.procedure("radiology.spRadio_InOutDailyRep_Waste", spRadio_InOutDailyRep_Waste);
    catalog.procedure("radiology.spRadio_DailyIn", dailyCensus(QStringLiteral("I"), "spRadio_DailyIn"));
    catalog.procedure("radiology.spRadio_DailyOut", dailyCensus(QStringLiteral("O"), "spRadio_DailyOut"));
    catalog.procedure("radiology.spRadio_MonthlyIn", periodCensus(QStringLiteral("I"), "spRadio_MonthlyIn"));
    catalog.procedure("radiology.spRadio_MonthlyOut", periodCensus(QStringLiteral("O"), "spRadio_MonthlyOut"));
    catalog.procedure("patient_data.sp_Adm_DailyDischarges", sp_Adm_DailyDischarges);
    catalog.procedure("radiology.spRpt_DailyPatients", spRpt_DailyPatients);
    catalog.procedure("radiology.spRpt_DailyFees", spRpt_DailyFees);
    catalog.procedure("billing.spRpt_DischargeNotices", spRpt_DischargeNotices);
}

} // namespace procedures
