#include "platform/db/Error.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace {

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 2, 5), QTime(hour, minute));
}

// Three X-ray lines entered by receptionist E1 on 5 February: L1 examined by technologist E2 in
// half an hour, drafted by resident D1 and verified by consultant D2 two hours after the request;
// L2 examined by E2 in an hour and not read yet; L3 cancelled.
class DbIncomeReportProcedures : public DbTest
{
protected:
    DbIncomeReportProcedures()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "RESIDENT", .firstName = "RICO"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "CONSULTANT", .firstName = "CORA"});
        demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", "E1"}, {"LastName", "CLERK"}, {"FirstName", "CARL"}});
        demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", "E2"}, {"LastName", "TECH"}, {"FirstName", "TINA"}});
        const struct
        {
            const char *request, *status, *resident, *verifier, *cancel;
            QDateTime made, examEnd, drafted, verified;
        } lines[] = {
            {"L1", "V", "D1", "D2", "", at(8), at(8, 30), at(9), at(10)},
            {"L2", "X", "", "", "", at(9), at(10), {}, {}},
            {"L3", "V", "D1", "D2", "C", at(11), at(11, 5), at(11, 10), at(11, 20)},
        };
        for (const auto &l : lines) {
            const auto orNull = [](const char *text) { return *text ? QVariant(text) : QVariant(); };
            rows::addRequestLine(db(), {.requestNum = l.request, .itemId = "XR001", .revenueId = "XR", .status = l.status,
                                        .transDate = l.made,
                                        .more = {{"Description", "CHEST PA"}, {"By", "E1"}, {"resident", orNull(l.resident)},
                                                 {"verifiedby", orNull(l.verifier)}, {"swfin", orNull(l.cancel)},
                                                 {"ExamEnd", l.examEnd}, {"ResultDate", l.drafted},
                                                 {"verifydate", l.verified}}});
            rows::addResult(db(), {.requestNum = l.request, .more = {{"RadTech", "E2"}}});
        }
    }

    // Group, staff, lines, average and longest of the efficiency report's rows.
    QStringList efficiency(const QString &subCode)
    {
        const db::Recordset rs =
            db().call("radiology.spRadio_StaffEfficiency", {"XR", at(0), QDateTime(QDate(2024, 2, 5), QTime(23, 59)), subCode});
        QStringList rows;
        for (int r = 0; r < rs.count(); ++r)
            rows << QStringList{rs.text(r, "GroupName"), rs.text(r, "StaffName"), rs.text(r, "Lines"),
                                rs.text(r, "Average"), rs.text(r, "Longest")}
                        .join('|');
        return rows;
    }
};

TEST_F(DbIncomeReportProcedures, EachStaffGroupTimesItsStepFromTheRequest)
{
    struct Case
    {
        const char *subCode;
        QStringList rows;
    };
    const Case cases[] = {
        // Entering the request is the request itself.
        {"1", {"RECEPTIONIST|CLERK, CARL|2|0:00|0:00"}},
        {"2", {"TECHNOLOGIST|TECH, TINA|2|0:45|1:00"}},
        {"3", {"RESIDENT/DRAFT|RESIDENT, RICO|1|1:00|1:00"}},
        {"4", {"CONSULTANT/RADIOLOGIST|CONSULTANT, CORA|1|2:00|2:00"}},
        // A code no group has: every group, in the browser's order.
        {"9",
         {"RECEPTIONIST|CLERK, CARL|2|0:00|0:00", "TECHNOLOGIST|TECH, TINA|2|0:45|1:00",
          "RESIDENT/DRAFT|RESIDENT, RICO|1|1:00|1:00", "CONSULTANT/RADIOLOGIST|CONSULTANT, CORA|1|2:00|2:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subCode);
        EXPECT_EQ(efficiency(c.subCode), c.rows);
    }
}

TEST_F(DbIncomeReportProcedures, TheTurnAroundLinesAreThoseLongerThanTheLimit)
{
    const auto lines = [this](const QVariant &minutes) {
        return db()
            .call("radiology.spRadio_TurnAroundLongerThan",
                  {"XR", at(0), QDateTime(QDate(2024, 2, 5), QTime(23, 59)), minutes})
            .count();
    };
    // L1 took two hours from the request to its verified result; L2 has none, L3 is cancelled.
    EXPECT_EQ(lines(0), 1);
    EXPECT_EQ(lines(119), 1);
    EXPECT_EQ(lines(120), 0);
    EXPECT_THROW(lines("soon"), db::Error);
}

} // namespace
