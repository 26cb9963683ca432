/*
 * Passes each search to the component of its type. The component validates the text; if that fails
 * and viewMode allows it, a pick list opens, and the chosen code is then loaded and delivered into
 * this object. Initialize_Classes must run before any search, because it creates the components.
 * They are kept between searches, so their inputs are set again at each call.
 */
#include "lookups/clsVodorAzivoz.h"

#include "core/State.h"
#include "lookups/Lookupra.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSearch.h"
#include "platform/components/Error.h"
#include "platform/db/Connection.h"

namespace {

// The types must form one unbroken range, since the loop in Initialize_Classes and the slot
// arithmetic rely on it: the type two above Interpretations sits in slot 2.
bool known(int searchType)
{
    return searchType >= Findora::clsFindora::Interpretations && searchType <= Findora::clsFindora::FileNumbers;
}

} // namespace

clsVodorAzivoz::clsVodorAzivoz() = default;
// Defined here, where SearchClass is a complete type, as the unique_ptr members need for deleting
// their components.
clsVodorAzivoz::~clsVodorAzivoz() = default;

std::unique_ptr<Lookupra::SearchClass> clsVodorAzivoz::createClass(int searchType)
{
    return Lookupra::create(searchType);
}

void clsVodorAzivoz::Initialize_Classes()
{
    for (int type = Interpretations; type <= FileNumbers; ++type)
        m_classes[size_t(type - Interpretations)] = createClass(type);
}

Lookupra::SearchClass &clsVodorAzivoz::component(int searchType) const
{
    // Checked before the index is computed, because an unknown type would read outside m_classes.
    if (!known(searchType))
        throw components::Error(QStringLiteral("Search type %1 is not known to the searcher.").arg(searchType));
    const auto &found = m_classes[size_t(searchType - Interpretations)];
    if (!found)
        throw components::Error(QStringLiteral("The searcher's classes have not been initialised."));
    return *found;
}

bool clsVodorAzivoz::SearchListing(const QString &criteria, int searchType, bool viewMode)
{
    Lookupra::SearchClass &search = component(searchType);
    if (searchType != Employees)
        search.RevenueID = RevenueID;
    if (searchType == Interpretations)
        search.SectionID = SectionID;

    QString chosen = criteria;
    bool result = search.Validate(chosen);
    if (!result && viewMode) {
        // Counting first keeps an empty pick list from opening: no count query, no row or a
        // RecCount of 0 leaves the result false without a window.
        const lookups::ListQuery count = search.SearchCount();
        if (!count.isEmpty()) {
            const db::Recordset rs = count.run(core::db(), {{lookups::ListQuery::Criteria, search.SearchCriteria()}});
            if (!rs.empty() && rs.integerOrZero(0, "RecCount") > 0) {
                auto &list = ui::form<frmSearch>();
                list.SearchCaption = search.SearchCaption();
                list.Criteria = search.SearchCriteria();
                list.Query = search.SearchQuery();
                ui::showModal(list);
                if (list.Valid)
                    chosen = list.ResultCode;
                result = list.Valid;
            }
        }
    }
    if (result) {
        search.FillUpProperty(chosen);
        search.deliver(*this);
    }
    return result;
}

bool clsVodorAzivoz::PatientListing(const QString &criteria, int searchType, bool viewMode)
{
    core::state().handover.PatientListRevenueID = RevenueID;
    Lookupra::SearchClass &search = component(searchType);
    if (searchType == FileNumbers)
        search.RevenueID = RevenueID;

    QString chosen = criteria;
    bool result = search.ValidatePatient(chosen);
    // No count is made here, so the patient list opens even when it may have nothing to show.
    if (!result && viewMode) {
        auto &list = ui::form<frmPatientListOPD>();
        list.ListCaption = search.SearchCaption();
        list.CurrentCaption = search.CurrentCaption();
        list.PatientRecord = search.SearchCriteria();
        list.PatientQuery = search.SearchQuery();
        ui::showModal(list);
        if (list.Valid)
            chosen = list.ResultCode;
        result = list.Valid;
    }
    if (result) {
        search.FillUpProperty(chosen);
        search.deliver(*this);
    }
    return result;
}

bool clsVodorAzivoz::FileNumFound(const QString &fileNum)
{
    Lookupra::SearchClass &search = component(FileNumbers);
    // The department comes from the program's state, not from this object's RevenueID.
    search.RevenueID = core::state().department.CurrentRevenueID;
    QString number = fileNum;
    const bool found = search.Found(number);
    // Delivered before the answer is returned, found or not, so a miss also passes the component's
    // contents to this object.
    search.deliver(*this);
    return found;
}
