#include "database/procedures/ChargeProcedures.h"

#include "database/PatientCharges.h"
#include "database/RequestTables.h"
#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// A stat flag or check-box value as sent: anything but empty or "0" marks the line STAT.
QString statMark(const QString &value)
{
    const QString v = value.trimmed();
    return v.isEmpty() || v == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
}

// The portable check box as the windows send it: "1" ticked; "0" clear, "2" greyed.
QString portableMark(const QString &value)
{
    return value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

// The values of a new request line that differ between the writers.
struct NewLine
{
    QString tableOf;          // the revenue code whose request table holds the line
    QString revenueId;        // the line's RevenueID
    QString hospNum;
    QString idNum;
    QString itemId;
    QString description;
    QString doctorId;
    QString doctorName;
    QString room;
    QString refNum;
    QString isStat;
    QString isSupply;
    QString isPortable = QStringLiteral("0");
    QString imagingReason;
    QString briefHistory;      // the patient's brief (surgical) history, kept as SurgicalReason
    QString user;
};

// Creates one request line, "X" (no result yet), with the next number of the request counter
// and the patient's names from the hospital's patient master. Returns its RequestNum.
QString addRequestLine(db::Connection &c, const NewLine &line)
{
    const QString table = database::requestTable(c, line.tableOf);
    if (table.isEmpty())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("No request table is set up for revenue code %1.").arg(line.tableOf));
    const QString requestNum = database::takeRequestNumber(c);
    const db::Recordset patient = c.query(
        "SELECT LastName, FirstName, MiddleName, BirthDate, Sex FROM patient_data.tbMaster WHERE HospNum = :hosp",
        {{":hosp", line.hospNum.trimmed()}});
    const auto name = [&](const char *column) { return patient.empty() ? QVariant() : patient.value(0, column); };
    c.execute(QStringLiteral("INSERT INTO %1 (RequestNum, HospNum, IDNum, RevenueID, RequestDoctorCode, DoctorName, "
                             "TransDate, Status, RefNum, LastName, FirstName, MiddleName, Birthdate, Sex, ItemID, "
                             "Description, RoomID, isStat, issupply, isPortable, ImagingReason, SurgicalReason, By) "
                             "VALUES (:request, :hosp, :idnum, :revenue, :doctor, :doctorName, :now, 'X', :ref, :last, "
                             ":first, :middle, :born, :sex, :item, :description, :room, :stat, :supply, :portable, "
                             ":reason, :history, :user)")
                  .arg(table),
              {{":request", requestNum},
               {":hosp", line.hospNum.trimmed()},
               {":idnum", line.idNum.trimmed()},
               {":revenue", line.revenueId},
               {":doctor", line.doctorId.trimmed()},
               {":doctorName", line.doctorName},
               {":now", c.serverNow()},
               {":ref", line.refNum},
               {":last", name("LastName")},
               {":first", name("FirstName")},
               {":middle", name("MiddleName")},
               {":born", name("BirthDate")},
               {":sex", name("Sex")},
               {":item", line.itemId},
               {":description", line.description},
               {":room", line.room.trimmed()},
               {":stat", line.isStat},
               {":supply", line.isSupply},
               {":portable", line.isPortable},
               {":reason", line.imagingReason},
               {":history", line.briefHistory.isEmpty() ? QVariant() : QVariant(line.briefHistory)},
               {":user", line.user}});
    return requestNum;
}

// The seven film counts a request line was sent with, from argument `first` on, kept as the films
// its request used (film sizes 1 to 7 of the department type `gtype`), as result entry and the
// film reports read them. A line without films (every count empty or 0) keeps no row.
void keepFilms(db::Connection &c, const QString &gtype, const QString &requestNum, const db::Arguments &in, int first)
{
    db::Params params{{":gtype", gtype}, {":request", requestNum}};
    bool any = false;
    for (int i = 0; i < 7; ++i) {
        const QString text = in.text(first + i).trimmed();
        bool ok = true;
        const int count = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok || count < 0)
            throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a film count (argument %2).")
                                                      .arg(in.text(first + i))
                                                      .arg(first + i + 1));
        any = any || count > 0;
        params.push_back({QStringLiteral(":f%1").arg(i + 1), count});
    }
    if (!any)
        return;
    c.execute("INSERT INTO radiology.tbRadioFilmsUsed (Gtype, RequestNum, Film1, Film2, Film3, Film4, Film5, Film6, "
              "Film7) VALUES (:gtype, :request, :f1, :f2, :f3, :f4, :f5, :f6, :f7)",
              params);
}

// The request form's clinical texts sent with an exam line, from argument `first` on: contrast
// medium, creatinine, EKG, oximeter, particular attention, relevant data and precaution. Kept as
// the department's note of the visit, where the request form and the request status window read
// and change them; its contact number stays. Lines sent without any text change nothing.
void keepClinicalTexts(db::Connection &c, const QString &hospNum, const QString &idNum, const QString &revenueId,
                       const db::Arguments &in, int first)
{
    const char *const names[] = {":media", ":creatinine", ":ekg", ":oximeter", ":particular", ":relevant", ":precaution"};
    db::Params params{{":hosp", hospNum.trimmed()}, {":adm", idNum.trimmed()}, {":revenue", revenueId}};
    bool any = false;
    for (int i = 0; i < 7; ++i) {
        any = any || !in.text(first + i).trimmed().isEmpty();
        params.push_back({QLatin1String(names[i]), in.text(first + i)});
    }
    if (!any)
        return;
    c.execute("INSERT INTO radiology.tbRequestFormDiag (HospNum, IdNum, RevenueID, Media, Creatinine, EKG, Oximeter, "
              "Particular, Relevant, Precaution) VALUES (:hosp, :adm, :revenue, :media, :creatinine, :ekg, :oximeter, "
              ":particular, :relevant, :precaution) "
              "ON CONFLICT (HospNum, IdNum, RevenueID) DO UPDATE SET Media = excluded.Media, "
              "Creatinine = excluded.Creatinine, EKG = excluded.EKG, Oximeter = excluded.Oximeter, "
              "Particular = excluded.Particular, Relevant = excluded.Relevant, Precaution = excluded.Precaution",
              params);
}

// An exam's or item's charge, or a fee's, through the one writer of the patient's charges.
void addCharge(db::Connection &c, const QString &idNum, const QString &hospNum, const QString &revenueId,
               const QString &itemId, const QVariant &quantity, const QVariant &amount, const QString &refNum,
               const QString &user, database::PatientCharge::Kind kind = database::PatientCharge::Kind::Line,
               limits::Sign sign = limits::Sign::Charge)
{
    database::writePatientCharge(c, {idNum, hospNum, revenueId, itemId, quantity, amount, refNum, user, kind, sign, {}});
}

// The hospital number of an admission or a visit.
QString hospNumOf(db::Connection &c, const QString &idNum)
{
    for (const char *table : {"patient_data.tbPatient", "patient_data.tbOutPatient"}) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT HospNum FROM %1 WHERE IDNum = :idnum").arg(QLatin1String(table)),
                                         {{":idnum", idNum.trimmed()}});
        if (!rs.empty())
            return rs.text(0, "HospNum");
    }
    return {};
}

// In: section type, admission number, item code, description, quantity, amount, hospital number,
// doctor's code, room, user, charge-slip number, seven film counts, requesting nurse, doctor's
// name, section code, portable mark, section code, ward request number, seven clinical texts,
// imaging reason, brief history, STAT mark twice, reader's code; two sites add "N" and the
// technologist (and his reason). The charge-account window sends 33 values: an empty text in
// place of the first section code, and no STAT mark or reader. Creates the request line in the section's request table (the
// brief history as its surgical history), the films it used, the visit's clinical texts and its
// charge to the admission.
db::Recordset spRadio_SaveInCharge(db::Connection &c, const db::Arguments &in)
{
    const QString section = in.text(20).isEmpty() ? in.text(22) : in.text(20);
    NewLine line;
    line.tableOf = section;
    line.revenueId = section;
    line.hospNum = in.text(6);
    line.idNum = in.text(1);
    line.itemId = in.text(2);
    line.description = in.text(3);
    line.doctorId = in.text(7);
    line.doctorName = in.text(19);
    line.room = in.text(8);
    line.refNum = in.text(10);
    line.isStat = statMark(in.text(33));
    line.isPortable = portableMark(in.text(21));
    line.isSupply = QStringLiteral("0");
    line.imagingReason = in.text(31);
    line.briefHistory = in.text(32);
    line.user = in.text(9);
    keepFilms(c, in.text(0), addRequestLine(c, line), in, 11);
    keepClinicalTexts(c, line.hospNum, line.idNum, section, in, 24);
    addCharge(c, line.idNum, line.hospNum, section, line.itemId, in.value(4), in.value(5), line.refNum, line.user);
    return {};
}

// In: "I" (in-patient) or "O" (out-patient), charge-slip number, admission or visit number,
// doctor's code, fee, user and, optionally, the fee's section code ("MD" when none is sent).
// Charges the doctor's fee to the patient's account.
db::Recordset spRadio_DoctorCharge(db::Connection &c, const db::Arguments &in)
{
    const QString idNum = in.text(2);
    const QString section = in.text(6).trimmed().isEmpty() ? QStringLiteral("MD") : in.text(6).trimmed();
    addCharge(c, idNum, hospNumOf(c, idNum), section, in.text(3).trimmed(), 1, in.value(4), in.text(1), in.text(5),
              database::PatientCharge::Kind::Fee);
    return {};
}

// In: department's revenue code, hospital number, admission number, item or doctor's code,
// requesting doctor's code, quantity, amount, room, charge-slip number, section code, user,
// then the shape's own values: the STAT mark is the 21st of 22 values (whose 19th is the
// imaging reason and 20th the brief history), the 19th of 20, and the 12th of 14 or 13; the
// shapes of 20 and 22 values send the seven clinical texts from the 12th on. Creates a request
// line without a charge in the department's request table, and keeps the visit's clinical texts.
// A doctor's fee (a fee line, a reader's or professional fee) is a line of the request but no
// examination: it keeps its fee code as revenue code, so the department's worklist and request
// status list, which read the department's code, never list it as an exam awaiting a result.
db::Recordset spRadio_SaveRequestOnly(db::Connection &c, const db::Arguments &in)
{
    const int size = in.size();
    const int statAt = size >= 22 ? 20 : size >= 20 ? 18 : 11;
    NewLine line;
    line.tableOf = in.text(0);
    line.hospNum = in.text(1);
    line.idNum = in.text(2);
    line.itemId = in.text(3);
    line.doctorId = in.text(4);
    line.room = in.text(7);
    line.refNum = in.text(8);
    line.isStat = statMark(in.text(statAt));
    // A stock line's section is a supply department's: neither a fee code nor the department.
    const QString section = in.text(9).trimmed();
    const bool fee = section == QLatin1String("MD") || section == QLatin1String("RD") || section == QLatin1String("RS")
                     || section == QLatin1String("SN");
    line.isSupply = fee ? QStringLiteral("0") : QStringLiteral("1");
    line.revenueId = fee ? section : in.text(0);
    line.imagingReason = size >= 22 ? in.text(18) : QString();
    line.briefHistory = size >= 22 ? in.text(19) : QString();
    line.user = in.text(10);
    addRequestLine(c, line);
    if (size >= 20)
        keepClinicalTexts(c, line.hospNum, line.idNum, line.tableOf, in, 11);
    return {};
}

// In: hospital number, charge-slip number, address, its box (0 the patient's main address, 1 and
// 2 the others). Keeps the address for the patient's results.
db::Recordset spRadio_SaveEmailAddresses(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRISPatientEmailAddresses (HospNum, EmailAddress, AddressIndex) "
              "VALUES (:hosp, :address, :index)",
              {{":hosp", in.text(0).trimmed()}, {":address", in.text(2)}, {":index", in.integer(3)}});
    return {};
}

// In: section type, visit number, item code, quantity, amount, hospital number, doctor's code,
// user, charge-slip (or O.R.) number, room, seven film counts, requesting nurse, doctor's name,
// portable mark, department, ward request number, seven clinical texts, imaging reason, brief
// history, STAT mark twice, reader's code, "0", e-mail charge mark, the extra value; two sites add
// four more. Creates the request line in the department's request table, named by the price
// list (the brief history as its surgical history), the films it used, the visit's clinical texts
// and its charge to the visit.
db::Recordset spRadio_SaveOutCharge(db::Connection &c, const db::Arguments &in)
{
    const QString department = in.text(20);
    NewLine line;
    line.tableOf = department;
    line.revenueId = department;
    line.hospNum = in.text(5);
    line.idNum = in.text(1);
    line.itemId = in.text(2);
    const db::Recordset exam =
        c.query("SELECT Description FROM radiology.tbBillExamListing WHERE RevenueID = :revenue AND ItemID = :item",
                {{":revenue", department}, {":item", line.itemId}});
    line.description = exam.empty() ? line.itemId : exam.text(0, "Description");
    line.doctorId = in.text(6);
    line.doctorName = in.text(18);
    line.room = in.text(9);
    line.refNum = in.text(8);
    line.isStat = statMark(in.text(32));
    line.isPortable = portableMark(in.text(19));
    line.isSupply = QStringLiteral("0");
    line.imagingReason = in.text(29);
    line.briefHistory = in.text(30);
    line.user = in.text(7);
    keepFilms(c, in.text(0), addRequestLine(c, line), in, 10);
    keepClinicalTexts(c, line.hospNum, line.idNum, department, in, 22);
    addCharge(c, line.idNum, line.hospNum, department, line.itemId, in.value(3), in.value(4), line.refNum, line.user);
    return {};
}

// In: "I" or "O", charge-slip number, admission or visit number, doctor's code, fee, user,
// hospital number, account. Charges a reader's or professional-fee doctor's fee to the patient:
// a fee above 0 (a negative one is refused, never taken for a reversal).
db::Recordset spRadio_DoctorCharge1(db::Connection &c, const db::Arguments &in)
{
    addCharge(c, in.text(2), in.text(6), QStringLiteral("MD"), in.text(3).trimmed(), 1, in.value(4), in.text(1),
              in.text(5), database::PatientCharge::Kind::Fee);
    return {};
}

// In: as spRadio_DoctorCharge1, the fee negated. A cancellation's reversal of a doctor's fee: one
// fee taken back, never more than the fee charged under the slip when it is there.
db::Recordset spRadio_DoctorChargeReversal(db::Connection &c, const db::Arguments &in)
{
    const QString idNum = in.text(2).trimmed();
    const QString doctor = in.text(3).trimmed();
    const db::Recordset charged =
        c.query("SELECT Quantity, Amount FROM billing.tbPatientCharges WHERE RefNum = :ref AND IDNum = :idnum "
                "AND RevenueID = 'MD' AND ItemID = :item AND Amount > 0 ORDER BY ChargeID",
                {{":ref", in.text(1).trimmed()}, {":idnum", idNum}, {":item", doctor}});
    database::PatientCharge fee{idNum, in.text(6), QStringLiteral("MD"), doctor, -1, in.value(4), in.text(1),
                                in.text(5), database::PatientCharge::Kind::Fee, limits::Sign::Credit, {}};
    if (!charged.empty())
        fee.reverses = database::PatientCharge::Reversed{1, charged.money(0, "Amount")};
    database::writePatientCharge(c, fee);
    return {};
}

// In: O.R. number, item code, revenue code. The cash assessment line of the item paid under the
// O.R. number is charged: its RecordStatus becomes "X". A line charged or cancelled meanwhile is
// refused (linemoves::Refused), so a receipt is taken up once.
db::Recordset spRadio_CashUpdate(db::Connection &c, const db::Arguments &in)
{
    linemoves::chargeAssessment(c, in.text(0).trimmed(), in.text(1), in.text(2));
    return {};
}

// In: O.R. number, revenue code. The department's lines of the assessment paid under the O.R.
// number are taken up: their Status becomes "X", so the cashier's list no longer offers them.
db::Recordset Radio_UpdateCashCommunicationFile(db::Connection &c, const db::Arguments &in)
{
    linemoves::takeUpReceipt(c, in.text(0).trimmed(), in.text(1));
    return {};
}

// No arguments. Out: RefNum, every charge-slip number that has a charge or that a department
// took from a slip in hand, in order.
db::Recordset spRadio_CheckCSlip(db::Connection &c, const db::Arguments &)
{
    return c.query("SELECT RefNum FROM billing.tbPatientCharges WHERE RefNum IS NOT NULL "
                   "UNION SELECT RefNum FROM radiology.tbChargeSlipNumber ORDER BY RefNum");
}

// In: a charge-slip or assessment number and, optionally, the hospital number of the patient to
// name. Out: every line written under the number (Kind "CHARGE" for a charge to the account,
// "ASSESSMENT" for a cash assessment line, "PACKAGE" for a ward's package line under the slip,
// "PREPAID" for a prepaid charge under the slip, one of each), with ItemID, Description (the exam's, else the code),
// Quantity, Amount and the patient's LastName, FirstName, MiddleName, Sex and BirthDate; what the
// request forms and charge slips print.
db::Recordset spRadio_RequestDocumentLines(db::Connection &c, const db::Arguments &in)
{
    return c.query(
        "SELECT l.Kind, l.ItemID, COALESCE(e.Description, l.ItemID) AS Description, l.Quantity, l.Amount, "
        "m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate "
        "FROM (SELECT 'CHARGE' AS Kind, 1 AS KindOrder, ch.ChargeID AS LineKey, ch.RevenueID AS LineRevenue, "
        "ch.ItemID, ch.Quantity, ch.Amount, ch.HospNum FROM billing.tbPatientCharges ch WHERE ch.RefNum = :number "
        "UNION ALL SELECT 'ASSESSMENT', 2, a.ID, a.RevenueID, a.ItemID, a.Quantity, a.Amount, a.HospNum "
        "FROM billing.tbCashAssessment a WHERE a.RefNum = :number "
        "UNION ALL SELECT 'PACKAGE', 3, n.ID, n.RevenueID, n.ItemID, COALESCE(n.Quantity, 1), n.Amount, n.HospNum "
        "FROM station.tbNurseLogbook n WHERE n.ReferenceNum = :number AND COALESCE(n.PackageID, '') <> '' "
        "UNION ALL SELECT 'PREPAID', 4, p.ID, p.RevenueID, p.ItemID, 1, NULL, p.HospNum "
        "FROM prepaid.tbPrepaidCharges p WHERE p.ChargeSlip = :number) l "
        "LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = l.LineRevenue AND e.ItemID = l.ItemID "
        "LEFT JOIN patient_data.tbMaster m ON m.HospNum = COALESCE(NULLIF(:hosp, ''), l.HospNum) "
        "ORDER BY l.KindOrder, l.LineKey",
        {{":number", in.text(0).trimmed()}, {":hosp", in.text(1).trimmed()}});
}

} // namespace

void registerChargeProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SaveInCharge", spRadio_SaveInCharge);
    catalog.procedure("radiology.spRadio_DoctorCharge", spRadio_DoctorCharge);
    catalog.procedure("radiology.spRadio_SaveRequestOnly", spRadio_SaveRequestOnly);
    catalog.procedure("radiology.spRadio_SaveEmailAddresses", spRadio_SaveEmailAddresses);
    catalog.procedure("radiology.spRadio_CheckCSlip", spRadio_CheckCSlip);
    catalog.procedure("radiology.spRadio_RequestDocumentLines", spRadio_RequestDocumentLines);
    catalog.procedure("radiology.spRadio_SaveOutCharge", spRadio_SaveOutCharge);
    catalog.procedure("radiology.spRadio_DoctorCharge1", spRadio_DoctorCharge1);
    catalog.procedure("radiology.spRadio_DoctorChargeReversal", spRadio_DoctorChargeReversal);
    catalog.procedure("radiology.spRadio_CashUpdate", spRadio_CashUpdate);
    catalog.procedure("radiology.Radio_UpdateCashCommunicationFile", Radio_UpdateCashCommunicationFile);
}

} // namespace procedures
