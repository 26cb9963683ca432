/*
 * Stores one finished X-ray line and moves two others on. The first function writes XR-240009 as a
 * request, a charge and two result rows that share its patient, item and times. The second updates
 * XR-240002 and XR-240003, so those requests must be inserted before it runs: an UPDATE that
 * matches no row changes nothing.
 */
#include "database/demo/WorklistActions.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void worklistActions(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    const QDateTime made = earlierToday(now, 60 * 55);
    // The offset is smaller than the request's, 2700 against 3300, to keep the result from
    // predating its request.
    const QDateTime resulted = earlierToday(now, 60 * 45);
    insertRow(c, "radiology.tbXRRequest",
              {{"RequestNum", "XR-240009"}, {"RevenueID", "XR"}, {"HospNum", "100201"}, {"IDNum", "24201OP"},
               {"LastName", "TOLENTINO"}, {"FirstName", "ROBERTO"}, {"MiddleName", "SALVADOR"}, {"ItemID", "XR001"},
               {"Description", "CHEST PA"}, {"RefNum", "C000207X"}, {"Status", "V"}, {"swfin", "Y"},
               {"TransDate", made}, {"RequestDoctorCode", "D0004"}, {"EmailResult", "1"}, {"isStat", "0"},
               {"issupply", "0"}, {"RoomID", "OPD"}, {"ResultDate", resulted}, {"verifydate", resulted},
               {"RadCode", "D0007"}, {"verifiedby", DemoVerifier}});
    // Repeats the request's reference, C000207X, so charge and line can be matched.
    chargeLine(c, "24201OP", "100201", "XR", "XR001", 450, "C000207X", made);
    insertRow(c, "radiology.tbXRResult", {{"RequestNum", "XR-240009"}, {"IDNum", "24201OP"}, {"HospNum", "100201"},
                                          {"ItemCode", "XR001"}, {"Interpretation", "No significant findings."},
                                          {"isReleased", QVariant()}});
    // The interpretation is held in both result tables; change the two texts together.
    insertRow(c, "radiology.tbRadiologyResults",
              {{"RequestNum", "XR-240009"}, {"RevenueID", "XR"}, {"HospNum", "100201"}, {"EditCount", 1},
               {"Interpretation", "No significant findings."}, {"ResultDate", resulted}, {"verifydate", resulted},
               {"RadCode", "D0007"}, {"VerifyByID", DemoVerifier}});
}

void requestStatusLines(db::Connection &c)
{
    // Period is fixed text and does not follow the server's date.
    c.execute("UPDATE radiology.tbXRRequest SET AccessNum = '1041', Period = '11/28/2026' WHERE RequestNum = 'XR-240003'");
    const QDateTime started = earlierToday(c.serverNow(), 60 * 20);
    c.execute("UPDATE radiology.tbXRRequest SET ExamStart = :start WHERE RequestNum = 'XR-240002'", {{":start", started}});
    // Shares ExamStart's value; DateandTime stays NULL while the examination is only started.
    insertRow(c, "radiology.tbRadioDateofProcedureDone",
              {{"RequestNum", "XR-240002"}, {"DeptID", 1}, {"StartDate", started}, {"DateandTime", QVariant()}});
}

} // namespace demo
