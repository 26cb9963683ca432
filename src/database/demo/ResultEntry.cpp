#include "database/demo/ResultEntry.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void resultEntry(db::Connection &c)
{
    c.execute("UPDATE radiology.tbXRRequest SET ImagingReason = :reason, SurgicalReason = :surgery, RoomID = '201' "
              "WHERE RequestNum = 'XR-240001'",
              {{":reason", "Productive cough for two weeks; rule out pneumonia"},
               {":surgery", "Appendectomy, 2015"}});
    insertRow(c, "patient_data.tbPatientHistory",
              {{"IDNum", "2410001"}, {"ChiefComplaint", "Fever and cough"},
               {"BriefHistory", "Community-acquired pneumonia, moderate risk; hypertension"}});

    const QDateTime now = c.serverNow();
    c.execute("UPDATE radiology.tbXRRequest SET RadCode = 'D0007', ImagingReason = :reason, By = '1002' "
              "WHERE RequestNum = 'XR-240006'",
              {{":reason", "Abdominal pain, rule out obstruction"}});
    // The request status list's demo already saved this line's draft: it gets its text here.
    c.execute("UPDATE radiology.tbRadiologyResults SET Interpretation = :text, EditCount = 0, "
              "interpretationcode = 'XR-N01', RadCode = 'D0007', ResultDate = :saved "
              "WHERE RequestNum = 'XR-240006' AND RevenueID = 'XR'",
              {{":text", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ABDOMEN SUPINE\\par "
                         "The patient`s bowel gas pattern is non-obstructive.\\par "
                         "{\\b IMPRESSION:} No radiographic sign of obstruction; the radiologist`s draft.\\par}"},
               {":saved", earlierToday(now, 70 * 60)}});
    c.execute("UPDATE radiology.tbXRResult SET RadTech = '1002', TranscribedbyID = '1003', ControlNum = 41, "
              "FileNum = 'X-000101', ExamDate = :exam WHERE RequestNum = 'XR-240006'",
              {{":exam", earlierToday(now, 75 * 60)}});

    // The staff the result window's lists offer besides the radiographers: an anesthesiologist
    // for the cardiac laboratory and the quality-control staff some sites name on a result.
    insertRow(c, "build_file.tbCoDoctor",
              {{"DoctorID", "D0012"}, {"Lastname", "MENDOZA"}, {"Firstname", "PATRICIA"}, {"Middlename", "YAP"},
               {"Title", "M.D., DPBA"}, {"Position", "Anesthesiology"}, {"Radiologist", "N"}, {"Resident", "N"},
               {"Cardio", "N"}, {"Vascular", "N"}, {"Sonologist", "N"}, {"NuclearMedicine", "N"},
               {"Anesthesiologist", "Y"}});
    c.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, "
              "OriginalDepartment, QualityControl, Position) VALUES "
              "('5001', 'Ignacio', 'Rosario', 'Tan', 'RTI', 'IMG', 'Y', 'Quality Control Officer')");

    // The result window's supplies of X-ray and CT are charged under their departments' own
    // supply revenues, which post to the central supply's stock card.
    c.execute("UPDATE build_file.tbCoRevenueCode SET XRActive = 'Y', StockCardRevenueID = 'CS' WHERE RevenueID = 'SP'");
    c.execute("UPDATE build_file.tbCoRevenueCode SET CTActive = 'Y', StockCardRevenueID = 'CS' WHERE RevenueID = 'C2'");

    // A charity patient's line: the result window shows its social-service class and case.
    c.execute("UPDATE radiology.tbXRRequest SET MSSClassification = 'C2', NumCase = 'MSS-2026-0114' "
              "WHERE RequestNum = 'XR-240001'");

    // MERCADO's verified chest film was edited twice after its verification: the texts it had
    // before each edit are its versions, with the reasons given.
    c.execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1003', EditCount = 2, RadCode = 'D0007' "
              "WHERE RequestNum = 'XR-240007' AND RevenueID = 'XR'");
    c.execute("UPDATE radiology.tbXRResult SET EditCount = 2 WHERE RequestNum = 'XR-240007'");
    const struct { int version; int minutesAgo; const char *text, *reason, *category; } versions[] = {
        {1, 60, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 CHEST PA/LATERAL\\par "
                "Left lower lobe opacity.\\par}",
         "The opacity is in the right lower lobe.", "1|0|0|0"},
        {2, 40, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 CHEST PA/LATERAL\\par "
                "Right lower lobe opacity; the patient`s heart is not enlarged.\\par}",
         "Compared with the film of last year.", "0|0|1|0"},
    };
    for (const auto &v : versions)
        insertRow(c, "radiology.tbXrResultHistory",
                  {{"RequestNum", "XR-240007"}, {"Version", v.version}, {"VerifyDate", earlierToday(now, 60 * v.minutesAgo)},
                   {"VerifybyID", "1003"}, {"Interpretation", v.text}, {"RadCode", "D0007"}, {"Reason", v.reason},
                   {"ReasonCategory", v.category}});

    // MERCADO's earlier results in X-ray and ultrasound carry texts of their own, stored with a
    // backtick for each apostrophe, for the previous-results window.
    const struct { const char *request, *revenue, *text; } earlier[] = {
        {"XR-239004", "XR", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 CHEST PA/LATERAL\\par "
                            "The lungs are clear. The patient`s heart is not enlarged; the changes don`t need a "
                            "follow-up film.\\par}"},
        {"US-239003", "US", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 PELVIC ULTRASOUND\\par "
                            "The uterus is of normal size; the ovaries are unremarkable.\\par}"},
    };
    for (const auto &e : earlier)
        c.execute("UPDATE radiology.tbRadiologyResults SET Interpretation = :text WHERE RequestNum = :request "
                  "AND RevenueID = :revenue",
                  {{":text", e.text}, {":request", e.request}, {":revenue", e.revenue}});

    // RAMOS's drafted abdomen was saved twice as a draft before the text it holds now.
    const struct { int minutesAgo; const char *text; } drafts[] = {
        {78, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ABDOMEN SUPINE\\par "
             "Bowel gas pattern to be described.\\par}"},
        {74, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ABDOMEN SUPINE\\par "
             "The patient`s bowel gas pattern is non-obstructive.\\par}"},
    };
    for (const auto &d : drafts)
        insertRow(c, "radiology.tbRadioDraftHistory",
                  {{"RequestNum", "XR-240006"}, {"RevenueID", "XR"}, {"HospNum", "100101"},
                   {"DraftDate", earlierToday(now, 60 * d.minutesAgo)}, {"UserID", "1003"}, {"Interpretation", d.text}});

    // CT's web image archive, for a site that switches its archive provider to URL: the viewer's
    // address with the request, the patient and the study.
    const struct { int position; const char *text, *value; } address[] = {
        {1, "http://localhost:8042/viewer?accession=", "REQUEST"}, {2, "&patient=", "HOSPNUM"},
        {3, "&study=", "STUDY"}, {4, "&action=", "ACTION"}};
    for (const auto &a : address)
        insertRow(c, "radiology.tbRadioArchiveLinks",
                  {{"RevenueID", "CT"}, {"Position", a.position}, {"UrlString", a.text}, {"ValueName", a.value}});
}

} // namespace demo
