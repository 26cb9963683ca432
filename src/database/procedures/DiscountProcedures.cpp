#include "database/procedures/DiscountProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// In: hospital number, visit number. Out: DiscType of the patient's discount registration for
// the visit, else his registration for every visit; no row when he has none.
db::Recordset spRadio_GetDiscountType(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT DiscType FROM radiology.tbPatientDiscount WHERE HospNum = :hosp "
                   "AND (IDNum = :idnum OR COALESCE(IDNum, '') = '') "
                   "ORDER BY CASE WHEN IDNum = :idnum THEN 0 ELSE 1 END LIMIT 1",
                   {{":hosp", in.text(0).trimmed()}, {":idnum", in.text(1).trimmed()}});
}

// In: revenue code, item code, discount type, social-service classification, mark-up flag (not
// used by this hospital's rates). Out: Price (the item's cash rate), Discount (the percentage of
// the type and class, else of the type for every class) and NetAmount; no row for an item not
// on the price list. Without a rate the discount is 0.
db::Recordset spRadio_GetDiscount(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset item = c.query(
        "SELECT RateA FROM radiology.tbBillExamListing WHERE RevenueID = :revenue AND ItemID = :item",
        {{":revenue", in.text(0).trimmed()}, {":item", in.text(1).trimmed()}});
    if (item.empty())
        return {};
    const Money price = item.isNull(0, "RateA") ? Money() : item.money(0, "RateA");
    const db::Recordset rate = c.query(
        "SELECT Percentage FROM radiology.tbDiscountRates WHERE DiscType = :type "
        "AND (MSSClassification = :class OR COALESCE(MSSClassification, '') = '') "
        "ORDER BY CASE WHEN MSSClassification = :class THEN 0 ELSE 1 END LIMIT 1",
        {{":type", in.text(2)}, {":class", in.text(3)}});
    const Money percentage = rate.empty() ? Money() : rate.money(0, "Percentage");
    const Money discount = (price * percentage / 100).roundedToCents();
    return db::Recordset({"Price", "Discount", "NetAmount"},
                         {{QVariant::fromValue(price), QVariant::fromValue(discount),
                           QVariant::fromValue(price - discount)}});
}

} // namespace

void registerDiscountProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_GetDiscountType", spRadio_GetDiscountType);
    catalog.procedure("radiology.spRadio_GetDiscount", spRadio_GetDiscount);
}

} // namespace procedures
