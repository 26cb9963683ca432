#pragma once
#include <cstddef>

namespace pricing {

// The fields of a charge line. Each window's grid holds them in columns of its own
// (ChargeLineLayout); code that prices a line names the field, never the column.
enum class ChargeField {
    Department, Code, Description, Price, Quantity, Amount,
    Classification, FilmEntry, CanEdit, RegularPrice, PortablePrice,
    Film1, Film2, Film3, Film4, Film5, Film6, Film7,
    FixedRate, Location, InventoryCode,
    LimitMarkup, BeyondMarkup, CompanyMarkup, StatMarkup, ERMarkup, HolidayMarkup,
    StatFlag, RequestNum,
    ReaderCode, ReaderName, ReaderFee, PFCode, PFName, PFFee,
    RequestType, Discount, NetAmount,
    Count_
};

inline constexpr std::size_t ChargeFieldCount = std::size_t(ChargeField::Count_);

} // namespace pricing
