#pragma once
#include "platform/components/ConnectionSource.h"

#include <QString>

namespace Ambulex {

// The out-patient registration component. A pick list makes a new one for each press of its
// "Register New Patient" button, hands it the session's connection, the user and the search text,
// and starts the registration; it reads nothing back. Each member throws components::Error when
// it fails.
class InitDLL
{
public:
    static constexpr char ProgID[] = "Ambulex.InitDLL";
    virtual ~InitDLL() = default;

    // The connection the registration writes on: the session's, read at each use.
    virtual void setInitDLLConnection(const components::ConnectionSource &connection) = 0;
    QString UserID;
    QString SearchCriteria;
    // Runs the registration.
    virtual void initsetup() = 0;
};

} // namespace Ambulex
