#include "masters/frmSearchFormFormats.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchFormFormats::frmSearchFormFormats(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

void frmSearchFormFormats::buildUi()
{
    setObjectName(QStringLiteral("frmSearchFormFormats"));
    setWindowTitle(QStringLiteral("Search List"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Products"));
    Shape2 = band.Shape2;
    band.Shape2->layout()->addWidget(new QLabel(QStringLiteral("#Hospital#"), band.Shape2));

    // The search box shows the code the list was filtered by; it and "AutoSearch" search nothing.
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Products "), this));
    txtSearchStr = new QLineEdit(this);
    search->addWidget(txtSearchStr, 1);
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    search->addWidget(chkAutoSearch);
    layout->addLayout(search);

    auto *records = new QGroupBox(QStringLiteral("Records List"), this);
    auto *recordsLayout = new QVBoxLayout(records);
    grdDispWindow = new FlexGrid(records);
    grdDispWindow->setSelectionMode(FlexGrid::SelectionByRow);
    recordsLayout->addWidget(grdDispWindow, 1);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total Records:"), records));
    lblTotal = new QLabel(QStringLiteral("0"), records);
    total->addWidget(lblTotal);
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Help Tip"), records));
    recordsLayout->addLayout(total);
    layout->addWidget(records, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton *button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(5000), FlexGrid::twipsToPixels(5500));
}

void frmSearchFormFormats::connectSignals()
{
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearchFormFormats::cmdSelect_Click);
    ui::connect(grdDispWindow, &FlexGrid::DblClick, this, &frmSearchFormFormats::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmSearchFormFormats::cmdCancel_Click);
}

void frmSearchFormFormats::Form_Load()
{
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
    txtSearchStr->setText(FormatID);
    LoadList();
}

void frmSearchFormFormats::LoadList()
{
    const core::Department &department = core::state().department;
    const db::Recordset rs =
        Criteria == QLatin1String("FILMS")
            ? core::db().call(QStringLiteral("radiology.spRadio_SearchFilms"),
                              {department.CurrentDepartmentForm, txtSearchStr->text()})
            : core::db().call(QStringLiteral("radiology.spRadio_SearchFormFormats"),
                              {department.CurrentRevenueID, txtSearchStr->text()});
    if (rs.empty()) {
        grdDispWindow->setRows(1);
        grdDispWindow->Clear();
        return;
    }
    grdDispWindow->bindRecordset(rs);
    const int widths[] = {100, 0, 1000, 3000, 100};
    for (int col = 0; col < 5; ++col)
        grdDispWindow->setColWidth(col, widths[col]);
}

// An empty list has no row to choose: the window closes as Cancel does.
void frmSearchFormFormats::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    if (row >= grdDispWindow->FixedRows() && row < grdDispWindow->Rows()) {
        FormatName = grdDispWindow->TextMatrix(row, 3);
        FormatID = grdDispWindow->TextMatrix(row, 2);
    }
    accept();
}

void frmSearchFormFormats::cmdCancel_Click()
{
    reject();
}
