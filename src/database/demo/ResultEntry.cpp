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
               {":saved", now.addSecs(-70 * 60)}});
    c.execute("UPDATE radiology.tbXRResult SET RadTech = '1002', TranscribedbyID = '1003', ControlNum = 41, "
              "FileNum = 'X-000101', ExamDate = :exam WHERE RequestNum = 'XR-240006'",
              {{":exam", now.addSecs(-75 * 60)}});

    // A charity patient's line: the result window shows its social-service class and case.
    c.execute("UPDATE radiology.tbXRRequest SET MSSClassification = 'C2', NumCase = 'MSS-2026-0114' "
              "WHERE RequestNum = 'XR-240001'");
}

} // namespace demo
