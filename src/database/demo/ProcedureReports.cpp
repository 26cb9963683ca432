/*
 * Fills last month with procedure, heart-station and supply rows for the demo, and marks two of
 * this month's X-ray requests as portable. The entry point takes the date from the database
 * server, finds the first day of the previous month and passes it to the helper that writes
 * requests, results, charges and stock cards. The helpers share only the connection. The portable
 * step updates requests that reportMonth inserts, so reportMonth has to run first or the update
 * matches nothing.
 */
#include "database/demo/ProcedureReports.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

namespace {

// Wraps the amount as a Money value, so the row carries Money and not a bare double.
QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// RAMOS's skull series was taken at her bedside in room 201, and so was FLORES's chest film
// before it was cancelled.
void portableLines(db::Connection &c)
{
    // Both request numbers are spelled out in the table of ReportMonth.cpp, so renaming one there
    // means changing it here too.
    c.execute("UPDATE radiology.tbXRRequest SET isPortable = '1', RoomID = '201' "
              "WHERE RequestNum IN ('XR-240101', 'XR-240105')");
}

// The department leaves its contrast syringes on consignment; the laboratory its guide wires.
void consignmentLists(db::Connection &c)
{
    insertRow(c, "radiology.tbInvConsignList", {{"ItemCode", "40002"}, {"Description", "CONTRAST SYRINGE 100ML"}});
    const struct { const char *item, *name; } cathItems[] = {
        {"59001", "GUIDE WIRE 0.035"}, {"59002", "INTRODUCER SHEATH 6F"}, {"59003", "CONTRAST MEDIA 100ML"}};
    // 59003 enters the item master here but is left out of the consignment list below, which is
    // what sets the contrast apart from the two consigned items.
    for (const auto &i : cathItems)
        insertRow(c, "inventory.tbInvMaster", {{"ItemID", i.item}, {"ItemName", i.name}, {"Unrestricted", "0"}});
    for (const char *item : {"59001", "59002"})
        insertRow(c, "radiology.tbInvCathLabConsignList",
                  {{"ItemCode", item}, {"Supplier", "CARDIO SUPPLY CORP."}, {"Userid", "1001"}});
}

// AQUINO's lines of last month in the departments without tables of their own, with their
// charges: what the month's reports do not show.
void lastMonthLines(db::Connection &c, const QDate &lastMonth)
{
    // The heart station's exams, which no department of the imaging sections lists.
    const struct { const char *item, *description; } heartExams[] = {{"HS001", "ECG 12 LEADS"},
                                                                     {"HS002", "2D ECHOCARDIOGRAPHY"}};
    for (const auto &e : heartExams)
        insertRow(c, "radiology.tbBillExamListing",
                  {{"RevenueID", "HS"}, {"ItemID", e.item}, {"Description", e.description}, {"Status", "A"}});

    const struct
    {
        // An empty reader marks a line not yet read. It decides the status, the reader and
        // verifier columns and whether results are written. It must be "" and not null, because
        // the code looks at its first character.
        const char *revenue, *request, *idNum, *item, *description, *refNum, *reader;
        int day;
        double amount;
    } lines[] = {
        {"C1", "C1-239101", "2419001", "C1001", "DIAGNOSTIC CORONARY ANGIOGRAM", "C000911L", "D0008", 11, 35000},
        {"HS", "HS-239101", "2419001", "HS001", "ECG 12 LEADS", "C000912H", "", 12, 350},
        {"P4", "P4-239101", "24190OP", "P4001", "PET-CT WHOLE BODY (FDG)", "OR000911", "D0002", 16, 45000},
        {"HS", "HS-239102", "24191OP", "HS002", "2D ECHOCARDIOGRAPHY", "C000913H", "", 20, 2500},
    };
    for (const auto &l : lines) {
        // Days count from 1, so day 11 adds 10 days to the first of the month. The listed days end
        // at 20 and so exist in any month, February included.
        const QDateTime made(lastMonth.addDays(l.day - 1), QTime(10, 0));
        // All times follow from 10:00: the exam runs from 10:30 to 11:30, and a line with a reader
        // has its result at 13:00 and is verified at 14:00.
        insertRow(c, "radiology.tbRequestMaster",
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", "100190"}, {"IDNum", l.idNum},
                   {"ItemID", l.item}, {"Description", l.description}, {"RefNum", l.refNum},
                   {"Status", *l.reader ? "V" : "X"}, {"TransDate", made}, {"RequestDoctorCode", "D0005"},
                   {"RadCode", *l.reader ? QVariant(l.reader) : QVariant()},
                   {"verifiedby", *l.reader ? QVariant(DemoVerifier) : QVariant()}, {"By", "1002"},
                   {"LastName", "AQUINO"}, {"FirstName", "BEATRIZ"}, {"MiddleName", "LOPEZ"},
                   {"ExamStart", made.addSecs(1800)}, {"ExamEnd", made.addSecs(5400)},
                   {"verifydate", *l.reader ? QVariant(made.addSecs(4 * 3600)) : QVariant()}});
        // A line read was verified by the demo radiologist: its result holds its text.
        if (*l.reader) {
            insertRow(c, "radiology.tbRadiologyResults",
                      {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", "100190"},
                       {"Interpretation", "Findings as dictated."}, {"EditCount", 1}, {"RadCode", l.reader},
                       {"ResultDate", made.addSecs(3 * 3600)}, {"verifydate", made.addSecs(4 * 3600)},
                       {"VerifyByID", DemoVerifier}});
            // The same text goes into a second result table, so a change to the wording or the
            // edit count belongs in both inserts.
            insertRow(c, "radiology.tbResultMaster",
                      {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"IDNum", l.idNum}, {"HospNum", "100190"},
                       {"ItemCode", l.item},
                       {"Interpretation", "Findings as dictated."}, {"EditCount", 1}});
        }
        // Read or not, a line is charged, under the slip number and time of its request.
        insertRow(c, "billing.tbPatientCharges",
                  {{"IDNum", l.idNum}, {"HospNum", "100190"}, {"RevenueID", l.revenue}, {"ItemID", l.item},
                   {"Quantity", 1.0}, {"Amount", money(l.amount)}, {"RefNum", l.refNum}, {"DateCharge", made},
                   {"UserID", "1002"}});
    }

    // The angiogram's supplies, posted on its slip: two consignment items and the contrast.
    const struct { const char *item; double quantity, amount; } used[] = {
        {"59001", 1, 4500}, {"59002", 1, 3800}, {"59003", 2, 2400}};
    // Ten days after the first is the 11th, and 11:30 is when the angiogram ends. The day, slip
    // and admission are typed again here, so moving the angiogram in the table above means
    // changing them too.
    for (const auto &u : used)
        insertRow(c, "inventory.tbInvStockCard",
                  {{"HospNum", "100190"}, {"IDNum", "2419001"}, {"ItemID", u.item},
                   {"TransDate", QDateTime(lastMonth.addDays(10), QTime(11, 30))}, {"RefNum", "C000911L"},
                   {"Quantity", u.quantity}, {"Amount", money(u.amount)}, {"UserID", "1002"}, {"PostType", "PRN"},
                   {"LocationID", "21"}, {"InventoryType", "CS"}, {"SourceTag", ""}, {"PatientType", "I"}});
}

} // namespace

void procedureReports(db::Connection &c)
{
    // The server's clock decides which month is the last one, whatever the date on the machine
    // running this.
    const QDate today = c.serverNow().date();
    portableLines(c);
    consignmentLists(c);
    // Going to the first of the month before stepping back keeps the day at 1: from 31 March this
    // gives 1 February, and from any day in January it gives 1 December of the year before.
    lastMonthLines(c, QDate(today.year(), today.month(), 1).addMonths(-1));
}

} // namespace demo
