#include "database/schema/Schema.h"
#include "database/schema/RateColumns.h"

#include "platform/db/Catalog.h"
#include "platform/db/LoadedRows.h"

namespace schema {

// The hospital's exam masters (one per section), rooms, companies and admission packages.
static void pricing(db::Catalog &c)
{
    const auto examColumns = [](db::Table &t) {
        moneyByLetter(t, "Rate", 'O');
        moneyByLetter(t, "HMORate", 'N');
        t.money("ICURate").money("HMOICURate").text("Unrestricted", 1).text("FixRate", 1);
        // What the examination master keeps of an exam besides its rates: whether its quantity
        // is typed ("1") and up to how many, and whether it is a supply item ("1").
        t.text("OpenQuantity", 1).real("MaxQty").text("isSupply", 1);
    };
    // An exam's row of its master is shown and saved by the examination master as part of its record.
    const auto examMaster = [&](db::Table &t) { db::loadedAsRecords(t); examColumns(t); };
    // The CT, X-ray and ultrasound exams carry their classification ("A": the exam takes films).
    examMaster(c.table("build_file", "tbCoCTExam").text("CTExamID", 20).notNull().text("CTExam", 200)
                    .text("Classification", 1).key({"CTExamID"}));
    examMaster(c.table("build_file", "tbCoXrayExam").text("XrayExamID", 20).notNull().text("XrayExam", 200)
                    .text("Classification", 1).key({"XrayExamID"}));
    examMaster(c.table("build_file", "tbCoUltraExam").text("UltraExamID", 20).notNull().text("UltraExam", 200)
                    .text("Classification", 1).key({"UltraExamID"}));
    examMaster(c.table("build_file", "tbCoNucExam").text("NucExamID", 20).notNull().text("NucExam", 200).key({"NucExamID"}));
    examMaster(c.table("build_file", "tbCoOtherRevenue")
                    .text("OtherSectionID", 10).notNull()
                    .text("OtherRevenueID", 20).notNull()
                    .text("OtherRevenue", 200)
                    .key({"OtherSectionID", "OtherRevenueID"}));

    // A room's rate class is the letter of the price columns its patients are charged from.
    c.table("build_file", "tbCoRoom")
        .text("RoomID", 10).notNull()
        .text("RoomClassID", 1)
        .text("stationID", 10)
        // The room's daily rate, which the patient's ledger shows.
        .money("RoomRate")
        .key({"RoomID"});

    // The companies that patients' accounts are charged to. Class "P" is an HMO; an HMO with a
    // special code has prices of its own (radiology.tbRadioSpecialHMORates).
    c.table("build_file", "tbCoCompany")
        .text("CompanyID", 20).notNull()
        .text("Company", 100)
        .text("CompanyClassID", 1)
        .text("SpecialHMO", 20)
        .key({"CompanyID"});

    c.table("build_file", "tbCoAdmPackage")
        .text("PackageID", 10).notNull()
        .text("Package", 100)
        .key({"PackageID"});
}

// The audit log: one row per save, cancellation, reprint or release, naming who did it, in
// which department (or "Result Print") and what, with the server's time.
static void auditLog(db::Catalog &c)
{
    c.table("build_file", "tbLogUserUpdate")
        .identity("LogID")
        .text("EmployeeID", 20)
        .text("DepartmentCode", 30)
        .text("Action")
        .dateTime("LogDate")
        .index({"EmployeeID", "LogDate"});
    // The last save of each master or set-up record a form loads and saves back: who saved it,
    // in which department, when, and how many saves it has had. A save of the record holds its
    // row, so saves of one record from two workstations run one after the other
    // (records::LoadedRecord).
    c.table("build_file", "tbLogRecordChange")
        .text("RecordName", 200).notNull()
        .text("EmployeeID", 20)
        .text("DepartmentCode", 30)
        .dateTime("LogDate")
        .integer("Version").notNull().defaultsTo(0)
        .key({"RecordName"});
}

// The exams of the revenue "HS" with the reader's professional fee by class letter.
static void readerFees(db::Catalog &c)
{
    c.table("build_file", "tbCoHSExam")
        .text("HSExamID", 20).notNull()
        .text("HSExam", 200)
        .money("ProfFeeA")
        .money("ProfFeeB")
        .money("ProfFeeC")
        .money("ProfFeeD")
        .money("ProfFeeE")
        .key({"HSExamID"});
}

// The hospital's doctors. Title is the extension written after a name ("M.D."), Position the
// doctor's specialization or post as the department prints it under a reader's name. UserID is
// the employee code a doctor logs in with; Radiologist and Resident are "Y" or "N".
static void doctors(db::Catalog &c)
{
    db::loadedAsRecords(c.table("build_file", "tbCoDoctor")
        .text("DoctorID", 20).notNull()
        .text("Lastname", 60)
        .text("Firstname", 60)
        .text("Middlename", 60)
        .text("Title", 30)
        .text("Position", 100)
        .text("UserID", 20)
        .text("Radiologist", 1)
        .text("Resident", 1)
        // The other kinds of doctor the look-ups tell apart, "Y" or "N" like the two above.
        .text("Cardio", 1)
        .text("Vascular", 1)
        .text("Sonologist", 1)
        .text("NuclearMedicine", 1)
        .text("Anesthesiologist", 1)
        .key({"DoctorID"})
        .index({"UserID"}));

    // Codes "0" to "5": child, single, married, widowed, separated, divorced.
    c.table("build_file", "tbCoCivilStatus")
        .text("civilStatusId", 5).notNull()
        .text("civilStatus", 30)
        .key({"civilStatusId"});
}

// The hospital's revenue codes. An imaging department's code is one of them; a code of
// supplies or medicines names the imaging department it belongs to in DepartmentCode.
static void revenueCodes(db::Catalog &c)
{
    c.table("build_file", "tbCoRevenueCode")
        .text("RevenueID", 10).notNull()
        .text("ItemName", 100)
        .text("LocationID", 10)
        .text("RecordStatus", 1)
        .text("DepartmentCode", 10)
        .text("risactive", 1)
        // What a charge line of the code carries: its inventory item, and the accounting and
        // communication switches ("1" or "0") the cashier's programs read.
        .text("WithItems", 1)
        .text("AccountCode", 20)
        .text("GroupCode", 10)
        .text("SearchInventory", 1)
        .text("CashCommunication", 1)
        .text("InvCode", 20)
        // "Y" where an imaging section offers the code for an exam's supplies and films, its
        // stock-card revenue by the department's form, and the stock card it posts to ("CS" the
        // central supply's).
        .text("XRActive", 1).text("CTActive", 1).text("USActive", 1).text("MRIActive", 1)
        .text("MAMMOActive", 1).text("OBActive", 1).text("NUCActive", 1)
        .text("StockCardRevenueID", 10)
        .key({"RevenueID"});
}

// The hospital's holidays. Status "1" is a holiday in force; HolidayName is what the main
// window's banner names.
static void holidays(db::Catalog &c)
{
    c.table("build_file", "tbcoHolidays")
        .identity("HolidayID")
        .date("HolidayDate")
        .text("HolidayName", 100)
        .text("isFixed", 1)
        .text("Status", 1)
        .index({"HolidayDate"});
}

// The department price list for the list of exams: each item with the name of the section it
// is filed under (its code when the section is not named). Cash patients pay the ward rate A;
// charge (company) patients the HMO rate A.
static void examList(db::Catalog &c)
{
    c.view("build_file", "rptExamList",
           "SELECT L.RevenueID, L.ItemID, L.Description, L.SectionID, "
           "COALESCE(S.SectionName, L.SectionID) AS ExamSection, L.Status, "
           "L.RateA AS CashRate, L.HMORateA AS ChargeRate "
           "FROM radiology.tbBillExamListing L "
           "LEFT JOIN radiology.tbRadioExamSection S ON S.RevenueID = L.RevenueID AND S.SectionID = L.SectionID");
}

// The dosages a ward request's medicine line is given: Frequency is the number of doses, which
// becomes the line's quantity.
static void dosages(db::Catalog &c)
{
    c.table("build_file", "tbCoDosage")
        .text("DosageID", 10).notNull()
        .text("Dosage", 100)
        .text("Frequency", 10)
        .key({"DosageID"});
}

// The address master: the town and province of each zip code.
static void addresses(db::Catalog &c)
{
    c.table("build_file", "tbCoAddress")
        .text("ZipCode", 10).notNull()
        .text("Town", 100)
        .text("Province", 100)
        .key({"ZipCode"});
}

// The department's own spelling dictionary, shared by every workstation: each word with its
// sound code, under which the spell check finds the words that sound like a misspelt one. A word
// list loaded twice holds its words twice; WordID only keeps the order the words came in.
static void spellingDictionary(db::Catalog &c)
{
    c.table("build_file", "Dictionary")
        .creationOrder("WordID")
        .text("word", 100)
        .text("Soundex", 4)
        .index({"word"})
        .index({"Soundex"});
}

void buildFile(db::Catalog &c)
{
    pricing(c);
    auditLog(c);
    readerFees(c);
    doctors(c);
    revenueCodes(c);
    holidays(c);
    examList(c);
    addresses(c);
    spellingDictionary(c);
    dosages(c);
}

} // namespace schema
