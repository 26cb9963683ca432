/*
 * Fills the current charge line with one stocked item. ValidateSupply passes to lookUp, which
 * settles an item number, has SearchDrug find the item, checks its stock, asks price() for the
 * amount and only then writes the line. drug() reads the item from the shared DrugInfo component,
 * so the search has to succeed before the stock check and price() run. The variant's flags choose
 * the branches on the way.
 */
#include "requests/shared/SupplyLookUp.h"

#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "core/Inventory.h"
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/ui/MessageBox.h"

#include <cmath>

using F = pricing::ChargeField;

namespace {

// A reference into the shared component, not a copy, so it is read only after SearchDrug has
// returned true for the wanted item.
Medikor::DrugItem &drug()
{
    return components::required(components::globals().DrugInfo).Drug();
}

} // namespace

const SupplyLookUpVariant &SupplyLookUpVariant::inPatient()
{
    // The variants are function-local statics because SupplyLookUp keeps a reference to its
    // variant, which has to outlive it.
    static const SupplyLookUpVariant v{.refuseEmptyLocation = true, .wholeNumberID = true, .lookAgainForName = true};
    return v;
}

const SupplyLookUpVariant &SupplyLookUpVariant::outPatient()
{
    // For a visit that is not ER and with the inventory link on, a number box such as "OP12" is
    // not numeric and is priced as class "A".
    static const SupplyLookUpVariant v{.alwaysSayNotFound = true, .cashClassForTextVisit = true,
                                       .sellingPriceBySetting = true, .writesLocation = true, .quantityOne = true};
    return v;
}

const SupplyLookUpVariant &SupplyLookUpVariant::assessment()
{
    // Without sellingPriceBySetting, patient.admitted alone picks the selling price and
    // RisSellingPriceIn plays no part.
    static const SupplyLookUpVariant v{.sellingPriceByPatient = true, .stockLeftToQuantity = true,
                                       .writesLocation = true};
    return v;
}

// The charge-account window's: the item as typed when it is a number, the in-patient price for an
// admission number or under the setting, no stock refusal, Price and Quantity left to the move.
const SupplyLookUpVariant &SupplyLookUpVariant::chargeAccount()
{
    // sellingPriceAlways makes price() return before its socialized-price calls, so the inventory
    // link makes no difference here.
    static const SupplyLookUpVariant v{.alwaysSayNotFound = true, .sellingPriceBySetting = true,
                                       .sellingPriceByPatient = true, .sellingPriceAlways = true,
                                       .stockLeftToQuantity = true};
    return v;
}

// Only white space starts a new word: "X-RAY FILM (LARGE)" becomes "X-ray Film (large)", since the
// bracket uses up the start of its word.
QString properCase(const QString &text)
{
    QString proper = text.toLower();
    bool start = true;
    for (QChar &c : proper) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return proper;
}

SupplyLookUp::SupplyLookUp(const SupplyLookUpVariant &variant, pricing::ChargeGrid &grid,
                           const pricing::ChargeLineLayout &layout, std::function<SupplyPatient()> patient,
                           std::function<void()> openQuantity)
    : m_variant(variant), m_grid(grid), m_layout(layout), m_patient(std::move(patient)),
      m_openQuantity(std::move(openQuantity))
{
}

bool SupplyLookUp::ValidateSupply(QString &code, const QString &location, bool showNotFound)
{
    return lookUp(code, location, showNotFound, m_variant.lookAgainForName);
}

// The second look of a name search does not look a third time: a clerk who picks the same empty
// item again is told once more and the line stays as it was.
bool SupplyLookUp::lookUp(QString &code, const QString &location, bool showNotFound, bool mayLookAgain)
{
    if (m_variant.refuseEmptyLocation && location.isEmpty())
        return false;
    core::State &state = core::state();
    pricing::ChargeLine line(m_grid, m_layout, m_grid.row());
    Formulon::clsFormulon &list = components::required(components::globals().DrugList);
    list.ListTitle = properCase(line.text(F::Description));
    list.DrugsORCSR = false;

    // A typed number is taken as the item ID without opening the list; other text goes to
    // ShowList, whose answer becomes the ID.
    const bool typedNumber = rt::IsNumeric(code.trimmed());
    QString itemID = typedNumber ? code : list.ShowList(code, true, location);
    // The in-patient window keys items by number: "007" is item 7.
    if (m_variant.wholeNumberID && rt::IsNumeric(itemID.trimmed()))
        itemID = QString::number(qint64(std::llround(rt::Val(itemID))));

    // Asked for at each look-up, so the numbers are those of this moment and not of construction.
    const SupplyPatient patient = m_patient();
    if (!ModFunc::SearchDrug(itemID, location, patient.handedNumber)) {
        if (showNotFound || m_variant.alwaysSayNotFound)
            ui::msgBox(QStringLiteral("Supply not found on file."), ui::Ok | ui::Information);
        return false;
    }
    const Medikor::DrugItem &item = drug();
    // Stock is noted and checked only under this setting; with it off, m_last keeps what an
    // earlier look-up left.
    if (state.setup.SetupAllowZeroOnHand) {
        m_last = {item.DrugName, QString::number(item.Invent.StockOnHand)};
        state.handover.SupplyItemName = item.DrugName;
        // The refusal needs all three conditions: stock 0 with "3" in the line's Location is
        // refused, while the same stock with Location "0" goes on to pricing. The location tested
        // is the line's own, not the parameter.
        if (!m_variant.stockLeftToQuantity && item.Invent.StockOnHand <= 0 && rt::Val(line.text(F::Location)) > 0) {
            ui::msgBox(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."));
            if (mayLookAgain && !typedNumber) {
                QString again = code;
                lookUp(again, line.text(F::Location), false, false);
            }
            return false;
        }
    }
    const QString name = item.DrugName;
    QString amount = price(itemID, location, patient);
    // The amount is replaced after price() has run, so a failure in pricing still stops the
    // look-up before the line is touched.
    if (state.setup.SetupSupplyNoPrice)
        amount = QStringLiteral("0.00");

    // Written only once every read has succeeded: a failure leaves the line as it was.
    line.setText(F::Code, itemID);
    line.setText(F::Description, name);
    line.setText(F::Price, amount);
    if (m_variant.writesLocation)
        line.setText(F::Location, location);
    // Quantity comes after the code and price are in the line. An empty callback leaves it alone.
    if (m_variant.quantityOne) {
        line.setText(F::Quantity, QStringLiteral("1"));
    } else if (m_openQuantity) {
        m_openQuantity();
    }
    return true;
}

// Tries three sources in order: the item's own selling price, the socialized price of an ER visit,
// then the socialized price by room class.
QString SupplyLookUp::price(const QString &itemID, const QString &location, const SupplyPatient &patient) const
{
    const core::State &state = core::state();
    if (!state.hospital.InventoryLinkEnabled || m_variant.sellingPriceAlways) {
        const Medikor::InventInfo &stock = drug().Invent;
        // With neither selling-price flag set this is true, which gives the in-patient price. With
        // both set, a patient not admitted still gets it when RisSellingPriceIn is on.
        const bool bySetting = !m_variant.sellingPriceBySetting || state.ris.RisSellingPriceIn;
        const bool inPatientPrice = m_variant.sellingPriceByPatient
                                        ? patient.admitted || (m_variant.sellingPriceBySetting && state.ris.RisSellingPriceIn)
                                        : bySetting;
        return (inPatientPrice ? stock.SellingPriceIn : stock.SellingPriceOut).toString();
    }
    // The number box decides whether the visit is ER, but the price is asked for the handed
    // number.
    if (StoredProcs::IsERPatient(patient.numberBox))
        return ModFunc::GetSocializedPrice(itemID, location, patient.handedNumber, QStringLiteral("I")).toString();
    if (!m_variant.cashClassForTextVisit)
        return ModFunc::GetSocializedPrice(itemID, location, patient.numberBox, ModFunc::GetRoomClass(patient.numberBox))
            .toString();
    // The box only decides whether a class is looked up; the class itself and the price both go by
    // the handed number.
    const QString roomClass =
        rt::IsNumeric(patient.numberBox) ? ModFunc::GetRoomClass(patient.handedNumber) : QStringLiteral("A");
    return ModFunc::GetSocializedPrice(itemID, location, patient.handedNumber, roomClass).toString();
}
