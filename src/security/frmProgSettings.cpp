/*
 * Lists the program access entries and lets the user add one or edit the one chosen. search()
 * fills the grid and keeps a snapshot of the table, choose() copies a grid row into the properties
 * and marks its code as picked, and cmdSave_Click writes through the snapshot and searches again.
 * m_adding decides whether a save inserts or updates, and setState() switches the controls to
 * match. Opening, editing, saving and closing are also written to the user's log.
 */
#include "security/frmProgSettings.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/WindowCaption.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entries go under the session's employee code, not under the person who may approve a save.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}


} // namespace

frmProgSettings::frmProgSettings(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmProgSettings::search);
    ui::connect(grdAccess, &FlexGrid::Click, this, &frmProgSettings::choose);
    // Arrow keys carry the choice along.
    ui::connect(grdAccess, &FlexGrid::KeyDown, this, &frmProgSettings::choose);
    ui::connect(grdAccess, &FlexGrid::EnterCell, this, &frmProgSettings::choose);
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmProgSettings::cmdAdd_Click);
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmProgSettings::cmdEdit_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmProgSettings::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmProgSettings::cmdClose_Click);
    // The pick is tied to the code box, so buildUi() must have created the box before this.
    m_chosen = std::make_unique<ui::RecordPick>(*txtCode, std::vector<QWidget *>{});
}

// Defined here because the header only declares RecordPick, and unique_ptr needs the complete type
// to delete it.
frmProgSettings::~frmProgSettings() = default;

void frmProgSettings::buildUi()
{
    Shape2 = new QFrame(this);
    Label6 = new QLabel(QStringLiteral("Add/ Edit Program Settings"), Shape2);
    (new QHBoxLayout(Shape2))->addWidget(Label6);
    ui::setHeading(*this, *Label6);

    txtSearchText = new QLineEdit(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    grdAccess = new FlexGrid(this);

    fmeProperties = new QGroupBox(this);
    txtCode = new QLineEdit(fmeProperties);
    txtDescription = new QLineEdit(fmeProperties);
    chkStatus = new QCheckBox(QStringLiteral("&Active"), fmeProperties);
    auto *properties = new QFormLayout(fmeProperties);
    properties->addRow(QStringLiteral(" Code : "), txtCode);
    properties->addRow(QStringLiteral(" Description :"), txtDescription);
    properties->addRow(QStringLiteral(" Status : "), chkStatus);

    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral(" Search Text : "), this));
    searchRow->addWidget(txtSearchText, 1);
    searchRow->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdSearch, cmdAdd, cmdEdit, cmdSave, cmdClose}) {
        // No button may answer Enter typed in a text box, so auto-default is off for all five; the
        // search button is left out of the bottom row because it already sits beside the search
        // text.
        b->setAutoDefault(false);
        if (b != cmdSearch)
            buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(searchRow);
    layout->addWidget(grdAccess, 1);
    layout->addWidget(fmeProperties);
    layout->addLayout(buttons);
}

void frmProgSettings::Form_Load()
{
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        security::ColorScheme::paintBackground(Shape2, scheme->band);   // the band's border stays
        scheme->applyOther({Label6});
    }
    txtSearchText->clear();
    txtCode->clear();
    m_adding = false;
    txtDescription->clear();
    chkStatus->setChecked(false);
    // The search text was emptied above, so the first list is the one for an empty search.
    search();
    setState(false, true, false);
    log(QStringLiteral("Open Access Settings Form; "));
}

// Browsing is (false, true, false): properties locked, Add and Edit offered. Add and Edit switch
// to (true, false, true), so the one way to write is Save. After a save it is (true, true, false).
void frmProgSettings::setState(bool properties, bool addEdit, bool save)
{
    fmeProperties->setEnabled(properties);
    cmdAdd->setEnabled(addEdit);
    cmdEdit->setEnabled(addEdit);
    cmdSave->setEnabled(save);
}

// A search that finds nothing leaves the list as it was.
void frmProgSettings::search()
{
    // The entries as listed are what a save of one is compared with.
    records::LoadedRecord listed;
    // The condition "1 = 1" takes in the whole table, whatever the search text is. The snapshot is
    // loaded into a local first, so an empty search result can still leave the old one in force.
    listed.load(core::db(), {QStringLiteral("the program access settings"),
                             {{QStringLiteral("radiology.tbRolecheckSettings"), QStringLiteral("1 = 1")}}});
    const db::Recordset rows =
        core::db().call(QStringLiteral("radiology.spRadio_SearchProgramAccess"), {txtSearchText->text().trimmed()});
    if (rows.empty())
        return;
    // Snapshot and grid are replaced together; renewing one without the other would compare a save
    // with entries the user is not looking at.
    m_loaded = std::move(listed);
    grdAccess->Clear();
    const int widths[] = {200, 1000, 2800, 1000};
    grdAccess->setCols(4);
    for (int col = 0; col < 4; ++col)
        grdAccess->setColWidth(col, widths[col]);
    grdAccess->bindRecordset(rows);
}

// Choosing an entry while a new one is being added drops the new one: the window is browsing
// again with the chosen entry shown, and Save is off until Add or Edit, so a Save never adds a
// copy of an entry the user chose.
void frmProgSettings::choose()
{
    // Heading rows and a row outside the grid are ignored. With one fixed row and five rows in
    // all, rows 1 to 4 can be chosen, while 0 and 5 return here.
    const int row = grdAccess->Row();
    if (row < grdAccess->FixedRows() || row >= grdAccess->Rows())
        return;
    if (m_adding) {
        m_adding = false;
        setState(false, true, false);
    }
    txtCode->setText(grdAccess->TextMatrix(row, 1).trimmed());
    // Picked after the box is filled, so the picked code is the trimmed text that the box shows.
    m_chosen->pick(txtCode->text());
    txtDescription->setText(grdAccess->TextMatrix(row, 2));
    // A status of "A" ticks the box and any other text clears it, the counterpart of the "A" or
    // "I" that a save sends.
    chkStatus->setChecked(grdAccess->TextMatrix(row, 3).trimmed() == QLatin1String("A"));
}

void frmProgSettings::cmdAdd_Click()
{
    txtCode->clear();
    txtDescription->clear();
    chkStatus->setChecked(true);
    setState(true, false, true);
    // "(NEW)" is for display; a save of an addition sends the code "0" and does not read this box.
    txtCode->setText(QStringLiteral("(NEW)"));
    m_adding = true;
}

void frmProgSettings::cmdEdit_Click()
{
    log(QStringLiteral("Click Edit; "));
    m_adding = false;
    // Nothing checks here that an entry is chosen; cmdSave_Click asks m_chosen for it and stops
    // with a message if there is none.
    setState(true, false, true);
}

void frmProgSettings::cmdSave_Click()
{
    // An update is of the entry chosen in the list, never of a code typed in the box.
    const bool update = !m_adding;
    std::optional<QString> code = QStringLiteral("0");
    if (update)
        code = m_chosen->forSave(QStringLiteral("Please choose the entry to edit from the list."));
    if (!code)
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // The first value tells the procedure what to do and the last is the status. Adding an active
    // entry sends "A", "0", the description, "A"; updating an entry to inactive sends "B", the
    // picked code, the description, "I". The call is passed as a function, so that m_loaded
    // governs the write.
    m_loaded.save(core::db(), {acting.employeeCode(), core::state().department.CurrentDepartmentForm}, [&] {
        core::db().call(QStringLiteral("radiology.spRadio_SaveProgramSettings"),
                        {update ? QStringLiteral("B") : QStringLiteral("A"), *code, txtDescription->text(),
                         chkStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I")});
    });
    ui::msgBox(update ? QStringLiteral("Record Successfully Updated") : QStringLiteral("Record Successfully Added"),
               ui::Ok | ui::Information);
    log(QStringLiteral("Click Save; "));
    // The addition is done: choosing an entry now only shows it.
    m_adding = false;
    // Searching again shows the saved values and renews the snapshot, which the next save is
    // compared with.
    search();
    setState(true, true, false);
}

void frmProgSettings::cmdClose_Click()
{
    log(QStringLiteral("Exit RADIOLOGY: Access Settings Form; "));
    // Closing a visible dialog leads to done(), which writes a log line of its own, so this button
    // leaves two.
    close();
}

void frmProgSettings::done(int result)
{
    QDialog::done(result);
    // The dialog is closed before the line is logged, so a failure to log cannot keep it open; the
    // guard gets no parent window for the same reason.
    ui::guarded(nullptr, [] { log(QStringLiteral("Exit Access Settings Form; ")); });
}
