#pragma once
#include "pricing/ChargeField.h"
#include "platform/types/Money.h"

#include <QString>

namespace pricing {

class ChargeGrid;
class ChargeLineLayout;

// One row of a charge grid, read and written by field. A field the window's grid does not have
// reads as empty text and takes no writes.
class ChargeLine
{
public:
    ChargeLine(ChargeGrid &grid, const ChargeLineLayout &layout, int row);

    int row() const { return m_row; }
    bool has(ChargeField field) const;
    QString text(ChargeField field) const;
    void setText(ChargeField field, const QString &text);
    Money money(ChargeField field) const;
    Money quantity() const;                                      // the Quantity cell, exact
    void setAmount(ChargeField field, const Money &value);       // "0.00"
    void setPlain(ChargeField field, const Money &value);        // 37.5

    bool hasCode() const { return !text(ChargeField::Code).trimmed().isEmpty(); }
    bool isDoctorLine() const;                                   // department "MD"
    bool isSupplyLine() const { return !text(ChargeField::Location).isEmpty(); }

private:
    ChargeGrid &m_grid;
    const ChargeLineLayout &m_layout;
    int m_row;
};

} // namespace pricing
