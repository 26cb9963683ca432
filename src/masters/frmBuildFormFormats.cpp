/*
 * Gives an exam its result form format, and maintains the formats themselves in a panel laid over
 * the same window. lookUpExam() finds the exam through the shared code search, fills the boxes and
 * leaves the exam in m_pick and its row in m_loaded; cmdSave_Click() takes the exam from the one
 * and writes through the other. The panel works the same way with m_formats: ListFormats() loads
 * it together with the grid, cmdSave2_Click() and cmdUpdate_Click() save through it, and
 * afterFormatSaved() reloads both. A lookup or a listing therefore has to come before the save
 * that depends on it.
 */
#include "masters/frmBuildFormFormats.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "masters/FormFormats.h"
#include "masters/frmSearchFormFormats.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "pricing/FoundExam.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves as the window title and also as part of the opening, cancel and exit log entries, so a
// new wording changes the log as well.
const QString Caption = QStringLiteral("BUILD FILE: Result Form Formats");
const QString Notification = QStringLiteral("Notification");
// Where the format panel stands over the window, in twips.
constexpr int PanelTop = 480;
// Also the margin kept free at the right and at the bottom; see placeFormatPanel().
constexpr int PanelLeft = 30;
// The list's grid columns: the format code, its name and the Active value.
constexpr int CodeCol = 2;
constexpr int NameCol = 3;
constexpr int FormatActiveCol = 5;

// The code search's kind of exams for the department's section type.
int examKind(const QString &form)
{
    using Search = Searchlet::clsCodeSearch;
    // The comparison is exact and case-sensitive.
    if (form == QLatin1String("CTSCAN"))
        return Search::CTExams;
    if (form == QLatin1String("XRAY"))
        return Search::XRayExams;
    if (form == QLatin1String("ULTRA"))
        return Search::UltraSoundExams;
    if (form == QLatin1String("NUCLEAR"))
        return Search::NuclearExams;
    // Any other section type, an empty one included, is searched by revenue code, which
    // SearchExam() adds for this kind alone.
    return Search::OtherRevenueItems;
}

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Without autoDefault, Enter in a box cannot press a button of the dialog; eventFilter() gives
// Enter its meaning in the two code boxes.
QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *made = new QPushButton(caption, parent);
    made->setAutoDefault(false);
    return made;
}

} // namespace

frmBuildFormFormats::frmBuildFormFormats(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    // Needs the exam box and the Save button, so it comes after buildUi().
    m_pick = std::make_unique<ui::RecordPick>(*txtExamID, std::vector<QWidget *>{cmdSave});
    connectSignals();
}

frmBuildFormFormats::~frmBuildFormFormats() = default;

void frmBuildFormFormats::buildUi()
{
    setObjectName(QStringLiteral("frmBuildFormFormats"));
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Exam Form Formats"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *exam = new QGroupBox(QStringLiteral("Search Exam"), this);
    // A code box, its "..." search and the read-only name the search fills, on one row.
    const auto codeRow = [](QWidget *parent, QLineEdit *&code, QPushButton *&search, QLineEdit *&name) {
        // The widgets reach the members through the reference parameters; only the row is
        // returned, for the caller to place.
        auto *row = new QHBoxLayout;
        code = new QLineEdit(parent);
        code->setMaximumWidth(FlexGrid::twipsToPixels(1500));
        search = button(QStringLiteral("..."), parent);
        name = new QLineEdit(parent);
        name->setReadOnly(true);
        row->addWidget(code);
        row->addWidget(search);
        row->addWidget(name, 1);
        return row;
    };
    auto *examRow = new QHBoxLayout(exam);
    examRow->addLayout(codeRow(exam, txtExamID, cmdSearch, txtExam));
    layout->addWidget(exam);

    auto *format = new QGroupBox(QStringLiteral("Format Exam Result"), this);
    auto *formatLayout = new QVBoxLayout(format);
    formatLayout->addLayout(codeRow(format, txtFormatID, cmdFormat, txtFormat));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = button(QStringLiteral("&New Format"), format);
    cmdSave = button(QStringLiteral("&Save"), format);
    cmdClose = button(QStringLiteral("&Close"), format);
    for (QPushButton *b : {cmdView, cmdSave, cmdClose})
        buttons->addWidget(b);
    formatLayout->addLayout(buttons);
    layout->addWidget(format);
    layout->addStretch();

    // The format panel lies over the window's frames while it is shown.
    fmeAdd = new QGroupBox(QStringLiteral("Format Exam Result"), this);
    // A group box does not fill its background by itself, and the frames underneath would show
    // through. The panel is in no layout, so placeFormatPanel() has to size it.
    fmeAdd->setAutoFillBackground(true);
    auto *panel = new QVBoxLayout(fmeAdd);
    grdExam = new FlexGrid(fmeAdd);
    grdExam->setSelectionMode(FlexGrid::SelectionByRow);
    panel->addWidget(grdExam, 1);
    // A group of its own, so the entry boxes can be switched on and off together while the grid
    // stays usable.
    fraAddFormat = new QGroupBox(fmeAdd);
    auto *entry = new QGridLayout(fraAddFormat);
    txtNewFormatID = new QLineEdit(fraAddFormat);
    txtNewFormat = new QLineEdit(fraAddFormat);
    chkActive = new QCheckBox(QStringLiteral("&Active"), fraAddFormat);
    entry->addWidget(new QLabel(QStringLiteral(" Code    :"), fraAddFormat), 0, 0);
    entry->addWidget(txtNewFormatID, 0, 1);
    entry->addWidget(chkActive, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral(" Format :"), fraAddFormat), 1, 0);
    entry->addWidget(txtNewFormat, 1, 1, 1, 2);
    panel->addWidget(fraAddFormat);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    cmdAdd = button(QStringLiteral("&Add"), fmeAdd);
    cmdSave2 = button(QStringLiteral("S&ave"), fmeAdd);
    cmdUpdate = button(QStringLiteral("&Update"), fmeAdd);
    cmdCancel = button(QStringLiteral("Canc&el"), fmeAdd);
    for (QPushButton *b : {cmdAdd, cmdSave2, cmdUpdate, cmdCancel})
        panelButtons->addWidget(b);
    panel->addLayout(panelButtons);
    fmeAdd->setVisible(false);
    resize(FlexGrid::twipsToPixels(6600), FlexGrid::twipsToPixels(5400));
}

void frmBuildFormFormats::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmBuildFormFormats::cmdSearch_Click);
    ui::connect(cmdFormat, &QPushButton::clicked, this, &frmBuildFormFormats::cmdFormat_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmBuildFormFormats::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmBuildFormFormats::cmdClose_Click);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmBuildFormFormats::cmdView_Click);
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmBuildFormFormats::cmdAdd_Click);
    ui::connect(cmdSave2, &QPushButton::clicked, this, &frmBuildFormFormats::cmdSave2_Click);
    ui::connect(cmdUpdate, &QPushButton::clicked, this, &frmBuildFormFormats::cmdUpdate_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmBuildFormFormats::cmdCancel_Click);
    ui::connect(grdExam, &FlexGrid::Click, this, &frmBuildFormFormats::grdExam_Click);
    txtExamID->installEventFilter(this);
    txtFormatID->installEventFilter(this);
}

void frmBuildFormFormats::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Each opening starts as a fresh window: empty boxes, no examination, the panel hidden.
void frmBuildFormFormats::Form_Load()
{
    // lookUpExam() falls back on these two when a search finds nothing, so an exam left from the
    // previous showing would come back into the boxes.
    ExamCode.clear();
    ExamName.clear();
    for (QLineEdit *box : {txtExamID, txtExam, txtFormatID, txtFormat, txtNewFormatID, txtNewFormat})
        box->clear();
    // The exam of the previous showing must not be the one cmdSave_Click() is given.
    m_pick->drop();
    chkActive->setChecked(false);
    grdExam->setRows(1);
    grdExam->Clear();
    fmeAdd->setVisible(false);
    // With no scheme to load, the colours stay as they are.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    placeFormatPanel();
    log(QStringLiteral("Open ") + Caption + QStringLiteral("; "));
    ListFormats();
}

// Keeps the panel over the window at a fixed offset. With the margin at 2 pixels and the top at
// 32, a window of 440 by 360 gives a panel of 436 by 326 (360 - 32 - 2). The lower limit of 0
// keeps a very small window from asking for a negative size, and raise() puts the panel above the
// frames.
void frmBuildFormFormats::placeFormatPanel()
{
    const int left = FlexGrid::twipsToPixels(PanelLeft);
    const int top = FlexGrid::twipsToPixels(PanelTop);
    fmeAdd->setGeometry(left, top, std::max(0, width() - 2 * left), std::max(0, height() - top - left));
    fmeAdd->raise();
}

void frmBuildFormFormats::resizeEvent(QResizeEvent *event)
{
    // The layout does not manage the panel, so it has to follow each resize here, shown or hidden.
    // fmeAdd is used unchecked and must exist before the first resize event.
    QDialog::resizeEvent(event);
    placeFormatPanel();
}

void frmBuildFormFormats::ListFormats()
{
    // The formats as listed are what a change of one is compared with.
    m_formats.load(core::db(), formformats::record());
    // The text of the panel's code box goes along as an argument. Form_Load() and
    // afterFormatSaved() empty that box before they call this, so no code left from an entry
    // reaches the procedure.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SearchFormFormats"),
                                             {core::state().department.CurrentRevenueID, txtNewFormatID->text(),
                                              QStringLiteral("0")});
    // No format yet: the columns captioned over no line.
    grdExam->bindRecordset(rs);
    // Columns 2 and 3, the code and the name, get the room. Columns 1, 4, 5 and 6 get none, yet
    // grdExam_Click() reads the active value from column 5, so the procedure's column order
    // matters beyond what is seen.
    const int widths[] = {100, 0, 800, 2500, 0, 0, 0};
    // Stops early when the result has fewer than seven columns.
    for (int col = 0; col < 7 && col < grdExam->Cols(); ++col)
        grdExam->setColWidth(col, widths[col]);
}

// Looks the code up among the exams of the department's section type. On false, ExamCode and
// ExamName keep their values, and lookUpExam() relies on that.
bool frmBuildFormFormats::SearchExam(const QString &code)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    const core::Department &department = core::state().department;
    // The search object is shared by the whole program, so the mode is set before each search and
    // not taken for granted.
    search.SearchMode = true;
    const int kind = examKind(department.CurrentDepartmentForm);
    if (kind == Searchlet::clsCodeSearch::OtherRevenueItems)
        search.OtherSectionID = department.CurrentRevenueID;
    QString criteria = code;
    if (!search.SearchListing(criteria, kind))
        return false;
    const pricing::FoundExam found = pricing::foundExam(search, kind);
    ExamCode = found.code;
    ExamName = found.description;
    return true;
}

// The boxes show the exam found (or, when none was, the one found before in this showing) with
// its own format, and an exam without one shows none: the format boxes never carry the previous
// exam's format to the next.
void frmBuildFormFormats::lookUpExam()
{
    // The result is not needed, since ExamCode and ExamName hold the right exam either way. If
    // CT01 was found before and ZZZ is typed and not found, the box goes back to CT01; if nothing
    // was found yet, it is emptied.
    SearchExam(txtExamID->text());
    txtExamID->setText(ExamCode);
    txtExam->setText(ExamName);
    // The exam's row as it is now, before the user changes the format; cmdSave_Click() saves
    // through this record.
    m_loaded.load(core::db(), formformats::examRecord(core::state().department.CurrentRevenueID, ExamCode));
    if (const auto format = formformats::formatOf(core::db(), ExamCode, core::state().department.CurrentRevenueID)) {
        txtFormatID->setText(format->code);
        txtFormat->setText(format->name);
    } else {
        txtFormatID->clear();
        txtFormat->clear();
    }
    // As long as no exam was found ExamCode is empty, and an empty code must not count as a pick.
    if (!ExamCode.isEmpty())
        m_pick->pick(ExamCode);
}

void frmBuildFormFormats::txtExamID_Enter()
{
    lookUpExam();
}

void frmBuildFormFormats::cmdSearch_Click()
{
    lookUpExam();
}

// Opens the format search with what the boxes hold and copies its fields back when it closes. If
// the search leaves the fields alone, the boxes keep their text. Nothing is stored until
// cmdSave_Click().
void frmBuildFormFormats::cmdFormat_Click()
{
    auto &pick = ui::form<frmSearchFormFormats>();
    pick.Criteria = QStringLiteral("FORMATS");
    pick.FormatID = txtFormatID->text();
    pick.FormatName = txtFormat->text();
    ui::showModal(pick);
    txtFormatID->setText(pick.FormatID);
    txtFormat->setText(pick.FormatName);
}

// An exam code that names no exam of the department, or a format the exam may not have (only the
// department's own active formats, or the one it has now), gives nothing a format, and is told
// so rather than reported saved. An emptied format box takes
// the exam's format away only when the user says so.
void frmBuildFormFormats::cmdSave_Click()
{
    // The exam saved is the one picked, not whatever text stands in the box. When there is none,
    // forSave() gets the message to show and the save ends.
    const std::optional<QString> picked =
        m_pick->forSave(QStringLiteral("Please select an examination."), ui::Ok | ui::Exclamation, QStringLiteral("Message"));
    if (!picked)
        return;
    const QString exam = picked->trimmed();
    const QString title = QStringLiteral("Message");
    const QString format = txtFormatID->text().trimmed();
    db::Connection &c = core::db();
    const QString revenue = core::state().department.CurrentRevenueID;
    // An empty format means removal. If the exam has no format there is nothing to remove, so the
    // user is asked to choose one instead.
    if (format.isEmpty()) {
        const auto current = formformats::formatOf(c, exam, revenue);
        if (!current) {
            ui::msgBox(QStringLiteral("Please choose a format."), ui::Ok | ui::Exclamation, title);
            txtFormatID->setFocus();
            return;
        }
        // No is the default button, so a hasty Enter takes nothing away; on Yes the empty code
        // goes on to assign().
        if (ui::msgBox(QStringLiteral("Take the format %1 away from examination %2?").arg(current->code, exam),
                       ui::YesNo | ui::Question | ui::DefaultButton2, title)
            != ui::Answer::Yes)
            return;
    }
    // Declared outside the lambda so that the reason for a refusal gets out. The lambda returns
    // false when nothing was given, which tells m_loaded.save() that there is no change to record.
    formformats::Assignment assigned;
    m_loaded.save(c, audit::acting(), [&] {
        assigned = formformats::assign(c, revenue, exam, format);
        return assigned.result == formformats::Assignment::Given;
    });
    // Both refusals return here, so the closing message is reached only when the format was given
    // or taken away. After a refused format the focus goes to the box that needs correcting.
    switch (assigned.result) {
    case formformats::Assignment::NoSuchExam:
        ui::msgBox(QStringLiteral("Examination %1 is not in this department's list.").arg(exam), ui::Ok | ui::Exclamation,
                   title);
        return;
    case formformats::Assignment::FormatRefused:
        ui::msgBox(assigned.refusal, ui::Ok | ui::Exclamation, title);
        txtFormatID->setFocus();
        return;
    case formformats::Assignment::Given:
        break;
    }
    ui::msgBox(QStringLiteral("Record Saved."), ui::Ok | ui::Information, title);
}

void frmBuildFormFormats::cmdClose_Click()
{
    // The exit is logged in done(), where reject() leads, and needs no log call here.
    reject();
}

// Button, Esc and the title bar's close button all end here. The log call is guarded, as an
// exception must not escape into Qt's event handling.
void frmBuildFormFormats::done(int result)
{
    ui::guarded(this, [this] { log(QStringLiteral("Exit ") + Caption + QStringLiteral("; ")); });
    QDialog::done(result);
}

void frmBuildFormFormats::showFormatPanel()
{
    // Placed before it is shown, so the panel does not appear in an old position first.
    placeFormatPanel();
    fmeAdd->setVisible(true);
}

// Puts the panel in browse mode: the list can be clicked and Add used, while the entry is locked
// until one of them opens it. afterFormatSaved() calls this as well, to return to that state.
void frmBuildFormFormats::cmdView_Click()
{
    showFormatPanel();
    cmdSave2->setEnabled(false);
    cmdUpdate->setVisible(false);
    fraAddFormat->setEnabled(false);
    cmdAdd->setEnabled(true);
}

// Opens the entry for a new format, which starts out active.
void frmBuildFormFormats::cmdAdd_Click()
{
    fraAddFormat->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdSave2->setEnabled(true);
    txtNewFormatID->clear();
    txtNewFormat->clear();
    cmdUpdate->setVisible(false);
    // Enabled explicitly, because grdExam_Click() locks this box and enabling the group around it
    // does not release it.
    txtNewFormatID->setEnabled(true);
    chkActive->setChecked(true);
}

// Opens the entry for the format in the clicked row. Heading rows, and rows with a blank code,
// pick nothing.
void frmBuildFormFormats::grdExam_Click()
{
    const int row = grdExam->Row();
    if (row < grdExam->FixedRows() || row >= grdExam->Rows() || grdExam->TextMatrix(row, CodeCol).trimmed().isEmpty())
        return;
    cmdUpdate->setVisible(true);
    txtNewFormatID->setText(grdExam->TextMatrix(row, CodeCol));
    txtNewFormat->setText(grdExam->TextMatrix(row, NameCol));
    // The grid holds text: "1" ticks the box, while "0" leaves it clear.
    chkActive->setChecked(rt::Val(grdExam->TextMatrix(row, FormatActiveCol)) == 1);
    // formformats::update() finds the format by its code, so an edited code would no longer lead
    // to the row that was picked.
    txtNewFormatID->setEnabled(false);
    fraAddFormat->setEnabled(true);
}

bool frmBuildFormFormats::FormatExists(const QString &code) const
{
    return formformats::exists(core::db(), code);
}

// A format needs a code: a format without one could never be picked from the list again.
void frmBuildFormFormats::cmdSave2_Click()
{
    const formformats::Format format{txtNewFormatID->text(), txtNewFormat->text(), chkActive->isChecked()};
    if (format.code.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter the format code."), ui::Ok | ui::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    // The test covers the formats of all departments, so a code that is not in this department's
    // list can still be refused here.
    if (FormatExists(format.code)) {
        ui::msgBox(QStringLiteral("Format Already Exist."), ui::Ok | ui::Information, QStringLiteral("MESSAGE"));
        return;
    }
    {
        // The approval lasts until the write is done and ends before the messages. Without it the
        // method leaves the entry as typed, for another try.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        m_formats.save(core::db(), audit::acting(),
                       [&] { formformats::add(core::db(), core::state().department.CurrentRevenueID, format); });
    }
    // Logged after the write, so a save that throws leaves no entry saying it was made.
    log(QStringLiteral("Click Save new format: ") + format.name.trimmed() + QStringLiteral("; "));
    ui::msgBox(QStringLiteral("Saving Completed."), ui::Ok | ui::Information, Notification);
    afterFormatSaved();
}

// Needs no check for an empty or existing code, since the code came from the list and is locked.
// The change reaches the format in whichever department added it, not only in the current one.
void frmBuildFormFormats::cmdUpdate_Click()
{
    const formformats::Format format{txtNewFormatID->text(), txtNewFormat->text(), chkActive->isChecked()};
    {
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        m_formats.save(core::db(), audit::acting(), [&] { formformats::update(core::db(), format); });
    }
    log(QStringLiteral("Click Update format: ") + format.name.trimmed() + QStringLiteral("; "));
    ui::msgBox(QStringLiteral("Saving Completed."), ui::Ok | ui::Information, Notification);
    afterFormatSaved();
}

// The order matters: the code box is emptied before ListFormats() passes its text on, the listing
// renews m_formats so that the next change is compared with what was just stored, and
// cmdView_Click() locks the entry last.
void frmBuildFormFormats::afterFormatSaved()
{
    txtNewFormatID->clear();
    txtNewFormat->clear();
    chkActive->setChecked(false);
    ListFormats();
    cmdView_Click();
}

// Only hides the panel: formats saved while it was open stay saved.
void frmBuildFormFormats::cmdCancel_Click()
{
    log(QStringLiteral("Cancel ") + Caption + QStringLiteral("; "));
    fmeAdd->setVisible(false);
}

// Enter in the exam box looks the exam up, and in the format box opens the format search.
// Returning true ends the key there; other keys, and Enter elsewhere, take their normal way. The
// calls are guarded because they run inside Qt's event delivery.
bool frmBuildFormFormats::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent *>(event))) {
        if (watched == txtExamID) {
            ui::guarded(this, [this] { txtExamID_Enter(); });
            return true;
        }
        if (watched == txtFormatID) {
            ui::guarded(this, [this] { cmdFormat_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// F10 anywhere in the window, the format code box included, shows the format panel.
void frmBuildFormFormats::keyPressEvent(QKeyEvent *event)
{
    // A line edit does not use F10, so Qt passes the key up to the dialog and eventFilter() need
    // not handle it.
    if (event->key() == Qt::Key_F10) {
        showFormatPanel();
        return;
    }
    QDialog::keyPressEvent(event);
}
