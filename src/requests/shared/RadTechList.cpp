#include "requests/shared/RadTechList.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RecordPick.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The designed 10 twips under the box: less than a pixel (15 twips) at the designed resolution.
constexpr int PanelGapPixels = 1;

} // namespace

RadTechList::RadTechList(Controls controls, bool placeUnderBox)
    : m_c(controls), m_placeUnderBox(placeUnderBox)
{
    // The code is the pick's alone: a name typed over the one picked is a search, and the code
    // goes with it until a name is picked again, so no code stands beside another person's name.
    m_pick = std::make_unique<ui::LookedUpCodes>();
    m_pick->add(*m_c.txtRadTech, {m_c.txtRadTechID});
}

RadTechList::~RadTechList() = default;

void RadTechList::cmdRadCode_Click()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SelectRadTech"), {m_c.txtRadTech->text()});
    m_c.grdDoctors->bindRecordset(rs);
    Init_DoctorsGrid();
    if (m_placeUnderBox)
        place();
    m_c.pctDoctors->show();
    m_c.pctDoctors->raise();
}

void RadTechList::Init_DoctorsGrid()
{
    m_c.lblDoctors->setText(QStringLiteral("RadTech"));
    if (m_c.grdDoctors->Cols() < 3)
        m_c.grdDoctors->setCols(3);
    m_c.grdDoctors->setColWidth(0, 200);
    m_c.grdDoctors->setColWidth(1, 1000);
    m_c.grdDoctors->setColWidth(2, 3000);
}

void RadTechList::place()
{
    QWidget *parent = m_c.pctDoctors->parentWidget();
    const QPoint box = m_c.txtRadTech->mapTo(parent, QPoint(0, 0));
    const QPoint button = m_c.cmdRadCode->mapTo(parent, QPoint(0, 0));
    m_c.pctDoctors->move(button.x() - (m_c.pctDoctors->width() - m_c.cmdRadCode->width()),
                         box.y() + m_c.txtRadTech->height() + PanelGapPixels);
}

void RadTechList::grdDoctors_Click()
{
    if (m_c.grdDoctors->Rows() < SingleClickRows)
        grdDoctors_DblClick();
}

void RadTechList::grdDoctors_DblClick()
{
    const int row = m_c.grdDoctors->Row();
    if (row < 1 || row >= m_c.grdDoctors->Rows() || m_c.grdDoctors->Cols() < 3)
        return;
    m_c.txtRadTechID->setText(m_c.grdDoctors->TextMatrix(row, 1));
    m_c.txtRadTech->setText(m_c.grdDoctors->TextMatrix(row, 2));
    m_c.pctDoctors->hide();
}

void RadTechList::Image7_Click()
{
    m_c.pctDoctors->hide();
}
