#include "database/demo/Cancellations.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

namespace {

QVariant pesos(double amount)
{
    return QVariant::fromValue(Money::fromDouble(amount));
}

// An exam line of an out-patient save: its request line and charge, as the save sends them.
void outPatientExam(db::Connection &c, const QString &gtype, const QString &department, const QString &idNum,
                    const QString &hospNum, const QString &item, double amount, const QString &slip)
{
    std::vector<QVariant> values{gtype, idNum, item, QStringLiteral("1"), pesos(amount), hospNum, QStringLiteral("D0005"),
                                 QStringLiteral("1002"), slip, QString()};
    for (int film = 0; film < 7; ++film)
        values.emplace_back(QStringLiteral("0"));
    values.insert(values.end(), {QString(), QStringLiteral("SALAZAR, VICENTE"), QStringLiteral("0"), department, QString()});
    for (int text = 0; text < 9; ++text)
        values.emplace_back(QString());
    values.insert(values.end(), {QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                 QStringLiteral("0"), QString()});
    c.call(QStringLiteral("radiology.spRadio_SaveOutCharge"), db::Arguments(std::move(values)));
}

// A request line without a charge of its own (a doctor's fee, a stock item), as the saves send it.
void requestOnly(db::Connection &c, const QString &department, const QString &hospNum, const QString &idNum,
                 const QString &item, double quantity, double amount, const QString &slip, const QString &section)
{
    c.call(QStringLiteral("radiology.spRadio_SaveRequestOnly"),
           {department, hospNum, idNum, item, QStringLiteral("D0005"), QString::number(quantity),
            Money::fromDouble(amount).toString(), QString(), slip, section, QStringLiteral("1002"), QStringLiteral("0"),
            QString()});
}

// One out-patient stock posting, as the out-patient stock card takes it.
void stockPosting(db::Connection &c, const QString &hospNum, const QString &idNum, const QString &item,
                  const QString &slip, double quantity, double amount, const QString &location, const QString &kind)
{
    insertRow(c, "inventory.tbInvStockCard",
              {{"HospNum", hospNum}, {"IDNum", idNum}, {"ItemID", item}, {"TransDate", c.serverNow()}, {"RefNum", slip},
               {"Quantity", quantity}, {"Amount", pesos(amount)}, {"UserID", "1002"}, {"PostType", "PRN"},
               {"LocationID", location}, {"InventoryType", kind}, {"SourceTag", ""}, {"PatientType", "O"}});
}

// An in-patient exam line: its request line and charge, as the in-patient save sends them.
void inPatientExam(db::Connection &c, const QString &idNum, const QString &hospNum, const QString &room,
                   const QString &item, const QString &description, double amount, const QString &slip)
{
    std::vector<QVariant> values{QStringLiteral("1"), idNum, item, description, QStringLiteral("1"), pesos(amount),
                                 hospNum, QStringLiteral("D0005"), room, QStringLiteral("1002"), slip};
    for (int film = 0; film < 7; ++film)
        values.emplace_back(QStringLiteral("0"));
    values.insert(values.end(), {QString(), QStringLiteral("SALAZAR, VICENTE"), QStringLiteral("XR"), QStringLiteral("0"),
                                 QStringLiteral("XR")});
    for (int text = 0; text < 11; ++text)
        values.emplace_back(QString());
    c.call(QStringLiteral("radiology.spRadio_SaveInCharge"), db::Arguments(std::move(values)));
}

} // namespace

void cancellations(db::Connection &c)
{
    const QDate today = c.serverNow().date();

    // VILLAREAL's company-fund visit: CT (cancelled per charge slip) of the contrast exam, whose
    // two standard supplies went out with it, the reader's fee and gauze from the supply room.
    const QString slip = QStringLiteral("CT-260901");
    outPatientExam(c, QStringLiteral("2"), QStringLiteral("CT"), QStringLiteral("24302OP"), QStringLiteral("100202"),
                   QStringLiteral("CT002"), 12000, slip);
    stockPosting(c, "100202", "24302OP", "10003", slip, 1, 0, "20", "SUP-CON");
    stockPosting(c, "100202", "24302OP", "10001", slip, 2, 0, "20", "SUP-CON");
    c.call(QStringLiteral("radiology.spRadio_DoctorCharge1"),
           {QStringLiteral("O"), slip, QStringLiteral("24302OP"), QStringLiteral("D0601"), pesos(1500),
            QStringLiteral("1002"), QStringLiteral("100202"), QStringLiteral("C201")});
    requestOnly(c, "CT", "100202", "24302OP", "D0601", 1, 1500, slip, "MD");
    stockPosting(c, "100202", "24302OP", "40001", slip, 2, 28, "21", "CS");
    requestOnly(c, "CT", "100202", "24302OP", "40001", 2, 28, slip, "SP");
    // The company's allocation for CT work paid the three lines, as the out-patient save posts
    // them; the visit's allocations for other work stay whole.
    insertRow(c, "billing.tbPDAFAllocation",
              {{"SeqNum", "F24-0009"}, {"HospNum", "100202"}, {"AccountNum", "EMP-0451-CT"}, {"CompanyID", "C201"},
               {"RevenueID", "CT"}, {"Allocated", pesos(20000)}});
    const struct { const char *revenue, *item; double amount; } paid[] = {
        {"CT", "CT002", 12000}, {"MD", "D0601", 1500}, {"CT", "40001", 28}};
    for (const auto &p : paid)
        c.call(QStringLiteral("billing.sp_KEVO_SaveCompanyPayment"),
               {QStringLiteral("24302OP"), QStringLiteral("100202"), QStringLiteral("EMP-0451-CT"), pesos(p.amount), slip,
                QStringLiteral("C"), QLatin1String(p.revenue), QStringLiteral("F24-0009"), QStringLiteral("1002"),
                QLatin1String(p.item)});

    // X-ray (cancelled per item): an in-patient slip of two exams, and one of an admission that
    // billing closed yesterday.
    inPatientExam(c, "2400502", "100502", "W202", "XR001", "CHEST PA", 450, "XR-260901");
    inPatientExam(c, "2400502", "100502", "W202", "XR003", "SKULL APL", 700, "XR-260901");
    insertRow(c, "patient_data.tbMaster",
              {{"HospNum", "100509"}, {"LastName", "DIZON"}, {"FirstName", "ERNESTO"}, {"MiddleName", "PASCUAL"},
               {"Sex", "M"}, {"BirthDate", QDate(1958, 3, 14)}, {"CivilStatus", "2"}, {"HouseStreet", "7 Mabini St."},
               {"Barangay", "San Roque"}, {"Town", "Demo City"}, {"Province", "Demo Province"}});
    insertRow(c, "patient_data.tbPatient",
              {{"IDNum", "2400509"}, {"HospNum", "100509"}, {"RoomID", "W205"}, {"AccountNum", "100509"},
               {"AttendingDR1", "D0005"}, {"PatientClass", "P"}, {"AdmDate", c.serverNow().addDays(-3)}});
    inPatientExam(c, "2400509", "100509", "W205", "XR001", "CHEST PA", 450, "XR-260902");
    insertRow(c, "patient_data.tbAccountBalance",
              {{"IDNum", "2400509"}, {"HospNum", "100509"}, {"BillingDate", QDateTime(today.addDays(-1), QTime(16, 0))},
               {"Balance", pesos(0)}});

    // VILLAREAL's fund for other work: the visit's registered allocation of 100.00 first, then
    // 150.00 and 500.00, so a 300.00 exam draws 100.00, 150.00 and 50.00.
    c.execute("UPDATE billing.tbPDAFAllocation SET Allocated = :amount WHERE SeqNum = 'F24-0001'", {{":amount", pesos(100)}});
    c.execute("UPDATE billing.tbPDAFAllocation SET Allocated = :amount WHERE SeqNum = 'F24-0002'", {{":amount", pesos(150)}});
    insertRow(c, "billing.tbPDAFAllocation",
              {{"SeqNum", "F24-0010"}, {"HospNum", "100202"}, {"AccountNum", "EMP-0451-C"}, {"CompanyID", "C201"},
               {"RevenueID", ""}, {"Allocated", pesos(500)}});
    // OCAMPO's second visit: a fund visit whose registered allocation is another visit's.
    insertRow(c, "patient_data.tbOutPatient",
              {{"IDNum", "24309OP"}, {"HospNum", "100203"}, {"AccountNum", "C201"}, {"RateType", "C"},
               {"PatientType", "O"}, {"AdmDate", earlierToday(c.serverNow(), 900)}, {"PatientClass", "P"}});

    // Discounts: TOLENTINO is a senior citizen (20% off the cash rate); the social service's
    // class C patients get half off.
    insertRow(c, "radiology.tbPatientDiscount", {{"HospNum", "100201"}, {"DiscType", "SM"}});
    insertRow(c, "radiology.tbDiscountRates", {{"DiscType", "SM"}, {"Percentage", pesos(20)}});
    insertRow(c, "radiology.tbDiscountRates", {{"DiscType", "QF"}, {"MSSClassification", "C"}, {"Percentage", pesos(50)}});

    // NAVARRO's official receipt OR-55901 paid an X-ray and a CT exam; the X-ray was cancelled
    // after payment, so it waits for its credit memo. The next credit-memo number is 15.
    const struct { const char *revenue, *table, *request, *slip, *item, *name, *mark; double amount; } paidLines[] = {
        {"XR", "radiology.tbXRRequest", "XR-2609031", "XR1301", "XR002", "CHEST PA/LAT", "C", 650},
        {"CT", "radiology.tbCTRequest", "CT-2609031", "CT1301", "CT001", "CT BRAIN PLAIN", "", 4500},
    };
    for (const auto &l : paidLines) {
        insertRow(c, "billing.tbCashAssessment",
                  {{"AssessNum", l.slip}, {"RefNum", l.slip}, {"RevenueID", l.revenue}, {"ItemID", l.item},
                   {"PatientName", "NAVARRO, MIGUEL REYES"}, {"Quantity", 1}, {"Amount", pesos(l.amount)},
                   {"UserID", "1002"}, {"IDNum", "CASH"}, {"HospNum", "100602"}, {"DepartmentID", l.revenue},
                   {"ORNumber", "OR-55901"}, {"RecordStatus", *l.mark ? "C" : "1"}, {"Status", "X"}});
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"HospNum", "100602"}, {"IDNum", "CASH"}, {"RevenueID", l.revenue},
                   {"RefNum", "OR-55901"}, {"ItemID", l.item}, {"Description", l.name}, {"Status", "X"},
                   {"LastName", "NAVARRO"}, {"FirstName", "MIGUEL"}, {"MiddleName", "REYES"},
                   {"TransDate", QDateTime(QDate(today.year(), today.month(), 1).addDays(-5), QTime(9, 0))},
                   {"swfin", *l.mark ? QVariant(l.mark) : QVariant()}});
    }
    c.execute("UPDATE billing.tbAssessmentNum SET CMAdvisenum = 15");

    // The cancellation deletes the patients' queue numbers (setting 10).
    c.execute("UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID = 10");
    const struct { const char *request, *revenue, *ref; int number; } queue[] = {
        {"", "CT", "CT-260901", 7}, {"", "XR", "XR-260901", 12}};
    for (const auto &q : queue) {
        const db::Recordset first = c.query(
            "SELECT MIN(RequestNum) AS RequestNum FROM radiology.tbRadiologyRequests WHERE RefNum = :ref",
            {{":ref", QLatin1String(q.ref)}});
        insertRow(c, "radiology.tbRISPatientQueueNo",
                  {{"RequestNum", first.value(0, "RequestNum")}, {"RevenueID", q.revenue}, {"RefNum", q.ref},
                   {"QueueNo", q.number}});
    }

    // Dated before the month the monthly reports show, so their totals stay as they are.
    const QDateTime before(QDate(today.year(), today.month(), 1).addDays(-4), QTime(10, 30));
    const QStringList slips{slip, QStringLiteral("XR-260901"), QStringLiteral("XR-260902")};
    for (const QString &ref : slips) {
        const db::Params params{{":ref", ref}, {":when", before}};
        c.execute("UPDATE billing.tbPatientCharges SET DateCharge = :when WHERE RefNum = :ref", params);
        c.execute("UPDATE inventory.tbInvStockCard SET TransDate = :when WHERE RefNum = :ref", params);
        for (const char *table : {"radiology.tbCTRequest", "radiology.tbXRRequest"})
            c.execute(QStringLiteral("UPDATE %1 SET TransDate = :when WHERE RefNum = :ref").arg(QLatin1String(table)),
                      params);
    }
}

} // namespace demo
