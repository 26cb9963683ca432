/*
 * Lists the result form formats or the films that match a code, and hands the chosen row back
 * through FormatID and FormatName. Form_Load puts the controls back, colours them and copies
 * FormatID into the search box, from which LoadList takes its filter, so the caller has to set
 * Criteria and FormatID before the window loads. Select and a double-click share one handler that
 * copies the row and closes; listsFilms decides between the two lists wherever they differ.
 */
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

namespace {

const QString FormatsHeading = QStringLiteral("Result Form Formats");
const QString FilmsHeading = QStringLiteral("Films");

} // namespace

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
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, FormatsHeading);
    Shape2 = band.Shape2;
    lblSTitle = band.Label6;
    // Made a child of the band and added to the band's own layout, so the hospital name sits on
    // the coloured strip with the heading.
    lblHospital = new QLabel(band.Shape2);
    band.Shape2->layout()->addWidget(lblHospital);

    // The search box shows the code the list was filtered by; it and "AutoSearch" search nothing.
    auto *search = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("Search :"), this);
    search->addWidget(lblSearch);
    txtSearchStr = new QLineEdit(this);
    lblSearch->setBuddy(txtSearchStr);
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
    // Otherwise Enter in the search box would press an auto-default button and close the window.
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
    // Comes first, so that it cannot undo the colours and texts set below.
    m_built.restore();
    // Without a scheme the window keeps the colours it was built with.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
    lblSTitle->setText(listsFilms() ? FilmsHeading : FormatsHeading);
    lblHospital->setText(core::state().hospital.HospitalName);
    // Must precede LoadList, which reads the filter from this box and not from FormatID.
    txtSearchStr->setText(FormatID);
    LoadList();
}

// Films are looked up by the department's form and formats by its revenue code. Both results must
// hold the code in column 2 and the name in column 3, since the widths, the captions and
// cmdSelect_Click rely on those places.
void frmSearchFormFormats::LoadList()
{
    const core::Department &department = core::state().department;
    const db::Recordset rs =
        listsFilms()
            ? core::db().call(QStringLiteral("radiology.spRadio_SearchFilms"),
                              {department.CurrentDepartmentForm, txtSearchStr->text()})
            : core::db().call(QStringLiteral("radiology.spRadio_SearchFormFormats"),
                              {department.CurrentRevenueID, txtSearchStr->text()});
    // Nothing found leaves the columns captioned over no line.
    grdDispWindow->bindRecordset(rs);
    // Only active rows are listed, so their Active column says nothing and is not shown.
    const int widths[] = {100, 0, 1000, 3000, 0};
    // A width of 0 hides columns 1 and 4; the second limit guards against a result with fewer than
    // five columns.
    for (int col = 0; col < 5 && col < grdDispWindow->Cols(); ++col)
        grdDispWindow->setColWidth(col, widths[col]);
    // Written after the bind, which captions the columns itself.
    grdDispWindow->setTextMatrix(0, 2, QStringLiteral("Code"));
    grdDispWindow->setTextMatrix(0, 3, listsFilms() ? QStringLiteral("Film") : QStringLiteral("Format"));
    // The caption rows are not records: 13 rows with 1 fixed show a total of 12, and an empty list
    // shows 0.
    lblTotal->setText(QString::number(grdDispWindow->Rows() - grdDispWindow->FixedRows()));
}

bool frmSearchFormFormats::listsFilms() const
{
    // The comparison is exact and case-sensitive, so "films" would list the formats.
    return Criteria == QLatin1String("FILMS");
}

// An empty list has no row to choose: the window closes as Cancel does.
void frmSearchFormFormats::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    if (row >= grdDispWindow->FixedRows() && row < grdDispWindow->Rows()) {
        // Both are replaced together, so the name handed back belongs to the code.
        FormatName = grdDispWindow->TextMatrix(row, 3);
        FormatID = grdDispWindow->TextMatrix(row, 2);
    }
    accept();
}

void frmSearchFormFormats::cmdCancel_Click()
{
    reject();
}
