#include "lookups/PickChains.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultsFile.h"

namespace ModFunc {

QString PickResultFile(const QString &searchText)
{
    // The pick list copies its criteria into its search box when it loads, so they go first.
    // It keeps its own caption, and the results list its own whatever FormTitle holds.
    auto &master = ui::form<frmRequestMaster>();
    master.SearchCriteria = searchText;
    ui::showModal(master);
    if (!master.Valid)
        return {};

    auto &results = ui::form<frmResultsFile>();
    results.HospNum = master.ResultCode;
    results.PatientName = master.RecordName;
    results.RadCode = master.RadCode;
    results.FormTitle.clear();
    ui::showModal(results);
    return results.Valid ? results.ResultCode : QString();
}

QString PickRequestFile()
{
    auto &master = ui::form<frmRequestMaster>();
    master.SearchCriteria.clear();
    ui::showModal(master);
    if (!master.Valid)
        return {};

    auto &requests = ui::form<frmRequestFile>();
    requests.HospNum = master.ResultCode;
    requests.PatientName = master.RecordName;
    ui::showModal(requests);
    return requests.Valid ? requests.ResultCode : QString();
}

} // namespace ModFunc
