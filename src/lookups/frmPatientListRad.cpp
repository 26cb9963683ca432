/*
 * Lists patients by the first letters of the last name and hands back the one chosen. The Search
 * button, Enter and, with Auto search ticked, each change of the text lead through search() to
 * PatientList, which asks the shared clsAssessInfo for the rows of ListOption and lays out the
 * grid. Form_Load has to run before each showing: it assumes a cancel and empties the numbers, so
 * that cmdOK_Click alone can report a patient. The opener has to go by isCancel, not by how the
 * dialog closed.
 */
#include "lookups/frmPatientListRad.h"
#include "lookups/PatientPicks.h"
#include "lookups/clsAssessInfo.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPatientListRad::frmPatientListRad(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

void frmPatientListRad::buildUi()
{
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));
    resize(900, 520);
    auto *layout = new QVBoxLayout(this);
    auto *searchFrame = new QGroupBox(QStringLiteral("&1. Type first few letters of last name."), this);
    auto *searchRow = new QHBoxLayout(searchFrame);
    txtSearch = new QLineEdit(searchFrame);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    cmdSearch = new QPushButton(QStringLiteral("Search"), searchFrame);
    chkAuto = new QCheckBox(QStringLiteral("&Auto search"), searchFrame);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(chkAuto);
    layout->addWidget(searchFrame);

    auto *listFrame = new QGroupBox(QStringLiteral("&2. Select patient then click OK button."), this);
    auto *listLayout = new QVBoxLayout(listFrame);
    flexMSHList = new FlexGrid(listFrame);
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(flexMSHList);
    layout->addWidget(listFrame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), this);
    // Without this QDialog would let Enter press one of these buttons; Enter belongs to the search
    // box and the grid.
    for (QPushButton *button : {cmdSearch, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        if (button != cmdSearch)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    txtSearch->installEventFilter(this);
    m_pickGrid = new lookups::PickGrid(*flexMSHList, *txtSearch);
}

void frmPatientListRad::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmPatientListRad::search);
    ui::connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) { cmdSearch->setEnabled(!on); });
    // textChanged also answers setText in code; Form_Load relies on that to list SearchString.
    ui::connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (chkAuto->isChecked())
            search();
    });
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmPatientListRad::cmdOK_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] {
        isCancel = true;
        reject();
    });
    ui::connect(flexMSHList, &FlexGrid::DblClick, this, &frmPatientListRad::cmdOK_Click);
    ui::connect(flexMSHList, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdOK_Click();
        }
    });
}

void frmPatientListRad::Form_Load()
{
    m_built.restore();
    // Only a choice made in this showing is handed back; every other way out is a cancel.
    HospNumber.clear();
    Idnumber.clear();
    isCancel = true;
    m_pickGrid->reset();
    flexMSHList->setRows(1);
    // Emptying the box must not start a search of its own while the opening is being set up.
    txtSearch->blockSignals(true);
    txtSearch->clear();
    txtSearch->blockSignals(false);
    chkAuto->setChecked(true);
    // Set by hand because toggled is silent when the box was already ticked.
    cmdSearch->setEnabled(false);
    // Putting an empty text into an empty box changes nothing and emits no textChanged, so the
    // list is asked for directly in that case.
    if (SearchString.isEmpty())
        PatientList(txtSearch->text(), ListOption);
    else
        txtSearch->setText(SearchString);   // Auto search lists it
}

void frmPatientListRad::search()
{
    PatientList(txtSearch->text(), ListOption);
}

void frmPatientListRad::PatientList(const QString &searchText, qint16 listOption)
{
    const ui::Hourglass hourglass;
    flexMSHList->setRedraw(false);
    const std::optional<db::Recordset> rs = clsAssessInfo::shared().PatientList(listOption, 1, searchText);
    // Without a record set only the caption row is left, and cmdOK_Click then finds nothing to
    // choose.
    if (rs) {
        flexMSHList->bindRecordset(*rs, 0);
    } else {
        flexMSHList->Clear();
        flexMSHList->setRows(1);
    }
    static const char *const headers[] = {"Admission No. ", "Hospital No. ", "Last Name", "First Name ", "Middle Name"};
    // The captions need five columns; a wider result keeps its further ones, so eight stay eight.
    flexMSHList->setCols(std::max(flexMSHList->Cols(), 5));
    for (int col = 0; col < 5; ++col) {
        flexMSHList->setTextMatrix(0, col, QLatin1String(headers[col]));
        flexMSHList->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A list filled by the opening is measured before the window is on screen: the window's
    // layout, then its frame's, give the grid the width it will show with.
    if (!isVisible()) {
        layout()->activate();
        flexMSHList->parentWidget()->layout()->activate();
    }
    setColumnWidths();
    m_pickGrid->Emphasize(true);
    flexMSHList->setRedraw(true);
}

void frmPatientListRad::setColumnWidths()
{
    // A sixth of the grid's width in twips is the share: at 13500 twips w is 2250, the three name
    // columns get 2350 and columns 6 and 7 get 3250. Columns from the ninth on get the plain
    // share.
    const int w = FlexGrid::pixelsToTwips(flexMSHList->width()) / 6;
    const int widths[] = {w, w, w + 100, w + 100, w + 100, w, w + 1000, w + 1000};
    for (int col = 0; col < flexMSHList->Cols(); ++col)
        flexMSHList->setColWidth(col, col < 8 ? widths[col] : w);
}

// The frame may widen the window for its lists as it shows: at every opening the columns are
// shared out by the width the grid shows with, as a search later shares them.
void frmPatientListRad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setColumnWidths();
}

// Ends in one of three ways: without a data row the window stays open, a number without
// registration closes it as cancelled, and a registered patient or a walk-in closes it with both
// numbers handed back.
void frmPatientListRad::cmdOK_Click()
{
    // Only a data row is a choice.
    const std::optional<lookups::PickedRow> picked = lookups::pickedRow(*flexMSHList);
    if (!picked)
        return;
    isCancel = false;
    // A walk-in has the hospital number in both fields and skips the registration check.
    if (picked->walkIn()) {
        HospNumber = picked->hospNum;
        Idnumber = picked->hospNum;
    } else if (lookups::registration(core::db(), picked->number).empty()) {
        // A number registered nowhere is no patient: the opener sees a cancelled list.
        isCancel = true;
    } else {
        HospNumber = picked->hospNum;
        Idnumber = picked->number;
    }
    // Reached by the unregistered number as well, with HospNumber and Idnumber still empty from
    // Form_Load.
    accept();
}

void frmPatientListRad::closeEvent(QCloseEvent *event)
{
    // A close by the title bar is no choice either.
    if (result() != QDialog::Accepted)
        isCancel = true;
    QDialog::closeEvent(event);
}

bool frmPatientListRad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter searches at once, Auto search or not, and is consumed so that the dialog does
            // not act on it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded(this, [this] { search(); });
                return true;
            }
            if (key == Qt::Key_Down && flexMSHList->isEnabled()) {
                flexMSHList->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Selecting the old text lets the next typing replace it; the event still goes on to
            // the box.
            txtSearch->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}
