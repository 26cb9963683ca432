#include "platform/db/Error.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace {

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 2, day), QTime(hour, 0));
}

// Rooms W1 (station 2W) and S1 (3S); admissions around 15 February 2024: in since the 10th, in
// late on the 15th, in only on the 16th, gone on the 14th, gone on the morning of the 15th.
class DbCensusProcedures : public DbTest
{
protected:
    DbCensusProcedures()
    {
        demo::insertRow(db(), "build_file.tbCoRoom", {{"RoomID", "W1"}, {"stationID", "2W"}});
        demo::insertRow(db(), "build_file.tbCoRoom", {{"RoomID", "S1"}, {"stationID", "3S"}});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
        const struct { const char *idNum, *last, *room; QDateTime admitted, discharged; } stays[] = {
            {"A1", "MENDOZA", "W1", at(10, 9), {}},
            {"A2", "AQUINO", "S1", at(15, 23), {}},
            {"A3", "BAUTISTA", "W1", at(16, 1), {}},
            {"A4", "CASTRO", "S1", at(1, 9), at(14, 10)},
            {"A5", "DIZON", "S1", at(2, 9), at(15, 8)},
        };
        for (const auto &s : stays) {
            const QString hospNum = QStringLiteral("H") + QLatin1String(s.idNum);
            rows::addPatient(db(), {.hospNum = hospNum, .lastName = s.last, .firstName = "ANA",
                                    .birthDate = QDate(1980, 2, 16), .more = {{"Sex", "F"}}});
            rows::addAdmission(db(), {.idNum = s.idNum, .hospNum = hospNum, .roomId = s.room, .admDate = s.admitted,
                                      .attendingDoctor = "D1",
                                      .more = {{"DcrDate", s.discharged.isValid() ? QVariant(s.discharged) : QVariant()}}});
        }
    }

    QStringList census(const QString &day, const QString &kind)
    {
        const db::Recordset rs = db().query("SELECT Station, RoomID, IDNum, PatientName, Age, Sex, AttendingDoctor "
                                            "FROM patient_data.tbRptCensus WHERE CensusDate = :day AND Kind = :kind "
                                            "ORDER BY PatientName",
                                            {{":day", day}, {":kind", kind}});
        QStringList lines;
        for (int r = 0; r < rs.count(); ++r)
            lines << QStringList{rs.text(r, "Station"), rs.text(r, "RoomID"), rs.text(r, "IDNum"), rs.text(r, "PatientName"),
                                 rs.text(r, "Age"), rs.text(r, "Sex"), rs.text(r, "AttendingDoctor")}
                         .join('|');
        return lines;
    }
};

// The patients in the hospital that day, of every station or one, under the day as it was sent.
TEST_F(DbCensusProcedures, TheCensusHoldsThePatientsInTheHospitalThatDay)
{
    struct Case
    {
        const char *procedure, *day, *station, *kind;
        QStringList lines;
    };
    const Case cases[] = {
        {"patient_data.sp_adm_censusallpatient", "2024/02/15", "", "A",
         {"3S|S1|A2|AQUINO, ANA|43|F|CRUZ, JOSE", "3S|S1|A5|DIZON, ANA|43|F|CRUZ, JOSE",
          "2W|W1|A1|MENDOZA, ANA|43|F|CRUZ, JOSE"}},
        {"patient_data.sp_adm_censusbystation", "2024/02/15", "2W", "S", {"2W|W1|A1|MENDOZA, ANA|43|F|CRUZ, JOSE"}},
        {"patient_data.sp_adm_censusbystation", "2024/02/16", "", "S",
         {"3S|S1|A2|AQUINO, ANA|44|F|CRUZ, JOSE", "2W|W1|A3|BAUTISTA, ANA|44|F|CRUZ, JOSE",
          "2W|W1|A1|MENDOZA, ANA|44|F|CRUZ, JOSE"}},
        // Run again for the day, the day's rows are replaced, not added to.
        {"patient_data.sp_adm_censusbystation", "2024/02/15", "", "S",
         {"3S|S1|A2|AQUINO, ANA|43|F|CRUZ, JOSE", "3S|S1|A5|DIZON, ANA|43|F|CRUZ, JOSE",
          "2W|W1|A1|MENDOZA, ANA|43|F|CRUZ, JOSE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.day + " " + c.station);
        db().call(c.procedure, {c.day, c.station});
        EXPECT_EQ(census(c.day, c.kind), c.lines);
    }
    // Every run keeps to its own day and kind.
    EXPECT_EQ(census("2024/02/15", "A").size(), 3);
    EXPECT_EQ(census("2024/02/16", "S").size(), 3);
}

// A failure after the first patient was written leaves the day's earlier census as it was.
TEST_F(DbCensusProcedures, AFailingCensusLeavesTheDaysEarlierRows)
{
    db().call("patient_data.sp_adm_censusallpatient", {"2024/02/15", ""});
    const QStringList before = census("2024/02/15", "A");
    ASSERT_EQ(before.size(), 3);
    refuseWrites(database(), "patient_data", "tbRptCensus", "INSERT", "NEW.idnum = 'A5'");
    EXPECT_THROW(db().call("patient_data.sp_adm_censusallpatient", {"2024/02/15", ""}), std::exception);
    EXPECT_EQ(census("2024/02/15", "A"), before);
    EXPECT_THROW(db().call("patient_data.sp_adm_censusallpatient", {"15.02.2024", ""}), db::Error);
}

} // namespace
