#pragma once
#include "platform/components/clsCodeSearch.h"

#include <QHash>
#include <QPair>
#include <functional>
#include <vector>

// A code search that answers from a table the test fills: for a (kind, criteria) pair, what
// the search does to the records and whether it finds anything. Each call is recorded with the
// OtherSectionID in force; a pair not in the table finds nothing.
class FakeCodeSearch final : public Searchlet::clsCodeSearch
{
public:
    struct Answer
    {
        bool found = true;
        bool cancelled = false;
        std::function<void(FakeCodeSearch &)> fill;    // writes the record of the kind
    };
    struct Call
    {
        QString criteria;
        int kind;
        QString otherSectionID;
    };

    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override
    {
        calls.push_back({criteria, kind, OtherSectionID});
        Cancelled = false;
        const auto found = answers.find({kind, criteria});
        if (found == answers.end())
            return false;
        Cancelled = found->cancelled;
        if (!found->found)
            return false;
        if (found->fill)
            found->fill(*this);
        keepOwnRecord(kind);
        return true;
    }

    QHash<QPair<int, QString>, Answer> answers;
    std::vector<Call> calls;
};
