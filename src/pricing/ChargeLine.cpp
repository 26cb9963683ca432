/*
 * Turns a field name into a grid cell through the layout, so pricing code works alike on windows
 * whose columns differ. text and setText do the lookup; the money, quantity, amount and department
 * calls all go through them. Nothing is cached, so each read sees the cell as it now stands. The
 * grid and layout are held by reference and must outlive the line.
 */
#include "pricing/ChargeLine.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLineLayout.h"

namespace pricing {

ChargeLine::ChargeLine(ChargeGrid &grid, const ChargeLineLayout &layout, int row)
    : m_grid(grid), m_layout(layout), m_row(row)
{
}

bool ChargeLine::has(ChargeField field) const
{
    return m_layout.has(field);
}

QString ChargeLine::text(ChargeField field) const
{
    return has(field) ? m_grid.text(m_row, m_layout.column(field)) : QString();
}

void ChargeLine::setText(ChargeField field, const QString &text)
{
    if (has(field))
        m_grid.setText(m_row, m_layout.column(field), text);
}

Money ChargeLine::money(ChargeField field) const
{
    return cell::money(text(field));
}

Money ChargeLine::quantity() const
{
    return cell::quantity(text(ChargeField::Quantity));
}

void ChargeLine::setAmount(ChargeField field, const Money &value)
{
    setText(field, cell::amount(value));
}

void ChargeLine::setPlain(ChargeField field, const Money &value)
{
    setText(field, cell::plain(value));
}

bool ChargeLine::isDoctorLine() const
{
    return text(ChargeField::Department) == cell::DoctorDepartment;
}

} // namespace pricing
