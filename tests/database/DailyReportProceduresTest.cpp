#include "platform/db/Error.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace {

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 2, day), QTime(hour, minute));
}

// X-ray and a second revenue of the same department type (1), CT of another (2). In-patient A1
// lies in room R201 of station ST2; O1 is an emergency registration; W1 a walk-in (no
// registration at all). The lines run from the 15th to the 16th of February.
class DbDailyReportProcedures : public DbTest
{
protected:
    DbDailyReportProcedures()
    {
        for (const auto &[revenue, gtype] : {std::pair{"XR", 1}, std::pair{"MS", 1}, std::pair{"CT", 2}})
            demo::insertRow(db(), "radiology.tbRadiologyRevenues", {{"RevenueID", revenue}, {"Gtype", gtype}});
        demo::insertRow(db(), "build_file.tbCoRoom", {{"RoomID", "R201"}, {"stationID", "ST2"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "RAMOS", .firstName = "ANA"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "DIAZ", .firstName = "LEA"});
        rows::addAdmission(db(), {.idNum = "A1", .hospNum = "H1", .roomId = "R201"});
        rows::addOutPatient(db(), {.idNum = "O1", .hospNum = "H2", .more = {{"PatientType", "E"}}});
        for (const char *revenue : {"XR", "MS", "CT"})
            rows::addExam(db(), {.revenueId = revenue, .itemId = "X1", .description = "CHEST PA"});
        const struct { const char *request, *table, *idNum, *hospNum; QDateTime made; const char *cancel; } lines[] = {
            {"R1", "tbXRRequest", "A1", "H1", at(15, 10), ""},
            {"R2", "tbXRRequest", "A1", "H1", at(15, 23, 30), ""},
            {"R3", "tbXRRequest", "O1", "H2", at(15, 8), ""},
            {"R4", "tbXRRequest", "W1", "H2", at(15, 9), ""},
            {"R5", "tbXRRequest", "A1", "H1", at(16, 0), ""},
            {"R6", "tbCTRequest", "A1", "H1", at(15, 11), ""},
            {"R7", "tbXRRequest", "A1", "H1", at(15, 12), "C"},
        };
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.table = QStringLiteral("radiology.") + l.table, .requestNum = l.request,
                                        .hospNum = l.hospNum, .idNum = l.idNum, .itemId = "X1",
                                        .revenueId = QLatin1String(l.request) == QLatin1String("R2") ? QVariant("MS") : QVariant(),
                                        .transDate = l.made,
                                        .more = {{"swfin", *l.cancel ? QVariant(l.cancel) : QVariant()},
                                                 {"LastName", QLatin1String(l.hospNum) == QLatin1String("H1") ? "RAMOS" : "DIAZ"},
                                                 {"FirstName", QLatin1String(l.hospNum) == QLatin1String("H1") ? "ANA" : "LEA"}}});
    }

    QStringList census(const QString &user)
    {
        const db::Recordset rs = db().query("SELECT RequestNum, RoomOrType, Station FROM radiology.tbRptCensus "
                                            "WHERE UserID = :user ORDER BY TransDate, RequestNum",
                                            {{":user", user}});
        QStringList lines;
        for (int r = 0; r < rs.count(); ++r)
            lines << rs.text(r, "RequestNum") + " " + rs.text(r, "RoomOrType") + " " + rs.text(r, "Station");
        return lines;
    }

    QStringList films(const QString &user)
    {
        const db::Recordset rs = db().query(
            "SELECT Kind, FilmSize, InPatient, OutPatient, Quantity, RequestNum, PatientName, Reason, Technologist "
            "FROM radiology.tbRptDailyFilm WHERE UserID = :user ORDER BY SizeOrder, RequestNum",
            {{":user", user}});
        QStringList lines;
        for (int r = 0; r < rs.count(); ++r) {
            QStringList cells;
            for (const char *column : {"Kind", "FilmSize", "InPatient", "OutPatient", "Quantity", "RequestNum",
                                       "PatientName", "Reason", "Technologist"})
                cells << rs.text(r, column);
            lines << cells.join('|');
        }
        return lines;
    }
};

// Each run replaces what the user had before, leaves other users' rows alone, and takes the
// lines of the department type (both its revenues), of the days asked, for the patients asked:
// in-patients with their room and station, the others by kind. Cancelled lines never count.
TEST_F(DbDailyReportProcedures, TheCensusTakesTheDepartmentTypesLinesOfThePeriod)
{
    demo::insertRow(db(), "radiology.tbRptCensus", {{"UserID", "U2"}, {"RequestNum", "OLD"}, {"TransDate", at(1, 8)}});
    struct Case
    {
        const char *procedure;
        std::vector<QVariant> arguments;
        QStringList lines;
    };
    const Case cases[] = {
        {"radiology.spRadio_DailyIn", {"1", "02/15/2024", "U1"}, {"R1 R201 ST2", "R2 R201 ST2"}},
        {"radiology.spRadio_DailyOut", {"1", "02/15/2024", "U1"}, {"R3 EMERGENCY ", "R4 WALK-IN "}},
        {"radiology.spRadio_MonthlyIn", {"1", "02/15/2024", "02/16/2024", "U1"}, {"R1 R201 ST2", "R2 R201 ST2", "R5 R201 ST2"}},
        {"radiology.spRadio_MonthlyOut", {"1", "02/01/2024", "02/29/2024", "U1"}, {"R3 EMERGENCY ", "R4 WALK-IN "}},
        {"radiology.spRadio_DailyIn", {"2", "02/15/2024", "U1"}, {"R6 R201 ST2"}},
        // A second date before the first: nothing.
        {"radiology.spRadio_MonthlyIn", {"1", "02/16/2024", "02/15/2024", "U1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.arguments.at(0).toString().toStdString());
        db().call(c.procedure, db::Arguments(c.arguments));
        EXPECT_EQ(census("U1"), c.lines);
        EXPECT_EQ(census("U2"), QStringList({"OLD  "}));
    }
}

// The census lists examinations: a doctor's fee (the doctor's code as the line's item) or a supply
// saved on the same request is no examination. The requesting doctor is the master's doctor,
// or the name typed beside the code "0" for one from outside the hospital.
TEST_F(DbDailyReportProcedures, TheCensusListsExaminationsWithTheirRequestingDoctorsNames)
{
    rows::addDoctor(db(), {.doctorId = "D0004", .lastName = "SANTOS", .firstName = "JOSE"});
    const struct { const char *request, *item, *doctor, *doctorName; } lines[] = {
        {"F1", "D0004", "D0004", ""},                // the doctor's fee beside R3
        {"S1", "SUP01", "D0004", ""},                // a supply
        {"E1", "X1", "D0004", ""},
        {"E2", "X1", "0", "DR. MARIA OUTSIDE"},
        {"E3", "X1", "0", ""},
    };
    for (const auto &l : lines)
        rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = "H2", .idNum = "O1", .itemId = l.item,
                                    .transDate = at(15, 8, 30), .doctor = l.doctor,
                                    .more = {{"DoctorName", l.doctorName}, {"LastName", "DIAZ"}, {"FirstName", "LEA"}}});
    db().call("radiology.spRadio_DailyOut", {"1", "02/15/2024", "U1"});
    const db::Recordset rs = db().query("SELECT RequestNum, RequestingDoctor FROM radiology.tbRptCensus "
                                        "WHERE UserID = :user ORDER BY TransDate, RequestNum",
                                        {{":user", "U1"}});
    QStringList listed;
    for (int r = 0; r < rs.count(); ++r)
        listed << rs.text(r, "RequestNum") + " " + rs.text(r, "RequestingDoctor");
    EXPECT_EQ(listed, QStringList({"R3 ", "E1 SANTOS, JOSE", "E2 DR. MARIA OUTSIDE", "E3 0", "R4 "}));
}

// A failure after the first line was written leaves the user's earlier census as it was; so does
// a date that is not one.
TEST_F(DbDailyReportProcedures, AFailingCensusLeavesTheUsersEarlierRows)
{
    db().call("radiology.spRadio_DailyOut", {"1", "02/15/2024", "U1"});
    const QStringList before = census("U1");
    ASSERT_EQ(before.size(), 2);
    EXPECT_THROW(db().call("radiology.spRadio_DailyIn", {"1", "02/30/2024", "U1"}), db::Error);
    EXPECT_EQ(census("U1"), before);

    refuseWrites(database(), "radiology", "tbRptCensus", "INSERT", "NEW.requestnum = 'R2'");
    EXPECT_THROW(db().call("radiology.spRadio_DailyIn", {"1", "02/15/2024", "U1"}), std::exception);
    EXPECT_EQ(census("U1"), before);
}

// Films used are counted per size for in-patients and out-patients over the day's lines (a size
// the department has not named keeps its position); spoiled films are listed one size each, with
// the request, patient, reason and technologist, over one day or up to an ending date.
TEST_F(DbDailyReportProcedures, TheFilmsOfTheDayByPatientKindAndEachSpoiledFilm)
{
    for (const auto &[code, name] : {std::pair{"1", "8x10"}, std::pair{"3", "11x14"}})
        demo::insertRow(db(), "radiology.tbBuildFilms", {{"GType", "1"}, {"Code", code}, {"Description", name}});
    rows::addEmployee(db(), {.code = "T1", .lastName = "AQUINO", .firstName = "RAMIL"});
    demo::insertRow(db(), "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Film1", 2}, {"Film3", 1}});
    demo::insertRow(db(), "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R3"}, {"Film1", 1}, {"Film7", 4}});
    demo::insertRow(db(), "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R5"}, {"Film1", 9}});
    demo::insertRow(db(), "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R7"}, {"Film1", 9}});
    demo::insertRow(db(), "radiology.tbRadioFilmsWaste",
                    {{"Gtype", "1"}, {"RequestNum", "R1"}, {"WasteFilm1", 1}, {"WasteFilm3", 2}, {"Remarks", "FOGGED"},
                     {"RadTech", "T1"}});
    demo::insertRow(db(), "radiology.tbRadioFilmsWaste",
                    {{"Gtype", "1"}, {"RequestNum", "R5"}, {"WasteFilm1", 1}, {"Remarks", "JAM"}, {"RadTech", "X9"}});

    struct Case
    {
        const char *procedure;
        std::vector<QVariant> arguments;
        QStringList lines;
    };
    const Case cases[] = {
        {"radiology.spRadio_InOutDailyRep", {"02/15/2024", "U1"},
         {"USED|8x10|2|1|3||||", "USED|11x14|1|0|1||||", "USED|FILM 7|0|4|4||||"}},
        {"radiology.spRadio_InOutDailyRep_Waste", {"02/15/2024", "U1"},
         {"WASTE|8x10|||1|R1|RAMOS, ANA|FOGGED|AQUINO, RAMIL", "WASTE|11x14|||2|R1|RAMOS, ANA|FOGGED|AQUINO, RAMIL"}},
        {"radiology.spRadio_InOutDailyRep_Waste", {"02/15/2024", "U1", "02/16/2024"},
         {"WASTE|8x10|||1|R1|RAMOS, ANA|FOGGED|AQUINO, RAMIL", "WASTE|8x10|||1|R5|RAMOS, ANA|JAM|X9",
          "WASTE|11x14|||2|R1|RAMOS, ANA|FOGGED|AQUINO, RAMIL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        db().call(c.procedure, db::Arguments(c.arguments));
        EXPECT_EQ(films("U1"), c.lines);
    }
}

// The day's discharges replace what an earlier run wrote for that day, and no other day's.
TEST_F(DbDailyReportProcedures, TheDischargesOfADay)
{
    rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
    rows::addAdmission(db(), {.idNum = "A2", .hospNum = "H2", .attendingDoctor = "D1", .more = {{"DcrDate", at(15, 14)}}});
    rows::addAdmission(db(), {.idNum = "A3", .hospNum = "H2", .more = {{"DcrDate", at(16, 1)}}});
    demo::insertRow(db(), "patient_data.tbRptDischarges",
                    {{"ReportDate", QDate(2024, 2, 14)}, {"IDNum", "A9"}, {"PatientName", "EARLIER"}});
    for (int run = 0; run < 2; ++run)
        db().call("patient_data.sp_Adm_DailyDischarges", {"02/15/2024"});
    const db::Recordset rs = db().query("SELECT ReportDate, IDNum, PatientName, AttendingDoctor, DcrDate "
                                        "FROM patient_data.tbRptDischarges ORDER BY ReportDate, IDNum");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.text(0, "PatientName"), "EARLIER");
    EXPECT_EQ(rs.text(1, "IDNum"), "A2");
    EXPECT_EQ(rs.text(1, "PatientName"), "DIAZ, LEA");
    EXPECT_EQ(rs.text(1, "AttendingDoctor"), "CRUZ, JOSE");
    EXPECT_EQ(rs.date(1, "ReportDate"), QDate(2024, 2, 15));
    EXPECT_EQ(rs.dateTime(1, "DcrDate"), at(15, 14));
}

} // namespace
