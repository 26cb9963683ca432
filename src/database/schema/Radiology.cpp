#include "database/schema/Schema.h"
#include "database/schema/RateColumns.h"
#include "database/schema/RequestSections.h"

#include "platform/db/Catalog.h"
#include "platform/db/LoadedRows.h"
#include "platform/db/Connection.h"

namespace schema {

// The department's price list and the charge-slip counters.
static void pricing(db::Catalog &c)
{
    // The per-section counters: each table holds one row whose counter is the next number. The
    // ID gives that row a key, so the counter is advanced by key in one statement.
    const struct { const char *table; const char *counter; } sectionCounters[] = {
        {"tbCTOpd", "CSlip"},  {"tbXROpd", "CSlip"},      {"tbULOpd", "CSlip"},     {"tbmriopd", "CSlip"},
        {"tbOBULOPD", "CSlip"}, {"tbMammoSlip", "RefNum"}, {"tbNucSlip", "ChargeSlip"},
    };
    for (const auto &s : sectionCounters)
        c.table("radiology", s.table).identity("ID").integer(s.counter).counter();

    // The department price list: one row per department and examination or item.
    db::Table &listing = c.table("radiology", "tbBillExamListing")
                             .text("RevenueID", 10).notNull()
                             .text("ItemID", 20).notNull()
                             .text("Description", 200)
                             .text("SectionID", 10)
                             .text("Status", 1)
                             .text("Classification", 1)
                             .text("FixRate", 1)
                             .text("OpenQuantity", 1)
                             .text("FORMTYPE", 20)
                             .text("isFreeItem", 1)
                             .integer("ChargeCount")
                             .text("isEmailCharge", 1)
                             .text("ReportGroup", 10)
                             .key({"RevenueID", "ItemID"});
    moneyByLetter(listing, "Rate", 'O');
    moneyByLetter(listing, "HMORate", 'O');
    moneyByLetter(listing, "ReaderFee", 'N');
    moneyByLetter(listing, "HMOReaderFee", 'N');
    moneyByLetter(listing, "ProfFee", 'N');
    db::loadedAsRecords(listing);

    // The sections of a department that its examinations are filed under, and the report groups.
    c.table("radiology", "tbRadioExamSection")
        .text("RevenueID", 10).notNull()
        .text("SectionID", 10).notNull()
        .text("SectionName", 100)
        .key({"RevenueID", "SectionID"});
    c.table("radiology", "tbRadioReportGroup")
        .text("ReportGroup", 10).notNull()
        .text("ReportGroupName", 100)
        .key({"ReportGroup"});

    // Prices agreed with particular HMOs, by the HMO's special code.
    c.table("radiology", "tbRadioSpecialHMORates")
        .text("SpecialHMO", 20).notNull()
        .text("RevenueID", 10).notNull()
        .text("ItemID", 20).notNull()
        .money("Rate")
        .key({"SpecialHMO", "RevenueID", "ItemID"});
}

// Who reads for a department by default, the patients' film folders, and the equipment each
// coded interpretation was written for.
static void readersAndFiles(db::Catalog &c)
{
    // The names are copies taken when the default was chosen. Rows are made outside the
    // program; should a department have two, the first one entered counts.
    db::loadedAsRecords(c.table("radiology", "tbRadDefaultRadiologist")
        .identity("ID")
        .text("RevenueID", 10)
        .text("Code", 20)
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        .index({"RevenueID"}));

    // A patient's film file number in a department. A number belongs to one patient: saving it
    // again for him adds nothing, and a patient given another number keeps his old row, the latest
    // one being his number. The key on department and number is left out of a database whose rows
    // break it, until they are mended (the start says which: database::startNotices).
    c.table("radiology", "tbRadioFileNumbers")
        .identity("ID")
        .text("RevenueID", 10)
        .text("FileNum", 30)
        .text("HospNum", 20)
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        // The numeric counter behind a generated number; 0 (or none) for a number typed by hand.
        .integer("ControlNum").defaultsTo(0)
        // A patient's latest number in a department (the logbook's, the result master's) is
        // read at the end of his own entries. With only the department before the number, the
        // embedded file, which keeps no statistics, walked back through the department's
        // numbers from its highest, patient after patient, for every line.
        .index({"RevenueID", "HospNum", "FileNum"})
        .index({"RevenueID", "FileNum"})
        // The file numbers inquiry: the latest issues (the newest counters first), and the
        // numbers and the patients found by the start of a number or a name.
        .index({"ControlNum", "ID"})
        .prefixIndex("FileNum")
        .prefixIndex("LastName")
        // The key, on the columns the other way round so that it is named apart from the plain
        // index that databases made before it hold.
        .index({"FileNum", "RevenueID"}, true);

    // The department and patient index gave way to the one that ends with the number.
    c.upgrade(5, [](db::Connection &db) {
        const bool server = db.settings().backend == db::Settings::Backend::Postgres;
        db.execute(QStringLiteral("DROP INDEX IF EXISTS %1ix_radiology_tbradiofilenumbers_revenueid_hospnum")
                       .arg(server ? QStringLiteral("radiology.") : QString()));
    });

    // Coded interpretations: result templates of a department by a short code. SectionID is a
    // section of the department in radiology.tbRadioExamSection; Normal is "1" normal, "0" complicated; Gender "M", "F" or
    // "N" (none read as "N").
    db::loadedAsRecords(c.table("radiology", "tbRadInterpretations")
        .text("RevenueID", 10).notNull()
        .text("Code", 4).notNull()
        .text("Description", 200)
        .text("SectionID", 2)
        .text("Interpretation")
        .text("Normal", 1)
        .text("ExamCode", 20)
        .text("RadCode", 20)
        .text("Gender", 1)
        .text("Equipment", 100)
        .key({"RevenueID", "Code"}));

    // A patient's e-mail addresses for results, in the order of the boxes they were typed in
    // (AddressIndex 0 to 2).
    c.table("radiology", "tbRISPatientEmailAddresses")
        .identity("ID")
        .text("HospNum", 20)
        .text("EmailAddress", 100)
        .integer("AddressIndex")
        .index({"HospNum"});

    for (const char *table : {"tbULInterpretation", "tbXRInterpretation", "tbCTInterpretation", "tbMRIInterpretation",
                              "tbMMInterpretation", "tbOBInterpretation", "tbNUInterpretation",
                              "tbInterpretationTempMaster"})
        c.table("radiology", table).text("code", 20).notNull().text("Equipment", 100).key({"code"});
}

// The user-action log: the log-in rows, and the log lines kept per request.
static void userLog(db::Catalog &c)
{
    // One row per log-in; the user-action log grows in Remarks while LogOutDate is empty.
    c.table("radiology", "tbRadiology_UserLogin")
        .identity("LogSequence")
        .text("EmployeeID", 20)
        .text("Remarks")
        .dateTime("LogInDate")
        .dateTime("LogOutDate")
        .index({"EmployeeID", "LogOutDate"});

    // One line per logged action on a request (the print of a ward request form, for example).
    c.table("radiology", "tbRadioLogRemarks")
        .identity("LogID")
        .text("EmployeeID", 20)
        .text("RequestNum", 30)
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .text("Remarks")
        .dateTime("LogDate")
        .index({"RequestNum"});
}

// The columns every request table has besides its cancel mark, in the order the combined view
// shows them.
static const char *const requestColumns[] = {
    "RequestNum", "HospNum", "IDNum", "RevenueID", "RequestDoctorCode", "TransDate", "Status", "isResultOngoing",
    "RefNum", "LastName", "FirstName", "MiddleName", "Birthdate", "Sex", "ItemID", "Description", "RoomID", "RadCode",
    "CoRadiologist1", "CoRadiologist2", "resident", "transcribedby", "editedby", "verifiedby", "MSSClassification",
    "XrayNum", "isStat", "isPeme", "issupply", "DcrDate", "AccessNum", "Period", "ImagingReason", "CancelReason",
    "verifydate", "ResultDate", "ExamStart", "ExamEnd", "EmailResult", "isImageAvailable", "studyuid", "ProfID",
    "NumCase", "Payment", "By", "SurgicalReason", "isPortable", "DoctorName",
};

static void requestLines(db::Catalog &c)
{
    for (const RequestSection &s : requestSections) {
        c.table("radiology", s.table)
            .text("RequestNum", 30)
            .text("HospNum", 20)
            .text("IDNum", 20)
            .text("RevenueID", 10).notNull()
            .text("RequestDoctorCode", 20)
            .dateTime("TransDate")
            .text("Status", 10)
            .text(s.cancelMark, 10)
            .text("isResultOngoing", 20)
            .text("RefNum", 20)
            .text("LastName", 60)
            .text("FirstName", 60)
            .text("MiddleName", 60)
            .date("Birthdate")
            .text("Sex", 1)
            .text("ItemID", 20)
            .text("Description", 200)
            .text("RoomID", 10)
            .text("RadCode", 20)
            .text("CoRadiologist1", 20)
            .text("CoRadiologist2", 20)
            .text("resident", 20)
            .text("transcribedby", 20)
            .text("editedby", 20)
            .text("verifiedby", 20)
            .text("MSSClassification", 20)
            .text("XrayNum", 20)
            .text("isStat", 1)
            .text("isPeme", 1)
            .text("issupply", 1)
            .dateTime("DcrDate")
            .text("AccessNum", 20)
            .text("Period", 20)
            .text("ImagingReason", 500)
            .text("CancelReason", 500)
            .dateTime("verifydate")
            .dateTime("ResultDate")
            .dateTime("ExamStart")
            .dateTime("ExamEnd")
            .text("EmailResult", 1)
            .text("isImageAvailable", 5)
            .text("studyuid", 100)
            .text("ProfID", 20)
            .text("NumCase", 20)
            .text("Payment", 20)
            .text("By", 20)
            // The ward's surgical history of the patient, and the requesting doctor's name when
            // he is written in by name (RequestDoctorCode "0") rather than picked from the master.
            .text("SurgicalReason", 500)
            .text("DoctorName", 100)
            // "1" for an examination taken at the bedside with the portable unit.
            .text("isPortable", 1)
            .index({"RequestNum", "HospNum"})
            .index({"IDNum"})
            .index({"RefNum"})
            // Years of lines: the worklist reads a day of a department, a patient, a name. The
            // dates of every department come in the order the request status list shows them,
            // the department read from the index itself.
            .index({"TransDate", "RequestNum", "RevenueID"})
            .index({"RevenueID", "TransDate"})
            .index({"HospNum"})
            .prefixIndex("LastName")
            // Without them the server guesses that one line in two hundred is not cancelled,
            // and plans a month's report for a handful of lines.
            .statisticsOn(QStringLiteral("st_%1_cancelled").arg(QLatin1String(s.table)),
                          cancelledFlag(QLatin1String(s.cancelMark)));
    }

    // Lines kept before every table carried RevenueID take the code of the first department
    // whose row names their table.
    c.upgrade(2, [](db::Connection &db) {
        for (const RequestSection &s : requestSections)
            if (!s.shared)
                db.execute(QStringLiteral("UPDATE radiology.%1 SET RevenueID = (SELECT r.RevenueID FROM "
                                          "radiology.tbRadiologyRevenues r WHERE r.RequestTableName = :table "
                                          "ORDER BY r.ListOrder LIMIT 1) WHERE RevenueID IS NULL")
                               .arg(QLatin1String(s.table)),
                           {{":table", QString::fromLatin1(s.table)}});
    });

    // The date index alone gave way to the date, request and department one above.
    c.upgrade(4, [](db::Connection &db) {
        const bool server = db.settings().backend == db::Settings::Backend::Postgres;
        for (const RequestSection &s : requestSections)
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1ix_radiology_%2_transdate")
                           .arg(server ? QStringLiteral("radiology.") : QString(), QString::fromLatin1(s.table).toLower()));
    });

    // The image archive's state of each study.
    c.table("radiology", "tbRIS_ExamList")
        .text("studyuid", 100).notNull()
        .text("imagestatus", 5)
        .dateTime("procedure_date")
        .key({"studyuid"});
}

QString cancelledFlag(const QString &mark)
{
    return QStringLiteral("CASE WHEN %1 = 'C' THEN 'Y' ELSE 'N' END").arg(mark);
}

QString requestLines(const QStringList &tables)
{
    QStringList selects;
    for (const RequestSection &s : requestSections) {
        if (!tables.isEmpty() && !tables.contains(QLatin1String(s.table), Qt::CaseInsensitive))
            continue;
        QStringList columns;
        for (const char *column : requestColumns)
            columns << QStringLiteral("A.") + QLatin1String(column);
        QString result = QStringLiteral("R.RequestNum = A.RequestNum");
        if (s.shared)
            result += QStringLiteral(" AND R.RevenueID = A.RevenueID");
        columns << QStringLiteral("A.%1 AS swfin").arg(QLatin1String(s.cancelMark))
                << QStringLiteral("(SELECT R.isReleased FROM radiology.%1 R WHERE %2) AS isReleased")
                       .arg(QLatin1String(s.resultTable), result);
        selects << QStringLiteral("SELECT %1 FROM radiology.%2 A").arg(columns.join(QStringLiteral(", ")), QLatin1String(s.table));
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}

// The lines of every section under one set of names, each with its result's release mark.
// Nothing writes to it: writers address the section's own table. A line has one result at most
// (the result table's key), read by key for each line: with nothing but the line's own table
// in each part, the server reads the parts as one set of tables, so a search's conditions and
// a newest-first order reach every section's indexes.
static void requestView(db::Catalog &c)
{
    c.view("radiology", "tbRadiologyRequests", requestLines({}));
}

// The numbered user rights of the department's employees. Lists are written "|1|4|35": every
// code preceded by a bar.
static void userRights(db::Catalog &c)
{
    // One row per employee: his right numbers and his two-character section codes.
    // Who saved an employee's lists last, and when.
    db::loadedAsRecords(c.table("radiology", "tbRadioUserRights")
        .text("EmployeeID", 20).notNull()
        .text("EmployeeRights")
        .text("RadioSectionID")
        .text("UpdatedBy", 20)
        .dateTime("UpdatedOn")
        .key({"EmployeeID"}));
    // The sections an employee may be given (his RadioSectionID list), by two-character code.
    c.table("radiology", "tbRadioSection")
        .text("RadioSectionID", 2).notNull()
        .text("RadioSection", 100)
        .text("departmentID", 10)
        .text("Status", 1)
        .key({"RadioSectionID"});
    // One row per right of an employee, rebuilt from his list at every rights load. RightsID is
    // text: the list's pieces are copied as they stand, and the reader decides what they mean.
    c.table("radiology", "tbRadioDumpUserRights")
        .identity("ID")
        .text("EmployeeID", 20)
        .text("RightsID", 10)
        .index({"EmployeeID"});
    // The rights the user rights editor offers.
    // An employee's verification list: the Gtypes of the departments whose results he may
    // verify, as a rights list ("|1|4"), counted only while the row is active ('1').
    db::loadedAsRecords(c.table("radiology", "tbVerifyRights")
        .text("EmployeeId", 20).notNull()
        .text("Access")
        .text("isActive", 1)
        .text("UpdatedBy", 20)
        .dateTime("UpdatedOn")
        .key({"EmployeeId"}));
    // Enrolled fingers: one template per employee and finger (LT ... RP), in the bytes of the
    // reader that made it.
    c.table("radiology", "tbFingerPrint")
        .text("empnum", 20).notNull()
        .blob("FingerPrint")
        .text("Finger", 2).notNull()
        .key({"empnum", "Finger"});
    db::loadedAsRecords(c.table("radiology", "tbRolecheckSettings")
        .text("ItemID", 10).notNull()
        .text("Description", 100)
        .text("Status", 1)
        .key({"ItemID"}));
}

// The department list: one row per imaging department (section). The log-in gives an employee
// the departments whose DeptNum is his home department, in the order the hospital made them
// (ListOrder, numbered by the database as rows are added).
static void departments(db::Catalog &c)
{
    db::loadedAsRecords(c.table("radiology", "tbRadiologyRevenues")
        .integer("Gtype")
        .text("RevenueID", 10).notNull()
        .text("Description", 100)
        .text("Form", 20)
        .text("SectionName", 100)
        .text("RefNumSuffix", 1)
        .text("Active", 1)
        .text("DeptNum", 10)
        .text("RequestTableName", 60)
        .text("resultTableName", 60)
        .text("HistoryTableName", 60)
        // The per-revenue charge-slip counter, which also serves every section type that has no
        // counter table of its own.
        .integer("ChargeSlipNum").counter()
        .text("Common", 1)
        .text("LocationID", 10)
        .creationOrder("ListOrder")
        .key({"RevenueID"})
        .index({"DeptNum"}));
}

// A table of a section's results, found by request number; the master tables that the
// departments without tables of their own share carry the department's RevenueID beside it.
static db::Table &sectionTable(db::Catalog &c, const char *name, bool shared)
{
    db::Table &t = c.table("radiology", name);
    t.text("RequestNum", 20).notNull();
    if (shared)
        t.text("RevenueID", 10).notNull();
    return t;
}

static QStringList sectionKey(bool shared, const QStringList &more = {})
{
    QStringList key{QStringLiteral("RequestNum")};
    if (shared)
        key << QStringLiteral("RevenueID");
    return key + more;
}

// The result and result-history tables of the sections, named by the department rows.
static void resultTables(db::Catalog &c)
{
    const auto resultTable = [&c](const char *name, bool shared) {
        sectionTable(c, name, shared)
            .text("IDNum", 20)
            .text("HospNum", 20)
            .text("ItemCode", 20)
            .text("Interpretation")
            .integer("EditCount")
            .text("Verifier1", 20)
            .text("Verifier2", 20)
            .text("RadTech", 20)
            .text("TranscribedbyID", 20)
            .text("isReleased", 1)
            // The result's control number (the department's highest plus one when it was
            // stored), its film file number and the examination's date.
            .integer("ControlNum")
            .text("FileNum", 30)
            .dateTime("ExamDate")
            .key(sectionKey(shared))
            // The department's highest control number, read at every opening of a result.
            .index({"ControlNum"});
    };
    for (const char *name : {"tbXRResult", "tbCTResult", "tbULResult", "tbMRIResult", "tbMammoResult", "tbOBULResult",
                             "tbNucLogBook"})
        resultTable(name, false);
    resultTable("tbResultMaster", true);

    // Every section's results in one place, one row per result of a request line, by request
    // number and department. VerifyByID is empty until the result is verified.
    c.table("radiology", "tbRadiologyResults")
        .text("RequestNum", 20).notNull()
        .text("RevenueID", 10).notNull()
        .text("HospNum", 20)
        .text("Interpretation")
        .integer("EditCount")
        .text("interpretationcode", 20)
        .text("RadCode", 20)
        .text("RadCode2", 20)
        .dateTime("ResultDate")
        .dateTime("verifydate")
        .text("VerifyByID", 20)
        .key({"RequestNum", "RevenueID"});

    const auto historyTable = [&c](const char *name, bool shared) {
        sectionTable(c, name, shared)
            .integer("Version").notNull()
            .dateTime("VerifyDate")
            .text("VerifybyID", 20)
            .text("Interpretation")
            .text("Remarks", 500)
            .text("RadCode", 20)
            .text("RadCode2", 20)
            .text("Reason", 500)
            .text("ReasonCategory", 50)
            .key(sectionKey(shared, {QStringLiteral("Version")}));
    };
    for (const char *name : {"tbXrResultHistory", "tbCTResultHistory", "tbUltraResultHistory", "tbMRIResultHistory",
                             "tbMAMMOResultHistory", "tbOBResultHistory", "tbNucResultHistory"})
        historyTable(name, false);
    historyTable("tbRadioResultHistory", true);
}

// What the start-up reads besides the departments: the global feature settings by number and
// the access of each workstation (by its user name).
static void startupSettings(db::Catalog &c)
{
    db::loadedAsRecords(c.table("radiology", "tbRisSettings")
        .integer("SettingID").notNull()
        .text("SettingName", 100)
        .text("SettingValue", 500)
        .key({"SettingID"}));

    // The main window's background picture: the first row by key is the one shown.
    c.table("radiology", "tbRadBG")
        .identity("BGID")
        .text("userid", 20)
        .blob("BGImage");

    c.table("radiology", "tbRadioWorkstationAccess")
        .text("WorkstationName", 100).notNull()
        .text("ResultEntry", 1)
        .text("Charging", 1)
        .text("PrevResults", 1)
        .key({"WorkstationName"});
}

// Each department's setup row and its options row. Flags are stored as "1" and "0", and read
// back as text by the loaders, which decide what a value that is neither means. Rates are
// numbers; operators one of + - * /; the beyond-hours window's bounds are times "hh:mm:ss".
static void departmentSetup(db::Catalog &c)
{
    db::Table &setup = c.table("radiology", "tbRadioSetup").text("Department", 10).notNull();
    setup.text("CashBasis", 1)
        .real("Markup")
        .real("PMarkUp")
        .text("Operator", 1)
        .text("Pacs", 5)
        .text("company", 1)
        .real("CompanyMarkUp")
        .text("FileNoSetup", 1)
        .text("FileNumber", 30).counter()
        .text("FileNoPrefix", 10);
    for (const char *flag : {"Bonzi", "Merlin", "Dictation"})
        setup.text(flag, 5);
    setup.real("HighestMarkUpLimit")
        .text("HMarkUpLimitOperator", 1)
        .real("BeyondRegHrsMarkUp")
        .text("BeyondRegHrsMarkUpOperator", 1)
        .text("BeyondRegHrsFrom", 8)
        .text("BeyondRegHrsTo", 8)
        .text("MarkUpOperator", 1)
        .real("ERPatientMarkUp")
        .text("ERPatientOperator", 1)
        .real("HolidayMarkUp")
        .text("HolidayOperator", 1);
    for (const char *flag :
         {"ResultUpdateOnlyByRadiologist", "VerifyByFingerPrint", "ResultDLL", "ResultFormatted", "ExStat", "ExPortable",
          "ExBeyond", "ExER", "ExHoliday", "Signature", "ImagingReason", "AddNurseRequests", "CompanyRates",
          "OPDRequestForm", "CashRequestForm", "AdmRequestForm", "UnifiedSections", "AutoPrintForms", "MultipleFormat",
          "SelectFormat", "Film", "FilmStockCard", "VelmoraIn", "VelmoraOut", "VelmoraCash", "ERIn", "EROut", "ERCash",
          "OutsideDoctors", "SupplyNoPrice"})
        setup.text(flag, 5);
    setup.text("HMOFileNum", 20).text("CashFileNum", 20).text("ColorScheme", 5).text("WalkIn", 5);
    setup.text("VelmoraFileNum", 20).text("ClientForm", 5).text("LoginID", 5).integer("ResultEdit");
    for (const char *flag : {"BGImage", "ItemPF", "ItemReader", "ZeroSupply", "ReasonEdit", "VerifyByPassword",
                             "EditResultSameUser", "DraftBySameUser", "cancelRequestby"})
        setup.text(flag, 5);
    setup.text("CancelRequestByStatus", 1);
    for (const char *flag : {"EvaluCashBaseWalkIn", "EvaluCashBaseOPD", "EvaluCashBaseIPD"})
        setup.text(flag, 5);
    setup.text("PACSProvider", 10);
    for (const char *flag : {"AllowOPDRequest", "AllowPrepaidRequest", "SeparateRFCS", "SchedPerExam",
                             "AllowZeroOnHand", "AllowICURate", "AllowERRate"})
        setup.text(flag, 5);
    // Who wrote the row last, and when (the server's clock).
    setup.text("UpdatedBy", 20).dateTime("UpdatedOn").key({"Department"});
    db::loadedAsRecords(setup);

    c.table("radiology", "tbRadioOptions")
        .text("RevenueID", 10).notNull()
        .text("DischargeNotice", 5)
        .text("EnableRadioPF", 5)
        .key({"RevenueID"});

    // A department's extra mark-up; of several rows of one department the first by key counts.
    c.table("radiology", "tbRadioMarkUpOptions")
        .identity("ID")
        .text("DepartmentID", 10).notNull()
        .real("Markup")
        .text("Operator", 5)
        .index({"DepartmentID"});
}

// The films a request used and spoiled, one row of each per request and department type (the
// department's Gtype), by film size position 1 to 8. Saving again replaces the row.
static void filmUsage(db::Catalog &c)
{
    db::Table &used = c.table("radiology", "tbRadioFilmsUsed")
                          .text("Gtype", 5).notNull()
                          .text("RequestNum", 30).notNull();
    for (int i = 1; i <= 8; ++i)
        used.integer(QStringLiteral("Film%1").arg(i));
    used.key({"Gtype", "RequestNum"});
    db::loadedAsRecords(used);

    // Code is the examination; XrayDateTime the time the films were taken, as the technologist
    // gave it; EmployeeCode who recorded the spoilage.
    db::Table &waste = c.table("radiology", "tbRadioFilmsWaste")
                           .text("Gtype", 5).notNull()
                           .text("RequestNum", 30).notNull()
                           .text("Code", 20);
    for (int i = 1; i <= 8; ++i)
        waste.integer(QStringLiteral("WasteFilm%1").arg(i));
    waste.text("Remarks", 500)
        .text("EmployeeCode", 20)
        .text("Location", 50)
        .text("RadTech", 20)
        .text("XrayDateTime", 30)
        .key({"Gtype", "RequestNum"});
    db::loadedAsRecords(waste);

    // The release of a request's films or result to the patient, one per request of a department:
    // who released them (an employee code), who received them, when, and which kinds went.
    c.table("radiology", "tbRadioFilmsReleased")
        .text("Gtype", 5).notNull()
        .text("RequestNum", 30).notNull()
        .dateTime("FilmsReleased")
        .text("FilmsUserCode", 20)
        .text("FilmsReceivedBy", 100)
        .text("FilmOnly", 1)
        .text("ResultOnly", 1)
        .text("FilmResult", 1)
        .key({"Gtype", "RequestNum"});

    // A loan of a patient's films out of the department: to whom, where, when and by whom, and
    // once they came back, who returned them and when. A loan is open while ReturnedDate is
    // empty. ByFolder is "1" when it covers several exams of the patient's folder.
    c.table("radiology", "tbRadioFilmLoans")
        .identity("ID")
        .text("RevenueID", 10).notNull()
        .text("RequestNum", 30).notNull()
        .text("BorrowedBy", 50)
        .text("BorrowerCode", 20)
        .text("Location", 50)
        .dateTime("BorrowedDate")
        .text("BorrowedUser", 20)
        .text("ByFolder", 1).defaultsTo("0")
        .text("ReturnedBy", 50)
        .text("ReturnerCode", 20)
        .dateTime("ReturnedDate")
        .text("ReturnedUser", 20)
        .index({"RevenueID", "RequestNum"});

    // The requests a loan covers: the marked exams of a folder loan, or its one request.
    c.table("radiology", "tbRadioFilmLoanItems")
        .integer("LoanID").notNull()
        .text("RequestNum", 30).notNull()
        .key({"LoanID", "RequestNum"})
        .index({"RequestNum"});

    // The film sizes of each department, which request entry counts a line's films by. Active
    // is 1 or 0; revenue is the department's revenue code the films dialog picks its sizes by.
    db::loadedAsRecords(c.table("radiology", "tbBuildFilms")
        .text("GType", 5).notNull()
        .text("Code", 10).notNull()
        .text("Description", 100)
        .integer("Active")
        .text("revenue", 10)
        .integer("Used")
        .key({"GType", "Code"}));

    // The film stock card: one movement of a film size per row. A request's films used are
    // posted from location CS, its spoiled films from CC; the quantity is the change against
    // what the request had posted before, so the card's sum per request is its current count.
    c.table("radiology", "tbInvXRFilmStocks")
        .identity("ID")
        .text("LocationCode", 10)
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("FilmCode", 20)
        .dateTime("TransDate")
        .text("FromLocation", 10)
        .text("RefNum", 20)
        .integer("Quantity")
        .text("UnitCost", 20)
        .text("Amount", 20)
        .text("Balance", 20)
        .text("TransType", 10)
        .text("UserID", 20)
        .text("RequestNum", 30)
        .index({"RequestNum", "LocationCode", "FilmCode"});
}

// What the main window's polls count besides the ward requests: the department's appointment
// book and its clearances of discharge notices; and the update batch an administrator leaves
// for the workstations.
static void notices(db::Catalog &c)
{
    // AppointmentState is empty while the appointment is open, "P" once the patient came, "R"
    // when it was revoked.
    c.table("radiology", "tbUltraAppointment")
        .identity("PatientNo")
        .text("PatientName", 100)
        .text("Procedure", 200)
        .text("Doctor", 100)
        .date("AppointmentDate")
        .text("Time", 20)
        .text("ContactNo", 50)
        .text("Recordedby", 20)
        .text("RevenueID", 10)
        .text("AppointmentState", 1).defaultsTo(QStringLiteral(""))
        .index({"RevenueID", "AppointmentDate"});

    // What the department noted for a clinic request's form: contrast medium, creatinine, the
    // monitoring asked for, the clinical notes and a contact number, one row a patient's visit.
    c.table("radiology", "tbRequestFormDiag")
        .text("HospNum", 20).notNull()
        .text("IdNum", 20).notNull()
        .text("RevenueID", 10).notNull()
        .text("Media", 200)
        .text("Creatinine", 100)
        .text("EKG", 50)
        .text("Oximeter", 50)
        .text("Particular", 1000)
        .text("Relevant", 1000)
        .text("Precaution", 1000)
        .text("ContactNum", 50)
        .key({"HospNum", "IdNum", "RevenueID"});

    // A department's clearance of an admitted patient whose discharge a ward gave notice of.
    c.table("radiology", "tbRadioDischargeClearance")
        .text("IDNum", 20).notNull()
        .text("RevenueID", 10).notNull()
        .dateTime("ClearDate")
        .text("UserID", 20)
        .text("ClearRemarks", 500)
        .key({"IDNum", "RevenueID"});

    // The lines of the update batch, in lineNumber order.
    c.table("radiology", "tblBatchLineCodes")
        .integer("lineNumber").notNull()
        .text("lineCode", 500)
        .key({"lineNumber"});
}

// The departments' standard operating procedures, which request-entry staff look up and print.
static void operatingProcedures(db::Catalog &c)
{
    c.table("radiology", "tbRadioSOP")
        .identity("SOPID")
        .text("Department", 10)
        .text("SOPCode", 20)
        .text("QPNumber", 30)
        .text("SOPTitle", 200)
        .text("SOPDescription")
        .index({"Department"});
}

// Booked examinations: one row per examination of a patient on a date, for one department.
// Status is empty while booked, "X" once taken into a saved request, "C" when cancelled.
// RequestNum names the booking in the request that takes it up.
static void schedules(db::Catalog &c)
{
    c.table("radiology", "tbRadioSchedule")
        .identity("SequenceNum")
        .text("RevenueID", 10).notNull()
        .text("IDNum", 20)
        .text("HospNum", 20)
        .dateTime("ScheduleDate")
        .text("ScheduleTime", 20)
        .text("Reference", 200)
        .text("ExamCode", 20)
        .text("UserID", 20)
        .text("DoctorID", 20)
        .text("Status", 1)
        .text("RequestNum", 20)
        .integer("isPortable")
        .index({"IDNum", "RevenueID"});
}

// The standard supplies of each exam of a department and the film it takes by default, which
// the exam master writes and the request windows read.
static void examSupplies(db::Catalog &c)
{
    db::loadedAsRecords(c.table("radiology", "tbExamSupplies")
        .identity("ID")
        .text("DepartmentID", 10).notNull()
        .text("ExamCode", 20).notNull()
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .text("Itemdesc", 200)
        .real("Quantity")
        .text("Location", 10)
        .text("InventoryCode", 10)
        .index({"DepartmentID", "ExamCode"}));
    db::loadedAsRecords(c.table("radiology", "tbInvDefaultFilm")
        .text("ItemID", 20).notNull()
        .text("DepartmentID", 10).notNull()
        .text("RevenueID", 10)
        .text("FilmCode", 20)
        .text("InventoryCode", 10)
        .text("Location", 10)
        .key({"ItemID", "DepartmentID"}));
    // The imaging machines the examination master offers.
    c.table("radiology", "tbRadioBuildMachines")
        .text("MachineID", 10).notNull()
        .text("MachineName", 100)
        .key({"MachineID"});
}

// When a line's examination started and ended, by request and department type (Gtype), as the
// request status list records them.
static void procedureTimes(db::Catalog &c)
{
    c.table("radiology", "tbRadioDateofProcedureDone")
        .text("RequestNum", 30).notNull()
        .integer("DeptID").notNull()
        .dateTime("StartDate")
        .dateTime("DateandTime")
        .key({"RequestNum", "DeptID"});
}

// The technologist who performed an exam of a charge slip, at the sites that record him apart
// from the result.
static void examTechnologists(db::Catalog &c)
{
    c.table("radiology", "RadioRadTech")
        .text("RefNum", 20).notNull()
        .text("ItemID", 20).notNull()
        .text("RadTech", 20)
        .index({"RefNum", "ItemID"});
}

// The one counter row every saved request line takes its RequestNum from, whatever its section:
// the number is the line's accession number, unique across the department.
static void requestNumbers(db::Catalog &c)
{
    c.table("radiology", "tbRequestNumCounter").identity("ID").integer("RequestNum").counter();
}

// The result form formats: a coded kind of result form, one code across all departments,
// DepartmentID the revenue code of the department that added it; Active is "1" or "0".
static void formFormats(db::Catalog &c)
{
    db::loadedAsRecords(c.table("radiology", "tbRadioFormFormats")
        .text("FormType", 20).notNull()
        .text("FormDescription", 100)
        .text("Active", 1)
        .text("DepartmentID", 10)
        .key({"FormType"}));
}

// Charge slips kept for printing later, by patient and user; nothing of the program writes them.
static void pendingSlips(db::Catalog &c)
{
    c.table("radiology", "tbDumpPrintSlipDetails")
        .identity("ID")
        .text("RequestNum", 30)
        .text("IdNum", 20)
        .text("RevenueID", 10)
        .text("UserID", 20)
        .index({"IdNum", "UserID"});
}

// The print copy: one result prepared for printing by one user, read back by the result
// printing. A user's copies of an admission are deleted before each new one, so copies that
// different users prepare never meet. Texts keep backticks for apostrophes; Radiologist and
// Verifier hold a name and a title joined by "|".
static void printCopy(db::Catalog &c)
{
    c.table("radiology", "tbRadioResult")
        .identity("ID")
        .text("UserID", 20)
        .text("AdmNum", 20)
        .text("CTNum", 20)
        .text("HOSPNUM", 20)
        .text("PatientName")
        .text("Doctor")
        .text("CivilStatus")
        .text("Age")
        .text("Sex")
        .text("RoomNo")
        .dateTime("ExamDate")
        .text("Interpretation")
        .text("Radiologist")
        .text("Address")
        .text("TelNum")
        .text("FileNum")
        .text("ControlNum")
        .text("Radiologist2")
        .text("Remarks")
        .text("Version")
        .text("VerifierID")
        .text("Verifier")
        .text("Radiologist3")
        .text("Radiologist4")
        .text("RevenueID", 10)
        .dateTime("TransDate")
        .text("Equipment")
        .text("Classification")
        .text("numCase")
        .dateTime("ResultDate")
        .text("BirthDate")
        .text("Transplant")
        // The chosen version's text when the copy prints a stored version, stored form.
        .text("VersionInterpretation")
        .index({"UserID", "AdmNum"})
        .index({"CTNum", "HOSPNUM", "UserID"});
}

// Where the printed result's body and blocks go on the page, in twips: one row per mode ("0"
// preview, "1" print) and revenue code, the empty revenue code being the mode's default.
static void printLayout(db::Catalog &c)
{
    db::Table &t = c.table("radiology", "tbPrintResultAlignment").identity("ID").text("Mode", 1).text("RevenueID", 10);
    for (const char *field : {"DLeftMargin", "DTopMargin", "DRightMargin", "DBottomMargin", "BodyLeftMargin",
                              "BodyTopMargin", "BodyRightMargin", "BodyBottomMargin", "HTop", "HP1Top", "HP1Right",
                              "HP2Top", "HP2Left", "HP2Right", "HPL1Top", "HPL1Bottom", "HPL1Left", "HPL1Right",
                              "HPL2Top", "HPL2Left", "HPL2Right", "F1Top", "F1bottom", "F2Top", "F2Right", "F3Top",
                              "F3Left", "F4Top", "F4Bottom", "F5Top", "F6Top"})
        t.real(QLatin1String(field));
    t.index({"Mode", "RevenueID"});
}

// The stored-procedure template of the printed result: per revenue code (the empty code being
// the default) the nine blocks as RTF in stored form, with named places "<<Name>>" that the
// template procedure fills from the user's print copy.
static void printTemplate(db::Catalog &c)
{
    db::Table &t = c.table("radiology", "tbPrintResultTemplate").identity("ID").text("RevenueID", 10);
    for (const char *block : {"Header", "Footer1", "Footer2", "Footer3", "Footer4", "Footer5", "Footer6", "Header2",
                              "Header3"})
        t.text(QLatin1String(block));
    t.index({"RevenueID"});
}

// What a cancellation leaves: one revoke record per cancelled line (who, why, when), and the
// patients' queue numbers, which the cancellation deletes; nothing of the program writes them.
static void cancellations(db::Catalog &c)
{
    c.table("radiology", "tbRadioRevokeCharges")
        .identity("ID")
        .text("RevenueID", 10)
        .text("RequestNum", 30)
        .text("UserID", 20)
        .text("Reason", 500)
        .dateTime("RevokeDate")
        .index({"RequestNum"});
    c.table("radiology", "tbRISPatientQueueNo")
        .identity("ID")
        .text("RequestNum", 30)
        .text("RevenueID", 10)
        .text("RefNum", 30)
        .integer("QueueNo")
        .index({"RefNum"});
}

// Patients' discount registrations (a type per patient, for one visit or, without IDNum, for
// all) and the percentage each type gives, per social-service class or, without one, for all.
static void discounts(db::Catalog &c)
{
    c.table("radiology", "tbPatientDiscount")
        .identity("ID")
        .text("HospNum", 20).notNull()
        .text("IDNum", 20)
        .text("DiscType", 5).notNull()
        .index({"HospNum"});
    c.table("radiology", "tbDiscountRates")
        .identity("ID")
        .text("DiscType", 5).notNull()
        .text("MSSClassification", 5)
        .money("Percentage").notNull();
}

// The credit memos: the print rows of each user's latest issue, and the day a memo was issued
// for a department's charge slip.
static void creditMemos(db::Catalog &c)
{
    c.table("radiology", "tbRadCreditMemo")
        .identity("ID")
        .text("UserID", 20)
        .text("CsNum", 30)
        .text("ItemID", 20)
        .text("Description", 200)
        .text("RevenueID", 10)
        .money("Amount")
        .real("Quantity")
        .text("ORNum", 30)
        .index({"ORNum"});
    c.table("radiology", "tbRadCMStamp")
        .text("RevenueID", 10).notNull()
        .text("CsNum", 30).notNull()
        .dateTime("CMDate")
        .key({"RevenueID", "CsNum"});
}

// The charge-slip numbers a department took from the slips in hand: each number once.
static void chargeSlipNumbers(db::Catalog &c)
{
    c.table("radiology", "tbChargeSlipNumber")
        .text("RefNum", 20).notNull()
        .text("RevenueID", 10)
        .text("UserID", 20)
        .dateTime("EntryDate")
        .key({"RefNum"});
}

// The turn-around standards of each exam: the time a result may take in a complicated case
// (In...) and in an uncomplicated one (Out...), which the reports measure against. Active is "1"
// while the standard is in force; UserID saved it last.
static void turnAroundStandards(db::Catalog &c)
{
    db::loadedAsRecords(c.table("radiology", "tbBuildTAT")
        .text("itemid", 20).notNull()
        .text("revenueid", 10).notNull()
        .integer("InHours")
        .integer("InMinutes")
        .integer("OutHours")
        .integer("OutMinutes")
        .text("Active", 1)
        .text("UserID", 20)
        .key({"itemid", "revenueid"}));
}

// The drafts of each result as they were saved, and the parts of each department's image
// archive address (fixed text, then the name of the value that follows it).
static void resultReading(db::Catalog &c)
{
    c.table("radiology", "tbRadioDraftHistory")
        .identity("DraftID")
        .text("RequestNum", 30).notNull()
        .text("RevenueID", 10).notNull()
        .text("HospNum", 20)
        .dateTime("DraftDate")
        .text("UserID", 20)
        .text("Interpretation")
        .index({"RequestNum", "RevenueID"});

    c.table("radiology", "tbRadioArchiveLinks")
        .text("RevenueID", 10).notNull()
        .integer("Position").notNull()
        .text("UrlString", 500)
        .text("ValueName", 20)
        .key({"RevenueID", "Position"});
}

// What hangs off a coded interpretation besides its body: the further exams it is offered for,
// and its one measurement table (two headings, four sub-headings, seven row labels, 28 values).
static void interpretationParts(db::Catalog &c)
{
    c.table("radiology", "tbBuildInterpretExamCode")
        .text("ItemID", 20).notNull()
        .text("Description", 200)
        .text("InterpretCode", 4).notNull()
        .text("RevenueID", 10).notNull()
        .key({"ItemID", "InterpretCode", "RevenueID"});

    auto &table = c.table("radiology", "tbInterpretationTables")
        .identity("TableID")
        .text("RevenueID", 10).notNull()
        .text("Code", 4).notNull();
    for (int field = 1; field <= 13; ++field)
        table.text(QStringLiteral("FieldName%1").arg(field), 100);
    table.text("EncodedBy", 20);
    for (int value = 0; value < 28; ++value)
        table.text(QStringLiteral("Value%1").arg(value), 100);
    table.index({"RevenueID", "Code"}, true);
}

// The result formats' pick list, the nuclear-medicine exams' reference values (numbered entries;
// the guard row queues the workstations that number them) and the quantitative measurement rows.
static void resultValues(db::Catalog &c)
{
    c.table("radiology", "tbRadioResultFormat")
        .text("Format", 20).notNull()
        .text("Description", 200)
        .key({"Format"});

    c.table("radiology", "tbNucBuild")
        .integer("NucCode").notNull()
        .text("ItemID", 20)
        .text("MinValue", 50)
        .text("MaxValue", 50)
        .text("NormalValue")
        .text("Units", 50)
        .text("Gender", 1)
        .text("Guide")
        .key({"NucCode"})
        .index({"ItemID"});
    c.table("radiology", "tbNucBuildGuard")
        .integer("ID").notNull()
        .integer("Taken").defaultsTo(0)
        .key({"ID"});

    c.table("radiology", "tbResultQuantitativeMeasurements")
        .identity("ID")
        .text("ResultCaption", 100)
        .text("Val", 50)
        .text("Normal", 100)
        .text("RESULtCAPTION2", 100)
        .text("Values2", 50)
        .text("Normal2", 100);
}

void radiology(db::Catalog &c)
{
    userLog(c);
    pricing(c);
    departments(c);
    requestLines(c);
    resultTables(c);
    requestView(c);
    userRights(c);
    readersAndFiles(c);
    startupSettings(c);
    departmentSetup(c);
    filmUsage(c);
    notices(c);
    operatingProcedures(c);
    schedules(c);
    examSupplies(c);
    procedureTimes(c);
    examTechnologists(c);
    requestNumbers(c);
    formFormats(c);
    pendingSlips(c);
    printCopy(c);
    printLayout(c);
    printTemplate(c);
    cancellations(c);
    discounts(c);
    creditMemos(c);
    chargeSlipNumbers(c);
    turnAroundStandards(c);
    resultReading(c);
    interpretationParts(c);
    resultValues(c);
}

} // namespace schema
