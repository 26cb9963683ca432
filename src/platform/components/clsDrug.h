#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db { class Connection; }

namespace Medikor {

// Drug information is called with positional arguments, as its callers list them. An argument
// the caller leaves out is std::nullopt: the component tells it from an empty value.
using Argument = std::optional<QVariant>;
using Arguments = std::vector<Argument>;

// The stock of the item found last, at the location it was searched at.
struct InventInfo
{
    double StockOnHand = 0;
    Money SellingPriceIn;          // in-patient price
    Money SellingPriceOut;         // out-patient price
};

// One medicine or supply item: searched by code, then read field by field.
class DrugItem
{
public:
    virtual ~DrugItem() = default;

    // (item number, location[, left out, admission or registration number]). True when the item
    // was found at the location; the fields below then describe it.
    virtual bool SearchDrug(const Arguments &arguments) = 0;
    // Posts one stock-card line; the callers give the order of the arguments.
    virtual void AppendStockCard(const Arguments &arguments) = 0;

    QString DrugCode;
    QString DrugName;
    QString Status;
    InventInfo Invent;
};

// The drug information component.
class clsDrug
{
public:
    static constexpr char ProgID[] = "Medikor.clsDrug";
    virtual ~clsDrug() = default;

    // False when the component cannot work on this connection.
    virtual bool InitConnect(db::Connection &connection) = 0;
    virtual DrugItem &Drug() = 0;
};

} // namespace Medikor
