#include "support/windows/PricingTestWindow.h"

#include "pricing/PricingVariant.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

using pricing::Box;
using pricing::TotalBox;

PricingTestWindow::PricingTestWindow(const pricing::PricingVariant &variant, pricing::PricingPorts ports,
                                     QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_engine = std::make_unique<pricing::PricingEngine>(variant, *this, *m_grid, ports);
    connectSignals();
    open();
}

PricingTestWindow::~PricingTestWindow() = default;

void PricingTestWindow::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    grdTable = new FlexGrid(this);
    chkStat = new QCheckBox("STAT", this);
    chkERPatient = new QCheckBox("ER Patient", this);
    chkHoliday = new QCheckBox("&Holiday/Sunday", this);
    chkPortable = new QCheckBox("Portable", this);
    txtTotal = new QLineEdit(this);
    txtDiscount = new QLineEdit(this);
    txtNetAmount = new QLineEdit(this);
    txtGross = new QLineEdit(this);
    for (QWidget *w : std::initializer_list<QWidget *>{grdTable, chkStat, chkERPatient, chkHoliday, chkPortable,
                                                       txtTotal, txtDiscount, txtNetAmount, txtGross})
        layout->addWidget(w);
}

void PricingTestWindow::connectSignals()
{
    // Every change of a box's value, by the user or by code, is reported; the engine decides
    // whether it is a change it has not seen yet.
    for (const Box b : {Box::Stat, Box::ERPatient, Box::Holiday, Box::Portable}) {
        ui::connect(checkBox(b), &QCheckBox::toggled, this, [this, b] { m_engine->boxChanged(b); });
        ui::connect(checkBox(b), &QCheckBox::clicked, this, [this, b] { m_engine->boxChanged(b); });
    }
}

void PricingTestWindow::open(const pricing::LayoutSettings &settings)
{
    m_engine->reset(settings);
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

void PricingTestWindow::openWithConditions(const QString &requestNum, bool portable)
{
    LoadedRequestNum = requestNum;
    m_engine->LoadMarkUpOptions();
    if (!requestNum.isEmpty()) {
        m_engine->GetMarkUps();
        m_engine->ValidateStat();
        m_engine->setBox(Box::Portable, portable);
    }
    m_engine->EvaluateMarkUps();
}

bool PricingTestWindow::box(Box box) const
{
    return checkBox(box)->isChecked();
}

void PricingTestWindow::setBox(Box box, bool ticked)
{
    checkBox(box)->setChecked(ticked);
}

void PricingTestWindow::setBoxEnabled(Box box, bool enabled)
{
    checkBox(box)->setEnabled(enabled);
}

void PricingTestWindow::setBoxVisible(Box box, bool visible)
{
    checkBox(box)->setVisible(visible);
}

void PricingTestWindow::disableEntry()
{
    grdTable->setEnabled(false);
}

void PricingTestWindow::closeWindow()
{
    closedByEngine = true;
    close();
}

void PricingTestWindow::setTotalBox(TotalBox box, const QString &text)
{
    totalBox(box)->setText(text);
}

core::Answer PricingTestWindow::ask(const core::Prompt &prompt)
{
    return ui::msgBox(prompt.text, prompt.style, prompt.title);
}

QCheckBox *PricingTestWindow::checkBox(Box box) const
{
    switch (box) {
    case Box::Stat: return chkStat;
    case Box::ERPatient: return chkERPatient;
    case Box::Holiday: return chkHoliday;
    case Box::Portable: return chkPortable;
    }
    return chkStat;
}

QLineEdit *PricingTestWindow::totalBox(TotalBox box) const
{
    switch (box) {
    case TotalBox::Total: return txtTotal;
    case TotalBox::Discount: return txtDiscount;
    case TotalBox::NetAmount: return txtNetAmount;
    case TotalBox::Gross: return txtGross;
    }
    return txtTotal;
}
