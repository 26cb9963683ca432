#pragma once
#include "pricing/PricingHost.h"

#include <QString>
#include <functional>

namespace pricing { class ChargeGrid; class ChargeLineLayout; }

// How one request window's supply look-up behaves where the windows differ.
struct SupplyLookUpVariant
{
    bool refuseEmptyLocation = false;     // a line without a location finds nothing, silently
    bool wholeNumberID = false;           // a typed number is the item's ID as a number (leading zeros dropped)
    bool alwaysSayNotFound = false;       // "Supply not found on file." whatever the caller asks
    bool lookAgainForName = false;        // after the no-stock message a name search opens the list again
    bool cashClassForTextVisit = false;   // non-ER price: the visit's room class, "A" for a visit box not a number
    bool sellingPriceBySetting = false;   // link off: RisSellingPriceIn picks the in- or out-patient price
    bool sellingPriceByPatient = false;   // link off: the patient's type picks the in- or out-patient price
                                          // (with sellingPriceBySetting: an in-patient or the setting)
    bool sellingPriceAlways = false;      // the selling price whether the inventory link is on or off
    bool stockLeftToQuantity = false;     // no stock refusal here: the grid checks the quantity typed against it
    bool writesLocation = false;          // tail: the location written back into the line
    bool quantityOne = false;             // tail: Quantity "1" (else Quantity opened)

    static const SupplyLookUpVariant &inPatient();
    static const SupplyLookUpVariant &outPatient();
    static const SupplyLookUpVariant &assessment();
    static const SupplyLookUpVariant &chargeAccount();
};

// The patient a supply is looked up and priced for: the number the opener handed the window
// (the search's patient and the ER price's) and the header's number box.
struct SupplyPatient
{
    QString handedNumber;
    QString numberBox;
    bool admitted = false;      // an in-patient, where the window's patient type decides the price
};

// "Proper Case": the first letter of every word capital, the rest small.
QString properCase(const QString &text);

// The supply and medicine look-up of a request window's current line: an item of a stocked
// department found by number or picked from the drug list of the line's location, its stock
// checked, priced and written into the line. A failure of the database or of a component stops
// it with the line as it was.
class SupplyLookUp
{
public:
    SupplyLookUp(const SupplyLookUpVariant &variant, pricing::ChargeGrid &grid, const pricing::ChargeLineLayout &layout,
                 std::function<SupplyPatient()> patient, std::function<void()> openQuantity);

    // True when the line was filled.
    bool ValidateSupply(QString &code, const QString &location, bool showNotFound);
    // The item whose stock was read last.
    pricing::SupplyItem lastSupply() const { return m_last; }
    void setStockOnHand(const QString &text) { m_last.stockOnHand = text; }

private:
    bool lookUp(QString &code, const QString &location, bool showNotFound, bool mayLookAgain);
    QString price(const QString &itemID, const QString &location, const SupplyPatient &patient) const;

    const SupplyLookUpVariant &m_variant;
    pricing::ChargeGrid &m_grid;
    const pricing::ChargeLineLayout &m_layout;
    std::function<SupplyPatient()> m_patient;
    std::function<void()> m_openQuantity;
    pricing::SupplyItem m_last;
};
