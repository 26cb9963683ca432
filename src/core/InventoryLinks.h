#pragma once

// The links between the department's supplies and the hospital's inventory.
namespace ModFunc {

// Whether supplies are linked to the stock (the inventory switch with key '89'). No switch row
// is no link. Read once at start-up into InventoryLinkEnabled; a failing read passes to the caller.
bool GetInventorySwitch();

} // namespace ModFunc
