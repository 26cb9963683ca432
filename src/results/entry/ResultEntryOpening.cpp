#include "results/entry/ResultEntryOpening.h"
#include "results/entry/frmResultEntry.h"

#include <QPointer>

namespace results {

frmResultEntry *openResultEntry(const ResultLine &line)
{
    // The section's Gtype is left to the opening, which reads the department's row anyway.
    auto &window = ui::newForm<frmResultEntry>();
    window.propRevenueID = line.revenueId;
    window.propRequestnum = line.requestNum;
    window.PropHospNum = line.hospNum;
    window.PropRequestStatus = line.status;
    window.PropProcedureDate = line.procedureDate;
    const QPointer<frmResultEntry> opened(&window);
    ui::show(window);
    return opened && opened->isVisible() ? opened.data() : nullptr;
}

} // namespace results
