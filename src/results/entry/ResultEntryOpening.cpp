#include "results/entry/ResultEntryOpening.h"
#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "platform/db/Connection.h"

#include <QPointer>

namespace results {

frmResultEntry *openResultEntry(const ResultLine &line)
{
    const db::Recordset department = core::db().query(
        "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue", {{":revenue", line.revenueId}});
    auto &window = ui::newForm<frmResultEntry>();
    window.propRevenueID = line.revenueId;
    window.propGType = department.empty() ? QString() : department.text(0, "Gtype");
    window.propRequestnum = line.requestNum;
    window.PropHospNum = line.hospNum;
    window.PropRequestStatus = line.status;
    window.PropProcedureDate = line.procedureDate;
    const QPointer<frmResultEntry> opened(&window);
    ui::show(window);
    return opened && opened->isVisible() ? opened.data() : nullptr;
}

} // namespace results
