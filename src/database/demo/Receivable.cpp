#include "database/demo/Receivable.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

void receivable(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    // Born fifteen months ago and registered ten months ago: the list's age at registration is 0,
    // so the age comes from the birth date.
    const QDate infantBorn = now.date().addMonths(-15);
    const struct { const char *hospNum, *last, *first, *middle, *sex, *civil, *house, *barangay, *town, *province; QDate born; }
        people[] = {
            {"100701", "CRUZ", "ROBERTO", "DIAZ", "M", "2", "12 Luna St.", "San Isidro", "Antipolo", "Rizal",
             QDate(1975, 4, 2)},
            {"100702", "CRUZ", "TERESA", "LIM", "F", "1", "7 Acacia Rd.", "Bagong Silang", "Caloocan", "Metro Manila",
             QDate(1988, 10, 21)},
            {"100703", "CRUZADO", "LINDA", "MORALES", "F", "3", "", "Poblacion", "Tanay", "", QDate(1954, 1, 9)},
            {"100704", "CRUZ", "ANGELO", "PASCUAL", "M", "0", "3 Ilang-Ilang St.", "Malanday", "Valenzuela",
             "Metro Manila", infantBorn},
            {"100705", "CRUZ", "VICTORIA", "SANTIAGO", "F", "2", "88 Bonifacio Ave.", "Sto. Cristo", "Angeles",
             "Pampanga", QDate(1969, 6, 30)},
            {"100706", "CRUZ", "DANILO", "FERRER", "M", "4", "21 Mabini St.", "San Roque", "Marikina", "Metro Manila",
             QDate(1962, 12, 1)},
        };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster",
                  {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                   {"Sex", p.sex}, {"BirthDate", p.born}, {"CivilStatus", p.civil}, {"HouseStreet", p.house},
                   {"Barangay", p.barangay}, {"Town", p.town}, {"Province", p.province}});

    // In-patients: one of the HMO of class "P" in a class E room, no attending doctor (the doctor
    // code becomes "0"); one on his own account in a class D room with his attending doctor.
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2470001"}, {"HospNum", "100701"}, {"RoomID", "P401"},
                                            {"AccountNum", "C001"}, {"AdmDate", now.addDays(-3)}});
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2470002"}, {"HospNum", "100706"}, {"RoomID", "S302"},
                                            {"AccountNum", "100706"}, {"AttendingDR1", "D0601"},
                                            {"AdmDate", now.addDays(-1)}});

    // CRUZ ROBERTO's admission is of type 9 (priced at the masters' F rate at site ZUB), and his
    // chest X-ray was charged yesterday, so charging it again warns.
    insertRow(c, "patient_data.tbPatient2", {{"IDNum", "2470001"}, {"AdmissionTypeID", "9"}});
    insertRow(c, "billing.tbPatientCharges", {{"IDNum", "2470001"}, {"HospNum", "100701"}, {"RevenueID", "XR"},
                                              {"ItemID", "XR001"}, {"Quantity", 1.0}, {"Amount", QVariant::fromValue(Money::fromCents(49500))},
                                              {"RefNum", "XR-CS0001"}, {"DateCharge", now.addDays(-1)},
                                              {"UserID", "1002"}});

    // Out-patients: a company's (rate class "H"), one on her own account ("A"), the infant of an
    // HMO, and a sponsored patient.
    const struct { const char *idNum, *hospNum, *account; int sponsored; QDateTime registered; } registrations[] = {
        {"24701OP", "100702", "C003", 0, now},
        {"24702OP", "100703", "100703", 0, now},
        {"24703OP", "100704", "C002", 0, QDateTime(infantBorn.addMonths(5), QTime(9, 0))},
        {"24704OP", "100705", "C003", 1, now},
    };
    for (const auto &r : registrations)
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", r.idNum}, {"HospNum", r.hospNum}, {"AccountNum", r.account}, {"RateType", "C"},
                   {"PatientType", "O"}, {"AdmDate", r.registered}, {"Velmora", r.sponsored}});

    // An X-ray exam whose fee is agreed case by case (a "Y" line: its quantity and amount are typed);
    // it takes no films.
    Row master{{"XrayExamID", "XR950"}, {"XrayExam", "FLUOROSCOPY (AGREED FEE)"}, {"Classification", "B"},
               {"FixRate", "Y"}, {"Unrestricted", "0"}};
    Row listing{{"RevenueID", "XR"}, {"ItemID", "XR950"}, {"Description", "FLUOROSCOPY (AGREED FEE)"},
                {"SectionID", "CHE"}, {"Status", "A"}, {"Classification", "B"}, {"FixRate", "Y"},
                {"OpenQuantity", "1"}, {"isFreeItem", "0"}, {"ChargeCount", 0}, {"isEmailCharge", "0"},
                {"ReportGroup", "RG01"}};
    // Priced like the other exams: each rate class a little dearer than the one before it, the
    // HMO's rates and the doctors' fees shares of it.
    const auto pesos = [](double amount) { return QVariant::fromValue(Money::fromDouble(amount)); };
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        const double rate = 1500 + 50 * (letter - 'A');
        const QString l(letter);
        for (Row *row : {&master, &listing}) {
            row->emplace_back(QStringLiteral("Rate") + l, pesos(rate));
            if (letter < 'O' || row == &listing)
                row->emplace_back(QStringLiteral("HMORate") + l, pesos(rate * 0.9));
        }
        if (letter == 'O')
            continue;
        listing.emplace_back(QStringLiteral("ReaderFee") + l, pesos(rate * 0.2));
        listing.emplace_back(QStringLiteral("HMOReaderFee") + l, pesos(rate * 0.18));
        listing.emplace_back(QStringLiteral("ProfFee") + l, pesos(rate * 0.25));
    }
    master.emplace_back("ICURate", pesos(1500 * 1.3));
    master.emplace_back("HMOICURate", pesos(1500 * 1.2));
    insertRow(c, "build_file.tbCoXrayExam", master);
    insertRow(c, "radiology.tbBillExamListing", listing);
}

} // namespace demo
