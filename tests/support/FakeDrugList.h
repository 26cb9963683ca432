#pragma once
#include "platform/components/clsFormulon.h"

#include <QHash>
#include <QPair>
#include <vector>

// A drug list that gives the item the test names for a (location, text) pair, empty for any
// other (a cancel, or nothing that matches), and records each showing.
class FakeDrugList final : public Formulon::clsFormulon
{
public:
    struct Shown
    {
        QString text;
        QString location;
        QString title;
    };

    bool InitConnection(db::Connection &) override { return true; }
    QString ShowList(const QString &searchText, bool, const QString &locationID) override
    {
        shown.push_back({searchText, locationID, ListTitle});
        return picks.value({locationID, searchText});
    }

    QHash<QPair<QString, QString>, QString> picks;
    std::vector<Shown> shown;
};
