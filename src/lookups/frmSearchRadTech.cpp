/*
 * Searches radiographers through a stored procedure and writes the chosen code and name into boxes
 * of another window. Form_Load empties the grid, copies SearchText into the box and runs the first
 * search; the search button and Enter in the box repeat it. cmdSelect_Click then reads
 * lblIndicator to decide which window receives the pick, and done clears the label once the dialog
 * finishes. An opener therefore has to set the label for each showing, or the pick goes to the
 * film inventory window.
 */
#include "lookups/frmSearchRadTech.h"
#include "lookups/ListWindowParts.h"

#include "core/State.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "results/entry/frmResultEntry.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmSearchRadTech::ResultEntry = QStringLiteral("frmResultEntry");
const QString frmSearchRadTech::FilmsReleased = QStringLiteral("frmFilmsReleased");

frmSearchRadTech::frmSearchRadTech(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSearchRadTech::buildUi()
{
    setWindowTitle(QStringLiteral("Search Radiographer"));
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(6000));
    auto *layout = new QVBoxLayout(this);

    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Search Radiographer (Rad.Tech.)  "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    // A hidden label that works as a variable: openers write its text and cmdSelect_Click compares
    // it.
    lblIndicator = new QLabel(this);
    lblIndicator->hide();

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

void frmSearchRadTech::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmSearchRadTech::SearchRadTech);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearchRadTech::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(grdSelect, &FlexGrid::DblClick, this, &frmSearchRadTech::cmdSelect_Click);
    ui::connect(grdSelect, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdSelect_Click();
        }
    });
}

void frmSearchRadTech::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // Each use starts afresh: nobody found yet.
    grdSelect->Clear();
    // Two columns are fewer than the three cmdSelect_Click requires, so nothing can be picked
    // until a search has bound a result.
    grdSelect->setRows(2);
    grdSelect->setCols(2);
    lblTotal->setText(QStringLiteral("Total Records Listed :  0"));
    // SearchRadTech reads its text from the box, so the box is filled first.
    txtSearch->setText(SearchText);
    SearchRadTech();
}

void frmSearchRadTech::SearchRadTech()
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_SelectRadTech"), {txtSearch->text().trimmed()});
    // A miss keeps the list and the total of the last search that found someone.
    if (rs.empty())
        return;
    grdSelect->Clear();
    grdSelect->bindRecordset(rs);
    // The code stands in column 1 and the name in column 2, the order cmdSelect_Click relies on;
    // column 0 is only a narrow margin.
    grdSelect->setTextMatrix(0, 1, QStringLiteral(" Code "));
    grdSelect->setTextMatrix(0, 2, QStringLiteral(" Name "));
    const int widths[] = {100, 1000, 3000};
    for (int col = 0; col < 3; ++col)
        grdSelect->setColWidth(col, widths[col]);
    lblTotal->setText(QStringLiteral("Total Records Listed :  ") + QString::number(rs.count()));
}

void frmSearchRadTech::cmdSelect_Click()
{
    const int row = grdSelect->Row();
    // Before anyone was found there is no pick to write.
    if (row < 1 || row >= grdSelect->Rows() || grdSelect->Cols() < 3 || grdSelect->TextMatrix(row, 1).isEmpty())
        return;
    const QString code = grdSelect->TextMatrix(row, 1);
    const QString name = grdSelect->TextMatrix(row, 2);
    const QString indicator = lblIndicator->text();
    // The comparison is exact, case included: "frmResultEntry" fills txtRadTechID and txtRadTech,
    // while "frmresultentry" would fall through to the film inventory window.
    if (indicator == ResultEntry) {
        auto &entry = ui::form<frmResultEntry>();
        entry.txtRadTechID->setText(code);
        entry.txtRadTech->setText(name);
    } else if (indicator == FilmsReleased) {
        auto &released = ui::form<frmFilmsReleased>();
        released.txtRadCode->setText(code);
        released.lblRadTech->setText(name);
    } else {
        auto &inventory = ui::form<frmFilmInventory>();
        inventory.txtRadCode->setText(code);
        inventory.lblRadTech->setText(name);
    }
    accept();
}

// QDialog sends accept and reject through done, so the label is cleared after a pick as well as
// after a cancel. cmdSelect_Click has finished reading it by then.
void frmSearchRadTech::done(int result)
{
    lblIndicator->clear();
    QDialog::done(result);
}

// Enter and Down are consumed: the first searches without reaching the dialog, the second moves to
// the grid and leaves its current row alone.
bool frmSearchRadTech::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { SearchRadTech(); });
            return true;
        }
        if (key == Qt::Key_Down) {
            grdSelect->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
