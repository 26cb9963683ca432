/*
 * Fills the queue of X-ray requests sent by the wards. Each entry of one table becomes a row in
 * the nurses' communication file and a matching one in their logbook, tied by the request number.
 * A separate patient history row follows.
 */
#include "database/demo/WardQueue.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

void wardQueue(db::Connection &c)
{
    // Read once, so both rows of a request get the same time and the requests keep their spacing.
    const QDateTime now = c.serverNow();
    const struct
    {
        const char *request, *idNum, *hospNum, *item, *description, *status, *stat, *station;
        // All are well within the five hours earlierToday allows. At 01:00 the 50 minutes shrink
        // to 10, giving 00:50, and the order of the requests still holds.
        int minutesAgo;
        const char *reason, *remarks, *accession, *erNum;
        int amount;   // as the ward priced the exam; none for a credit memo
    } lines[] = {
        {"XR240601", "24001OP", "100007", "XR001", "CHEST PA", "", "N", "OPD", 50, "Persistent cough; r/o PTB",
         "Ambulatory; with old films", "", "", 450},
        {"XR240602", "2400001", "100001", "00", "CREDIT MEMO", "", "N", "2W", 45, "",
         "Credit memo: CHEST PA/LATERAL charged twice", "", "", 0},
        {"XR240603", "2400503", "100503", "XR001", "CHEST PA", "P", "N", "4P", 40, "Follow-up of pneumonia",
         "Request form already printed", "", "", 450},
        {"XR240604", "2400502", "100502", "XR005", "LUMBOSACRAL SPINE APL", "", "N", "2W", 35, "",
         "Low back pain since admission", "", "", 900},
        {"XR240605", "2400002", "100002", "XR002", "CHEST PA/LATERAL", "", "Y", "ER", 30,
         "Chest pain on arrival; r/o pneumothorax", "Sent up from the emergency room", "ACC-24-0117", "ER24-0117", 650},
    };
    for (const auto &l : lines) {
        // An empty reason, accession or emergency number is stored as null, told by its first
        // character, while empty remarks stay an empty text. The amount is in whole pesos, so 450
        // goes in as 45000 cents, and the credit memo's 0 becomes null.
        insertRow(c, "station.tbNurseCommunicationFile",
                  {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"ItemID", l.item}, {"RevenueID", "XR"},
                   {"RecordStatus", l.status}, {"RequestDate", earlierToday(now, 60 * l.minutesAgo)}, {"Stat", l.stat},
                   {"StationID", l.station}, {"NurseID", "2001"}, {"Quantity", 1},
                   {"Reason", *l.reason ? QVariant(l.reason) : QVariant()}, {"Remarks", l.remarks},
                   {"AccessionNum", *l.accession ? QVariant(l.accession) : QVariant()},
                   {"ERNum", *l.erNum ? QVariant(l.erNum) : QVariant()},
                   {"Amount", l.amount ? QVariant::fromValue(Money::fromCents(l.amount * 100)) : QVariant()}});
        // The logbook row adds the hospital number and the description, which the communication
        // row does not carry. Its reference number is the request number itself.
        insertRow(c, "station.tbNurseLogbook",
                  {{"ReferenceNum", l.request}, {"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", l.hospNum},
                   {"ItemID", l.item}, {"Description", l.description}, {"RevenueID", "XR"},
                   {"RequestDate", earlierToday(now, 60 * l.minutesAgo)}});
    }
    // This visit, 2400501, is not one of those in the requests above, so the history stands apart
    // from them.
    insertRow(c, "patient_data.tbPatientHistory",
              {{"IDNum", "2400501"}, {"ChiefComplaint", "Fell from bed at 2 AM"},
               {"BriefHistory", "Hypertensive for 10 years; on anticoagulants"}});
}

} // namespace demo
