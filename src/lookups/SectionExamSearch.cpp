/*
 * Turns a section form name into one kind of code search and copies the code and name from the
 * record that belongs to that kind. The names are compared exactly, case included, and a form that
 * matches none of them falls through to the other-revenue search. The caller's search object stays
 * in search mode afterwards.
 */
#include "lookups/SectionExamSearch.h"

#include "platform/components/clsCodeSearch.h"

namespace lookups {

std::optional<FoundExam> searchSectionExam(Searchlet::clsCodeSearch &search, const QString &sectionForm,
                                           const QString &revenueID, QString criteria)
{
    using S = Searchlet::clsCodeSearch;
    search.SearchMode = true;
    if (sectionForm == QLatin1String("CTSCAN")) {
        if (!search.SearchListing(criteria, S::CTExams))
            return std::nullopt;
        return FoundExam{search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam};
    }
    if (sectionForm == QLatin1String("XRAY")) {
        if (!search.SearchListing(criteria, S::XRayExams))
            return std::nullopt;
        return FoundExam{search.XRayExamRecord.ResultCode, search.XRayExamRecord.XRAYExam};
    }
    if (sectionForm == QLatin1String("ULTRA")) {
        if (!search.SearchListing(criteria, S::UltraSoundExams))
            return std::nullopt;
        return FoundExam{search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.ULTRAExam};
    }
    if (sectionForm == QLatin1String("NUCLEAR")) {
        if (!search.SearchListing(criteria, S::NuclearExams))
            return std::nullopt;
        return FoundExam{search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam};
    }
    // Only this branch uses revenueID, which has to be in place before the listing runs. A form
    // named "MRI", for instance, matches no comparison above and ends here.
    search.OtherSectionID = revenueID;
    if (!search.SearchListing(criteria, S::OtherRevenueItems))
        return std::nullopt;
    return FoundExam{search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.otherrevenue};
}

} // namespace lookups
