/*
 * Shows a modal pick list that narrows as the user types and hands back the code of the chosen
 * row. Form_Load resets the answer, runs Query with the caller's Criteria and puts the first row's
 * name into the search box. From then on text flows both ways: a key in the box reruns the query,
 * while a move in the grid writes the row's name into the box. m_typing tells the two apart, so
 * that a grid move does not start a search. Select, Enter and a double click all end in
 * cmdSelect_Click, which fills ResultCode and Valid and closes.
 */
#include "lookups/frmSearch.h"

#include "core/State.h"
#include "lookups/OutpatientRegistration.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NameWidth = 4150;
constexpr int ResidentNameWidth = 1000;
constexpr int CodeWidth = 1500;

} // namespace

frmSearch::frmSearch(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSearch::buildUi()
{
    setWindowTitle(QStringLiteral("Search List"));
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the window measures 533 by 498
    // pixels.
    setFixedSize(FlexGrid::twipsToPixels(7995), FlexGrid::twipsToPixels(7470));

    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    auto *band = new QVBoxLayout(Shape2);
    lblSTitle = new QLabel(QStringLiteral("Products"), Shape2);
    QFont large = lblSTitle->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 6);
    lblSTitle->setFont(large);
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), Shape2);
    band->addWidget(lblSTitle);
    band->addWidget(lblHospital);
    layout->addWidget(Shape2);

    txtSearchStr = new QLineEdit(this);
    QFont bold = txtSearchStr->font();
    bold.setBold(true);
    txtSearchStr->setFont(bold);
    txtSearchStr->setValidator(new ui::UpperCase(txtSearchStr));
    layout->addWidget(txtSearchStr);

    auto *body = new QHBoxLayout;
    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto *frame = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = new FlexGrid(fraDispWinFrame);
    grdDispWindow->setSelectionMode(FlexGrid::SelectionByRow);
    frame->addWidget(grdDispWindow, 1);
    auto *total = new QHBoxLayout;
    lblTotalCap = new QLabel(QStringLiteral("Total Records:"), fraDispWinFrame);
    lblTotal = new QLabel(QStringLiteral("0"), fraDispWinFrame);
    total->addWidget(lblTotalCap);
    total->addWidget(lblTotal);
    total->addStretch(1);
    frame->addLayout(total);
    body->addWidget(fraDispWinFrame, 1);

    auto *buttons = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdRegister = new QPushButton(QStringLiteral("Register New Patient"), this);
    cmdRegister->hide();
    // Enter belongs to the search box and the grid, never to a default button.
    for (QPushButton *button : {cmdSelect, cmdCancel, cmdRegister}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    // The filter sees the box's keys before the box does; txtSearchStr_KeyDown depends on that to
    // set m_typing ahead of the text change.
    txtSearchStr->installEventFilter(this);
}

void frmSearch::connectSignals()
{
    // textChanged also fires for setText, so the grid's writes into the box reach
    // txtSearchStr_Change too and are turned away there by m_typing.
    ui::connect(txtSearchStr, &QLineEdit::textChanged, this, &frmSearch::txtSearchStr_Change);
    ui::connect(grdDispWindow, &FlexGrid::EnterCell, this, &frmSearch::grdDispWindow_RowColChange);
    ui::connect(grdDispWindow, &FlexGrid::KeyPress, this, &frmSearch::grdDispWindow_KeyPress);
    ui::connect(grdDispWindow, &FlexGrid::DblClick, this, &frmSearch::grdDispWindow_DblClick);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearch::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    ui::connect(cmdRegister, &QPushButton::clicked, this, &frmSearch::cmdRegister_Click);
}

void frmSearch::Form_Load()
{
    // Every showing starts from the design state, and a close by any other way than Select reads
    // as no choice.
    Valid = false;
    ResultCode.clear();
    cmdRegister->hide();
    // If m_typing were still set from an earlier showing, this clear would count as a search and
    // replace the caller's Criteria with an empty text; blocked signals prevent that.
    txtSearchStr->blockSignals(true);
    txtSearchStr->clear();
    txtSearchStr->blockSignals(false);

    applyColorScheme();
    lblHospital->setText(core::state().hospital.HospitalName);
    lblSTitle->setText(SearchCaption);
    runListQuery();

    // Bold goes to the current cell, so the loop makes each header cell current in turn; column 0
    // is left out.
    for (int col = 1; col < grdDispWindow->Cols(); ++col) {
        grdDispWindow->setRow(0);
        grdDispWindow->setCol(col);
        grdDispWindow->setCellFontBold(true);
    }
    if (hasResultRows())
        grdDispWindow->setRow(1);
    grdDispWindow->setCol(std::min(1, grdDispWindow->Cols() - 1));
    // The row made current shows in the box, as a move in the grid does; a key pressed in an
    // earlier showing does not make this first text a search of its own.
    m_typing = false;
    grdDispWindow_RowColChange();

    grdDispWindow->setColWidth(0, 200);
    if (grdDispWindow->Cols() > 1)
        grdDispWindow->setColWidth(1, SearchCaption == QLatin1String("Resident Doctors") ? ResidentNameWidth : NameWidth);
    if (grdDispWindow->Cols() > 2)
        grdDispWindow->setColWidth(2, CodeWidth);
    if (lblSTitle->text() == QLatin1String("Coded Interpretation"))
        cmdRegister->hide();
}

void frmSearch::applyColorScheme()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
}

// Rows() counts the header row, so a result of 25 records gives 26 rows and a total of 25, and an
// empty result gives 1 row, a total of 0 and a disabled Select button.
void frmSearch::runListQuery()
{
    // Run first: a failing query leaves the list as it was.
    const db::Recordset rs = Query.run(core::db(), {{lookups::ListQuery::Criteria, Criteria}});
    grdDispWindow->bindRecordset(rs);
    cmdSelect->setEnabled(grdDispWindow->Rows() > 1);
    lblTotal->setText(QString::number(grdDispWindow->Rows() - 1));
}

bool frmSearch::hasResultRows() const
{
    return grdDispWindow->Rows() > 1;
}

// Activation puts the cursor in the search box, and the FocusIn branch of eventFilter then selects
// its text, so the next letter typed replaces the name shown there.
bool frmSearch::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        txtSearchStr->setFocus();
    return QDialog::event(event);
}

// Down and Enter are consumed here, which keeps Enter from reaching the dialog; other keys pass on
// to the box after txtSearchStr_KeyDown has noted them.
bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearchStr) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            bool handled = false;
            ui::guarded(this, [&] {
                txtSearchStr_KeyDown(key);
                handled = key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter;
            });
            if (handled)
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            txtSearchStr->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearch::txtSearchStr_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Down:
        if (hasResultRows())
            grdDispWindow->setRow(grdDispWindow->TopRow());
        grdDispWindow->setFocus();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasResultRows()) {
            // Enter takes the row at the top of the visible part of the grid, whichever row was
            // current before.
            grdDispWindow->setRow(grdDispWindow->TopRow());
            cmdSelect_Click();
        }
        break;
    default:
        m_typing = true;
    }
}

// Runs the list again only for a change that followed a key in the box. The flag drops afterwards,
// so the names written by later grid moves do not search.
void frmSearch::txtSearchStr_Change()
{
    if (!m_typing)
        return;
    Criteria = txtSearchStr->text();
    runListQuery();
    m_typing = false;
}

void frmSearch::grdDispWindow_RowColChange()
{
    if (hasResultRows() && grdDispWindow->Cols() > 1)
        txtSearchStr->setText(grdDispWindow->TextMatrix(grdDispWindow->Row(), 1));
}

void frmSearch::grdDispWindow_KeyPress(int *keyAscii)
{
    if (*keyAscii != 13)
        return;
    *keyAscii = 0;
    if (cmdSelect->isEnabled())
        cmdSelect_Click();
}

void frmSearch::grdDispWindow_DblClick()
{
    if (cmdSelect->isEnabled())
        cmdSelect_Click();
}

// Reads column 2 of the current row, hence at least three columns and a row from 1 to Rows() - 1;
// row 0 is the header. Otherwise the window stays open and Valid stays false.
void frmSearch::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    if (row < 1 || row >= grdDispWindow->Rows() || grdDispWindow->Cols() < 3)
        return;
    ResultCode = grdDispWindow->TextMatrix(row, 2);
    Valid = true;
    accept();
}

void frmSearch::cmdRegister_Click()
{
    lookups::startRegistration(txtSearchStr->text());
}
