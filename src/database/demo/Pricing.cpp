/*
 * Loads the price side of the demo data: exams with their rates, rooms with their rate classes,
 * patients with their payers, supplies and charge-slip counters. Two constant tables drive the
 * exam part, where one base price per exam is spread over lettered columns and written both to the
 * radiology price list and to a hospital master chosen by department. The letters are what joins
 * the parts, since a room's class names the rate column that applies. Patients lead to a room and
 * an account, and an account may lead to a company with special prices. The last step reads the
 * departments back from the database, so those must be there beforehand.
 */
#include "database/demo/Pricing.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <cmath>

namespace demo {

namespace {

// Keeps the value typed as Money inside the QVariant, so the price columns are not handed a bare
// double.
QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// Rates rise by letter from the ward rate A; amounts end in whole tens of pesos.
double rate(double base, int letter)
{
    // The step is 5 percent of the base per letter, not compounded. With base 450, letter 1 (B)
    // gives 472.50, then 47.25 tens, rounded to 47, so 470. Letter 0 returns the base unchanged as
    // long as the base is itself a multiple of ten, as those in Exams are.
    return std::round(base * (1.0 + 0.05 * letter) / 10.0) * 10.0;
}

// Appends one column per letter from A up to and including last, named family plus letter, to a
// row the caller goes on building. The share is taken after the rounding, so shares need not end
// in tens: 470 at 0.9 gives 423 and at 0.18 gives 84.60.
void addLetters(Row &row, const QString &family, char last, double base, double share)
{
    for (char letter = 'A'; letter <= last; ++letter)
        row.emplace_back(family + QLatin1Char(letter), money(rate(base, letter - 'A') * share));
}

// One line of the price list. The base is the class A rate in pesos, from which the other rates
// and fees are worked out, so changing it moves the whole line. Revenue and section together must
// name an entry in Sections.
struct Exam
{
    const char *revenue;
    const char *code;
    const char *description;
    const char *section;
    double base;
    const char *unrestricted;   // "1": may be charged to an admission not cleared for the section
};

// Codes from this table are repeated as plain text further down, in the updates for XR005 and
// US003, the special HMO prices and the ward requests. A renamed code has to be followed there,
// because an update that matches no row changes nothing and raises no error.
const Exam Exams[] = {
    {"XR", "XR001", "CHEST PA", "CHE", 450, "1"},
    {"XR", "XR002", "CHEST PA/LATERAL", "CHE", 650, "0"},
    {"XR", "XR003", "SKULL APL", "SKU", 700, "0"},
    {"XR", "XR004", "PORTABLE CHEST AP", "CHE", 800, "0"},
    {"XR", "XR005", "LUMBOSACRAL SPINE APL", "SPI", 900, "0"},
    {"CT", "CT001", "CRANIAL CT SCAN PLAIN", "HEA", 4500, "0"},
    {"CT", "CT002", "WHOLE ABDOMEN CT WITH CONTRAST", "ABD", 12000, "0"},
    {"CT", "CT003", "CHEST CT PLAIN", "CHE", 6500, "0"},
    {"US", "US001", "WHOLE ABDOMEN ULTRASOUND", "ABD", 2200, "0"},
    {"US", "US002", "PELVIC ULTRASOUND", "PEL", 1200, "0"},
    {"US", "US003", "THYROID ULTRASOUND", "NEC", 1300, "0"},
    {"RI", "RI001", "MRI BRAIN PLAIN", "NEU", 11000, "0"},
    {"RI", "RI002", "MRI LUMBOSACRAL SPINE", "SPI", 12500, "0"},
    {"MM", "MM001", "BILATERAL MAMMOGRAPHY", "BRE", 2500, "0"},
    {"WH", "WH001", "BIOPHYSICAL PROFILE", "OBS", 1800, "0"},
    {"WH", "WH002", "TRANSVAGINAL ULTRASOUND", "GYN", 1200, "0"},
    {"NU", "NU001", "THYROID SCAN", "END", 3500, "0"},
    {"NU", "NU002", "WHOLE BODY BONE SCAN", "SKE", 9000, "1"},
    {"P4", "P4001", "PET-CT WHOLE BODY (FDG)", "ONC", 45000, "0"},
    {"P4", "P4002", "PET-CT BRAIN", "NEU", 38000, "0"},
    {"R1", "R1001", "RADIOTHERAPY PLANNING (CT SIMULATION)", "PLN", 15000, "0"},
    {"R1", "R1002", "EXTERNAL BEAM RADIOTHERAPY PER FRACTION", "TRT", 6000, "0"},
    // One examination of each procedure type radiation oncology reports by.
    {"R1", "R1003", "LINAC TREATMENT PER SESSION", "DTR", 5000, "0"},
    {"R1", "R1004", "3D CONFORMAL TREATMENT PLANNING", "TPL", 12000, "0"},
    {"R1", "R1005", "CT SIMULATION", "CTS", 9000, "0"},
    {"R1", "R1006", "2D THERMOPLASTIC MASK", "I2D", 2500, "0"},
    {"R1", "R1007", "3D THERMOPLASTIC MASK", "I3D", 3500, "0"},
    {"R1", "R1008", "IMRT HEAD AND NECK MASK", "IMR", 4500, "0"},
    {"C1", "C1001", "DIAGNOSTIC CORONARY ANGIOGRAM", "DIA", 35000, "0"},
    {"C1", "C1002", "PERCUTANEOUS CORONARY INTERVENTION", "INT", 150000, "0"},
};

// The id is unique within a department and not across them: CHE stands under both XR and CT, ABD
// under both CT and US. Look a section up by revenue and id together.
struct Section
{
    const char *revenue;
    const char *id;
    const char *name;
};

const Section Sections[] = {
    {"XR", "CHE", "CHEST"},   {"XR", "SKU", "SKULL"},          {"XR", "SPI", "SPINE"},
    {"CT", "HEA", "HEAD"},    {"CT", "ABD", "ABDOMEN"},        {"CT", "CHE", "CHEST"},
    {"US", "ABD", "ABDOMEN"}, {"US", "PEL", "PELVIS"},         {"US", "NEC", "NECK"},
    {"RI", "NEU", "NEURO"},   {"RI", "SPI", "SPINE"},          {"MM", "BRE", "BREAST"},
    {"WH", "OBS", "OBSTETRIC"}, {"WH", "GYN", "GYNECOLOGIC"},  {"NU", "END", "ENDOCRINE"},
    {"NU", "SKE", "SKELETAL"},
    {"P4", "ONC", "ONCOLOGIC"}, {"P4", "NEU", "NEURO"},        {"R1", "PLN", "PLANNING"},
    {"R1", "TRT", "TREATMENT"}, {"R1", "DTR", "Daily Treatment"}, {"R1", "TPL", "Treatment Planning"},
    {"R1", "CTS", "CT Simulation"}, {"R1", "I2D", "2D Immobilization Devices"}, {"R1", "I3D", "3D Immobilization Devices"},
    {"R1", "IMR", "IMRT Immobilization Devices"}, {"C1", "DIA", "DIAGNOSTIC"},   {"C1", "INT", "INTERVENTIONAL"},
};

// Maps a department to one of the four group codes that exams() inserts, and the two lists must
// agree. CT, RI, P4, R1 and C1 fall through to RG02, as would a department added to Exams without
// a case here.
QString reportGroup(const QString &revenue)
{
    if (revenue == "XR" || revenue == "MM")
        return QStringLiteral("RG01");
    if (revenue == "US" || revenue == "WH")
        return QStringLiteral("RG03");
    if (revenue == "NU")
        return QStringLiteral("RG04");
    return QStringLiteral("RG02");
}

// The hospital exam master of a department and its key and description columns.
struct Master
{
    QString table;
    Row key;
    QString descriptionColumn;
};

// Picks the table by department and hands back its key already filled in, so exams() can append
// prices without knowing the table's column names.
Master masterOf(const Exam &e)
{
    const QString revenue = QLatin1String(e.revenue);
    const QString code = QLatin1String(e.code);
    if (revenue == "CT")
        return {"build_file.tbCoCTExam", {{"CTExamID", code}}, "CTExam"};
    if (revenue == "XR")
        return {"build_file.tbCoXrayExam", {{"XrayExamID", code}}, "XrayExam"};
    if (revenue == "US")
        return {"build_file.tbCoUltraExam", {{"UltraExamID", code}}, "UltraExam"};
    if (revenue == "NU")
        return {"build_file.tbCoNucExam", {{"NucExamID", code}}, "NucExam"};
    // The remaining departments share one table, so the key needs the department as well as the
    // code. For MM001 it is OtherSectionID MM with OtherRevenueID MM001.
    return {"build_file.tbCoOtherRevenue", {{"OtherSectionID", revenue}, {"OtherRevenueID", code}}, "OtherRevenue"};
}

// Writes the sections and report groups, then two rows per exam, and lastly the special cases. The
// two updates near the end change rows that the loop inserted, so they have to stay after it.
void exams(db::Connection &c)
{
    for (const Section &s : Sections)
        insertRow(c, "radiology.tbRadioExamSection", {{"RevenueID", s.revenue}, {"SectionID", s.id}, {"SectionName", s.name}});
    const std::pair<const char *, const char *> groups[] = {
        {"RG01", "PLAIN RADIOGRAPHY"}, {"RG02", "CROSS-SECTIONAL IMAGING"}, {"RG03", "ULTRASOUND"}, {"RG04", "NUCLEAR MEDICINE"}};
    for (const auto &[id, name] : groups)
        insertRow(c, "radiology.tbRadioReportGroup", {{"ReportGroup", id}, {"ReportGroupName", name}});

    // Both rows start from the same base, which keeps the price list and the hospital master in
    // step for the letters they share.
    for (const Exam &e : Exams) {
        Row listing{{"RevenueID", e.revenue}, {"ItemID", e.code}, {"Description", e.description}, {"SectionID", e.section},
                    {"Status", "A"}, {"Classification", "A"}, {"FixRate", "N"}, {"OpenQuantity", "0"}, {"FORMTYPE", ""},
                    {"isFreeItem", "0"}, {"ChargeCount", 0}, {"isEmailCharge", "0"}, {"ReportGroup", reportGroup(e.revenue)}};
        // Rates run to O but the fees stop at N, so class O has a rate and no reader or
        // professional fee. For XR001 in class B the five families hold 470, 423, 94, 84.60 and
        // 117.50.
        addLetters(listing, "Rate", 'O', e.base, 1.0);
        addLetters(listing, "HMORate", 'O', e.base, 0.9);
        addLetters(listing, "ReaderFee", 'N', e.base, 0.2);
        addLetters(listing, "HMOReaderFee", 'N', e.base, 0.18);
        addLetters(listing, "ProfFee", 'N', e.base, 0.25);
        insertRow(c, "radiology.tbBillExamListing", listing);

        // Starts from a copy of the key columns; the description goes under the name that this
        // master uses for it.
        const Master m = masterOf(e);
        Row master = m.key;
        master.emplace_back(m.descriptionColumn, e.description);
        // The CT, X-ray and ultrasound masters say which exams take films, as the price list does.
        if (m.table.contains("CTExam") || m.table.contains("XrayExam") || m.table.contains("UltraExam"))
            master.emplace_back(QStringLiteral("Classification"), QStringLiteral("A"));
        addLetters(master, "Rate", 'O', e.base, 1.0);
        // Stops at N here, while the price list's HMORate goes on to O.
        addLetters(master, "HMORate", 'N', e.base, 0.9);
        // The ICU prices hang on the class A rate and not on a letter of their own. CT001 gives
        // 4500 times 1.3, or 5850, the amount on the ICU ward request in patients().
        master.emplace_back("ICURate", money(rate(e.base, 0) * 1.3));
        master.emplace_back("HMOICURate", money(rate(e.base, 0) * 1.2));
        master.emplace_back("Unrestricted", e.unrestricted);
        master.emplace_back("FixRate", "N");
        insertRow(c, m.table, master);
    }

    // A fixed-price e-mail charge, a free repeat film, and an exam whose professional fees
    // are not set for the upper letters.
    Row email{{"RevenueID", "XR"}, {"ItemID", "XR900"}, {"Description", "E-MAIL OF RESULT"}, {"SectionID", "CHE"},
              {"Status", "A"}, {"Classification", "A"}, {"FixRate", "Y"}, {"isFreeItem", "0"}, {"ChargeCount", 0},
              {"isEmailCharge", "1"}, {"ReportGroup", "RG01"}};
    // The same 100 under all fifteen letters makes the price independent of the room. No HMO rates
    // or fees are set on this price-list row.
    for (char letter = 'A'; letter <= 'O'; ++letter)
        email.emplace_back(QStringLiteral("Rate") + QLatin1Char(letter), money(100));
    insertRow(c, "radiology.tbBillExamListing", email);
    // RateA is the one rate given, at zero; the other letters are left out of the row. ChargeCount
    // is 1 here and 0 on the other price-list rows.
    insertRow(c, "radiology.tbBillExamListing",
           {{"RevenueID", "XR"}, {"ItemID", "XR901"}, {"Description", "REPEAT FILM"}, {"SectionID", "CHE"}, {"Status", "A"},
            {"Classification", "A"}, {"FixRate", "Y"}, {"isFreeItem", "1"}, {"ChargeCount", 1}, {"isEmailCharge", "0"},
            {"ReportGroup", "RG01"}, {"RateA", money(0)}});
    // Both are in the hospital's X-ray master too, at the price list's rates, so the request
    // windows find them by code.
    const std::pair<const char *, const char *> fixedItems[] = {{"XR900", "E-MAIL OF RESULT"}, {"XR901", "REPEAT FILM"}};
    for (const auto &[code, description] : fixedItems) {
        Row master{{"XrayExamID", code}, {"XrayExam", description}, {"Classification", "A"}, {"FixRate", "Y"},
                   {"Unrestricted", "0"}};
        // Wrapping both sides in QLatin1String compares the text; a bare == on two char pointers
        // would compare addresses. XR900 gets 100 and XR901 gets 0.
        const double price = QLatin1String(code) == QLatin1String("XR900") ? 100 : 0;
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            master.emplace_back(QStringLiteral("Rate") + QLatin1Char(letter), money(price));
            // Leaves out HMORateO, as the masters filled in the exam loop do.
            if (letter < 'O')
                master.emplace_back(QStringLiteral("HMORate") + QLatin1Char(letter), money(price));
        }
        master.emplace_back("ICURate", money(price));
        master.emplace_back("HMOICURate", money(price));
        insertRow(c, "build_file.tbCoXrayExam", master);
    }
    // The loop gave XR005 professional fees up to N; this clears K to N and leaves A to J. Null
    // means not set, which is different from the zero price of the repeat film.
    c.execute("UPDATE radiology.tbBillExamListing SET ProfFeeK = NULL, ProfFeeL = NULL, ProfFeeM = NULL, ProfFeeN = NULL "
              "WHERE RevenueID = 'XR' AND ItemID = 'XR005'");
    // Thyroid ultrasound is charged per lobe: its quantity is typed.
    c.execute("UPDATE radiology.tbBillExamListing SET OpenQuantity = '1' WHERE RevenueID = 'US' AND ItemID = 'US003'");

    // Prices agreed with the HMO that has a special code.
    const std::tuple<const char *, const char *, double> special[] = {
        {"XR", "XR001", 380}, {"CT", "CT001", 4000}, {"US", "US001", 1900}};
    // PREMIER has to match the SpecialHMO code of company C002 in patients(), since that code is
    // the link from an account to these prices. They carry no letter: XR001 is 380 whatever the
    // room, against 450 in class A.
    for (const auto &[revenue, item, price] : special)
        insertRow(c, "radiology.tbRadioSpecialHMORates",
               {{"SpecialHMO", "PREMIER"}, {"RevenueID", revenue}, {"ItemID", item}, {"Rate", money(price)}});
}

void rooms(db::Connection &c)
{
    // The middle value is the letter that selects a rate column. ICU1 and PICU1 share class G, so
    // the station is what tells them from each other.
    const std::tuple<const char *, const char *, const char *> rooms[] = {
        {"W201", "A", "2W"},  {"W202", "B", "2W"},  {"S301", "C", "3S"},  {"S302", "D", "3S"},
        {"P401", "E", "4P"},  {"P402", "F", "4P"},  {"P403", "H", "4P"},  {"ST501", "O", "5ST"},
        {"ICU1", "G", "ICU"}, {"PICU1", "G", "PICU"}, {"NUR1", "A", "NUR"}, {"201", "B", "2W"},
    };
    for (const auto &[room, rateClass, station] : rooms)
        insertRow(c, "build_file.tbCoRoom", {{"RoomID", room}, {"RoomClassID", rateClass}, {"stationID", station}});
    // The emergency room's beds have no rate class.
    insertRow(c, "build_file.tbCoRoom", {{"RoomID", "ER1"}, {"RoomClassID", QVariant()}, {"stationID", "ER"}});
}

// Inserts the payers, then the people, then their admissions, registrations and ward requests, so
// that the numbers a row refers to are already there. Rooms and exam codes come from rooms() and
// exams().
void patients(db::Connection &c)
{
    // The last field is the special HMO code, empty for the companies without one. Only C002 has
    // it, which gives its patient 2400005 the PREMIER prices.
    const std::tuple<const char *, const char *, const char *, const char *> companies[] = {
        {"C001", "DEMO HEALTH PLAN", "P", ""},
        {"C002", "PREMIER CARE HMO", "P", "PREMIER"},
        {"C003", "DEMO MANUFACTURING CORP.", "C", ""},
    };
    for (const auto &[id, name, companyClass, specialHmo] : companies)
        insertRow(c, "build_file.tbCoCompany",
               {{"CompanyID", id}, {"Company", name}, {"CompanyClassID", companyClass}, {"SpecialHMO", specialHmo}});
    insertRow(c, "build_file.tbCoAdmPackage", {{"PackageID", "PK01"}, {"Package", "EXECUTIVE CHECK-UP PACKAGE"}});

    const std::tuple<const char *, const char *, const char *, const char *, const char *, QDate> people[] = {
        {"100001", "DELA CRUZ", "JUAN", "SANTOS", "M", QDate(1970, 5, 12)},
        {"100002", "SANTOS", "MARIA", "REYES", "F", QDate(1985, 9, 3)},
        {"100003", "REYES", "PEDRO", "GARCIA", "M", QDate(1958, 1, 22)},
        {"100004", "GARCIA", "ANA", "LOPEZ", "F", QDate(1992, 11, 30)},
        {"100005", "LOPEZ", "JOSE", "MENDOZA", "M", QDate(2019, 7, 8)},
        {"100006", "MENDOZA", "ROSA", "BAUTISTA", "F", QDate(1979, 3, 14)},
        {"100007", "BAUTISTA", "CARLOS", "AQUINO", "M", QDate(1965, 6, 1)},
        {"100008", "AQUINO", "ELENA", "CRUZ", "F", QDate(1990, 2, 17)},
        {"100009", "NAVARRO", "MIGUEL", "TORRES", "M", QDate(1988, 12, 5)},
        {"100010", "TORRES", "LUIS", "NAVARRO", "M", QDate(2001, 4, 25)},
    };
    for (const auto &[hospNum, last, first, middle, sex, born] : people)
        insertRow(c, "patient_data.tbMaster", {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", first},
                                            {"MiddleName", middle}, {"Sex", sex}, {"BirthDate", born}});

    // One reading of the server clock serves the whole function, so admissions and requests keep
    // their distance from one another.
    const QDateTime now = c.serverNow();
    // In-patients: a personal account (its own hospital number), HMOs, a company, ICU and PICU,
    // admitted two days ago; MENDOZA four days ago, before her ward's discharge notice.
    const std::tuple<const char *, const char *, const char *, const char *, const char *, int> admissions[] = {
        {"2400001", "100001", "W201", "100001", "", 2},
        {"2400002", "100002", "P401", "C001", "PK01", 2},
        {"2400003", "100003", "ICU1", "C003", "", 2},
        {"2400004", "100004", "S301", "100004", "", 2},
        {"2400005", "100005", "PICU1", "C002", "", 2},
        {"2400006", "100006", "ST501", "100006", "", 4},
    };
    // An empty package is stored as null, so 2400002 is the one admission here with a PackageID.
    // The account is either the patient's own hospital number or a company code, and both go into
    // the same column.
    for (const auto &[idNum, hospNum, room, account, package, daysAgo] : admissions)
        insertRow(c, "patient_data.tbPatient", {{"IDNum", idNum}, {"HospNum", hospNum}, {"RoomID", room}, {"AccountNum", account},
                                             {"PackageID", *package ? QVariant(package) : QVariant()},
                                             {"AdmDate", now.addDays(-daysAgo)}});
    // Not yet cleared for X-ray or CT charges (awaiting a deposit): under cash basis there.
    insertRow(c, "patient_data.tbPatient2", {{"IDNum", "2400004"}, {"OkeyXRay", 0}, {"OkeyCT", 0}});

    // Out-patients: a cash patient, a company patient, an HMO patient and an emergency patient.
    const std::tuple<const char *, const char *, const char *, const char *, const char *> registrations[] = {
        {"24001OP", "100007", "100007", "A", "O"},
        {"24002OP", "100008", "C003", "C", "O"},
        {"24003OP", "100009", "C001", "C", "O"},
        {"24004ER", "100010", "100010", "A", "E"},
    };
    // In this data the rate type follows the account: A where it is the patient's own number, C
    // where it is a company. PatientType E sets the emergency visit apart from the O of the
    // others.
    for (const auto &[idNum, hospNum, account, rateType, kind] : registrations)
        insertRow(c, "patient_data.tbOutPatient", {{"IDNum", idNum}, {"HospNum", hospNum}, {"AccountNum", account},
                                                {"RateType", rateType}, {"PatientType", kind}, {"AdmDate", now}});

    // Ward requests: two lines still open, one taken up yesterday.
    insertRow(c, "station.tbNurseCommunicationFile",
           {{"RequestNum", "XR240001"}, {"IDNum", "2400001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"RecordStatus", ""},
            {"Amount", money(450)}, {"RequestDate", earlierToday(now, 3600)}, {"Stat", "N"}, {"StationID", "2W"}});
    insertRow(c, "station.tbNurseCommunicationFile",
           {{"RequestNum", "CT240002"}, {"IDNum", "2400003"}, {"ItemID", "CT001"}, {"RevenueID", "CT"}, {"RecordStatus", ""},
            {"Amount", money(5850)}, {"RequestDate", earlierToday(now, 1800)}, {"Stat", "Y"}, {"StationID", "ICU"}});
    // RecordStatus X and a ProcessDate go together on the line taken up; the open lines have an
    // empty status and no ProcessDate.
    insertRow(c, "station.tbNurseCommunicationFile",
           {{"RequestNum", "US240003"}, {"IDNum", "2400002"}, {"ItemID", "US001"}, {"RevenueID", "US"}, {"RecordStatus", "X"},
            {"Amount", money(2420)}, {"RequestDate", now.addDays(-1)}, {"ProcessDate", now.addDays(-1)}, {"Stat", "N"},
            {"StationID", "4P"}});
    // A STAT request from the emergency room.
    insertRow(c, "station.tbNurseCommunicationFile",
           {{"RequestNum", "XR240004"}, {"IDNum", "2400001"}, {"ItemID", "XR002"}, {"RevenueID", "XR"}, {"RecordStatus", ""},
            {"Amount", money(520)}, {"RequestDate", earlierToday(now, 900)}, {"Stat", "Y"}, {"StationID", "ER"}});

    // The departments' extra mark-ups; the others have none.
    insertRow(c, "radiology.tbRadioMarkUpOptions", {{"DepartmentID", "XR"}, {"Markup", 50.0}, {"Operator", "+"}});
    // Markup has to be read together with Operator: X-ray stores 50 with a plus sign, CT stores
    // 0.1 with a multiplication sign.
    insertRow(c, "radiology.tbRadioMarkUpOptions", {{"DepartmentID", "CT"}, {"Markup", 0.1}, {"Operator", "*"}});
}

void supplies(db::Connection &c)
{
    const std::tuple<const char *, const char *, const char *, const char *> items[] = {
        {"SUP001", "BARIUM SULFATE 340G", "0", "20"},
        {"SUP002", "IOHEXOL 350 CONTRAST 50ML", "1", "117"},
        {"FLM001", "X-RAY FILM 14X17", "1", "233"},
    };
    // The master row holds what is true of the item anywhere, the second row places it at a
    // location. No quantity on hand is given here.
    for (const auto &[item, name, unrestricted, location] : items) {
        insertRow(c, "inventory.tbInvMaster", {{"ItemID", item}, {"ItemName", name}, {"Unrestricted", unrestricted}});
        insertRow(c, "inventory.tbInvent", {{"LocationID", location}, {"ItemID", item}});
    }
    // The film is left out, so FLM001 gets no prices by room class from this function.
    const std::pair<const char *, double> socialized[] = {{"SUP001", 380}, {"SUP002", 1450}};
    for (const auto &[item, base] : socialized)
        for (const char *rateClass : {"A", "B", "C", "I"}) {
            const double factor = rateClass[0] == 'I' ? 1.2 : 1.0 + 0.1 * (rateClass[0] - 'A');
            insertRow(c, "inventory.tbInvSocialize", {{"LocationID", "20"}, {"ItemID", item}, {"RoomClassID", rateClass},
                                                   {"SellingPriceIn", money(base * factor)},
                                                   {"SellingPriceOut", money(base * factor * 1.1)}});
        }
}

// Starts the slip numbering at 1 in the separate department tables and in the shared
// per-department one. Running it again would insert a second set of counter rows, as nothing here
// looks for existing ones.
void chargeSlipCounters(db::Connection &c)
{
    for (const char *table : {"radiology.tbCTOpd", "radiology.tbXROpd", "radiology.tbULOpd", "radiology.tbmriopd",
                              "radiology.tbOBULOPD"})
        insertRow(c, table, {{"CSlip", 1}});
    // Mammography and nuclear medicine keep their counter under column names of their own, so they
    // cannot join the loop above.
    insertRow(c, "radiology.tbMammoSlip", {{"RefNum", 1}});
    insertRow(c, "radiology.tbNucSlip", {{"ChargeSlip", 1}});
    // Every department numbers its slips at the site that keeps them per department.
    const db::Recordset departments = c.query("SELECT RevenueID FROM radiology.tbRadiologyRevenues ORDER BY RevenueID");
    // The departments come from the database and not from Exams. If tbRadiologyRevenues is still
    // empty, the loop adds no counters and reports nothing.
    for (int row = 0; row < departments.count(); ++row)
        insertRow(c, "clinical_area.tbchargeslipsetup",
                  {{"Revenueid", departments.text(row, "RevenueID")}, {"IPDSlip", 1}, {"OPDSlip", 1}});
}

} // namespace

// Runs the steps in the order in which their rows refer to one another: patients() names rooms and
// exam codes, so it follows rooms() and exams(). No transaction is opened here, so one that covers
// all the steps is up to the caller.
void pricing(db::Connection &c)
{
    exams(c);
    rooms(c);
    patients(c);
    supplies(c);
    chargeSlipCounters(c);
}

} // namespace demo
