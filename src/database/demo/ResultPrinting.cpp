#include "database/demo/ResultPrinting.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void resultPrinting(db::Connection &c)
{
    c.execute("UPDATE patient_data.tbHospitalInfo SET MainTelephones = :tel, PetCtExtension = :pet, "
              "NuclearExtension1 = :nu1, NuclearExtension2 = :nu2, DocumentControlCode = :code",
              {{":tel", "(02) 8123-4567"}, {":pet", "2101"}, {":nu1", "2201"}, {":nu2", "2202"}, {":code", "DC-RAD-017"}});

    insertRow(c, "patient_data.tbMaster",
              {{"HospNum", "100801"}, {"LastName", "BUENAVENTURA"}, {"FirstName", "MA. CARMELA"}, {"MiddleName", "DY"},
               {"Sex", "F"}, {"BirthDate", QDate(1979, 11, 2)}, {"CivilStatus", "1"}, {"HouseStreet", "4 Sampaguita St."},
               {"Barangay", "Malinis"}, {"Town", "Demo City"}, {"Province", "Demo Province"}});
    const QDateTime made = c.serverNow().addDays(-42);
    insertRow(c, "patient_data.tbPatient",
              {{"IDNum", "2410801"}, {"HospNum", "100801"}, {"RoomID", "201"}, {"AccountNum", "100801"},
               {"AttendingDR1", "D0004"}, {"PatientClass", "P"}, {"AdmDate", made.addDays(-1)}});

    const struct
    {
        const char *table, *resultTable, *revenue, *request, *item, *description, *status, *reader, *resident;
        bool verified;
        const char *text;
    } lines[] = {
        {"radiology.tbCTRequest", "radiology.tbCTResult", "CT", "CT-240901", "CT002", "CT CHEST PLAIN", "Y", "D0007",
         "D0006", false,
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 CT CHEST PLAIN\\par "
         "No mass in either lung; the heart`s size is normal.\\par {\\b IMPRESSION:} Normal chest CT.\\par}"},
        {"radiology.tbNucMaster", "radiology.tbNucLogBook", "NU", "NU-240901", "NU001", "THYROID SCAN", "V", "D0007", "",
         true,
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 THYROID SCAN\\par "
         "Homogeneous uptake in both lobes.\\par {\\b IMPRESSION:} Normal thyroid scan.\\par}"},
    };
    for (const auto &l : lines) {
        const QDateTime resulted = made.addSecs(3600);
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", "100801"}, {"IDNum", "2410801"},
                   {"LastName", "BUENAVENTURA"}, {"FirstName", "MA. CARMELA"}, {"MiddleName", "DY"},
                   {"ItemID", l.item}, {"Description", l.description}, {"Status", l.status}, {"TransDate", made},
                   {"RequestDoctorCode", "D0004"}, {"RoomID", "201"}, {"RadCode", l.reader},
                   {"resident", *l.resident ? QVariant(l.resident) : QVariant()}, {"isStat", "0"}, {"issupply", "0"},
                   {"ResultDate", resulted}, {"verifydate", l.verified ? QVariant(resulted) : QVariant()},
                   {"verifiedby", l.verified ? QVariant(DemoVerifier) : QVariant()},
                   {"NumCase", QLatin1String(l.revenue) == QLatin1String("NU") ? QVariant("NM-2026-0042") : QVariant()}});
        insertRow(c, l.resultTable,
                  {{"RequestNum", l.request}, {"IDNum", "2410801"}, {"HospNum", "100801"}, {"ItemCode", l.item},
                   {"Interpretation", l.text}, {"EditCount", 1}, {"RadTech", "1002"}, {"TranscribedbyID", "1003"},
                   {"ExamDate", made.addSecs(1800)}});
        insertRow(c, "radiology.tbRadiologyResults",
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", "100801"}, {"EditCount", 1},
                   {"Interpretation", l.text}, {"interpretationcode", ""}, {"RadCode", l.reader},
                   {"RadCode2", *l.resident ? QVariant(l.resident) : QVariant()}, {"ResultDate", resulted},
                   {"verifydate", l.verified ? QVariant(resulted) : QVariant()},
                   {"VerifyByID", l.verified ? QVariant(DemoVerifier) : QVariant()}});
    }

    // The page layout of both modes, the same on A4 and on Letter paper: the header and the logos
    // above the top margin; between the header's two rules the patient block over the request
    // block, each the frame's whole width, so that the longest name, physician and dates with
    // their times stand on their labels' lines; the body from 4500 twips down to 3900 above the
    // bottom margin line; and below it the end-of-report line, the signatures, the disclaimer,
    // the draft notice and the footer, ending above a Letter page's bottom margin line. The
    // signatures stand side by side, the second two of its lines (415 twips of 9 point) lower, so
    // that the verifier signs beside the reader under the resident (an X-ray's first block leads
    // with the resident's pair); nuclear medicine signs its reader and verifier on their first
    // lines, side by side, a line below the signed-out line, and starts its body a little lower.
    const struct
    {
        const char *revenue;
        int topMargin, firstSignatureTop, secondSignatureTop;
    } layouts[] = {{"", 3100, 10570, 10985}, {"NU", 3200, 10780, 10780}};
    for (const char *mode : {"0", "1"})
        for (const auto &l : layouts)
            insertRow(c, "radiology.tbPrintResultAlignment",
                      {{"Mode", mode}, {"RevenueID", l.revenue}, {"DLeftMargin", 0}, {"DTopMargin", l.topMargin},
                       {"DRightMargin", 0}, {"DBottomMargin", 3900}, {"BodyLeftMargin", 0}, {"BodyTopMargin", 0},
                       {"BodyRightMargin", 0}, {"BodyBottomMargin", 0}, {"HTop", 900}, {"HP1Top", 800},
                       {"HP1Right", 0}, {"HP2Top", 2000}, {"HP2Left", 0}, {"HP2Right", 0}, {"HPL1Top", 900},
                       {"HPL1Bottom", 0}, {"HPL1Left", 0}, {"HPL1Right", 7400}, {"HPL2Top", 900}, {"HPL2Left", 7400},
                       {"HPL2Right", 0}, {"F1Top", 10140}, {"F1bottom", 0}, {"F2Top", l.firstSignatureTop}, {"F2Right", 4600},
                       {"F3Top", l.secondSignatureTop}, {"F3Left", 4500}, {"F4Top", 11820}, {"F4Bottom", 300},
                       {"F5Top", 12420}, {"F6Top", 12770}});
}

} // namespace demo
