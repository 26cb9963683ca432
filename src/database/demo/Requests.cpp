/*
 * Fills today's worklist with X-ray, CT and ultrasound request lines in different states, together
 * with the charges and results that belong to them. Two tables of literals drive the inserts: the
 * first gives lines still without a result, the second gives lines with drafts, verified results,
 * releases or a started examination. Later steps change those rows by request number, adding
 * marks, slip numbers and the X-ray rows of the combined results, so they have to follow the
 * inserts. Times are counted back from a single reading of the server's clock.
 */
#include "database/demo/Requests.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void requests(db::Connection &c)
{
    // Read once, so that the ages of all rows are measured from the same moment and keep their
    // order among themselves.
    const QDateTime now = c.serverNow();
    const struct
    {
        // The cancel mark is dereferenced below to test for an empty string, so a line without one
        // needs "" and not a null pointer.
        const char *table, *request, *hospNum, *idNum, *last, *first, *middle, *item, *description, *refNum, *cancel;
        int minutesAgo;
        int pesos; // the charge posted under the charge slip; 0: none (a cash line, a cancelled one)
    } lines[] = {
        {"radiology.tbXRRequest", "XR-240001", "100101", "2410001", "RAMOS", "JOSEFINA", "CRUZ", "XR001", "CHEST PA",
         "C000201X", "", 90, 450},
        {"radiology.tbXRRequest", "XR-240002", "100101", "2410001", "RAMOS", "JOSEFINA", "CRUZ", "XR003", "SKULL APL",
         "C000201X", "", 90, 700},
        {"radiology.tbXRRequest", "XR-240003", "100103", "24101OP", "MERCADO", "ALMA", "REYES", "XR001", "CHEST PA",
         "C000202X", "", 60, 450},
        {"radiology.tbXRRequest", "XR-240004", "100105", "24103OP", "DIAZ", "MARISOL", "SANTIAGO", "XR005",
         "LUMBOSACRAL SPINE APL", "OR000501", "", 45, 0},
        {"radiology.tbXRRequest", "XR-240005", "100201", "24201OP", "TOLENTINO", "ROBERTO", "SALVADOR", "XR002",
         "CHEST PA/LATERAL", "C000203X", "C", 30, 0},
        {"radiology.tbCTRequest", "CT-240001", "100103", "24101OP", "MERCADO", "ALMA", "REYES", "CT001",
         "CRANIAL CT SCAN PLAIN", "C000301S", "", 20, 4500},
    };
    // Lines that share a refNum end up on one charge slip: XR-240001 and XR-240002 both carry
    // C000201X, so that slip holds two charge lines, 450 and 700 pesos.
    for (const auto &l : lines) {
        // The revenue is derived from the table's name: "radiology.tbCTRequest" contains "CT", and
        // any other name counts as X-ray. A line for a third section would be filed as XR unless
        // this test is extended.
        const QString revenue = QString::fromLatin1(l.table).contains("CT") ? "CT" : "XR";
        // The helper takes seconds, hence the factor of 60: 90 minutes become 5400 seconds.
        const QDateTime made = earlierToday(now, 60 * l.minutesAgo);
        if (l.pesos > 0)
            chargeLine(c, l.idNum, l.hospNum, revenue, l.item, l.pesos, l.refNum, made);
        // Each line starts with status "X", the cancelled one too; what sets that one apart is its
        // swfin of "C". An empty cancel text is turned into an empty QVariant, so the column gets
        // no value instead of an empty string.
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"RevenueID", revenue},
                   {"HospNum", l.hospNum}, {"IDNum", l.idNum}, {"LastName", l.last},
                   {"FirstName", l.first}, {"MiddleName", l.middle}, {"ItemID", l.item}, {"Description", l.description},
                   {"RefNum", l.refNum}, {"Status", "X"}, {"swfin", *l.cancel ? QVariant(l.cancel) : QVariant()},
                   {"TransDate", made}, {"RequestDoctorCode", "D0004"}});
    }

    // The worklist's states: drafted and verified results, released by print ("1") and by
    // e-mail without an e-mail charge ("2"), an examination under way, a cancelled pending line.
    const struct
    {
        // A null released pointer and an empty one differ: null means that no result row is
        // written, "" that a result row is written without a release mark. The cancel text must
        // not be null, because it is dereferenced without a check.
        const char *table, *revenue, *result, *request, *hospNum, *idNum, *last, *first, *item, *description, *status,
            *cancel, *released, *email;
        // Keep this at ten or more for a line with a result: the result time is set ten minutes
        // after the request, and a smaller number would give a negative count of seconds.
        int minutesAgo;
        bool examStarted;
    } states[] = {
        {"radiology.tbXRRequest", "XR", "radiology.tbXRResult", "XR-240006", "100101", "2410001", "RAMOS", "JOSEFINA",
         "XR004", "ABDOMEN SUPINE", "Y", "", "", "0", 80, false},
        {"radiology.tbXRRequest", "XR", "radiology.tbXRResult", "XR-240007", "100103", "24101OP", "MERCADO", "ALMA",
         "XR002", "CHEST PA/LATERAL", "V", "", "", "0", 70, false},
        {"radiology.tbXRRequest", "XR", "radiology.tbXRResult", "XR-240008", "100105", "24103OP", "DIAZ", "MARISOL",
         "XR001", "CHEST PA", "V", "", "1", "0", 65, false},
        {"radiology.tbCTRequest", "CT", "radiology.tbCTResult", "CT-240002", "100101", "2410001", "RAMOS", "JOSEFINA",
         "CT002", "CT CHEST PLAIN", "V", "", "2", "0", 50, false},
        {"radiology.tbCTRequest", "CT", "radiology.tbCTResult", "CT-240003", "100201", "24201OP", "TOLENTINO", "ROBERTO",
         "CT001", "CRANIAL CT SCAN PLAIN", "V", "", "1", "1", 40, false},
        {"radiology.tbULRequest", "US", "radiology.tbULResult", "US-240001", "100103", "24101OP", "MERCADO", "ALMA",
         "US001", "WHOLE ABDOMEN", "X", "", nullptr, "0", 35, true},
        {"radiology.tbULRequest", "US", "radiology.tbULResult", "US-240002", "100105", "24103OP", "DIAZ", "MARISOL",
         "US002", "PELVIC ULTRASOUND", "X", "C", nullptr, "0", 25, false},
        {"radiology.tbULRequest", "US", "radiology.tbULResult", "US-240003", "100201", "24201OP", "TOLENTINO", "ROBERTO",
         "US003", "KUB ULTRASOUND", "Y", "", "", "0", 15, false},
    };
    for (const auto &l : states) {
        const QDateTime made = earlierToday(now, 60 * l.minutesAgo);
        // Ten minutes after the request: for 80 minutes ago, 4800 - 600 = 4200 seconds, which is
        // 70 minutes ago.
        const QDateTime resulted = earlierToday(now, 60 * l.minutesAgo - 600);
        const bool verified = QLatin1String(l.status) == QLatin1String("V");
        // A verified line also counts as having a saved result, so "V" fills both the result and
        // the verification columns, "Y" only the result date, and "X" neither.
        const bool resultSaved = verified || QLatin1String(l.status) == QLatin1String("Y");
        // The room follows from the admission number: "24101OP" ends in "OP" and gives OPD, while
        // "2410001" gives room 201. A started examination begins five minutes after its request,
        // so US-240001, requested 35 minutes ago, has an ExamStart 30 minutes ago.
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
                   {"LastName", l.last}, {"FirstName", l.first}, {"ItemID", l.item}, {"Description", l.description},
                   {"Status", l.status}, {"swfin", *l.cancel ? QVariant(l.cancel) : QVariant()}, {"TransDate", made},
                   {"RequestDoctorCode", "D0004"}, {"EmailResult", l.email}, {"isStat", "0"}, {"issupply", "0"},
                   {"RoomID", QLatin1String(l.idNum).endsWith(QLatin1String("OP")) ? "OPD" : "201"},
                   {"ResultDate", resultSaved ? QVariant(resulted) : QVariant()},
                   {"verifydate", verified ? QVariant(resulted) : QVariant()},
                   {"verifiedby", verified ? QVariant(DemoVerifier) : QVariant()},
                   {"RadCode", verified ? QVariant(QStringLiteral("D0007")) : QVariant()},
                   {"ExamStart", l.examStarted ? QVariant(earlierToday(now, 60 * l.minutesAgo - 300)) : QVariant()}});
        // The null check must come before the dereference inside. It leaves out US-240001 and
        // US-240002, the two lines still at status "X".
        if (l.released)
            insertRow(c, l.result, {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", l.hospNum},
                                    {"ItemCode", l.item}, {"Interpretation", "No significant findings."},
                                    {"isReleased", *l.released ? QVariant(l.released) : QVariant()}});
        // The demo radiologist (D0007) read and verified CT's; X-ray's get theirs with their charge
        // slips below.
        if (verified && QLatin1String(l.revenue) == QLatin1String("CT"))
            insertVerifiedResult(c, {QLatin1String(l.request), QLatin1String(l.revenue), QLatin1String(l.hospNum),
                                     "No significant findings.", QStringLiteral("D0007"), {}, resulted, resulted});
    }

    // An empty telephone number is stored as no value, as for MERCADO here.
    const struct { const char *hospNum, *house, *barangay, *town, *province, *zip, *tel; } addresses[] = {
        {"100101", "27 Kalayaan Ave.", "Pinyahan", "Quezon City", "Metro Manila", "1100", "(02) 8921 4455"},
        {"100103", "8 Mabuhay St.", "San Isidro", "Antipolo", "Rizal", "1870", ""},
    };
    // This is an update, so the patients must already be in the master table; for an unknown
    // hospital number it would change nothing.
    for (const auto &a : addresses)
        c.execute("UPDATE patient_data.tbMaster SET HouseStreet = :house, Barangay = :barangay, Town = :town, "
                  "Province = :province, ZipCode = :zip, TelNum = :tel WHERE HospNum = :hospnum",
                  {{":house", a.house}, {":barangay", a.barangay}, {":town", a.town}, {":province", a.province},
                   {":zip", a.zip}, {":tel", *a.tel ? QVariant(a.tel) : QVariant()}, {":hospnum", a.hospNum}});
    // The file number belongs to the patient within one revenue, here RAMOS in CT, and is not tied
    // to a single request.
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "C-000046"}, {"HospNum", "100101"},
                                                  {"LastName", "RAMOS"}, {"FirstName", "JOSEFINA"}, {"MiddleName", "CRUZ"}});

    // The request status list's marks on today's X-ray lines: processed without a result ("X"),
    // with a saved result ("Y": a draft, and verified ones in the combined results), the cash
    // line and the new ones without a mark, the cancelled one ("C").
    for (const char *request : {"XR-240001", "XR-240002", "XR-240003"})
        c.execute("UPDATE radiology.tbXRRequest SET swfin = 'X' WHERE RequestNum = :request", {{":request", request}});
    // Each under a charge slip of its own, charged to the patient's account.
    const struct { const char *request, *hospNum, *idNum, *item, *refNum; int pesos; bool verified; } saved[] = {
        {"XR-240006", "100101", "2410001", "XR004", "C000204X", 800, false},
        {"XR-240007", "100103", "24101OP", "XR002", "C000205X", 650, true},
        {"XR-240008", "100105", "24103OP", "XR001", "C000206X", 450, true}};
    // These three requests were inserted by the loop over the states, without a slip number and,
    // being X-ray, without a row in the combined results; this loop supplies both. The verified
    // flag has to agree with the status given there: "Y" for XR-240006, "V" for the other two.
    for (const auto &r : saved) {
        // A verified one was read and verified by the demo radiologist (D0007), whom its print names.
        const QVariant reader = r.verified ? QVariant("D0007") : QVariant();
        // COALESCE keeps the RadCode already on the row when no reader is passed, so the draft's
        // update does not overwrite it. The verifier has no such guard and is cleared for a draft.
        c.execute("UPDATE radiology.tbXRRequest SET swfin = 'Y', RefNum = :ref, verifiedby = :verifier, "
                  "RadCode = COALESCE(:reader, RadCode) WHERE RequestNum = :request",
                  {{":ref", r.refNum}, {":verifier", r.verified ? QVariant(DemoVerifier) : QVariant()},
                   {":reader", reader}, {":request", r.request}});
        // The charge is dated an hour ago, later than all three requests, the latest of which was
        // made 65 minutes ago.
        chargeLine(c, r.idNum, r.hospNum, "XR", r.item, r.pesos, r.refNum, earlierToday(now, 3600));
        // The draft gets a text and a result date, but its verification date, verifier and reader
        // stay empty.
        insertRow(c, "radiology.tbRadiologyResults",
                  {{"RequestNum", r.request}, {"RevenueID", "XR"}, {"HospNum", r.hospNum}, {"EditCount", 1},
                   {"Interpretation", "No significant findings."}, {"ResultDate", earlierToday(now, 1800)},
                   {"verifydate", r.verified ? QVariant(earlierToday(now, 1200)) : QVariant()},
                   {"VerifyByID", r.verified ? QVariant(DemoVerifier) : QVariant()}, {"RadCode", reader}});
    }
}

} // namespace demo
