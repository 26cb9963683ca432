/*
 * Searches radiologists as the user types and writes the chosen name and code into the request
 * master window. Form_Load fills the box from SearchText and runs the first search; later ones
 * come from typing, the search button or Enter. SearchRadiologists replaces the grid's content
 * with each result, leaving an empty row when nobody matches, and cmdSelect_Click copies whatever
 * the current row holds before it closes the dialog.
 */
#include "lookups/frmSearchRadTechRMaster.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/ListWindowParts.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchRadTechRMaster::frmSearchRadTechRMaster(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSearchRadTechRMaster::buildUi()
{
    resize(FlexGrid::twipsToPixels(4800), FlexGrid::twipsToPixels(6000));
    auto *layout = new QVBoxLayout(this);

    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Search Radiologist    "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    const lookups::SearchRecords list = lookups::addSearchRecords(*this, *layout);
    txtSearch = list.txtSearch;
    cmdSearch = list.cmdSearch;
    grdSelect = list.grdSelect;
    lblTotal = list.lblTotal;
    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;

    txtSearch->installEventFilter(this);
}

void frmSearchRadTechRMaster::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmSearchRadTechRMaster::SearchRadiologists);
    // The list follows the box as the user types.
    ui::connect(txtSearch, &QLineEdit::textEdited, this, &frmSearchRadTechRMaster::SearchRadiologists);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearchRadTechRMaster::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(grdSelect, &FlexGrid::DblClick, this, &frmSearchRadTechRMaster::cmdSelect_Click);
}

void frmSearchRadTechRMaster::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // setText does not emit textEdited, which reports only the user's own edits, so the first
    // search has to be called by hand and runs once.
    txtSearch->setText(SearchText);
    SearchRadiologists();
}

// Sets the captions from a format string whose columns are divided by |, then the widths of the
// same three columns.
void frmSearchRadTechRMaster::setHeader(const QString &format)
{
    grdSelect->setFormatString(format);
    const int widths[] = {100, 3000, 1000};
    for (int col = 0; col < 3; ++col)
        grdSelect->setColWidth(col, widths[col]);
}

void frmSearchRadTechRMaster::SearchRadiologists()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SearchRadiologists"),
                                             {QStringLiteral("3"), txtSearch->text().trimmed()});
    // The call has returned by now, so a failing one leaves the old list in place; a search that
    // finds nobody does empty it.
    grdSelect->Clear();
    if (rs.empty()) {
        // The count keeps what the last search that found someone said.
        grdSelect->setRows(2);
        setHeader(QStringLiteral(" |Code | Name "));
        return;
    }
    // Name in column 1 and code in column 2, as cmdSelect_Click reads them.
    setHeader(QStringLiteral(" | Name | Code "));
    grdSelect->bindRecordset(rs);
    lblTotal->setText(QStringLiteral("Total Records Listed :  ") + QString::number(rs.count()));
}

void frmSearchRadTechRMaster::cmdSelect_Click()
{
    const int row = grdSelect->Row();
    // A row or column out of range reads as empty text, so Select on an empty list clears both
    // boxes of the request master and still closes.
    const auto cell = [&](int col) {
        return row >= 1 && row < grdSelect->Rows() && col < grdSelect->Cols() ? grdSelect->TextMatrix(row, col) : QString();
    };
    // The name first: the code's change then searches, or empties the name for an empty code.
    auto &master = ui::form<frmRequestMaster>();
    master.txtRadsName->setText(cell(1));
    master.txtRadsCode->setText(cell(2));
    accept();
}

// Down only moves the focus to the grid; Enter repeats the search even when the text has not
// changed, and does not reach the dialog.
bool frmSearchRadTechRMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { SearchRadiologists(); });
            return true;
        }
        if (key == Qt::Key_Down) {
            grdSelect->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
