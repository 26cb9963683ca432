/*
 * Sets up two supply-room items with stock and prices, links supplies to two exams and turns on
 * one setup switch in each of three departments. The exam lines refer to items by code, and only
 * 40001 and 40002 are created here. The CT items 10001 and 10003 have to come from elsewhere.
 */
#include "database/demo/RequestSupplies.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

void requestSupplies(db::Connection &c)
{
    const struct { const char *item, *name; double onHand, in, out; } items[] = {
        {"40001", "SURGICAL GAUZE 4X4", 500, 12.5, 14},
        {"40002", "X-RAY FILM 14X17 (SUPPLY ROOM)", 300, 95, 110},
    };
    for (const auto &i : items) {
        insertRow(c, "inventory.tbInvMaster",
                  {{"ItemID", i.item}, {"ItemName", i.name}, {"Unrestricted", "1"},
                   {"SellingPriceIn", QVariant::fromValue(Money::fromDouble(i.in))},
                   {"SellingPriceOut", QVariant::fromValue(Money::fromDouble(i.out))}});
        insertRow(c, "inventory.tbInvent", {{"LocationID", "21"}, {"ItemID", i.item}, {"OnHand", i.onHand}});
        // Prices per room class are the base price times a factor. Gauze at 12.50 stays 12.50 for
        // C and becomes 13.75 for D and 15.00 for I. The first entry spells out std::pair so that
        // the list's element type can be deduced.
        for (const auto &[roomClass, factor] : {std::pair{"C", 1.0}, {"D", 1.1}, {"I", 1.2}})
            insertRow(c, "inventory.tbInvSocialize",
                      {{"LocationID", "21"}, {"ItemID", i.item}, {"RoomClassID", roomClass},
                       {"SellingPriceIn", QVariant::fromValue(Money::fromDouble(i.in * factor))},
                       {"SellingPriceOut", QVariant::fromValue(Money::fromDouble(i.out * factor))}});
    }

    const struct { const char *department, *exam, *revenue, *item, *name; double quantity; const char *location, *kind; }
        supplies[] = {
            {"XR", "XR001", "SP", "40002", "X-RAY FILM 14X17 (SUPPLY ROOM)", 1, "21", "SUP-RAD"},
            {"XR", "XR001", "SP", "40001", "SURGICAL GAUZE 4X4", 2, "21", ""},
            {"CT", "CT002", "C2", "10003", "IOPAMIDOL 370 CONTRAST 100ML", 1, "20", "SUP-CON"},
            {"CT", "CT002", "C2", "10001", "DISPOSABLE SYRINGE 10CC", 2, "20", "SUP-CON"},
        };
    for (const auto &s : supplies)
        insertRow(c, "radiology.tbExamSupplies",
                  {{"DepartmentID", s.department}, {"ExamCode", s.exam}, {"RevenueID", s.revenue}, {"ItemID", s.item},
                   {"Itemdesc", s.name}, {"Quantity", s.quantity}, {"Location", s.location}, {"InventoryCode", s.kind}});
    // The default film is the same 40002 that the first supply line gives to XR001.
    insertRow(c, "radiology.tbInvDefaultFilm",
              {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"RevenueID", "SP"}, {"FilmCode", "40002"}});

    const std::pair<const char *, const char *> switches[] = {
        {"XR", "AllowZeroOnHand"}, {"CT", "FilmStockCard"}, {"US", "SupplyNoPrice"}};
    // A column name cannot be bound as a parameter, so it is put into the statement's text from
    // the fixed list above, and only the department is bound. The update needs the department's
    // setup row to exist.
    for (const auto &[department, column] : switches)
        c.execute(QStringLiteral("UPDATE radiology.tbRadioSetup SET %1 = '1' WHERE Department = :department")
                      .arg(QLatin1String(column)),
                  {{":department", department}});
}

} // namespace demo
