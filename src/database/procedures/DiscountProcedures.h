#pragma once

namespace db { class Catalog; }

namespace procedures {

// A patient's discount type and the discounted amounts of an item.
void registerDiscountProcedures(db::Catalog &catalog);

} // namespace procedures
