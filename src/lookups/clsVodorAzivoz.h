#pragma once
#include "platform/components/clsFindora.h"

#include <array>
#include <memory>

namespace Lookupra { class SearchClass; }

// The department searcher: one front for the six classes of the department look-up component.
// A code search that finds no one record offers "Search List"; a patient search offers the
// registered out-patient list. The six class objects live as long as the searcher.
class clsVodorAzivoz : public Findora::clsFindora
{
public:
    clsVodorAzivoz();
    ~clsVodorAzivoz() override;

    // Makes the six classes (again: a second call starts them afresh).
    void Initialize_Classes() override;
    // A search type outside 201 to 206, or a search before Initialize_Classes, raises
    // components::Error to the caller's error boundary.
    bool SearchListing(const QString &criteria, int searchType, bool viewMode) override;
    bool PatientListing(const QString &criteria, int searchType, bool viewMode) override;
    bool FileNumFound(const QString &fileNum) override;

    // The class of a search type, after Initialize_Classes.
    Lookupra::SearchClass &component(int searchType) const;

protected:
    // The class a search type is served by; tests put recording ones in its place.
    virtual std::unique_ptr<Lookupra::SearchClass> createClass(int searchType);

private:
    std::array<std::unique_ptr<Lookupra::SearchClass>, 6> m_classes;
};
