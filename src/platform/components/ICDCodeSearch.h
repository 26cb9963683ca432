#pragma once
#include "platform/components/ConnectionSource.h"

namespace Codexa {

// The diagnosis-code search. The program only connects it; nothing calls it yet.
class ICDCodeSearch
{
public:
    static constexpr char ProgID[] = "Codexa.ICDCodeSearch";
    virtual ~ICDCodeSearch() = default;

    components::ConnectionSource ActiveConnection;
};

} // namespace Codexa
