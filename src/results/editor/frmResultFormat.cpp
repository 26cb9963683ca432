/*
 * Lists the stored result formats in the program's colours and, on a double click, puts the chosen
 * row's second column into the shared hand-over state, where the pick remains after the window.
 * Form_Load reads the list afresh; the double click itself does not close the window.
 */
#include "results/editor/frmResultFormat.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowCaption.h"
#include "security/ColorScheme.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmResultFormat::frmResultFormat(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResultFormat"));
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    fraResultFormat = new QGroupBox(this);
    auto *frame = new QVBoxLayout(fraResultFormat);
    Shape2 = new QFrame(fraResultFormat);
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("Result Format"), Shape2);
    band->addWidget(Label6);
    ui::setHeading(*this, *Label6);
    frame->addWidget(Shape2);
    grdResultFormat = new FlexGrid(fraResultFormat);
    grdResultFormat->setObjectName(QStringLiteral("grdResultFormat"));
    grdResultFormat->setSelectionMode(FlexGrid::SelectionByRow);
    frame->addWidget(grdResultFormat, 1);
    layout->addWidget(fraResultFormat);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(4000));
    ui::connect(grdResultFormat, &FlexGrid::DblClick, this, &frmResultFormat::grdResultFormat_DblClick);
}

void frmResultFormat::Form_Load()
{
    // Without a stored colour scheme the controls keep their default look.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    grdResultFormat->setRows(1);
    grdResultFormat->Clear();
    // Columns are used by position below, so the table's own column order matters: the second is
    // handed over and the third is the one shown.
    const db::Recordset rs = core::db().query("SELECT * FROM radiology.tbRadioResultFormat ORDER BY Format");
    if (rs.empty())
        return;
    grdResultFormat->bindRecordset(rs);
    // The first two columns and the heading row are shrunk to 1, out of sight but still readable
    // through TextMatrix.
    grdResultFormat->setColWidth(0, 1);
    grdResultFormat->setColWidth(1, 1);
    grdResultFormat->setColWidth(2, 4500);
    grdResultFormat->setRowHeight(0, 1);
}

// Only the hand-over value changes: the department context stays whole, as a format is no
// department.
void frmResultFormat::grdResultFormat_DblClick()
{
    const int row = grdResultFormat->Row();
    // Row 0 is the heading, and the only row when no formats exist, so a double click there picks
    // nothing.
    if (row < 1 || row >= grdResultFormat->Rows())
        return;
    core::state().handover.SelectedResultFormat = grdResultFormat->TextMatrix(row, 1);
}
