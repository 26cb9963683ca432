/*
 * Maintains the coded interpretations of one department, with a searchable list on the first tab
 * and an entry form on the second. The current revenue id decides which rows are listed, and a
 * double click, Enter or the Edit button loads the chosen code into the form. EntryMode tells Save
 * whether the entry is new or edited, and m_loaded keeps the record as it was read, so Save and
 * Delete both run through it. When either is done, or the entry is cancelled, EntryMode is emptied
 * and the list is shown and read again. Key presses in the boxes go through one event filter,
 * which turns Enter into a look-up.
 */
#include "results/editor/frmInterpretBuild.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextEntry.h"
#include "results/editor/CodedInterpretations.h"
#include "results/editor/ResultEditor.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "platform/errors/ErrorReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The component is shared through the globals, so criteria set on it last beyond one call.
// LoadInterpretation therefore sets its own before it searches.
Findora::clsFindora &searcher()
{
    return components::required(components::globals().Searcher);
}

// Qt has separate codes for the main Enter key and the one on the keypad.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A push button in a QDialog is auto-default unless told otherwise, and Enter in a line edit would
// then click one. Here Enter has to stay free for the look-ups.
QPushButton *button(const QString &caption, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The order matters: connectSignals needs the controls that buildUi makes, and the state captured
// last is the one Form_Load returns to.
frmInterpretBuild::frmInterpretBuild(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

frmInterpretBuild::~frmInterpretBuild() = default;

void frmInterpretBuild::buildUi()
{
    setObjectName(QStringLiteral("frmInterpretBuild"));
    setWindowTitle(QStringLiteral(" "));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral(" Interpretation Maintenance"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    const std::vector<QRadioButton *> departments = shell::DepartmentOptions::makeRow(*this, *layout);
    // optDepartment needs room for each button that makeRow returns. The loops further down start
    // at index 1 and leave the first button out.
    std::copy(departments.begin(), departments.end(), optDepartment.begin());

    auto *body = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Commands"), this);
    auto *commands = new QVBoxLayout(Frame1);
    cmdNew = button(QStringLiteral("&New"), Frame1, "cmdNew");
    cmdEdit = button(QStringLiteral("&Edit"), Frame1, "cmdEdit");
    cmdRefresh = button(QStringLiteral("&Refresh"), Frame1, "cmdRefresh");
    cmdResultTable = button(QStringLiteral("Result Table"), Frame1, "cmdResultTable");
    Command1 = button(QStringLiteral("ResultEntry"), Frame1, "Command1");
    cmdClose = button(QStringLiteral("&Close"), Frame1, "cmdClose");
    for (QPushButton *b : {cmdNew, cmdEdit, cmdRefresh, cmdResultTable, Command1})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(cmdClose);
    // Offered: nothing else reaches a template's table, and the value windows need a way in.
    cmdResultTable->setVisible(true);
    // Hidden until departmentSwitched finds the revenue id NU.
    Command1->setVisible(false);
    body->addWidget(Frame1);

    tabBuild = new QTabWidget(this);
    // The order of the two tabs has to agree with the values Listing and AddEdit, because showTab
    // and tabBuild_Click use them as tab indexes.
    tabBuild->addTab(buildListing(), QStringLiteral("Listing     "));
    tabBuild->addTab(buildEntry(), QStringLiteral("Add / Edit     "));
    body->addWidget(tabBuild, 1);
    layout->addLayout(body, 1);
    buildResultTable();
    // Sizes are given in twips, 1440 to the inch, and converted to pixels for the screen.
    resize(FlexGrid::twipsToPixels(13500), FlexGrid::twipsToPixels(9500));
}

QWidget *frmInterpretBuild::buildListing()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), page));
    txtSearch = box(page, "txtSearch");
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    search->addWidget(txtSearch, 1);
    layout->addLayout(search);
    grdTable = new FlexGrid(page);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    // A choice is a whole row: cmdEdit_Click takes only the row number from it and reads the code
    // from column 1.
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdTable, 1);
    return page;
}

QWidget *frmInterpretBuild::buildEntry()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    Frame3 = new QGroupBox(page);
    auto *fields = new QGridLayout(Frame3);
    txtCode = box(Frame3, "txtCode");
    // The limit holds for setText as well, which cuts a longer code to its first four characters.
    txtCode->setMaxLength(4);
    txtDescription = box(Frame3, "txtDescription");
    txtSectionID = box(Frame3, "txtSectionID");
    cmdSection = button(QStringLiteral("..."), Frame3, "cmdSection");
    txtSection = box(Frame3, "txtSection");
    // The name boxes are read-only, so a name gets there only from a look-up or a loaded record.
    // cmdSaveExam_Click and cmdExamDel_Click rely on this when they take an empty exam name to
    // mean that no exam was chosen.
    txtSection->setReadOnly(true);
    txtExamID = box(Frame3, "txtExamID");
    cmdExam = button(QStringLiteral("..."), Frame3, "cmdExam");
    txtExamName = box(Frame3, "txtExamName");
    txtExamName->setReadOnly(true);
    txtEquipment = box(Frame3, "txtEquipment");
    Label62 = new QLabel(QStringLiteral(" Radiologist : "), Frame3);
    txtRadioID = box(Frame3, "txtRadioID");
    cmdRadio = button(QStringLiteral("..."), Frame3, "cmdRadio");
    txtRadio = box(Frame3, "txtRadio");
    txtRadio->setReadOnly(true);
    // Offered beside the exam picker: the template pickers of the result window read the links.
    cmdSaveExam = button(QStringLiteral("Save"), Frame3, "cmdSaveExam");
    cmdExamDel = button(QStringLiteral("Del"), Frame3, "cmdExamDel");

    // A null pick or name leaves its grid column free, which rows 0, 1 and 4 use.
    const auto row = [&](int r, const QString &label, QWidget *code, QWidget *pick, QWidget *name) {
        fields->addWidget(new QLabel(label, Frame3), r, 0);
        fields->addWidget(code, r, 1);
        if (pick)
            fields->addWidget(pick, r, 2);
        if (name)
            fields->addWidget(name, r, 3);
    };
    row(0, QStringLiteral(" Code : "), txtCode, nullptr, nullptr);
    row(1, QStringLiteral("Description : "), txtDescription, nullptr, nullptr);
    // The helper has put the box in one cell. Adding it again moves it, as a widget has one place
    // in a layout, and lets it span columns 1 to 5.
    fields->addWidget(txtDescription, 1, 1, 1, 5);
    row(2, QStringLiteral("Section : "), txtSectionID, cmdSection, txtSection);
    row(3, QStringLiteral("Exam: "), txtExamID, cmdExam, txtExamName);
    fields->addWidget(cmdSaveExam, 3, 4);
    fields->addWidget(cmdExamDel, 3, 5);
    row(4, QStringLiteral("Equipment Used : "), txtEquipment, nullptr, nullptr);
    fields->addWidget(Label62, 5, 0);
    fields->addWidget(txtRadioID, 5, 1);
    fields->addWidget(cmdRadio, 5, 2);
    fields->addWidget(txtRadio, 5, 3);

    auto *sex = new QGroupBox(QStringLiteral("Sex"), Frame3);
    auto *sexes = new QHBoxLayout(sex);
    optMale = new QRadioButton(QStringLiteral("Male"), sex);
    optFemale = new QRadioButton(QStringLiteral("Female"), sex);
    optNoData = new QRadioButton(QStringLiteral("No Data"), sex);
    for (QRadioButton *option : {optMale, optFemale, optNoData})
        sexes->addWidget(option);
    // Beside the short code box, clear of the description's whole line.
    fields->addWidget(sex, 0, 2, 1, 4);
    layout->addWidget(Frame3);

    Frame8 = new QGroupBox(QStringLiteral("Classification"), page);
    auto *classes = new QHBoxLayout(Frame8);
    optClassification[0] = new QRadioButton(QStringLiteral("Normal "), Frame8);
    optClassification[1] = new QRadioButton(QStringLiteral("Complicated"), Frame8);
    for (QRadioButton *option : optClassification)
        classes->addWidget(option);
    classes->addStretch();
    // One of the two is checked from the start, and the group keeps it so. Save can therefore ask
    // the first button alone: unchecked means Complicated.
    optClassification[0]->setChecked(true);
    layout->addWidget(Frame8);

    editor = new ResultEditor(EditorVariant::templateWindow(), page);
    // A second pointer to the editor's own text box, so that loading, saving and the change signal
    // can work on the text directly.
    txtInterpretation = editor->txtInterpretation;
    layout->addWidget(editor, 1);

    Frame5 = new QFrame(page);
    auto *buttons = new QHBoxLayout(Frame5);
    cmdDelete = button(QStringLiteral("&Delete File"), Frame5, "cmdDelete");
    cmdPrint = button(QStringLiteral("&Print"), Frame5, "cmdPrint");
    cmdSave = button(QStringLiteral("&Save"), Frame5, "cmdSave");
    cmdCancel = button(QStringLiteral("Ca&ncel"), Frame5, "cmdCancel");
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addWidget(Frame5);
    return page;
}

void frmInterpretBuild::connectSignals()
{
    // The switch group gets the buttons from index 1 on, with departmentSwitched as its callback.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { departmentSwitched(); });
    ui::connect(cmdNew, &QPushButton::clicked, this, &frmInterpretBuild::cmdNew_Click);
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmInterpretBuild::cmdEdit_Click);
    ui::connect(cmdRefresh, &QPushButton::clicked, this, &frmInterpretBuild::cmdRefresh_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(cmdResultTable, &QPushButton::clicked, this, &frmInterpretBuild::cmdResultTable_Click);
    ui::connect(Command1, &QPushButton::clicked, this, &frmInterpretBuild::Command1_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmInterpretBuild::cmdSave_Click);
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmInterpretBuild::cmdDelete_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmInterpretBuild::cmdCancel_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmInterpretBuild::cmdPrint_Click);
    ui::connect(cmdSection, &QPushButton::clicked, this, &frmInterpretBuild::cmdSection_Click);
    ui::connect(cmdExam, &QPushButton::clicked, this, &frmInterpretBuild::cmdExam_Click);
    ui::connect(cmdRadio, &QPushButton::clicked, this, &frmInterpretBuild::cmdRadio_Click);
    ui::connect(cmdSaveExam, &QPushButton::clicked, this, &frmInterpretBuild::cmdSaveExam_Click);
    ui::connect(cmdExamDel, &QPushButton::clicked, this, &frmInterpretBuild::cmdExamDel_Click);
    ui::connect(lblUpdate, &QPushButton::clicked, this, &frmInterpretBuild::lblUpdate_Click);
    ui::connect(lblCancelNoResult, &QPushButton::clicked, this, &frmInterpretBuild::lblCancelNoResult_Click);
    ui::connect(tabBuild, &QTabWidget::currentChanged, this, &frmInterpretBuild::tabBuild_Click);
    ui::connect(txtInterpretation, &QTextEdit::textChanged, this, &frmInterpretBuild::txtInterpretation_Change);
    // Only a typed character reloads the list: a paste or the Delete key does not.
    ui::connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        // The event filter sees a key before the box does, so keyPressed has already set the flag
        // when the text changes. Text put in by code normally finds the flag false and is passed
        // over.
        if (!SearchTyped)
            return;
        LoadInterpretationList();
        SearchTyped = false;
    });
    ui::connect(grdTable, &FlexGrid::DblClick, this, &frmInterpretBuild::cmdEdit_Click);
    ui::connect(grdTable, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        // Row 1 is the first data row, as row 0 holds the headings. Up from there leaves the list
        // for the search box, and Enter in the search box leads back.
        if (key == Qt::Key_Up && grdTable->Row() == 1)
            txtSearch->setFocus();
    });
    ui::connect(grdTable, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        // 13 is the carriage return, so Enter on a row does the same as a double click.
        if (*keyAscii == 13)
            cmdEdit_Click();
    });
    // These boxes send their events through eventFilter. A look-up box left out of the loops would
    // not react to Enter.
    for (QLineEdit *b : {txtSearch, txtCode, txtSectionID, txtExamID, txtRadioID, txtHead1, txtHead2})
        b->installEventFilter(this);
    // A code typed over a look-up stands beside no name until it is looked up itself (Enter);
    // Save takes no code without its name.
    m_codes = std::make_unique<ui::LookedUpCodes>();
    // Each code is tied to the box that shows its name. cmdSave_Click asks allLookedUp about the
    // three pairs before it does anything else.
    m_codes->add(*txtSectionID, {txtSection});
    m_codes->add(*txtExamID, {txtExamName});
    m_codes->add(*txtRadioID, {txtRadio});
    for (QLineEdit *b : txtSubHead)
        b->installEventFilter(this);
    for (QLineEdit *b : txtFieldRow)
        b->installEventFilter(this);
    for (QLineEdit *b : txtResultGrid)
        b->installEventFilter(this);
}

// Writes the text under the employee code of the current session. Save and Delete call it only
// after the database work has succeeded, so their lines stand for changes made, while Refresh is
// logged before the list is read.
void frmInterpretBuild::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Returns a window that may have been used before to its built state, then applies what can differ
// between openings: colours, department, title and list. The restore has to come first, or it
// would undo the rest.
void frmInterpretBuild::Form_Load()
{
    m_built.restore();
    txtCode->setReadOnly(false);
    const core::State &state = core::state();
    // Without a colour scheme the controls keep the colours they have.
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            security::ColorScheme::paintBackground(optDepartment[i], scheme->band);
    }
    // The editor is told the department here and again at each switch, so that it agrees with the
    // id used for the list and for saving.
    editor->propRevenueID = state.department.CurrentRevenueID;
    if (state.setup.SetupUnifiedSections)
        m_departments->rebuild();
    grdTable->setColWidth(0, 200);
    LoadInterpretationList();
    // A flag left over from earlier typing would let the next change of text made by code reload
    // the list.
    SearchTyped = false;
    showTab(Listing);
    // Called directly because currentChanged is emitted only when the index really changes. If the
    // list tab is already in front, showTab alone would leave the button and the frame as they
    // were.
    tabBuild_Click();
    fraResultTable->move(FlexGrid::twipsToPixels(2010), FlexGrid::twipsToPixels(2310));
    fraResultTable->setVisible(false);
    Frame3->setVisible(false);
    // Called directly as well, since Save has to match the text even when no change signal has
    // come.
    txtInterpretation_Change();
    setTitle();
}

void frmInterpretBuild::setTitle()
{
    Label6->setText(core::state().department.CurrentSectionName + QStringLiteral(" Interpretation Maintenance"));
}

void frmInterpretBuild::departmentSwitched()
{
    // A missing search component is passed over here, so the department can still be switched
    // without it.
    if (const auto &search = components::globals().Searcher)
        search->RevenueID = core::state().department.CurrentRevenueID;
    editor->propRevenueID = core::state().department.CurrentRevenueID;
    // The entry is dropped because its code, section and exam were read under the former
    // department. The list is read afterwards with the new id.
    ClearEntry();
    showTab(Listing);
    LoadInterpretationList();
    Command1->setVisible(core::state().department.CurrentRevenueID == QLatin1String("NU"));
    setTitle();
}

void frmInterpretBuild::showTab(Tab tab)
{
    tabBuild->setCurrentIndex(tab);
}

// Runs on each change of tab and once from Form_Load. The field frame and the Result Table button
// belong to the entry tab and are out of reach on the list.
void frmInterpretBuild::tabBuild_Click()
{
    const bool entry = tabBuild->currentIndex() == AddEdit;
    cmdResultTable->setEnabled(entry);
    Frame3->setVisible(entry);
}

void frmInterpretBuild::txtInterpretation_Change()
{
    // Asked at every change: whether there is any text, not the text itself.
    cmdSave->setEnabled(!txtInterpretation->document()->isEmpty());
}

// Reads the list for the current department, the search text and the doctor id of the session.
// Painting is off while rows and widths change and comes back on both ways out.
void frmInterpretBuild::LoadInterpretationList()
{
    const core::State &state = core::state();
    grdTable->setRedraw(false);
    try {
        grdTable->bindRecordset(interpretations::list(core::db(), state.department.CurrentRevenueID,
                                                      txtSearch->text(), state.session.UserDoctorID));
    } catch (...) {
        // Without this a failed query would leave the grid with painting off. The error still goes
        // on to the caller.
        grdTable->setRedraw(true);
        throw;
    }
    const int widths[] = {200, 1000, 5500};
    // The bound result decides how many columns there are, and the minimum keeps the loop within
    // them: with two columns only 200 and 1000 are used.
    for (int col = 0; col < std::min(grdTable->Cols(), int(std::size(widths))); ++col)
        grdTable->setColWidth(col, widths[col]);
    grdTable->setRedraw(true);
    // Opening the window and switching the department both load the list, so the label follows the
    // department from this one place.
    Label62->setText(state.department.CurrentRevenueID == QLatin1String("WC") ? QStringLiteral("Sonologist")
                                                                              : QStringLiteral(" Radiologist : "));
}

void frmInterpretBuild::cmdRefresh_Click()
{
    log(QStringLiteral("Click Refresh; "));
    LoadInterpretationList();
}

void frmInterpretBuild::cmdEdit_Click()
{
    EntryMode = interpretations::EditMode;
    // The interpretation edited is the one loaded: its code is not typed over.
    txtCode->setReadOnly(true);
    // More than one row means there is data below the headings. When no data row is current, a
    // Row() of 0 is raised to 1 and the first entry is loaded.
    if (grdTable->Rows() > 1)
        LoadInterpretation(grdTable->TextMatrix(std::max(grdTable->Row(), 1), 1));
    log(QStringLiteral("Click Edit; "));
}

// Gathers one interpretation from several reads: the searcher gives text, section and
// classification, the template's row gives exam, reader and sex, and a further query gives the
// equipment. When the searcher finds nothing, the fields stay as they were and the list is read
// again.
void frmInterpretBuild::LoadInterpretation(const QString &code)
{
    const QString revenueID = core::state().department.CurrentRevenueID;
    // Loaded before the fields are read, so the copy that a later save is compared with is not
    // newer than what the window shows. A change made by someone else in between can then still be
    // noticed.
    m_loaded.load(core::db(), interpretations::record(revenueID, code));
    Findora::clsFindora &search = searcher();
    // The shared searcher may still hold a section from another search, so it is emptied before
    // the code is looked up.
    search.SectionID.clear();
    search.RevenueID = revenueID;
    if (!search.SearchListing(code, Findora::clsFindora::Interpretations, true)) {
        ui::msgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), ui::Ok | ui::Exclamation);
        LoadInterpretationList();
        return;
    }
    const Findora::InterpretationRecord &found = search.Interpretation;
    txtCode->setText(found.Code);
    txtDescription->setText(found.Description);
    txtSectionID->setText(found.SectionID);
    txtSection->setText(found.SectionName);
    txtInterpretation->setTextRTF(interpretations::editorBody(found.Interpretation));
    // The change of tab also shows Frame3 through tabBuild_Click, so the code box is on screen
    // when it gets the focus.
    showTab(AddEdit);
    txtCode->setFocus();

    // The searcher's record carries no exam: the template's row gives it with its name.
    const auto details = interpretations::details(core::db(), revenueID, txtCode->text());
    txtExamID->setText(details ? details->examCode : QString());
    // M and F select their buttons, and any other value, an empty one included, falls to No Data.
    // cmdSave_Click turns that button back into N.
    if (details) {
        txtExamName->setText(details->examName);
        txtRadio->setText(details->readerName);
        txtRadioID->setText(details->readerCode);
        (details->gender == QLatin1String("M")   ? optMale
         : details->gender == QLatin1String("F") ? optFemale
                                                  : optNoData)
            ->setChecked(true);
    } else {
        txtExamName->clear();
    }
    // Only 1, with blanks around it ignored, counts as Normal. An empty or different value selects
    // Complicated.
    optClassification[found.Normal.trimmed() == QLatin1String("1") ? 0 : 1]->setChecked(true);
    if (const auto equipment = interpretations::equipment(core::db(), revenueID, code))
        txtEquipment->setText(*equipment);
}

// Empties the fields and forgets the loaded record with them, so that a later save is not held
// against an interpretation no longer shown. EntryMode is left alone, and the callers set or empty
// it themselves.
void frmInterpretBuild::ClearEntry()
{
    for (QLineEdit *b : {txtCode, txtDescription, txtSectionID, txtSection, txtExamID, txtExamName, txtRadio,
                         txtRadioID, txtEquipment})
        b->clear();
    // Emptying a filled text fires txtInterpretation_Change, which disables Save.
    txtInterpretation->clear();
    m_loaded.forget();
    // Radio buttons of one group cannot all be off while the group is exclusive.
    for (QRadioButton *option : {optMale, optFemale, optNoData}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmInterpretBuild::cmdNew_Click()
{
    ClearEntry();
    log(QStringLiteral("Click Add; "));
    showTab(AddEdit);
    // From here on txtCode_LostFocus checks the code, and Save treats the entry as new.
    EntryMode = interpretations::NewMode;
    txtCode->setReadOnly(false);
    txtCode->setText(interpretations::NewMode);
    txtDescription->setFocus();
}

// Warns early about a new code that cannot be used, by asking the database when the user leaves
// the box. An edited entry is skipped, as its code is locked and belongs to an existing record.
void frmInterpretBuild::txtCode_LostFocus()
{
    if (EntryMode != interpretations::NewMode)
        return;
    std::optional<interpretations::Refusal> refusal;
    try {
        refusal = interpretations::checkNewCode(core::db(), core::state().department.CurrentRevenueID, txtCode->text());
    } catch (const std::exception &) {
        return;     // the check is a courtesy: Save checks again
    }
    // "NEW" is what New puts there; it is refused at Save, not while the user moves on.
    if (!refusal || txtCode->text() == interpretations::NewMode)
        return;
    ui::msgBox(refusal->text, refusal->style, refusal->title);
    txtCode->setFocus();
}

// Every check first, then the administrator, then one transaction with the audit record: a
// refusal or a failure leaves the entry for another try.
void frmInterpretBuild::cmdSave_Click()
{
    if (!m_codes->allLookedUp())
        return;
    const core::State &state = core::state();
    const QString revenueID = state.department.CurrentRevenueID;
    // The fields are copied once, so the code that is checked, saved and logged is the same. The
    // values are matched by position, so their order has to follow Template. Sex becomes M or F,
    // and N when neither button is checked.
    const interpretations::Template entry{
        txtCode->text(),
        txtDescription->text(),
        txtSectionID->text(),
        txtInterpretation->TextRTF(),
        optClassification[0]->isChecked(),
        txtExamID->text(),
        txtRadioID->text(),
        optMale->isChecked() ? QStringLiteral("M") : optFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("N")};
    if (const auto refusal = interpretations::checkSave(core::db(), revenueID, EntryMode, entry.code)) {
        ui::msgBox(refusal->text, refusal->style, refusal->title);
        // Only a new entry lets the user correct the code. During an edit the box is read-only, so
        // the focus stays where it is.
        if (EntryMode == interpretations::NewMode)
            txtCode->setFocus();
        return;
    }
    {
        // The braces end the life of this object when the save is over, before the closing message
        // and the reload. The actor for the audit record is asked for while it still exists.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        bool saved = false;
        try {
            const audit::Actor actor = audit::acting();
            // The write is handed over as a callback and runs through the loaded record. A result
            // of false is reported as an interpretation not found, an exception as a failed save,
            // and both leave the fields filled.
            saved = m_loaded.save(core::db(), actor,
                                  [&] { return interpretations::save(core::db(), revenueID, EntryMode, entry, actor); });
        } catch (const std::exception &e) {
            errors::reportSave(this, e, QStringLiteral("The interpretation was not saved."));
            return;
        }
        if (!saved) {
            ui::msgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."),
                       ui::Ok | ui::Exclamation);
            return;
        }
    }
    log(QStringLiteral("Click Save ") + entry.code.trimmed() + QStringLiteral("; "));
    ui::msgBox(QStringLiteral("The entry has been saved."), ui::Ok | ui::Information);
    // Emptied before the tab changes. The code box can lose the focus at that moment, and
    // txtCode_LostFocus would otherwise check the emptied box as a new code.
    EntryMode.clear();
    ClearEntry();
    showTab(Listing);
    LoadInterpretationList();
}

void frmInterpretBuild::cmdDelete_Click()
{
    // Approval comes before the question, and the object lives to the end of the method, so the
    // delete runs while it exists.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    if (ui::msgBox(QStringLiteral("Are you sure to Delete the Coded Result? "), ui::YesNo | ui::Question)
        == ui::Answer::No)
        return;
    bool deleted = false;
    try {
        // The delete is compared with the coded result as the window loaded it; one whose code the
        // window shows without having loaded it is loaded now, as the user confirmed it.
        const QString revenueID = core::state().department.CurrentRevenueID;
        const records::Record shown = interpretations::record(revenueID, txtCode->text());
        // When the names agree, the earlier copy stays. Loading it again would put the present
        // state in place of the one the user saw, and the comparison could no longer show a change
        // made since.
        if (m_loaded.name() != shown.name)
            m_loaded.load(core::db(), shown);
        const audit::Actor actor = audit::acting();
        deleted = m_loaded.save(core::db(), actor,
                                [&] { return interpretations::remove(core::db(), revenueID, txtCode->text(), actor); });
    } catch (const std::exception &e) {
        errors::reportSave(this, e, QStringLiteral("The interpretation was not deleted."));
        return;
    }
    if (deleted) {
        // What is left in the boxes is no template any more: a save of it finds none.
        m_loaded.forget();
        ui::msgBox(QStringLiteral("Record Successfully Deleted!"), ui::Ok | ui::Information);
        log(QStringLiteral("Click Delete Code") + txtCode->text().trimmed() + QStringLiteral("; "));
    } else {
        ui::msgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), ui::Ok | ui::Exclamation);
    }
    // Reached both after a delete and when nothing was found. A refusal or a failure has returned
    // earlier and leaves the entry tab as it was.
    EntryMode.clear();
    showTab(Listing);
    LoadInterpretationList();
    SearchTyped = false;
}

void frmInterpretBuild::cmdCancel_Click()
{
    // An empty code is taken as nothing to lose, so no question is asked. New puts its marker into
    // the box, so after New the question comes even if nothing else was typed.
    if (!txtCode->text().isEmpty()
        && ui::msgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                      ui::YesNo | ui::Question)
               == ui::Answer::No)
        return;
    EntryMode.clear();
    ClearEntry();
    showTab(Listing);
    LoadInterpretationList();
}

void frmInterpretBuild::cmdSection_Click()
{
    Findora::clsFindora &search = searcher();
    // Without a choice both boxes keep what they hold. After one, code and name are set together,
    // so they belong to the same section.
    if (!search.SearchListing(txtSectionID->text(), Findora::clsFindora::Sections, true))
        return;
    txtSectionID->setText(search.Section.SectionID);
    txtSection->setText(search.Section.SectionName);
}

// Searches the exams of one kind and copies code and name from the record of that kind. The
// component has a separate record for each, so the switch has to follow the mode used in the
// search, or it would read a record that this search did not fill.
void frmInterpretBuild::pickExam(int mode)
{
    using Search = Searchlet::clsCodeSearch;
    Search &search = components::required(components::globals().CodeSearch);
    // Blanks around a typed code are left out of the search, and the box itself is not changed by
    // the trimming.
    QString criteria = txtExamID->text().trimmed();
    if (!search.SearchListing(criteria, mode))
        return;
    switch (mode) {
    case Search::XRayExams:
        txtExamID->setText(search.XRayExamRecord.ResultCode);
        txtExamName->setText(search.XRayExamRecord.XRAYExam);
        break;
    case Search::CTExams:
        txtExamID->setText(search.CTExamRecord.ResultCode);
        txtExamName->setText(search.CTExamRecord.CTExam);
        break;
    case Search::UltraSoundExams:
        txtExamID->setText(search.UltraSoundRecord.ResultCode);
        txtExamName->setText(search.UltraSoundRecord.ULTRAExam);
        break;
    default:
        txtExamID->setText(search.OtherRevenueRecord.ResultCode);
        txtExamName->setText(search.OtherRevenueRecord.otherrevenue);
        break;
    }
}

// The form name of the department picks the kind of exam: CTSCAN leads to the CT exams, and a name
// other than the three tested leads to the other revenue items.
void frmInterpretBuild::cmdExam_Click()
{
    using Search = Searchlet::clsCodeSearch;
    const QString form = core::state().department.CurrentDepartmentForm;
    pickExam(form == QLatin1String("XRAY")     ? Search::XRayExams
             : form == QLatin1String("CTSCAN") ? Search::CTExams
             : form == QLatin1String("ULTRA")  ? Search::UltraSoundExams
                                               : Search::OtherRevenueItems);
}

void frmInterpretBuild::txtExamID_Enter()
{
    pickExam(Searchlet::clsCodeSearch::XRayExams);
}

void frmInterpretBuild::cmdRadio_Click()
{
    clsRadiologist reader;
    try {
        // A result of false leaves code and name as they are. An exception is logged and shown
        // here and does not reach the caller.
        if (!reader.Validate(txtRadioID->text()))
            return;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
        return;
    }
    txtRadioID->setText(reader.DoctorID);
    txtRadio->setText(reader.FirstName + QLatin1Char(' ') + reader.LastName);
}

// Links the exam to the template's code at once, without waiting for Save, so Cancel does not take
// the link back. With no exam name in its box nothing is written.
void frmInterpretBuild::cmdSaveExam_Click()
{
    if (txtExamName->text().isEmpty())
        return;
    interpretations::addExamLink(core::db(), core::state().department.CurrentRevenueID, txtCode->text(),
                                 txtExamID->text(), txtExamName->text());
    ui::msgBox(QStringLiteral("Data successfully saved."), ui::Ok | ui::Information);
    txtExamID->setFocus();
}

// Removes the link at once as well. The codes identify it, and the name serves only as the sign
// that an exam was chosen.
void frmInterpretBuild::cmdExamDel_Click()
{
    if (txtExamName->text().isEmpty())
        return;
    interpretations::removeExamLink(core::db(), core::state().department.CurrentRevenueID, txtCode->text(),
                                    txtExamID->text());
    ui::msgBox(QStringLiteral("Data successfully deleted."), ui::Ok | ui::Information);
}

// Deals with the focus events of the code box first and with key presses after that. Other events
// go straight to the base class.
bool frmInterpretBuild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCode && event->type() == QEvent::FocusOut) {
        // Guarded because an exception must not travel through Qt's event delivery. The event is
        // still passed on, since the box needs its own FocusOut.
        ui::guarded(this, [this] { txtCode_LostFocus(); });
        return QDialog::eventFilter(watched, event);
    }
    // The selection is queued to run after the box has dealt with the focus, as a mouse click
    // would otherwise place the cursor and undo it. With everything selected, the first typed
    // character replaces the marker that New puts there.
    if (watched == txtCode && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtCode, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    bool handled = false;
    // A failed key was reported once: passed on, a parent's filter would run it again.
    const bool finished = ui::guarded(this, [&] { handled = keyPressed(watched, key->key(), FlexGrid::keyAscii(*key)); });
    // The conditions are tried in order. A used key and a failed one both stop here, and only a
    // key that nothing took goes on, so that the box can act on it.
    return handled || !finished || QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up. Enter in the search box moves to the list, and Enter in a
// code box starts its look-up.
bool frmInterpretBuild::keyPressed(QObject *watched, int key, int keyAscii)
{
    if (watched == txtSearch) {
        if (isEnter(key)) {
            grdTable->setRedraw(false);
            // Brings the current row into view, or the first data row when none is current. An
            // empty list has no row 1, so the step is skipped and only the focus moves.
            if (grdTable->Rows() > 1)
                grdTable->ensureVisible(std::max(grdTable->Row(), 1), 1);
            grdTable->setRedraw(true);
            grdTable->setFocus();
            return true;
        }
        // Codes from 32 up are characters, except 127, which is Delete: A, 65, sets the flag,
        // while Backspace, 8, does not. The false returned below lets the box insert the
        // character, and the change of text then reloads the list.
        if (keyAscii >= 32 && keyAscii != 127)
            SearchTyped = true;
        return false;
    }
    if (!isEnter(key))
        return false;
    // The result table's handler is asked first, and the look-up boxes are tried only when it
    // declines.
    if (tableEnter(watched))
        return true;
    // Enter in a box that is not named here, such as the code box, returns false and takes its
    // usual course.
    if (watched == txtSectionID)
        cmdSection_Click();
    else if (watched == txtExamID)
        txtExamID_Enter();
    else if (watched == txtRadioID)
        cmdRadio_Click();
    else
        return false;
    return true;
}
