/*
 * Inserts requests from earlier days, each with as much of a result as its status calls for. One
 * table of literals drives a single loop: every line gets a request row, a priced one also a
 * charge, and a line with a result gets a row in the combined results and another in its section's
 * own table. The dates are derived from the line's age in days, and the columns for reader, result
 * and verification are filled or left empty by the status. resultEntry() later replaces the
 * combined text of two of these results, so it has to run after this.
 */
#include "database/demo/ResultFiles.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void resultFiles(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    // Status: "X" no result, "Y" draft, "V" verified; released "1" marks a verified result given
    // to the patient. D0007 is the demo radiologist (employee 1003), D0001 the chief radiologist,
    // D0003 the sonologist. The demo radiologist read and verified every verified one: a verified
    // result prints its reader as its verifier.
    const struct
    {
        // The released text is dereferenced for lines with a result, so "not released" is written
        // as "" and not as a null pointer.
        const char *revenue, *table, *resultTable, *request, *hospNum, *idNum, *last, *first, *middle, *item,
            *description, *refNum, *status, *radCode, *released;
        // At least 1: a verification falls four hours after the request, so a line of today could
        // be verified in the future.
        int daysAgo;
        // Lines that leave out the last value take this default. Only XR-239002 and XR-239003 give
        // a price and get a charge.
        int pesos = 0; // the charge posted under the charge slip with the request; 0: none stored
    } lines[] = {
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-239001", "100101", "2410001", "RAMOS", "JOSEFINA",
         "CRUZ", "XR001", "CHEST PA", "C000101X", "V", "D0007", "1", 6},
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-239002", "100101", "2410001", "RAMOS", "JOSEFINA",
         "CRUZ", "XR003", "SKULL APL", "C000102X", "V", "D0007", "", 5, 700},
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-239003", "100101", "2410001", "RAMOS", "JOSEFINA",
         "CRUZ", "XR005", "LUMBOSACRAL SPINE APL", "C000103X", "Y", "D0007", "", 4, 900},
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-239004", "100103", "24101OP", "MERCADO", "ALMA",
         "REYES", "XR002", "CHEST PA/LATERAL", "C000104X", "V", "D0007", "1", 3},
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-239005", "100103", "24101OP", "MERCADO", "ALMA",
         "REYES", "XR001", "CHEST PA", "C000105X", "Y", "D0001", "", 2},
        {"US", "radiology.tbULRequest", "radiology.tbULResult", "US-239001", "100102", "2410002", "FLORES", "ERNESTO",
         "BAUTISTA", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000106U", "V", "D0007", "1", 5},
        {"US", "radiology.tbULRequest", "radiology.tbULResult", "US-239002", "100102", "2410002", "FLORES", "ERNESTO",
         "BAUTISTA", "US003", "THYROID ULTRASOUND", "C000107U", "V", "D0007", "", 3},
        {"US", "radiology.tbULRequest", "radiology.tbULResult", "US-239003", "100103", "24101OP", "MERCADO", "ALMA",
         "REYES", "US002", "PELVIC ULTRASOUND", "C000108U", "Y", "D0003", "", 2},
        {"US", "radiology.tbULRequest", "radiology.tbULResult", "US-239004", "100103", "24101OP", "MERCADO", "ALMA",
         "REYES", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000109U", "X", "", "", 1},
        // GONZALES, admitted two months ago, had a skull X-ray.
        {"XR", "radiology.tbXRRequest", "radiology.tbXRResult", "XR-238001", "100104", "2408001", "GONZALES", "RICARDO",
         "PEREZ", "XR003", "SKULL APL", "C000090X", "V", "D0007", "", 59},
    };
    for (const auto &l : lines) {
        const QDateTime requested = now.addDays(-l.daysAgo);
        // Results follow three hours after the request and verifications one hour later. For a
        // line of one day ago that is 21 and 20 hours ago.
        const QDateTime resulted = requested.addSecs(3 * 3600);
        // Every status other than "X" counts as a result, so a new status letter added to the
        // table would get result rows too.
        const bool result = QLatin1String(l.status) != QLatin1String("X");
        const bool verified = QLatin1String(l.status) == QLatin1String("V");
        // The reader is stored only where there is a result, while the verifier and the
        // verification date also need status "V". A draft such as XR-239005 therefore names its
        // reader, D0001, but no verifier.
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
                   {"LastName", l.last}, {"FirstName", l.first}, {"MiddleName", l.middle}, {"ItemID", l.item}, {"Description", l.description},
                   {"RefNum", l.refNum}, {"Status", l.status}, {"TransDate", requested}, {"RequestDoctorCode", "D0004"},
                   {"RadCode", result ? QVariant(l.radCode) : QVariant()},
                   {"verifiedby", verified ? QVariant(DemoVerifier) : QVariant()},
                   {"ResultDate", result ? QVariant(resulted) : QVariant()},
                   {"verifydate", verified ? QVariant(resulted.addSecs(3600)) : QVariant()}});
        // Charged to the admission as the in-patient window's save charges it, at the request.
        if (l.pesos > 0)
            chargeLine(c, l.idNum, l.hospNum, l.revenue, l.item, l.pesos, l.refNum, requested);
        // A line without a result ends here with its request row alone, as US-239004 does. The
        // charge is posted before this point, so it does not depend on a result.
        if (!result)
            continue;
        // The verification time is computed in the same way as on the request row above; change
        // both together or the two tables will disagree.
        insertRow(c, "radiology.tbRadiologyResults",
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", l.hospNum},
                   {"Interpretation", "Findings as dictated."}, {"EditCount", 1}, {"RadCode", l.radCode},
                   {"ResultDate", resulted}, {"verifydate", verified ? QVariant(resulted.addSecs(3600)) : QVariant()},
                   {"VerifyByID", verified ? QVariant(DemoVerifier) : QVariant()}});
        // The release mark is kept only in the section's table, and an empty one is stored as no
        // value.
        insertRow(c, l.resultTable,
                  {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"ItemCode", l.item},
                   {"Interpretation", "Findings as dictated."}, {"EditCount", 1},
                   {"isReleased", *l.released ? QVariant(l.released) : QVariant()}});
    }
}

} // namespace demo
