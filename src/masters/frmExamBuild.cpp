/*
 * Lets the user list a department's exams and charges, open or start one, edit its section, rates,
 * format, film and standard supplies, and save the whole in one go. An entry begins in
 * cmdNew_Click or cmdEdit_Click, which clear the boxes, load the stored image into m_loaded and
 * name the exam in m_exam; cmdSave_Click then has savedEntry gather the boxes, check them and
 * write. The rate boxes show one build type at a time, so choosing another reloads them. The
 * supplies grid is edited through one floating editor, and Enter in it checks or looks up the cell
 * before moving on. Form_Load has to run at each showing, because it puts the built controls back
 * and reads the settings that enable editing.
 */
#include "masters/frmExamBuild.h"

#include "core/ChargeBounds.h"
#include "core/Inventory.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "core/clsLoadExam.h"
#include "database/ExamFormats.h"
#include "lookups/ListWindowParts.h"
#include "lookups/clsRadioRevenueCode.h"
#include "masters/ExamEntry.h"
#include "masters/ExamRates.h"
#include "masters/ExamSave.h"
#include "masters/FormFormats.h"
#include "masters/frmSearchFormFormats.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/TextEntry.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "platform/errors/ErrorReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString ExitLog = QStringLiteral("Exit Exam Build Form; ");
// The position is the meaning: buildType turns index 0 to 3 into the letter A to D, so "&HMO-Rate"
// at index 2 is stored as "C". Reordering the captions without the code that tests optClass[0] to
// optClass[3] would load one set of rates under the name of another. Form_Load writes them again
// because a double click can change a caption.
const char *const ClassCaptions[] = {"&Exam", "&ReaderFee", "&HMO-Rate", "H&MO ReaderFee"};

// The supplies grid's columns, as SuppliesGrid numbers them, and what each allows.
using S = SuppliesGrid;
// The rules one grid column follows. A locked column gets no editor and is passed over by
// NextSupplyCell; a lookUp column sends Enter to LookUpSupplyCell, which moves on only when
// something was found; keys is handed to the editor each time it opens over the column.
struct SupplyColumn
{
    const char *heading;        // nullptr: SuppliesGrid's own
    bool locked;
    bool lookUp;
    FlexGridEditor::KeyFilter keys;
};
// Indexed directly by the grid's column number, so the entries have to stay in the order of
// SuppliesGrid's columns. Three are unlocked, Department, Code and Quantity, and they are the
// stops Enter goes through on a line. The initializer does not complain about a forgotten entry:
// it would become an unlocked column with no heading of its own.
const SupplyColumn SupplyColumns[S::Columns] = {
    {nullptr, true, false, {}},
    {"Department", false, true, {true, {}}},
    {"Code", false, true, {true, {}}},
    {"Exam", true, false, {}},
    {"Quantity", false, false, {false, QStringLiteral("1234567890.+")}},
    {"Location", true, false, {}},
    {"InventoryCode", true, false, {}},
    {nullptr, true, false, {}},     // the exam code: one exam's supplies here
    {nullptr, true, false, {}},     // the request line: none here
};

// For code that cannot go on without the searcher. keepSearcherInDepartment tests the pointer
// itself instead, so opening the window or changing department passes over an absent searcher, and
// the need for one arises only when a section is looked up.
Findora::clsFindora &searcher()
{
    return components::required(components::globals().Searcher);
}

// Section searches stay within the current department.
void keepSearcherInDepartment()
{
    if (const auto &searcher = components::globals().Searcher)
        searcher->RevenueID = core::state().department.CurrentRevenueID;
}

// Qt reports the main Enter key and the one on the numeric keypad as two different keys; both have
// to run the look-ups.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A supply item found by number, or picked from the drug list of the location, and known to the
// drug information component.
std::optional<std::pair<QString, QString>> findSupply(const QString &text, const QString &location,
                                                      const QString &listTitle)
{
    // Text that reads as a number is taken as the code itself and opens no list: "1204" goes
    // straight to SearchDrug, while "FILM" opens the pick list for the location. Either way
    // SearchDrug has to accept the code, and only then is the name read from DrugInfo, so the pair
    // returned belongs together. nullopt means the user has already been told.
    Formulon::clsFormulon &list = components::required(components::globals().DrugList);
    list.ListTitle = properCase(listTitle);
    list.DrugsORCSR = false;
    const QString code = rt::IsNumeric(text.trimmed()) ? text : list.ShowList(text, true, location);
    if (!ModFunc::SearchDrug(code, location, core::state().handover.InPatientIdNum)) {
        ui::msgBox(QStringLiteral("Supply not found on file."), ui::Ok | ui::Information);
        return std::nullopt;
    }
    return std::pair{code, components::required(components::globals().DrugInfo).Drug().DrugName};
}

} // namespace

// The capture comes last, when every control exists and is wired, because Form_Load later restores
// exactly this state. A control added after the capture would not be part of what each showing
// starts from.
frmExamBuild::frmExamBuild(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

frmExamBuild::~frmExamBuild() = default;

void frmExamBuild::buildUi()
{
    setObjectName(QStringLiteral("frmExamBuild"));
    setWindowTitle(QStringLiteral(" "));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band =
        lookups::addTitleBand(*this, *layout, QStringLiteral("Examination/Charge Maintenance     "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    const std::vector<QRadioButton *> departments = shell::DepartmentOptions::makeRow(*this, *layout);
    // std::copy checks no bounds, so the row must not hold more options than optDepartment has
    // places. Place 0 is passed over wherever the array is used afterwards: connectSignals and
    // Form_Load both start at index 1.
    std::copy(departments.begin(), departments.end(), optDepartment.begin());

    auto *body = new QHBoxLayout;
    // The tabs have to be added in the order of the Tab values, since showTab passes the value as
    // the index and tabBuild_Click compares the index with Listings.
    tabBuild = new QTabWidget(this);
    tabBuild->addTab(buildListings(), QStringLiteral("Listings     "));
    tabBuild->addTab(buildEntry(), QStringLiteral("Add / Edit     "));
    tabBuild->addTab(buildSupplies(), QStringLiteral("Supplies   "));
    body->addWidget(tabBuild, 1);

    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    auto *options = new QVBoxLayout(fraOptions);
    cmdNew = new QPushButton(QStringLiteral("&New"), fraOptions);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), fraOptions);
    cmdClose = new QPushButton(QStringLiteral("E&xit"), fraOptions);
    // In a QDialog a push button is an auto-default button unless told otherwise, and Enter in a
    // line edit would press one. Enter here belongs to the look-ups and the grid, so each button
    // of this window that is built here gives that up.
    for (QPushButton *button : {cmdNew, cmdEdit, cmdClose}) {
        button->setAutoDefault(false);
        options->addWidget(button);
    }
    options->addStretch();
    body->addWidget(fraOptions);
    layout->addLayout(body, 1);
    resize(FlexGrid::twipsToPixels(12000), FlexGrid::twipsToPixels(8000));
}

QWidget *frmExamBuild::buildListings()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search :"), page));
    txtSearch = new QLineEdit(page);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    search->addWidget(txtSearch, 1);
    chkInActive = new QCheckBox(QStringLiteral("Show Inactive Exams"), page);
    search->addWidget(chkInActive);
    layout->addLayout(search);
    grdTable = new FlexGrid(page);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdTable, 1);
    return page;
}

// Builds the rate boxes and, in the same frame, the percentage and quantity controls. Hiding
// Frame6, as the rate loaders do while they work, therefore hides all of these together.
QFrame *frmExamBuild::buildRatePanel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    auto *grid = new QGridLayout(frame);
    for (int letter = 0; letter < RateLetters; ++letter) {
        const QChar name(char('A' + letter));
        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtRate") + name);
        txtRate[size_t(letter)] = box;
        // Seven letters go down each pair of columns, label first and box beside it. A, letter 0,
        // lands in row 0, columns 0 and 1; an eighth letter, number 7, gives 7 % 7 = 0 and (7 / 7)
        // * 2 = 2, so it starts again at row 0 in columns 2 and 3. The percentage controls sit in
        // row 7, just under the last possible letter row.
        grid->addWidget(new QLabel(QStringLiteral("Rate %1:").arg(name), frame), letter % 7, (letter / 7) * 2);
        grid->addWidget(box, letter % 7, (letter / 7) * 2 + 1);
    }
    RFratepercentage = new QLineEdit(QStringLiteral("0"), frame);
    setRFpercentage = new QPushButton(QStringLiteral("%   Set RF"), frame);
    setRFpercentage->setAutoDefault(false);
    grid->addWidget(RFratepercentage, 7, 1);
    grid->addWidget(setRFpercentage, 7, 2, 1, 2);
    chkQuantity = new QCheckBox(QStringLiteral("Open Quantity"), frame);
    fraMaxQuantity = new QGroupBox(QStringLiteral("Max Quantity"), frame);
    auto *max = new QHBoxLayout(fraMaxQuantity);
    txtMaxQty = new QLineEdit(fraMaxQuantity);
    max->addWidget(txtMaxQty);
    grid->addWidget(chkQuantity, 8, 0, 1, 2);
    grid->addWidget(fraMaxQuantity, 8, 2, 1, 2);
    return frame;
}

QWidget *frmExamBuild::buildEntry()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    txtExamID = new QLineEdit(page);
    txtExam = new QLineEdit(page);
    txtSectionID = new QLineEdit(page);
    txtSection = new QLineEdit(page);
    // Read-only because the name comes from a look-up or the opened exam: the user edits the code,
    // and the name follows from it.
    txtSection->setReadOnly(true);
    cmdSection = new QPushButton(QStringLiteral("..."), page);
    cmbMachines = new QComboBox(page);
    chkIsSupply = new QCheckBox(QStringLiteral("isSupply"), page);
    chkActive = new QCheckBox(QStringLiteral("&Active"), page);
    layout->addWidget(new QLabel(QStringLiteral("Code:"), page), 0, 0);
    layout->addWidget(txtExamID, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), page), 1, 0);
    layout->addWidget(txtExam, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Section:"), page), 2, 0);
    layout->addWidget(txtSectionID, 2, 1);
    layout->addWidget(txtSection, 2, 2);
    layout->addWidget(cmdSection, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("Machine:"), page), 3, 0);
    layout->addWidget(cmbMachines, 3, 1);
    layout->addWidget(chkIsSupply, 3, 2);
    layout->addWidget(chkActive, 3, 3);

    Frame7 = new QGroupBox(QStringLiteral("(1)Select Build Type"), page);
    auto *classes = new QHBoxLayout(Frame7);
    for (size_t i = 0; i < optClass.size(); ++i) {
        optClass[i] = new QRadioButton(QLatin1String(ClassCaptions[i]), Frame7);
        optClass[i]->setObjectName(QStringLiteral("optClass%1").arg(i));
        // QRadioButton has no double-click signal, so eventFilter catches the event and passes it
        // to optClass_DblClick.
        optClass[i]->installEventFilter(this);
        classes->addWidget(optClass[i]);
    }
    layout->addWidget(Frame7, 4, 0, 1, 4);
    Frame6 = buildRatePanel(page);
    layout->addWidget(Frame6, 5, 0, 1, 4);

    picFormat = new QWidget(page);
    auto *format = new QHBoxLayout(picFormat);
    format->setContentsMargins(0, 0, 0, 0);
    txtFormatID = new QLineEdit(picFormat);
    txtFormat = new QLineEdit(picFormat);
    txtFormat->setReadOnly(true);
    cmdFormat = new QPushButton(QStringLiteral("..."), picFormat);
    format->addWidget(new QLabel(QStringLiteral("Format :"), picFormat));
    format->addWidget(txtFormatID);
    format->addWidget(txtFormat, 1);
    format->addWidget(cmdFormat);
    picFormat->setVisible(false);
    layout->addWidget(picFormat, 6, 0, 1, 4);
    txtLocationID = new QLineEdit(page);
    txtInventoryCode = new QLineEdit(page);
    // These two are carriers rather than entry fields: ValidateRevenue puts the revenue's location
    // and inventory code in them, and savedEntry reads them back for the save. cmdSupplies_Click
    // also searches the film in this location.
    txtLocationID->setVisible(false);
    txtInventoryCode->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), page);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel Entry"), page);
    for (QPushButton *button : {cmdSave, cmdCancel, cmdSection, cmdFormat}) {
        button->setAutoDefault(false);
    }
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 7, 0, 1, 4);
    layout->setRowStretch(8, 1);
    return page;
}

QWidget *frmExamBuild::buildSupplies()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *fields = new QGridLayout;
    txtRevenueID = new QLineEdit(page);
    txtRevenueID->setValidator(new ui::UpperCase(txtRevenueID));
    txtRevenue = new QLineEdit(page);
    txtRevenue->setReadOnly(true);
    cmdRevenueID = new QPushButton(QStringLiteral("..."), page);
    txtSupplyID = new QLineEdit(page);
    // The film's code stays out of sight while its name shows beside the label. OpenExam or
    // cmdSupplies_Click fills the box, and savedEntry saves the code from it, not the name.
    txtSupplyID->setVisible(false);
    txtSupplyDesc = new QLineEdit(page);
    txtSupplyDesc->setReadOnly(true);
    cmdSupplies = new QPushButton(QStringLiteral("..."), page);
    for (QPushButton *button : {cmdRevenueID, cmdSupplies})
        button->setAutoDefault(false);
    fields->addWidget(new QLabel(QStringLiteral("Revenue :"), page), 0, 0);
    fields->addWidget(txtRevenueID, 0, 1);
    fields->addWidget(txtRevenue, 0, 2);
    fields->addWidget(cmdRevenueID, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Films :"), page), 1, 0);
    fields->addWidget(txtSupplyID, 1, 1);
    fields->addWidget(txtSupplyDesc, 1, 2);
    fields->addWidget(cmdSupplies, 1, 3);
    layout->addLayout(fields);
    fraSupplies = new QGroupBox(QStringLiteral("Add Supplies"), page);
    auto *frame = new QVBoxLayout(fraSupplies);
    grdSupplies = new FlexGrid(fraSupplies);
    // One editor serves the whole grid: enterSupplyCell lays it over the current cell. Whatever
    // rebuilds or leaves the grid has to hide it, or it would float over a cell it no longer
    // belongs to.
    txtEntry = new FlexGridEditor(grdSupplies);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    frame->addWidget(grdSupplies);
    layout->addWidget(fraSupplies, 1);
    m_supplies = std::make_unique<SuppliesGrid>(*grdSupplies);
    return page;
}

void frmExamBuild::connectSignals()
{
    // The department options start at index 1 of the array. On a change the searcher is moved to
    // the new department before the list is read, so a section search made afterwards already
    // looks in the right place.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] {
        keepSearcherInDepartment();
        showTab(Listings);
        LoadExamList();
    });
    ui::connect(cmdNew, &QPushButton::clicked, this, &frmExamBuild::cmdNew_Click);
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmExamBuild::cmdEdit_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmExamBuild::cmdClose_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmExamBuild::cmdSave_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmExamBuild::cmdCancel_Click);
    ui::connect(cmdSection, &QPushButton::clicked, this, &frmExamBuild::cmdSection_Click);
    ui::connect(cmdFormat, &QPushButton::clicked, this, &frmExamBuild::cmdFormat_Click);
    ui::connect(cmdSupplies, &QPushButton::clicked, this, &frmExamBuild::cmdSupplies_Click);
    ui::connect(cmdRevenueID, &QPushButton::clicked, this, &frmExamBuild::cmdRevenueID_Click);
    ui::connect(chkQuantity, &QCheckBox::clicked, this, &frmExamBuild::chkQuantity_Click);
    ui::connect(tabBuild, &QTabWidget::currentChanged, this, &frmExamBuild::tabBuild_Click);
    ui::connect(setRFpercentage, &QPushButton::clicked, this, &frmExamBuild::setRFpercentage_Click);
    for (int i = 0; i < int(optClass.size()); ++i)
        ui::connect(optClass[size_t(i)], &QRadioButton::clicked, this, [this, i] { optClass_Click(i); });
    // Only a typed key refreshes the list: the window emptying the box does not.
    ui::connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        // eventFilter sets the flag when a key with text reaches the box, before the box itself
        // handles that key. Typing "C" thus sets the flag, changes the text, reloads the list here
        // and clears the flag; a change made by code finds it clear and reloads nothing.
        if (!m_searchTyped)
            return;
        LoadExamList();
        m_searchTyped = false;
    });
    // The double click has to ask whether editing is enabled, because calling cmdEdit_Click
    // directly goes around the disabled button. The Enter key below asks m_enabled for the same
    // reason; Form_Load sets the button from that flag.
    ui::connect(grdTable, &FlexGrid::DblClick, this, [this] {
        if (cmdEdit->isEnabled())
            cmdEdit_Click();
    });
    // Row 1 is the first exam under the heading, so Up from there returns to the search box.
    // listKey is the way back down.
    ui::connect(grdTable, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Up && grdTable->Row() == 1)
            txtSearch->setFocus();
    });
    ui::connect(grdTable, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        if (*keyAscii == 13 && m_enabled)
            cmdEdit_Click();
    });
    ui::connect(grdSupplies, &FlexGrid::EnterCell, this, &frmExamBuild::grdSupplies_EnterCell);
    ui::connect(grdSupplies, &FlexGrid::Click, this, &frmExamBuild::grdSupplies_EnterCell);
    ui::connect(grdSupplies, &FlexGrid::LeaveCell, this, [this] { txtEntry->hide(); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, &frmExamBuild::txtEntry_KeyPress);
    // Gives the editor the function that settles a cell still open when a command is given. Its
    // false answer means the cell was not accepted.
    txtEntry->setCommandEnd([this] { return supplyCellEnded(); });
    // Cancel and Close throw the entry away: the cell being typed in stays as it is.
    ui::leavesOpenCell(*cmdCancel);
    ui::leavesOpenCell(*cmdClose);
    // The boxes for which eventFilter does something: Enter runs a look-up in the code boxes, the
    // search box tracks typing, and the percentage box refuses keys. A new look-up box needs its
    // entry here as well as its branch there.
    for (QLineEdit *box : {txtSearch, txtSectionID, txtFormatID, txtSupplyID, txtRevenueID, RFratepercentage})
        box->installEventFilter(this);
    // The exam the entry holds: the one opened from the list, or "NEW"; a code typed in the box
    // is neither, and Save refuses it.
    m_exam = std::make_unique<ui::RecordPick>(*txtExamID, std::vector<QWidget *>{});
    // A code typed over a look-up stands beside none of what the look-up brought until Enter
    // looks it up; Save takes no code without its name.
    m_codes = std::make_unique<ui::LookedUpCodes>();
    m_codes->add(*txtSectionID, {txtSection});
    m_codes->add(*txtFormatID, {txtFormat});
    m_codes->add(*txtSupplyID, {txtSupplyDesc});
    m_codes->add(*txtRevenueID, {txtRevenue, txtLocationID, txtInventoryCode});
}

void frmExamBuild::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Puts the window back to its built state and then lays the settings, the list and the machines
// over it. The restore has to come first, or it would undo what the later steps set.
void frmExamBuild::Form_Load()
{
    m_built.restore();
    // The boxes came back without telling anyone: no exam is open.
    m_exam->drop();
    core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            security::ColorScheme::paintBackground(optDepartment[i], scheme->band);
    }
    // Each showing starts as a fresh window: the exam class chosen, the captions as designed.
    for (size_t i = 0; i < optClass.size(); ++i)
        optClass[i]->setText(QLatin1String(ClassCaptions[i]));
    // setChecked does not emit clicked, so optClass_Click does not run and no rates are read while
    // no exam is open. OpenExam goes through selectClass when it wants both.
    optClass[0]->setChecked(true);
    RFratepercentage->setText(QStringLiteral("0"));
    RFratepercentage->setVisible(true);
    setRFpercentage->setVisible(true);
    Frame6->setVisible(true);
    {
        const QSignalBlocker quiet(txtSearch);
        txtSearch->clear();
    }
    chkInActive->setChecked(false);
    ClearEntry();

    if (state.setup.SetupUnifiedSections)
        m_departments->rebuild();
    LoadExamList();
    // A key can set the flag without changing the text: Escape carries a character but adds none
    // to the box. Cleared here, such a leftover from the last showing cannot make the next change
    // by code look typed.
    m_searchTyped = false;
    showTab(Listings);
    tabBuild->setTabVisible(AddEdit, true);
    // The supplies tab shows: nothing else keeps an exam's standard supplies and default film.
    tabBuild->setTabVisible(Supplies, true);
    // Called directly because QTabWidget emits currentChanged only when the index changes. If
    // Listings was already current, showTab above raised no signal, and the Supplies tab would
    // keep whatever enabled state it had.
    tabBuild_Click();

    chkQuantity->setChecked(false);
    txtMaxQty->clear();
    picFormat->setVisible(state.setup.SetupMultipleFormat);
    txtLocationID->clear();
    txtInventoryCode->clear();
    InitSuppliesGrid();

    // A setting that is absent reads as "0" and leaves editing off, so a workstation has to be
    // given the right to change exams explicitly.
    m_enabled = settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("UPDATEPROCPRICE"),
                                     QStringLiteral("ISENABLED"), QStringLiteral("0"))
                != QLatin1String("0");
    // Save is gated with New and Edit: the setting guards every change of an exam's prices.
    for (QPushButton *button : {cmdNew, cmdEdit, cmdSave})
        button->setEnabled(m_enabled);

    cmbMachines->clear();
    cmbMachines->addItem(QString());
    cmbMachines->addItems(exambuild::machines(core::db()));
    keepSearcherInDepartment();
}

void frmExamBuild::showTab(Tab tab)
{
    tabBuild->setCurrentIndex(tab);
}

// Fills the list from the current department, the active or inactive mark and the search text. The
// check box swaps one set for the other: ticked asks for "I" alone, not for both. It is read again
// after a save or a cancel, so the list shows what is stored by then.
void frmExamBuild::LoadExamList()
{
    const core::State &state = core::state();
    grdTable->setRedraw(false);
    const db::Recordset rs = core::db().call(
        QStringLiteral("radiology.spRadio_ViewExams"),
        {state.department.CurrentRevenueID, chkInActive->isChecked() ? QStringLiteral("I") : QStringLiteral("A"),
         txtSearch->text()});
    grdTable->bindRecordset(rs);
    // Nine widths at most are applied. std::min stops at the grid's own column count when the
    // result has fewer, and columns past the ninth keep the width they have.
    const int widths[] = {200, 1000, 5500, 1000, 1000, 1000, 1000, 1000, 1000};
    for (int col = 0; col < std::min(grdTable->Cols(), int(std::size(widths))); ++col)
        grdTable->setColWidth(col, widths[col]);
    grdTable->setRedraw(true);
}

void frmExamBuild::cmdNew_Click()
{
    // Clearing comes before the rest because it empties the code box and makes m_loaded forget its
    // image; done later, it would throw away the "NEW" and the record set below.
    ClearEntry();
    log(QStringLiteral("Click Add; "));
    showTab(AddEdit);
    // "NEW" takes the place of a code all the way to the save. formatKept recognises it too, and
    // does not ask about taking away a stored format, since a new exam has none.
    txtExamID->setText(QStringLiteral("NEW"));
    m_exam->pick(txtExamID->text());
    // A new exam's rows are made by its save under the department's next code: the record loaded
    // is the one of no rows, so the save writes them as rows it compared, and two new exams
    // saved at once are made one after the other.
    m_loaded.load(core::db(), examsave::record(core::state().department.CurrentRevenueID, txtExamID->text()));
    txtExam->setFocus();
}

// Opens the exam on the list's current row. Fewer than two rows means only the heading is there
// and nothing can be opened.
void frmExamBuild::cmdEdit_Click()
{
    log(QStringLiteral("Click Edit; "));
    if (grdTable->Rows() < 2)
        return;
    // Column 1 holds the exam code. With no exam row current, Row() can be 0 or less, and std::max
    // turns that into row 1, the first exam, so the heading's text is never taken for a code.
    const QString code = grdTable->TextMatrix(std::max(grdTable->Row(), 1), 1);
    ClearEntry();
    OpenExam(code);
}

// Fills the entry from the stored exam in steps that depend on each other. Each early return comes
// before m_exam->pick, so an exam that is not found, or whose rates cannot be read, is not picked
// for saving by this call.
void frmExamBuild::OpenExam(const QString &code)
{
    const core::State &state = core::state();
    // The image first: whatever another workstation saves after it, this form's Save refuses.
    m_loaded.load(core::db(), examsave::record(state.department.CurrentRevenueID, code));
    clsLoadExam exam;
    exam.setRevenueID(state.department.CurrentRevenueID);
    exam.LoadExam(code);
    if (!exam.Found()) {
        ui::msgBox(QStringLiteral("Sorry, the exam you entered cannot be found."), ui::Ok | ui::Exclamation);
        LoadExamList();
        return;
    }
    // The code has to be in the box before the steps below: loadRates, LoadSupplies and the
    // details all read the exam code from txtExamID, not from the argument.
    txtExamID->setText(exam.examid());
    txtExam->setText(exam.Exam());
    txtSectionID->setText(exam.SectionID());
    txtSection->setText(exam.Section());
    if (!loadRates())
        return;
    chkActive->setChecked(exam.Status() == QLatin1String("A"));
    const QString classification = exam.Classification();
    // The loadRates call above read the set of whichever build type was checked before. For
    // classification "B" the loop reaches i = 1 and selectClass(1) checks that button and loads
    // the rates again, now from the exam's own set.
    for (int i = 0; i < 3; ++i)
        if (classification == QString(QChar(char('A' + i))))
            selectClass(i);
    LoadSupplies();

    const exambuild::ExamDetails details =
        exambuild::details(core::db(), state.department.CurrentDepartmentForm, state.department.CurrentRevenueID,
                           txtExamID->text());
    // Closed quantity and a largest quantity of 1 are the starting values, and they stand when no
    // details are stored. The box's enabled state is set by hand further down because setChecked
    // does not run chkQuantity_Click.
    chkQuantity->setChecked(false);
    txtMaxQty->setText(QStringLiteral("1"));
    if (details.found) {
        chkQuantity->setChecked(details.openQuantity == QLatin1String("1"));
        txtMaxQty->setEnabled(chkQuantity->isChecked());
        if (chkQuantity->isChecked())
            txtMaxQty->setText(details.maxQuantity);
        txtFormatID->setText(details.formatID);
        txtFormat->setText(details.formatName);
        // The film is shown only where the setup uses films. Otherwise the two boxes stay as
        // ClearEntry left them.
        if (state.setup.SetupFilm) {
            txtSupplyID->setText(details.filmCode);
            // With film stock cards the name is the stock item's, which the look-up also shows.
            txtSupplyDesc->setText(details.filmName);
        }
        chkIsSupply->setChecked(details.isSupply == QLatin1String("1"));
    } else {
        txtMaxQty->setEnabled(false);
    }
    // Opened whole: Save writes for this exam.
    m_exam->pick(txtExamID->text());
    // Leaving Listings raises currentChanged, and tabBuild_Click then enables the Supplies tab for
    // the opened exam.
    showTab(AddEdit);
    txtExam->setFocus();
}

// Empties the entry between exams and drops the stored image with it. Callers that open something
// have to call this first and load afterwards, as cmdNew_Click and cmdEdit_Click do.
void frmExamBuild::ClearEntry()
{
    for (QLineEdit *box : {txtExamID, txtExam, txtSectionID, txtSection, txtFormatID, txtFormat, txtSupplyID,
                           txtSupplyDesc, txtRevenueID, txtRevenue, txtLocationID, txtInventoryCode})
        box->clear();
    for (QLineEdit *box : txtRate)
        box->clear();
    chkActive->setChecked(true);
    m_loaded.forget();
    // The stored mark is shown when an exam opens; a cleared entry must not carry the last one.
    chkIsSupply->setChecked(false);
    // The editor goes before the grid is reshaped, since the cell it lies over may not exist
    // afterwards.
    txtEntry->hide();
    InitSuppliesGrid();
}

// Writes nothing, whatever its name suggests: it copies the grid into rows for the check and the
// save. Grid row 1 becomes element 0, an offset that savedEntry and supplyQuantityEntered both
// count on. Lines with empty cells are copied too, so what becomes of them is decided by the code
// that receives the rows.
std::vector<examsave::SupplyRow> frmExamBuild::SaveSupplies() const
{
    std::vector<examsave::SupplyRow> rows;
    for (int row = 1; row < grdSupplies->Rows(); ++row) {
        const auto cell = [&](int col) { return grdSupplies->TextMatrix(row, col); };
        rows.push_back({cell(S::RevenueID), cell(S::Code), cell(S::Description), cell(S::Quantity), cell(S::Location),
                        cell(S::InventoryCode)});
    }
    return rows;
}

// Every check before anything is written, and the whole save in one transaction: a refusal or a
// failure leaves the entry and its tab for another try.
void frmExamBuild::cmdSave_Click()
{
    // A read on the way to the write (the largest quantity, the format's look-up, the acting
    // user's) fails the save as much as the write does, and is told in the same words.
    try {
        // A false answer ends the attempt here without a further message, with the boxes and the
        // tab untouched. The entry is cleared only once savedEntry has returned true, so nothing
        // typed is lost to a refusal.
        if (!savedEntry())
            return;
    } catch (const std::exception &e) {
        errors::reportSave(this, e, QStringLiteral("The exam was not saved."));
        return;
    }
    log(QStringLiteral("Click Save; "));
    ui::msgBox(QStringLiteral("The entry has been saved."), ui::Ok | ui::Information);
    ClearEntry();
    showTab(Listings);
    LoadExamList();
}

// Goes from the cheapest refusal to the write: the picked exam, the looked-up codes, the entry's
// own checks, the format, the acting user, then the save. It returns true whenever the save
// returns, so a save that is refused has to arrive as an exception, which cmdSave_Click reports.
bool frmExamBuild::savedEntry()
{
    const std::optional<QString> code = m_exam->forSave(QStringLiteral("Please select an exam first."));
    if (!code || !m_codes->allLookedUp())
        return false;
    const core::State &state = core::state();
    // The values are matched to the fields of ExamEntry by position, and many are plain texts, so
    // two swapped by mistake would still compile. The empty braces stand for the rates, which the
    // loop below fills letter by letter.
    examsave::ExamEntry entry{*code, txtExam->text(), txtSectionID->text(), {}, chkActive->isChecked(),
                              buildType(), txtFormatID->text(), txtSupplyID->text(), chkQuantity->isChecked(),
                              txtMaxQty->text(), chkIsSupply->isChecked(), txtRevenueID->text(),
                              txtInventoryCode->text(), txtLocationID->text(), SaveSupplies()};
    for (int letter = 0; letter < RateLetters; ++letter)
        entry.rates[size_t(letter)] = txtRate[size_t(letter)]->text();
    const examsave::Context context{state.department.CurrentRevenueID, state.department.CurrentDepartmentForm,
                                    state.hospital.SiteCode == QLatin1String("QOVA"), state.setup.SetupFilm,
                                    core::largestQuantity(core::db())};
    // The refusal says which field is at fault, and the focus goes there. Supplies are counted
    // from 0 and grid rows from 1 below the heading, so a refusal for supply 2 makes row 3
    // current. A refusal naming none of these fields only shows its message.
    if (const auto refusal = examsave::check(entry, context)) {
        ui::msgBox(refusal->text, refusal->style);
        using F = examsave::Refusal::Field;
        if (refusal->field == F::MaxQuantity)
            txtMaxQty->setFocus();
        else if (refusal->field == F::Rate)
            txtRate[size_t(refusal->rate)]->setFocus();
        else if (refusal->field == F::Supply)
            showSupplyLine(refusal->supply + 1);
        return false;
    }
    if (!formatKept(entry))
        return false;
    // The approval comes after the checks, so an entry that would be refused anyway does not get
    // as far as asking who is acting.
    const security::ActingUser acting;
    if (!acting.approved())
        return false;
    const audit::Actor actor = audit::acting();
    // The write is handed over as a function rather than called directly, so that m_loaded can
    // hold it against the image taken when the exam was opened. The same actor goes to both, and
    // both therefore record the same person.
    m_loaded.save(core::db(), actor, [&] { examsave::save(core::db(), entry, context, actor); });
    return true;
}

// The format goes with the exam only when the exam may have it (the department's own active
// formats, or the one it has), and an emptied box takes a stored format away only when the user
// says so; otherwise the entry stays for another try.
bool frmExamBuild::formatKept(const examsave::ExamEntry &entry)
{
    db::Connection &c = core::db();
    const QString revenue = core::state().department.CurrentRevenueID;
    if (const auto refusal = database::examFormatRefusal(c, revenue, entry.code, entry.formatID)) {
        ui::msgBox(*refusal, ui::Ok | ui::Information | ui::Exclamation);
        txtFormatID->setFocus();
        return false;
    }
    // Spaces count as an emptied box. With a format typed, or with a new exam, there is nothing to
    // take away and no question is asked.
    if (!entry.formatID.trimmed().isEmpty() || entry.code == QLatin1String("NEW"))
        return true;
    const auto current = formformats::formatOf(c, entry.code, revenue);
    // With no stored format the left side is already true and the message box is not shown.
    // Otherwise only an explicit Yes goes on; No is the default button, so a hasty Enter keeps the
    // format.
    return !current
           || ui::msgBox(QStringLiteral("Take the format %1 away from examination %2?").arg(current->code, entry.code),
                         ui::YesNo | ui::Question | ui::DefaultButton2)
                  == ui::Answer::Yes;
}

// The supplies tab with the line's location cell current, for the user to fill it.
void frmExamBuild::showSupplyLine(int row)
{
    // The tab is shown before the focus is set, so that the grid is visible when it receives it.
    // The row given counts from 1, the heading being row 0.
    showTab(Supplies);
    grdSupplies->setRow(row);
    grdSupplies->setCol(S::Location);
    grdSupplies->setFocus();
}

void frmExamBuild::cmdCancel_Click()
{
    log(QStringLiteral("Click Cancel; "));
    // The question is asked only when the code box holds something, be it a stored code or "NEW".
    // On No the entry stays exactly as it is.
    if (!txtExamID->text().isEmpty()
        && ui::msgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                      ui::YesNo | ui::Question)
               == ui::Answer::No)
        return;
    ClearEntry();
    showTab(Listings);
    LoadExamList();
}

void frmExamBuild::cmdClose_Click()
{
    log(ExitLog);
    reject();
}

// QDialog's accept, reject and Escape come through here, so this is where leaving is logged
// whichever way it happens. The log runs inside ui::guarded and the closing outside it, to keep
// trouble with the log apart from the closing itself.
void frmExamBuild::done(int result)
{
    ui::guarded(this, [this] { log(ExitLog); });
    QDialog::done(result);
}

// Makes the Supplies tab reachable only from an entry: it is disabled while the list is showing
// and enabled on the other two tabs. Moving to either of those also hides the cell editor.
void frmExamBuild::tabBuild_Click()
{
    const bool listings = tabBuild->currentIndex() == Listings;
    if (!listings)
        txtEntry->hide();
    tabBuild->setTabEnabled(Supplies, !listings);
}

void frmExamBuild::chkQuantity_Click()
{
    // Runs on the user's click only. Both ticking and unticking put the largest quantity back to
    // 1, so a closed exam does not keep a larger number from before.
    txtMaxQty->setEnabled(chkQuantity->isChecked());
    txtMaxQty->setText(QStringLiteral("1"));
}

void frmExamBuild::cmdSection_Click()
{
    // A search that ends without a section leaves code and name as they were; only a hit replaces
    // them, and then both together.
    Findora::clsFindora &search = searcher();
    if (!search.SearchListing(txtSectionID->text(), Findora::clsFindora::Sections, true))
        return;
    txtSectionID->setText(search.Section.SectionID);
    txtSection->setText(search.Section.SectionName);
}

namespace {

// The format and film pick list over two boxes: what it hands back replaces both.
void pickFormat(const QString &criteria, QLineEdit &code, QLineEdit &name)
{
    // There is no test for a cancelled pick: whatever the list window holds when it closes goes
    // into the boxes. The present code and name are therefore put in first, and a list that leaves
    // them alone gives them back unchanged.
    auto &list = ui::form<frmSearchFormFormats>();
    list.Criteria = criteria;
    list.FormatID = code.text();
    list.FormatName = name.text();
    ui::showModal(list);
    code.setText(list.FormatID);
    name.setText(list.FormatName);
}

} // namespace

void frmExamBuild::cmdFormat_Click()
{
    pickFormat(QStringLiteral("FORMATS"), *txtFormatID, *txtFormat);
}

void frmExamBuild::cmdSupplies_Click()
{
    if (!core::state().setup.SetupFilmStockCard) {
        pickFormat(QStringLiteral("FILMS"), *txtSupplyID, *txtSupplyDesc);
        return;
    }
    // A film kept on stock cards is a stock item: found, it is the exam's film.
    if (const auto item = findSupply(txtSupplyID->text(), txtLocationID->text(), txtSupplyDesc->text())) {
        txtSupplyID->setText(item->first);
        txtSupplyDesc->setText(item->second);
    }
}

void frmExamBuild::txtRevenueID_GotFocus()
{
    revenueLookUp();
}

void frmExamBuild::cmdRevenueID_Click()
{
    // The button acts on an empty box only. To replace a code already there, the user types
    // another and presses Enter, which eventFilter passes to ValidateRevenue.
    if (txtRevenueID->text().isEmpty())
        revenueLookUp();
}

// When the department has exactly one revenue, that one is filled in and validated, replacing what
// the box held. With none or several, a filled box is left alone, and an empty one goes to
// ValidateRevenue without a code. After a single revenue was filled in, the last test finds the
// box filled and does not validate a second time.
void frmExamBuild::revenueLookUp()
{
    const std::optional<db::Recordset> rs =
        exambuild::sectionRevenues(core::db(), core::state().department.CurrentDepartmentForm);
    if (rs && rs->count() == 1) {
        txtRevenueID->setText(rs->text(0, "RevenueID"));
        txtRevenue->setText(rs->text(0, "Revenue"));
        if (!txtRevenueID->text().isEmpty())
            ValidateRevenue(txtRevenueID->text());
    }
    if (txtRevenueID->text().isEmpty())
        ValidateRevenue(QString());
}

// Accepts a revenue code and spreads what belongs to it over the four boxes and the grid's current
// line. The object is shared, so its fields are read right after Validate, before other code can
// use it. On false nothing has been changed here.
bool frmExamBuild::ValidateRevenue(const QString &code)
{
    clsRadioRevenueCode &revenue = clsRadioRevenueCode::shared();
    if (!revenue.Validate(code))
        return false;
    txtRevenueID->setText(revenue.RevenueID);
    txtRevenue->setText(revenue.Revenue);
    txtLocationID->setText(revenue.LocationID);
    txtInventoryCode->setText(revenue.InventoryCode);
    const int row = grdSupplies->Row();
    // The heading row is never written. The check matters because this also runs from the revenue
    // box above the grid, when the current row may not be a supply line. The revenue's name goes
    // in the description column for now, and SearchSupply replaces it with the supply's.
    if (row >= grdSupplies->FixedRows()) {
        grdSupplies->setTextMatrix(row, S::RevenueID, revenue.RevenueID);
        grdSupplies->setTextMatrix(row, S::Description, revenue.Revenue);
        grdSupplies->setTextMatrix(row, S::Location, revenue.LocationID);
        grdSupplies->setTextMatrix(row, S::InventoryCode, revenue.InventoryCode);
    }
    return true;
}

// SuppliesGrid shapes and fills the grid; the master names two columns its own way and hides
// the request columns.
void frmExamBuild::InitSuppliesGrid()
{
    m_supplies->InitSuppliesGrid();
    // The headings are written after each reshaping, not once, because m_supplies sets its own
    // each time. The two columns below get width 0 rather than being removed, so the column
    // numbers stay valid.
    for (int col = 0; col < S::Columns; ++col)
        if (SupplyColumns[col].heading)
            grdSupplies->setTextMatrix(0, col, QLatin1String(SupplyColumns[col].heading));
    grdSupplies->setColWidth(S::ExamCode, 0);
    grdSupplies->setColWidth(S::ExamRow, 0);
}

// The grid is reshaped first, so that the lines read for this exam do not land among those of the
// one before.
void frmExamBuild::LoadSupplies()
{
    InitSuppliesGrid();
    m_supplies->LoadExamSupplies(txtExamID->text(), core::state().department.CurrentRevenueID, QString());
}

// Runs when a cell becomes current and also on a click, so clicking the cell that is already
// current opens its editor again.
void frmExamBuild::grdSupplies_EnterCell()
{
    const int row = grdSupplies->Row();
    const int col = grdSupplies->Col();
    if (row < grdSupplies->FixedRows() || col < grdSupplies->FixedCols())
        return;
    // A blank Department takes the code in the revenue box after the look-up. With several
    // revenues and a code already in the box, the look-up changes nothing and the new line simply
    // repeats that code. The row and column were noted beforehand, so the code goes to the cell
    // that was entered.
    if (col == S::RevenueID && grdSupplies->Text().trimmed().isEmpty()) {
        revenueLookUp();
        grdSupplies->setTextMatrix(row, col, txtRevenueID->text());
    }
    enterSupplyCell();
}

void frmExamBuild::enterSupplyCell()
{
    const int col = grdSupplies->Col();
    if (col < 0 || col >= S::Columns || SupplyColumns[col].locked)
        return;
    txtEntry->setKeyFilter(SupplyColumns[col].keys);
    txtEntry->placeOverCurrentCell();
    txtEntry->setFocus();
    // Run here rather than on the focus event: a message box handing the focus back to the box
    // must not reset a typed quantity.
    txtEntry_GotFocus();
    // Noted after txtEntry_GotFocus has put in the starting text, so that supplyCellEnded can tell
    // typing from a prefilled value. A Quantity opened at "1" and left at "1" counts as untouched.
    m_placedRow = grdSupplies->Row();
    m_placedCol = col;
    m_placedText = txtEntry->text();
}

// True means that the open cell holds nothing to settle: the editor is hidden, the grid has moved
// to another cell, or the text is what the editor opened with. Otherwise the cell is settled as if
// Enter had been pressed: with "3" typed over the starting "1", the quantity check runs, and its
// outcome is the answer.
bool frmExamBuild::supplyCellEnded()
{
    if (txtEntry->isHidden() || grdSupplies->Row() != m_placedRow || grdSupplies->Col() != m_placedCol
        || txtEntry->text() == m_placedText)
        return true;
    return txtEntry->pressEnter();
}

// Gives the editor its starting text. A blank Department starts from the current department's
// code, written to the grid cell first and then shown; Quantity starts at 1.
void frmExamBuild::txtEntry_GotFocus()
{
    const int col = grdSupplies->Col();
    if (col == S::RevenueID && grdSupplies->Text().isEmpty())
        grdSupplies->setText(core::state().department.CurrentRevenueID);
    if (col == S::RevenueID)
        txtEntry->setText(grdSupplies->Text());
    else if (col == S::Quantity)
        txtEntry->setText(QStringLiteral("1"));
}

// Code 13 is Enter and 27 is Escape. Enter checks a quantity before anything moves, and a refused
// one leaves the editor open. Look-up columns leave the moving on to LookUpSupplyCell, since only
// it knows whether something was found. Escape just hides the editor.
void frmExamBuild::txtEntry_KeyPress(int *keyAscii)
{
    const int col = grdSupplies->Col();
    if (*keyAscii == 13) {
        if (col == S::Quantity && !supplyQuantityEntered())
            return;
        if (col >= 0 && col < S::Columns && SupplyColumns[col].lookUp) {
            // The look-up takes its text from the grid cell, not from the editor, so it depends on
            // the editor having put the typed text there by now.
            LookUpSupplyCell(grdSupplies->Text(), grdSupplies->TextMatrix(grdSupplies->Row(), S::RevenueID));
            return;
        }
        txtEntry->hide();
        NextSupplyCell();
        grdSupplies_EnterCell();
    } else if (*keyAscii == 27) {
        txtEntry->hide();
    }
}

// Enter in a supply's Quantity: nothing or 0 becomes 1; anything else is read as the save reads
// it, refused with the line and the text (the editor kept), or shown as the number stored.
bool frmExamBuild::supplyQuantityEntered()
{
    const QString typed = txtEntry->text();
    // wholeNumber gives no value for text it cannot read, and no value is not equal to 0, so such
    // text passes this test and is refused below instead of quietly becoming 1.
    if (typed.trimmed().isEmpty() || limits::wholeNumber(typed) == 0) {
        txtEntry->setText(QStringLiteral("1"));
        return true;
    }
    const int row = grdSupplies->Row();
    const std::vector<examsave::SupplyRow> rows = SaveSupplies();
    // The line is taken from the same rows the save would use: grid row 3 is element 2. As those
    // come from the grid, this too needs the typed text to be in the cell already.
    if (const auto refusal = examsave::supplyQuantityRefusal(rows.at(size_t(row - 1)), size_t(row - 1),
                                                              core::largestQuantity(core::db()))) {
        ui::msgBox(*refusal, ui::Ok | ui::Exclamation);
        txtEntry->setFocus();
        txtEntry->selectAll();
        return false;
    }
    // The value is used without a test, which holds only as long as supplyQuantityRefusal refuses
    // every text wholeNumber cannot read. The two have to be changed together.
    txtEntry->setText(QString::number(*limits::wholeNumber(typed)));
    return true;
}

// Moves to the next unlocked column, or to the first one of the next line. From Department it goes
// to Code, from Code past the locked Exam to Quantity, and from Quantity, with nothing unlocked to
// its right, to the next line's Department.
void frmExamBuild::NextSupplyCell()
{
    int row = grdSupplies->Row();
    for (int col = grdSupplies->Col() + 1; col < S::Columns; ++col)
        if (!SupplyColumns[col].locked) {
            grdSupplies->setCol(col);
            return;
        }
    // On the last line a new one is added before moving. With two rows and row 1 current, 1 equals
    // 2 - 1, the grid grows to three rows and row 2 becomes current, so entry can go on without a
    // separate command.
    if (row == grdSupplies->Rows() - 1)
        grdSupplies->setRows(grdSupplies->Rows() + 1);
    ++row;
    for (int col = 1; col < S::Columns; ++col)
        if (!SupplyColumns[col].locked) {
            grdSupplies->setRow(row);
            grdSupplies->setCol(col);
            return;
        }
}

// Only Department and Code have a look-up. The Code search uses the line's location, which
// ValidateRevenue writes, so Department has to be settled before Code. When nothing is found the
// editor stays open over the same cell for another try.
void frmExamBuild::LookUpSupplyCell(const QString &text, const QString &)
{
    const int col = grdSupplies->Col();
    bool found = false;
    if (col == S::RevenueID)
        found = ValidateRevenue(text);
    else if (col == S::Code)
        found = SearchSupply(text, grdSupplies->TextMatrix(grdSupplies->Row(), S::Location));
    if (!found)
        return;
    txtEntry->hide();
    NextSupplyCell();
    grdSupplies_EnterCell();
}

bool frmExamBuild::SearchSupply(const QString &text, const QString &location)
{
    // The line's description serves as the title of the pick list; before a supply is chosen that
    // is the revenue's name. Code and description are replaced together, and only when a supply
    // was found.
    const int row = grdSupplies->Row();
    const auto item = findSupply(text, location, grdSupplies->TextMatrix(row, S::Description));
    if (!item)
        return false;
    grdSupplies->setTextMatrix(row, S::Code, item->first);
    grdSupplies->setTextMatrix(row, S::Description, item->second);
    return true;
}

// The rate panel.

QString frmExamBuild::buildType() const
{
    // The letter stored with the exam follows from the checked button's place: the first gives
    // "A", the fourth "D". With none checked the text is empty.
    for (size_t i = 0; i < optClass.size(); ++i)
        if (optClass[i]->isChecked())
            return QString(QChar(char('A' + i)));
    return {};
}

void frmExamBuild::setRateBoxes(const std::array<QString, RateLetters> &texts)
{
    for (int letter = 0; letter < RateLetters; ++letter)
        txtRate[size_t(letter)]->setText(texts[size_t(letter)]);
}

void frmExamBuild::zeroRateBoxes()
{
    setRateBoxes(examrates::zeros());
}

void frmExamBuild::rateLoadFailed(const QString &head, const QString &error, const QString &tail)
{
    ui::msgBox(head + QStringLiteral(" (") + error + tail, ui::Ok | ui::Critical);
}

// Shows the stored rates of the chosen build type. The panel is hidden and the boxes zeroed before
// the read, so that after a failure the rates of another type cannot be taken for this one's.
// False means the message has been shown and the panel is still hidden.
bool frmExamBuild::loadRates()
{
    using examrates::RateSet;
    const QString rates = QStringLiteral("\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)");
    Frame6->setVisible(false);
    zeroRateBoxes();
    const core::State &state = core::state();
    const bool aToH = state.hospital.SiteCode == QLatin1String("QOVA");
    // The reader fee is the starting case, so optClass[1] needs no branch of its own. The fourth
    // type changes the set alone and shares the reader fee's message.
    RateSet set = RateSet::ReaderFee;
    QString head = QStringLiteral("There was a problem loading PFRates.");
    if (optClass[0]->isChecked()) {
        set = RateSet::Exam;
        head = QStringLiteral("There was a problem loading rates.");
    } else if (optClass[2]->isChecked()) {
        set = RateSet::HmoRate;
        head = QStringLiteral("There was a problem loading HMORates.");
    } else if (optClass[3]->isChecked()) {
        set = RateSet::HmoReaderFee;
    }
    db::Recordset row;
    // Reading the row and turning it into box texts are tried separately, so the message can tell
    // a failed read of the exam from rates that could not be loaded from it. When fill has nothing
    // to give, the boxes keep their zeros and the panel still appears.
    try {
        row = examrates::read(core::db(), state.department.CurrentRevenueID, txtExamID->text(), set, aToH);
    } catch (const std::exception &e) {
        rateLoadFailed(QStringLiteral("There was a problem loading LIST."), errors::logged(this, e),
                       QStringLiteral("\\RIS_TB_EXAMLISTING)"));
        return false;
    }
    try {
        if (const auto boxes = examrates::fill(row, set, aToH))
            setRateBoxes(*boxes);
    } catch (const std::exception &e) {
        rateLoadFailed(head, errors::logged(this, e), rates);
        return false;
    }
    Frame6->setVisible(true);
    return true;
}

// Fills the boxes with reader fees worked out from the exam's stored rates and the percentage. The
// exam is passed by its code, so rates typed but not yet saved have no part in the result. The
// fees exist only in the boxes until Save.
bool frmExamBuild::loadRFRates()
{
    Frame6->setVisible(false);
    zeroRateBoxes();
    const std::optional<Money> percent = examrates::percentage(RFratepercentage->text());
    if (!percent) {
        ui::msgBox(QStringLiteral("Please enter a valid numeric percentage."), ui::Ok);
        return false;
    }
    try {
        if (const auto boxes = examrates::readerFeesFromRates(
                core::db(), core::state().department.CurrentRevenueID, txtExamID->text(), *percent))
            setRateBoxes(*boxes);
    } catch (const std::exception &e) {
        rateLoadFailed(QStringLiteral("There was a problem loading PFRates."), errors::logged(this, e),
                       QStringLiteral("\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)"));
        return false;
    }
    Frame6->setVisible(true);
    return true;
}

// Reads which button is checked and ignores the index, so callers have to check the button first,
// as selectClass does. The boxes hold one type at a time, and what was in them gives way to the
// stored rates of the new one. The percentage controls make sense for the reader fee alone and
// show only there.
void frmExamBuild::optClass_Click(int)
{
    loadRates();
    const bool readerFee = optClass[1]->isChecked();
    RFratepercentage->setVisible(readerFee);
    setRFpercentage->setVisible(readerFee);
}

void frmExamBuild::selectClass(int index)
{
    optClass[size_t(index)]->setChecked(true);
    optClass_Click(index);
}

void frmExamBuild::optClass_DblClick(int index)
{
    // The new caption changes neither the letter nor the rates behind the button, and lasts until
    // Form_Load writes the designed captions again.
    optClass[size_t(index)]->setText(ui::inputBox(QStringLiteral("Caption"), QStringLiteral("97")));
}

void frmExamBuild::setRFpercentage_Click()
{
    loadRFRates();
}

// Digits, one point, Backspace, Enter and Delete; nothing else.
bool frmExamBuild::percentageKey(int keyAscii) const
{
    // The test looks at the whole text: with "12.5" in the box a further point is refused wherever
    // the cursor stands.
    if (keyAscii == '.')
        return !RFratepercentage->text().contains(QLatin1Char('.'));
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 13 || keyAscii == 127;
}

// The list's keys that move between the search box and the list.
bool frmExamBuild::listKey(QObject *watched, int key)
{
    if (watched != txtSearch || key != Qt::Key_Down)
        return false;
    grdTable->setRedraw(false);
    // The top visible exam becomes current, not the first one of all. An empty list has only its
    // heading, so no row is set, but the focus moves all the same.
    if (grdTable->Rows() > grdTable->FixedRows())
        grdTable->setRow(grdTable->TopRow());
    grdTable->setRedraw(true);
    grdTable->setFocus();
    return true;
}

// Handles what the watched controls do not signal: double clicks, arriving focus, and keys to be
// refused or turned into look-ups. Returning true keeps the event from the control. Focus events
// fall through to the base class, so the controls still get their own focus handling.
bool frmExamBuild::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < int(optClass.size()); ++i)
            if (watched == optClass[size_t(i)]) {
                ui::guarded(this, [this, i] { optClass_DblClick(i); });
                return true;
            }
    }
    if (watched == txtRevenueID && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only the user's own arrival: the focus coming back from the pick list is none.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            ui::guarded(this, [this] { txtRevenueID_GotFocus(); });
    }
    // The film's name must not outlive its code: a box left empty clears it.
    if (watched == txtSupplyID && event->type() == QEvent::FocusOut && txtSupplyID->text().isEmpty())
        txtSupplyDesc->clear();
    // The cast below is valid for key events only, so everything else has to leave here.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == RFratepercentage) {
        const int typed = FlexGrid::keyAscii(*key);
        // True swallows the key. A letter is refused this way, while a key for which keyAscii
        // gives 0 has no character to judge and goes through.
        return typed != 0 && !percentageKey(typed);
    }
    if (watched == txtSearch) {
        if (listKey(watched, key->key()))
            return true;
        // Has to happen before the event is passed on: the box changes its text while handling the
        // key, and the textChanged handler looks at this flag then.
        if (!key->text().isEmpty())
            m_searchTyped = true;
        return QDialog::eventFilter(watched, event);
    }
    if (!isEnter(key))
        return QDialog::eventFilter(watched, event);
    // Starts as true so that Enter counts as used even when a look-up fails inside ui::guarded,
    // and does not travel on to the dialog. The class buttons are watched too but have no look-up,
    // so they reach the last branch and get their key back.
    bool handled = true;
    ui::guarded(this, [&] {
        if (watched == txtSectionID)
            cmdSection_Click();
        else if (watched == txtFormatID)
            cmdFormat_Click();
        else if (watched == txtSupplyID)
            cmdSupplies_Click();
        else if (watched == txtRevenueID)
            ValidateRevenue(txtRevenueID->text());
        else
            handled = false;
    });
    return handled || QDialog::eventFilter(watched, event);
}
