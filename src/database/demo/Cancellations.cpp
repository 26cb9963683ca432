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
