#include "database/demo/Requests.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void requests(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    const struct
    {
        const char *table, *request, *hospNum, *idNum, *last, *first, *middle, *item, *description, *refNum, *cancel;
        int minutesAgo;
    } lines[] = {
        {"radiology.tbXRRequest", "XR-240001", "100101", "2410001", "RAMOS", "JOSEFINA", "CRUZ", "XR001", "CHEST PA",
         "C000201X", "", 90},
        {"radiology.tbXRRequest", "XR-240002", "100101", "2410001", "RAMOS", "JOSEFINA", "CRUZ", "XR003", "SKULL APL",
         "C000201X", "", 90},
        {"radiology.tbXRRequest", "XR-240003", "100103", "24101OP", "MERCADO", "ALMA", "REYES", "XR001", "CHEST PA",
         "C000202X", "", 60},
        {"radiology.tbXRRequest", "XR-240004", "100105", "24103OP", "DIAZ", "MARISOL", "SANTIAGO", "XR005",
         "LUMBOSACRAL SPINE APL", "OR000501", "", 45},
        {"radiology.tbXRRequest", "XR-240005", "100201", "24201OP", "TOLENTINO", "ROBERTO", "SALVADOR", "XR002",
         "CHEST PA/LATERAL", "C000203X", "C", 30},
        {"radiology.tbCTRequest", "CT-240001", "100103", "24101OP", "MERCADO", "ALMA", "REYES", "CT001",
         "CRANIAL CT SCAN PLAIN", "C000301S", "", 20},
    };
    for (const auto &l : lines)
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"HospNum", l.hospNum}, {"IDNum", l.idNum}, {"LastName", l.last},
                   {"FirstName", l.first}, {"MiddleName", l.middle}, {"ItemID", l.item}, {"Description", l.description},
                   {"RefNum", l.refNum}, {"Status", "X"}, {"swfin", *l.cancel ? QVariant(l.cancel) : QVariant()},
                   {"TransDate", now.addSecs(-60 * l.minutesAgo)}, {"RequestDoctorCode", "D0004"}});

    const struct { const char *hospNum, *house, *barangay, *town, *province, *zip, *tel; } addresses[] = {
        {"100101", "27 Kalayaan Ave.", "Pinyahan", "Quezon City", "Metro Manila", "1100", "(02) 8921 4455"},
        {"100103", "8 Mabuhay St.", "San Isidro", "Antipolo", "Rizal", "1870", ""},
    };
    for (const auto &a : addresses)
        c.execute("UPDATE patient_data.tbMaster SET HouseStreet = :house, Barangay = :barangay, Town = :town, "
                  "Province = :province, ZipCode = :zip, TelNum = :tel WHERE HospNum = :hospnum",
                  {{":house", a.house}, {":barangay", a.barangay}, {":town", a.town}, {":province", a.province},
                   {":zip", a.zip}, {":tel", *a.tel ? QVariant(a.tel) : QVariant()}, {":hospnum", a.hospNum}});
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "C-000046"}, {"HospNum", "100101"},
                                                  {"LastName", "RAMOS"}, {"FirstName", "JOSEFINA"}, {"MiddleName", "CRUZ"}});
}

} // namespace demo
