#pragma once
#include "platform/components/clsFormulon.h"

namespace Formulon {

// The drug list over the stock of a location, through the program's current connection at each
// use: the user picks among the items held at the location whose code or name holds the text, in
// the code search's pick list titled ListTitle.
class DrugList final : public clsFormulon
{
public:
    // Kept as the callers make it; the list reads the current connection when it is shown.
    bool InitConnection(db::Connection &) override { return true; }
    QString ShowList(const QString &searchText, bool showList, const QString &locationID) override;
};

} // namespace Formulon
