#include "platform/types/Money.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"
#include "support/RowsInPlace.h"

#include <QDateTime>
#include <QStringList>

namespace {

QVariant pesos(double amount)
{
    return QVariant::fromValue(Money::fromDouble(amount));
}

QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2024, 2, day), QTime(hour, 0));
}

// X-ray lines of February 2024 with a reader's fee: DELA CRUZ's chest film (admission 2400001,
// fee paid on the 8th) and skull series (unpaid), O'BRIEN's chest film of her visit OPD1 (in
// ultrasound too), and DELA CRUZ's fee of January, outside the range.
class DbFeeStatusProcedures : public DbTest
{
protected:
    DbFeeStatusProcedures()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
        demo::insertRow(db(), "radiology.tbRadiologyRevenues",
                        {{"Gtype", 1}, {"RevenueID", "XR"}, {"SectionName", "X-RAY"}, {"DeptNum", "IMG"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "O'BRIEN", .firstName = "GRACE"});
        rows::addOutPatient(db(), {.idNum = "OPD1", .hospNum = "H2"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        const struct { const char *request, *hospNum, *idNum, *item, *slip, *revenue; int day; double fee; int paid; } lines[] = {
            {"R1", "H1", "2400001", "XR001", "S1", "XR", 3, 150, 8},
            {"R2", "H1", "2400001", "XR003", "S2", "XR", 5, 200, 0},
            {"R3", "H2", "OPD1", "XR001", "S3", "XR", 6, 150, 0},
            {"R4", "H2", "OPD1", "US001", "S4", "US", 6, 400, 0},
            {"R0", "H1", "2400001", "XR001", "S0", "XR", -1, 150, 0},
        };
        for (const auto &l : lines) {
            const QDateTime when = l.day > 0 ? at(l.day) : QDateTime(QDate(2024, 1, 31), QTime(9, 0));
            rows::addRequestLine(db(), {.table = l.revenue == QLatin1String("XR") ? "radiology.tbXRRequest" : "radiology.tbULRequest",
                                        .requestNum = l.request, .hospNum = l.hospNum, .idNum = l.idNum, .itemId = l.item,
                                        .revenueId = l.revenue, .transDate = when, .more = {{"RefNum", l.slip}}});
            demo::insertRow(db(), "billing.tbPatientCharges",
                            {{"IDNum", l.idNum}, {"RevenueID", l.revenue}, {"ItemID", l.item}, {"Amount", pesos(450)},
                             {"RefNum", l.slip}, {"DateCharge", when}});
            demo::insertRow(db(), "billing.tbProfessionalFees",
                            {{"DoctorID", "D1"}, {"RevenueID", l.revenue}, {"RequestNum", l.request}, {"IDNum", l.idNum},
                             {"HospNum", l.hospNum}, {"ItemID", l.item}, {"Amount", pesos(l.fee)}, {"DateCharge", when},
                             {"PaidDate", l.paid ? QVariant(at(l.paid, 15)) : QVariant()},
                             {"ORNum", l.paid ? QVariant("PF-1") : QVariant()}});
        }
    }

    static QStringList lines(const db::Recordset &rs, const QStringList &columns)
    {
        QStringList out;
        for (int r = 0; r < rs.count(); ++r) {
            QStringList cells;
            for (const QString &column : columns)
                cells << (rs.isNull(r, column) ? QStringLiteral("NULL")
                          : column.contains("Date")  ? rs.dateTime(r, column).toString("MM/dd HH:mm")
                          : column == "Amount" || column == "ProfFee" || column == "ItemPrice"
                              ? rs.money(r, column).toString()
                              : rs.text(r, column));
            out << cells.join('|');
        }
        return out;
    }
    QStringList payments(const QString &idNum)
    {
        return lines(db().call("radiology.Radio_SearchPFPayments", {idNum}),
                     {"Name", "IdNum", "DoctorsName", "TransDate", "RefNum", "Amount", "DepartmentName", "ItemID"});
    }
    QStringList stored()
    {
        return lines(db().query("SELECT IDNum, DoctorID, RefNum, Amount, TransDate, DateSettled, Encoder, Status, "
                                "ChangedBy FROM radiology.tbRadManualBill ORDER BY SequenceNum"),
                     {"IDNum", "DoctorID", "RefNum", "Amount", "TransDate", "DateSettled", "Encoder", "Status", "ChangedBy"});
    }
    QString sequenceOf(const QString &orNum)
    {
        return db().query("SELECT SequenceNum FROM radiology.tbRadManualBill WHERE RefNum = :ornum", {{":ornum", orNum}})
            .text(0, "SequenceNum");
    }
    void save(const QStringList &values)
    {
        db().call("radiology.Radio_ManualInsertBill", db::Arguments(std::vector<QVariant>(values.begin(), values.end())));
    }
};

// The department's lines of the days by patient, the name begun with the criterion whatever
// its case; an apostrophe is a letter of the name.
TEST_F(DbFeeStatusProcedures, TheSearchListsTheDepartmentsFeeLinesOfThePeriod)
{
    const QStringList columns{"Name",   "IdNum",       "Description", "DoctorsName", "TransDate",   "RefNum",
                              "ORNum",  "DateSettled", "ItemPrice",   "ProfFee",     "PaymentType", "SectionID"};
    struct Case
    {
        const char *start, *end, *revenue, *criterion;
        QStringList wanted;
    };
    const Case cases[] = {
        {"02/01/2024", "02/29/2024", "XR", "",
         {"DELA CRUZ, JUAN R.|2400001|CHEST PA|CRUZ, JOSE|02/03 09:00|S1|PF-1|02/08 15:00|450.00|150.00|CHARGE|XR",
          "DELA CRUZ, JUAN R.|2400001|XR003|CRUZ, JOSE|02/05 09:00|S2|NULL|NULL|450.00|200.00|CHARGE|XR",
          "O'BRIEN, GRACE|OPD1|CHEST PA|CRUZ, JOSE|02/06 09:00|S3|NULL|NULL|450.00|150.00|CASH|XR"}},
        {"02/01/2024", "02/29/2024", "XR", "o'b", {"O'BRIEN, GRACE|OPD1|CHEST PA|CRUZ, JOSE|02/06 09:00|S3|NULL|NULL|450.00|150.00|CASH|XR"}},
        {"02/05/2024", "02/05/2024", "XR", "dela cruz, juan r",
         {"DELA CRUZ, JUAN R.|2400001|XR003|CRUZ, JOSE|02/05 09:00|S2|NULL|NULL|450.00|200.00|CHARGE|XR"}},
        {"02/01/2024", "02/29/2024", "US", "", {"O'BRIEN, GRACE|OPD1|US001|CRUZ, JOSE|02/06 09:00|S4|NULL|NULL|450.00|400.00|CASH|US"}},
        {"02/01/2024", "02/29/2024", "XR", "%", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.start + " " + c.criterion);
        EXPECT_EQ(lines(db().call("radiology.Radio_SearchDailyCensusPF", {c.start, c.end, c.revenue, c.criterion}), columns),
                  c.wanted);
    }
    EXPECT_THROW(db().call("radiology.Radio_SearchDailyCensusPF", {"31/02/2024", "02/29/2024", "XR", ""}), std::exception);
}

TEST_F(DbFeeStatusProcedures, APatientsFeeChargesAcrossDepartments)
{
    EXPECT_EQ(lines(db().call("radiology.Radio_SearchPFCharges", {"OPD1"}),
                    {"Name", "IdNum", "DoctorsName", "TransDate", "RefNum", "Amount", "DepartmentName"}),
              QStringList({"O'BRIEN, GRACE|OPD1|CRUZ, JOSE|02/06 09:00|R3|150.00|X-RAY",
                           "O'BRIEN, GRACE|OPD1|CRUZ, JOSE|02/06 09:00|R4|400.00|NULL"}));
}

// Added, changed by sequence number, changed by patient and O.R. number when the user said the
// payment is not new, deleted (kept, marked): each with its encoder and who changed it.
TEST_F(DbFeeStatusProcedures, TheManualPaymentWriteFollowsItsFlags)
{
    save({"2400001", "D1", "OR-1", "150", "2/3/2024 9:00:00 AM", "2/8/2024 3:30:00 PM", "E1", "", "0", "0"});
    EXPECT_EQ(payments("2400001"), QStringList({"DELA CRUZ, JUAN R.|2400001|CRUZ, JOSE|02/03 09:00|OR-1|150.00|X-RAY|D1"}));
    EXPECT_EQ(stored(), QStringList({"2400001|D1|OR-1|150.00|02/03 09:00|02/08 15:30|E1||NULL"}));

    // The same O.R. number, said not to be new: the payment is changed.
    save({"2400001", "D1", "OR-1", "1,200.50", "2/3/2024", "2/9/2024 10:00:00 AM", "E2", "", "0", "0"});
    EXPECT_EQ(stored(), QStringList({"2400001|D1|OR-1|1200.50|02/03 00:00|02/09 10:00|E1||E2"}));
    // Said to be new: a second payment.
    save({"2400001", "D1", "OR-1", "10", "2/3/2024", "2/9/2024", "E2", "", "1", "0"});
    EXPECT_EQ(stored().size(), 2);

    // By sequence number, whatever the insert-new flag says.
    const QString first = db().query("SELECT MIN(SequenceNum) AS S FROM radiology.tbRadManualBill").text(0, "S");
    save({"2400001", "D1", "OR-9", "99", "2/3/2024", "2/9/2024", "E3", first, "1", "0"});
    EXPECT_EQ(stored().front(), "2400001|D1|OR-9|99.00|02/03 00:00|02/09 00:00|E1||E3");

    // Deleted: gone from the list, kept marked.
    save({"2400001", "D1", "OR-9", "99", "2/3/2024", "2/9/2024", "E4", first, "0", "1"});
    EXPECT_EQ(payments("2400001").size(), 1);
    EXPECT_EQ(stored().front(), "2400001|D1|OR-9|99.00|02/03 00:00|02/09 00:00|E1|D|E4");

    // An amount that is no number, a payment that is not there: refused, nothing written.
    const QStringList before = stored();
    EXPECT_THROW(save({"2400001", "D1", "OR-2", "12a", "2/3/2024", "2/9/2024", "E1", "", "0", "0"}), std::exception);
    EXPECT_THROW(save({"2400001", "D1", "OR-2", "12", "2/3/2024", "2/9/2024", "E1", "999", "0", "0"}), std::exception);
    EXPECT_THROW(save({"2400001", "D1", "OR-2", "12", "2/3/2024", "2/9/2024", "E1", first, "0", "1"}), std::exception);
    EXPECT_EQ(stored(), before);
}

// A payment entered against a fee line is written for that line's patient only: the patient number
// sent must have a fee line at the transaction date sent (to the second, or the day when it
// carries no time), and a payment changed stays its patient's. A refusal writes nothing.
TEST_F(DbFeeStatusProcedures, AManualPaymentIsWrittenOnlyForThePatientOfItsFeeLine)
{
    save({"2400001", "D1", "OR-1", "150", "2/3/2024 9:00:00 AM", "2/8/2024", "E1", "", "1", "0"});
    const QString first = sequenceOf("OR-1");
    struct Case
    {
        const char *idNum, *transDate, *sequence, *insertNew;
        const char *refusal;   // nullptr: written
    };
    const Case cases[] = {
        {"2400001", "2/5/2024 9:00:00 AM", "", "1", nullptr},
        {"2400001", "2/5/2024", "", "1", nullptr},
        {"OPD1", "2/6/2024 9:00:00 AM", "", "1", nullptr},
        // Another patient's number beside DELA CRUZ's line, new or said to be the same payment.
        {"OPD1", "2/3/2024 9:00:00 AM", "", "1",
         "Patient OPD1 has no professional fee line of 2/3/2024 9:00:00 AM: the payment is not saved."},
        {"OPD1", "2/3/2024 9:00:00 AM", "", "0",
         "Patient OPD1 has no professional fee line of 2/3/2024 9:00:00 AM: the payment is not saved."},
        {"2400009", "2/3/2024", "", "1", "Patient 2400009 has no professional fee line of 2/3/2024: the payment is not saved."},
        {"2400001", "2/3/2024 9:00:01 AM", "", "1",
         "Patient 2400001 has no professional fee line of 2/3/2024 9:00:01 AM: the payment is not saved."},
        {"2400001", "2/4/2024", "", "1", "Patient 2400001 has no professional fee line of 2/4/2024: the payment is not saved."},
        {"2400001", "", "", "1", "Patient 2400001 has no professional fee line of : the payment is not saved."},
        // DELA CRUZ's payment changed under O'BRIEN's number.
        {"OPD1", "2/3/2024 9:00:00 AM", "first", "0", "There is no payment %1 of patient OPD1 to change."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.transDate + " " + c.insertNew);
        const QString sequence = QLatin1String(c.sequence) == QLatin1String("first") ? first : QString();
        const QStringList values{c.idNum, "D1", "OR-2", "99", c.transDate, "2/9/2024", "E2", sequence, c.insertNew, "0"};
        const QStringList before = stored();
        if (!c.refusal) {
            save(values);
            EXPECT_EQ(stored().size(), before.size() + 1);
            EXPECT_EQ(stored().back().section('|', 0, 2), QString("%1|D1|OR-2").arg(c.idNum));
            continue;
        }
        try {
            save(values);
            ADD_FAILURE() << "written";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.refusal).replace("%1", first));
        }
        EXPECT_EQ(stored(), before);
    }
}

// The payments' one writer reads the amount it is sent as a typed amount and bounds and signs it
// as every writer of a fee: above 0 and not beyond the largest price or fee (feature setting 53).
TEST_F(DbFeeStatusProcedures, TheManualPaymentIsAnAmountAboveZeroWithinTheLargestFee)
{
    struct Case
    {
        const char *amount;    // UTF-8
        const char *largest;   // the setting; nullptr: none (1000000.00)
        const char *refusal;   // nullptr: written
        const char *stored;
    };
    const Case cases[] = {
        {"1,000,000.00", nullptr, nullptr, "1000000.00"},
        {" 1,500.5 ", nullptr, nullptr, "1500.50"},
        {"1,000,000.01", nullptr, "Amount Paid: 1,000,000.01 is more than the largest price or fee, 1000000.00.", nullptr},
        {"2500", "2000.00", "Amount Paid: 2500 is more than the largest price or fee, 2000.00.", nullptr},
        {"2000", "2000.00", nullptr, "2000.00"},
        {"-150", nullptr, "Amount Paid: an amount cannot be below 0.", nullptr},
        {"0", nullptr, "Amount Paid: the amount must be more than 0.", nullptr},
        {"", nullptr, "Amount Paid: an amount is required.", nullptr},
        {"₱500", nullptr, "Amount Paid: \"₱500\" is not an amount.", nullptr},
        {"150-", nullptr, "Amount Paid: \"150-\" is not an amount.", nullptr},
        {"1.5e3", nullptr, "Amount Paid: \"1.5e3\" is not an amount.", nullptr},
        {"150.505", nullptr, "Amount Paid: \"150.505\" is not an amount.", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        putInPlace(db(), "DELETE FROM radiology.tbRisSettings WHERE SettingID = 53");
        if (c.largest)
            db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) "
                         "VALUES (53, 'Largest price or fee', :value)",
                         {{":value", QString::fromLatin1(c.largest)}});
        db().execute("DELETE FROM radiology.tbRadManualBill");
        const QStringList values{"2400001", "D1", "OR-1", QString::fromUtf8(c.amount), "2/3/2024", "2/9/2024", "E1", "", "1", "0"};
        if (c.refusal) {
            try {
                save(values);
                ADD_FAILURE() << "written";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
            }
            EXPECT_TRUE(stored().isEmpty());
        } else {
            save(values);
            ASSERT_EQ(stored().size(), 1);
            EXPECT_EQ(stored().front().section('|', 3, 3), c.stored);
        }
    }
}

} // namespace
