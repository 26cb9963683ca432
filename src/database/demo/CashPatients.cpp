/*
 * Seeds the demo database with paid cash assessments of December 2023. Each entry of a fixed list
 * becomes one billing.tbCashAssessment row carrying its receipt number, and entries that repeat a
 * receipt and assessment number are lines of the same payment, as the first two are.
 */
#include "database/demo/CashPatients.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

void cashPatients(db::Connection &c)
{
    const struct
    {
        const char *orNumber, *assessNum, *gtype, *revenue, *item, *name, *idNum, *hospNum;
        int quantity;
        // In whole currency units and for the whole line, not for one exam: the XR003 line holds
        // 1400 for a quantity of 2, which is 700 each.
        qint64 amount;
        int day;
    } lines[] = {
        {"OR-0051201", "A-0000901", "1", "XR", "XR001", "SALAZAR, MARIO DIAZ", "CASH", "T98", 1, 450, 11},
        {"OR-0051201", "A-0000901", "1", "XR", "XR003", "SALAZAR, MARIO DIAZ", "CASH", "T98", 2, 1400, 11},
        {"OR-0051202", "A-0000902", "1", "XR", "XR002", "TOLENTINO, ROBERTO SALVADOR", "24201OP", "100201", 1, 650, 12},
        {"OR-0051203", "A-0000903", "1", "XR", "XR005", "VILLANUEVA, ROBERTO DIZON", "2400501", "100501", 1, 900, 13},
        {"OR-0051204", "A-0000904", "2", "CT", "CT001", "MERCADO, ALMA REYES", "24101OP", "100103", 1, 4500, 14},
    };
    for (const auto &l : lines) {
        // Fixed dates, not counted back from the server's time, so these rows stay in the same
        // month whenever the demo is built.
        const QDateTime paid(QDate(2023, 12, l.day), QTime(10, 30));
        insertRow(c, "billing.tbCashAssessment",
                  {{"AssessNum", l.assessNum}, {"RefNum", l.assessNum}, {"Gtype", l.gtype}, {"PatientName", l.name},
                   {"ChargeDate", paid.date().toString(QStringLiteral("MM/dd/yyyy"))}, {"RevenueID", l.revenue},
                   {"ItemID", l.item}, {"Quantity", l.quantity},
                   {"Amount", QVariant::fromValue(Money::fromRaw(l.amount * Money::Scale))}, {"UserID", "1002"},
                   {"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"DepartmentID", l.revenue}, {"TransDate", paid},
                   {"ORNumber", l.orNumber}, {"RecordStatus", "1"}});
    }
}

} // namespace demo
