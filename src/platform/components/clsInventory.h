#pragma once

class clsCurrentUser;
namespace core { using SessionUser = clsCurrentUser; }

namespace Stockwell {

// The inventory component: the physical-count adjustment of the main window.
class clsInventory
{
public:
    static constexpr char ProgID[] = "Stockwell.clsInventory";
    virtual ~clsInventory() = default;

    // The component keeps the session object and follows it.
    virtual void setconnection(const core::SessionUser &session) = 0;
    virtual void Adjust() = 0;
};

} // namespace Stockwell
