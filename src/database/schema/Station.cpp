#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// What the nursing stations send: one row per requested item. RecordStatus is empty while the
// line is open; ProcessDate is stamped when a department takes the line up.
static void wardRequests(db::Catalog &c)
{
    c.table("station", "tbNurseCommunicationFile")
        .identity("ID")
        .text("RequestNum", 20)
        .text("IDNum", 20)
        .text("ItemID", 20)
        .text("RevenueID", 10)
        .text("RecordStatus", 1).defaultsTo(QStringLiteral(""))
        .money("Amount")
        .dateTime("RequestDate")
        .dateTime("ProcessDate")
        .text("Stat", 1)
        .text("StationID", 10)
        .text("Remarks", 500)
        .text("Reason", 500)
        .text("Revoke_UserID", 20)
        // The nurse who sent the line, the doctor who asked for it, and whether the examination
        // is done at the bedside (1).
        .text("NurseID", 20)
        .text("DoctorID", 20)
        .integer("isPortable")
        .integer("Quantity")
        // The request or accession number the ward gave, and the emergency-room number of a
        // patient sent from there.
        .text("AccessionNum", 20)
        .text("ERNum", 20)
        .index({"IDNum", "ItemID", "RevenueID"})
        // The requests waiting for a department (no ProcessDate), which the main window polls.
        .index({"RevenueID", "ProcessDate", "RecordStatus"})
        // A request window's ward line by its request number, read at every opening.
        .index({"RequestNum"});

    // A ward's notice that an admitted patient is to go home; every department clears the
    // patient on its own (radiology.tbRadioDischargeClearance).
    c.table("station", "tbNurseDischargeNotice")
        .text("IDNum", 20).notNull()
        .dateTime("NoticeDate")
        .dateTime("OrderedDate")
        .text("DischargeNurse", 100)
        .text("Remarks", 500)
        .key({"IDNum"});
}

// The ward log book: one row per item a ward charged for a patient. A line of an admission
// package waits for its request form until RequestPrintDate is stamped.
static void wardLogBook(db::Catalog &c)
{
    c.table("station", "tbNurseLogbook")
        .identity("ID")
        .text("ReferenceNum", 20)
        .text("RequestNum", 20)
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("ItemID", 20)
        .text("Description", 200)
        .text("RevenueID", 10)
        .text("PackageID", 10)
        .text("RecordStatus", 1)
        .text("ProcessBy", 20)
        .dateTime("RequestDate")
        .dateTime("RequestPrintDate")
        .text("RequestPrintedBy", 20)
        // A medicine or supply line the department requested itself (RevenueID "PH" or "CS"):
        // the patient's kind ("I" or "O"), the dosage, quantity and amount, the doctor, who
        // requested it for which department, the remarks, and the values the request windows
        // send fixed, kept as sent.
        .text("PatientType", 1)
        .text("Dosage", 10)
        .real("Quantity")
        .money("Amount")
        .text("InventoryType", 10)
        .text("DoctorID", 20)
        .text("UserID", 20)
        .text("Remarks", 500)
        .text("RequestingRevenueID", 10)
        .text("Stat", 1)
        .text("ItemFlag", 10)
        .text("SentFlag1", 10)
        .text("SentFlag2", 10)
        .text("SentFlag3", 10)
        .integer("SentNumber")
        .index({"ReferenceNum", "RevenueID"});
}

void station(db::Catalog &c)
{
    wardRequests(c);
    wardLogBook(c);
}

} // namespace schema
