#pragma once

namespace db { class Connection; }

namespace Codexa {

// The diagnosis-code search. The program only connects it; nothing calls it yet.
class ICDCodeSearch
{
public:
    static constexpr char ProgID[] = "Codexa.ICDCodeSearch";
    virtual ~ICDCodeSearch() = default;

    db::Connection *ActiveConnection = nullptr;
};

} // namespace Codexa
