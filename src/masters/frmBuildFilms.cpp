/*
 * Runs the modal window that lists the current department's film sizes and adds or changes them.
 * Form_Load() resets the controls and openingSteps() fills the list; then cmdAdd_Click() opens the
 * entry for a new size or grdFilms_Click() for a listed one, and cmdSave_Click() or
 * cmdUpdate_Click() writes it. Both writes go through written(), which turns an exception into a
 * message, and through m_loaded, which LoadFilmList() must have loaded before. The department is
 * read from core::state() at each step, because the department options can switch it while the
 * window is open.
 */
#include "masters/frmBuildFilms.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "masters/FilmSizes.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "platform/errors/ErrorReport.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString ExitLog = QStringLiteral("Exit Build Films; ");

} // namespace

frmBuildFilms::frmBuildFilms(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Has to follow buildUi(): Form_Load() restores the controls to the state captured here.
    m_built.capture(*this);
}

// Defined here and not in the header, where DepartmentOptions is only declared and the unique_ptr
// could not delete it.
frmBuildFilms::~frmBuildFilms() = default;

void frmBuildFilms::buildUi()
{
    setObjectName(QStringLiteral("frmBuildFilms"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Films Build File"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *departments = new QFrame(this);
    auto *departmentRow = new QHBoxLayout(departments);
    departmentRow->setContentsMargins(0, 0, 0, 0);
    // Slot 0 stays null, so loops over the options start at 1. The buttons are built hidden and
    // without a caption; openingSteps() has m_departments rebuild them only with unified sections.
    for (std::size_t i = 1; i < optDepartment.size(); ++i) {
        optDepartment[i] = new QRadioButton(departments);
        optDepartment[i]->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        optDepartment[i]->setVisible(false);
        departmentRow->addWidget(optDepartment[i]);
    }
    departmentRow->addStretch();
    layout->addWidget(departments);

    fraDataEntry = new QGroupBox(QStringLiteral("Data Entry"), this);
    auto *entry = new QGridLayout(fraDataEntry);
    txtCode = new QLineEdit(fraDataEntry);
    txtDescription = new QLineEdit(fraDataEntry);
    for (QLineEdit *box : {txtCode, txtDescription})
        box->setValidator(new ui::UpperCase(box));
    txtCode->setMaxLength(10);
    txtDescription->setMaxLength(100);
    chkActive = new QCheckBox(QStringLiteral("&Active"), fraDataEntry);
    entry->addWidget(new QLabel(QStringLiteral("Code"), fraDataEntry), 0, 0);
    entry->addWidget(txtCode, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Description"), fraDataEntry), 1, 0);
    entry->addWidget(txtDescription, 1, 1);
    entry->addWidget(chkActive, 2, 1);
    // Disabling the group disables the boxes in it, so nothing can be typed until Add or a click
    // in the list enables it.
    fraDataEntry->setEnabled(false);
    layout->addWidget(fraDataEntry);

    fraList = new QGroupBox(QStringLiteral("List of Films"), this);
    auto *list = new QVBoxLayout(fraList);
    grdFilms = new FlexGrid(fraList);
    grdFilms->setSelectionMode(FlexGrid::SelectionByRow);
    list->addWidget(grdFilms);
    layout->addWidget(fraList, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdUpdate = new QPushButton(QStringLiteral("Update"), this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *button : {cmdAdd, cmdSave, cmdUpdate, cmdClose}) {
        // QDialog would otherwise let Enter press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Update comes with a size picked from the list; its place is kept while it is out of view,
    // so a click in the list moves no button.
    QSizePolicy update = cmdUpdate->sizePolicy();
    update.setRetainSizeWhenHidden(true);
    cmdUpdate->setSizePolicy(update);
    cmdUpdate->setVisible(false);
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(6600));
}

void frmBuildFilms::connectSignals()
{
    // Skips the unused slot 0 and hands over the ten buttons, so buildUi() must have made them.
    // The callback reloads the list when the options report a change.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { LoadFilmList(); });
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmBuildFilms::cmdAdd_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmBuildFilms::cmdSave_Click);
    ui::connect(cmdUpdate, &QPushButton::clicked, this, &frmBuildFilms::cmdUpdate_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmBuildFilms::cmdClose_Click);
    ui::connect(grdFilms, &FlexGrid::Click, this, &frmBuildFilms::grdFilms_Click);
    txtCode->installEventFilter(this);
    txtDescription->installEventFilter(this);
}

void frmBuildFilms::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Each showing starts in browse mode with an empty entry; an update runs only the opening steps
// and keeps the boxes.
void frmBuildFilms::Form_Load()
{
    m_built.restore();
    txtCode->clear();
    txtDescription->clear();
    chkActive->setChecked(false);
    fraDataEntry->setEnabled(false);
    cmdUpdate->setVisible(false);
    openingSteps();
}

// Shared by the opening and by a finished update. It leaves the entry boxes alone, so after an
// update they still show the size just saved. The options are rebuilt before the list is read, so
// the list belongs to the department that is current afterwards.
void frmBuildFilms::openingSteps()
{
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    log(QStringLiteral("Open Build Films; "));
    cmdSave->setEnabled(false);
    if (state.setup.SetupUnifiedSections)
        m_departments->rebuild();
    LoadFilmList();
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmBuildFilms::LoadFilmList()
{
    // The list as shown is what a change of a size is compared with.
    m_loaded.load(core::db(), filmsizes::record(core::state().department.CurrentDepartmentGtype));
    const db::Recordset rs = filmsizes::list(core::db(), core::state().department.CurrentDepartmentGtype);
    if (rs.empty()) {
        // A department without sizes leaves a single cleared row, in which grdFilms_Click() finds
        // nothing to pick.
        grdFilms->setRows(1);
        grdFilms->Clear();
        return;
    }
    grdFilms->bindRecordset(rs);
    // Column 0 is a narrow margin; columns 1 to 3 hold the code, the description and the active
    // value, in the order grdFilms_Click() reads them.
    const int widths[] = {100, 800, 2500, 800};
    for (int col = 0; col < 4; ++col)
        grdFilms->setColWidth(col, widths[col]);
}

// Starts a new size: Add goes off and Save on until the size is stored or a listed one is picked.
void frmBuildFilms::cmdAdd_Click()
{
    fraDataEntry->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    txtCode->clear();
    txtDescription->clear();
    chkActive->setChecked(false);       // a new size is inactive unless ticked
    cmdUpdate->setVisible(false);
    // grdFilms_Click() disables the code box by itself, and enabling the group does not undo that.
    // The code filled in next is a proposal the user may overwrite.
    txtCode->setEnabled(true);
    txtCode->setText(filmsizes::nextCode(core::db(), core::state().department.CurrentDepartmentGtype));
}

// An early check while the user is still typing; cmdSave_Click() asks again, since the code may be
// taken in the meantime or the box left in a way that does not run this.
void frmBuildFilms::txtCode_Validate()
{
    if (!filmsizes::codeExists(core::db(), core::state().department.CurrentDepartmentGtype, txtCode->text()))
        return;
    ui::msgBox(QStringLiteral("Code already exist."), ui::Ok | ui::Information, QStringLiteral("Message"));
    txtCode->clear();
}

// True means that write() came back without an exception, not that something was stored: a write
// that returns early also gives true, so cmdSave_Click() keeps its own flags.
bool frmBuildFilms::written(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const std::exception &e) {
        errors::reportSave(this, e, QStringLiteral("The film size was not saved."));
        return false;
    }
}

void frmBuildFilms::cmdSave_Click()
{
    const filmsizes::FilmSize size{txtCode->text(), txtDescription->text(), chkActive->isChecked()};
    if (const auto problem = filmsizes::checkNew(size)) {
        ui::msgBox(*problem, ui::Ok | ui::Exclamation);
        return;
    }
    const core::Department &department = core::state().department;
    // Set inside the lambda, whose early returns look like success to written(). The code check
    // runs in there too, so a failing query is reported like a failing write.
    bool duplicate = false;
    bool refused = false;
    const bool added = written([&] {
        if (filmsizes::codeExists(core::db(), department.CurrentDepartmentGtype, size.code)) {
            duplicate = true;
            return;
        }
        // Stays in scope until the write below is done. Without approval the save ends with no
        // message from this method.
        const security::ActingUser acting;
        if (!acting.approved()) {
            refused = true;
            return;
        }
        m_loaded.save(core::db(), audit::acting(), [&] {
            filmsizes::add(core::db(), department.CurrentDepartmentGtype, department.CurrentRevenueID, size);
        });
    });
    if (duplicate)
        ui::msgBox(QStringLiteral("Format Already Exist."), ui::Ok | ui::Information, QStringLiteral("MESSAGE"));
    // A failure has been shown by written() and a duplicate just above; in all three cases the
    // entry and the buttons stay as they are for another try.
    if (!added || duplicate || refused)
        return;
    ui::msgBox(QStringLiteral("Data Successfully Added."), ui::Ok | ui::Information, QStringLiteral("Message"));
    // With Save off, the same entry cannot be stored a second time; the next size starts with Add.
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

// Clicks on the heading rows or on a row with a blank description pick nothing and leave the entry
// as it was.
void frmBuildFilms::grdFilms_Click()
{
    const int row = grdFilms->Row();
    if (row < grdFilms->FixedRows() || grdFilms->TextMatrix(row, 2).trimmed().isEmpty())
        return;
    cmdUpdate->setVisible(true);
    txtCode->setText(grdFilms->TextMatrix(row, 1));
    txtDescription->setText(grdFilms->TextMatrix(row, 2));
    // The grid holds text: "1" ticks the box, while "0" leaves it clear.
    chkActive->setChecked(rt::Val(grdFilms->TextMatrix(row, 3)) == 1);
    fraDataEntry->setEnabled(true);
    // The code tells filmsizes::update() which size to change, so it must stay the one picked from
    // the list.
    txtCode->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
}

// Only the description is checked, because the code came from the list and is locked.
void frmBuildFilms::cmdUpdate_Click()
{
    const filmsizes::FilmSize size{txtCode->text(), txtDescription->text(), chkActive->isChecked()};
    if (const auto problem = filmsizes::checkDescription(size)) {
        ui::msgBox(*problem, ui::Ok | ui::Exclamation);
        return;
    }
    {
        // The block ends the acting user's approval once the write is done, before the list is
        // reloaded and the message shown.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        if (!written([&] {
                // Read once, so that m_loaded.save() and filmsizes::update() are given the same
                // actor.
                const audit::Actor actor = audit::acting();
                m_loaded.save(core::db(), actor, [&] {
                    filmsizes::update(core::db(), core::state().department.CurrentDepartmentGtype, size, actor);
                });
            }))
            return;
    }
    // Reloads both the list and m_loaded, so the next change is compared with the sizes as they
    // stand after this one.
    openingSteps();
    log(QStringLiteral("Click Save; "));
    ui::msgBox(QStringLiteral("Data successfully saved."), ui::Ok | ui::Information, QStringLiteral("Save"));
    cmdUpdate->setVisible(false);
}

void frmBuildFilms::cmdClose_Click()
{
    log(ExitLog);
    reject();
}

// Esc and the title bar's close button come here too, through QDialog::reject(). The log call is
// guarded because an exception must not escape into Qt's event handling.
void frmBuildFilms::done(int result)
{
    ui::guarded(this, [this] { log(ExitLog); });
    QDialog::done(result);
}

// Sees the events of the code and description boxes only, where connectSignals() installed it.
bool frmBuildFilms::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter acts as Tab. Qt moves the focus with the Tab reason, so leaving the code box
            // by Enter also runs the check below. Returning true keeps the key from the dialog.
            focusNextChild();
            return true;
        }
    }
    // Only the user's own move away counts: a message box taking the focus is no leaving.
    if (watched == txtCode && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            ui::guarded(this, [this] { txtCode_Validate(); });
    }
    return QDialog::eventFilter(watched, event);
}
