/*
 * Looks up an employee, shows his stored rights and sections as selections in two lists, and saves
 * both selections as his new ones. Form_Load puts the controls back to their built state and fills
 * the lists. A pick then reads the employee's row, selects what it holds and hands his ID to
 * m_pick. Save takes the ID from m_pick, not from the text box, and passes m_loaded along with it.
 * Return and the function keys arrive through the event filter while the ID box has the focus, and
 * through keyPressEvent otherwise.
 */
#include "security/frmUserRights.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RecordPick.h"
#include "security/ColorScheme.h"
#include "security/RightsEditors.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entry goes under the employee code of the session, so it names the user at the screen and
// not the employee whose rights are shown.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

void paintBox(QLineEdit *box, const QColor &color)
{
    // A changed copy of the palette is set back, so the box keeps its other colours.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}

// These 120 spaces push the trailing ID far to the right of the readable part of an entry. The ID
// stays part of the entry's text.
const QString Padding(120, QLatin1Char(' '));

} // namespace

frmUserRights::frmUserRights(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    // RecordPick takes the ID box by reference and two widgets by pointer, so buildUi must have
    // created them first.
    m_pick = std::make_unique<ui::RecordPick>(*txtEmployeeID, std::vector<QWidget *>{cmdSave, Frame2});
    connectSignals();
    // Comes last, so the captured state is that of the finished dialog, which Form_Load restores.
    m_built.capture(*this);
}

// Defined here because the header only declares RecordPick, and unique_ptr needs the full type to
// delete it.
frmUserRights::~frmUserRights() = default;

void frmUserRights::buildUi()
{
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFixedHeight(8);

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    txtEmployeeID = new QLineEdit(Frame1);
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame1);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one. Here Return in the ID box belongs to eventFilter.
    cmdSearch->setAutoDefault(false);
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setReadOnly(true);
    auto *search = new QHBoxLayout(Frame1);
    search->addWidget(txtEmployeeID);
    search->addWidget(cmdSearch);
    search->addWidget(txtEmployee, 1);

    fmeUsers = new QGroupBox(this);
    grdUsers = new FlexGrid(fmeUsers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    lstRights = new QListWidget(Frame2);
    // In this mode a click toggles one entry and leaves the others alone, with no modifier key
    // needed.
    lstRights->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *rights = new QVBoxLayout(Frame2);
    rights->addWidget(chkSelectAll);
    rights->addWidget(lstRights);

    Frame3 = new QGroupBox(QStringLiteral("3. Search Section"), this);
    lstSection = new QListWidget(Frame3);
    lstSection->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(Frame3))->addWidget(lstSection);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdSave, cmdClose})
        b->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Shortcut keys"), this);
    Label5 = new QLabel(
        QStringLiteral("F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats   |  F3 - Register Finger Print"), this);
    // The shortcut line shows only while the ID box has the focus; eventFilter switches it.
    Label5->hide();

    auto *lists = new QHBoxLayout;
    lists->addWidget(Frame2, 2);
    lists->addWidget(Frame3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addWidget(Label5, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape1);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void frmUserRights::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
    ui::connect(grdUsers, &FlexGrid::DblClick, this, &frmUserRights::grdUsers_Pick);
    ui::connect(grdUsers, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            grdUsers_Pick();
    });
    // The clicked signal comes from the user only, so setChecked(false) in Form_Load does not run
    // the handler.
    ui::connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);
    txtEmployeeID->installEventFilter(this);
}

void frmUserRights::Form_Load()
{
    // Must come before the steps below, or it would undo the colours and the hidden user frame
    // they set.
    m_built.restore();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape1});
    }
    txtEmployeeID->clear();
    txtEmployee->clear();
    chkSelectAll->setChecked(false);
    fmeUsers->hide();

    lstRights->clear();
    const db::Recordset rights =
        core::db().query("SELECT ItemID, Description FROM radiology.tbRolecheckSettings WHERE Status = 'A' "
                         "ORDER BY Description, ItemID");
    // ItemID 7 with the description Print becomes "Print", 120 spaces and "7", with "7" passed
    // again as the entry's own key. Descriptions that are equal are ordered by ItemID.
    for (int row = 0; row < rights.count(); ++row)
        security::rightsEditor::addEntry(*lstRights, rights.text(row, "Description") + Padding + rights.text(row, "ItemID"),
                                         rights.text(row, "ItemID"));
    lstSection->clear();
    const db::Recordset sections = core::db().query(
        "SELECT RadioSectionID, RadioSection, departmentID FROM radiology.tbRadioSection WHERE Status = 'A' "
        "ORDER BY RadioSectionID");
    // Section 3, named CT, in department 12 reads "3: CT", 120 spaces, "12". The key is the
    // section's 3; the department is only in the text.
    for (int row = 0; row < sections.count(); ++row)
        security::rightsEditor::addEntry(*lstSection,
                                         sections.text(row, "RadioSectionID") + QLatin1String(": ")
                                             + sections.text(row, "RadioSection") + Padding
                                             + sections.text(row, "departmentID"),
                                         sections.text(row, "RadioSectionID"));
    log(QStringLiteral("Open User Rights Form; "));
    m_pick->drop();
}

void frmUserRights::cmdSearch_Click()
{
    // The pick is handed over as a callback, so the search can run it without a double click on
    // the grid.
    security::rightsEditor::searchUsers(*fmeUsers, *grdUsers, txtEmployeeID->text(), [this] { grdUsers_Pick(); });
}

void frmUserRights::grdUsers_Pick()
{
    const std::optional<QString> employee =
        security::rightsEditor::takePick(*fmeUsers, *grdUsers, *txtEmployeeID, *txtEmployee);
    if (!employee)
        return;
    // Uses the same table and condition as the query below and runs before it. A change made by
    // someone else in between leaves m_loaded older than what the lists show, not newer.
    m_loaded.load(core::db(), {QStringLiteral("the user rights of %1").arg(*employee),
                               {{QStringLiteral("radiology.tbRadioUserRights"), QStringLiteral("EmployeeID = :employee"), {{":employee", *employee}}}}});
    const db::Recordset saved = core::db().query(
        "SELECT EmployeeRights, RadioSectionID FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
        {{":employee", *employee}});
    // An employee without a row gets an empty string for both lists, so row 0 is not asked of an
    // empty result.
    security::rightsEditor::selectSaved(*lstRights, saved.empty() ? QString() : saved.text(0, "EmployeeRights"));
    security::rightsEditor::selectSaved(*lstSection, saved.empty() ? QString() : saved.text(0, "RadioSectionID"));
    // Comes after the lists are set, so a failure above does not make this employee the one Save
    // writes.
    m_pick->pick(*employee);
}

// Acts on the rights only; the sections keep their selection.
void frmUserRights::chkSelectAll_Click()
{
    if (chkSelectAll->isChecked())
        lstRights->selectAll();
    else
        lstRights->clearSelection();
}

void frmUserRights::cmdSave_Click()
{
    const QString rights = security::rightsEditor::selectedList(*lstRights);
    const QString sections = security::rightsEditor::selectedList(*lstSection);
    // The callback captures both strings by reference, so it has to run before this method
    // returns.
    const bool saved = security::rightsEditor::save(
        m_pick->key(), m_loaded, [&](db::Connection &c, const QString &employee, const QString &acting) {
            c.call(QStringLiteral("radiology.spRadio_SaveUserRights"), {employee, rights, sections, acting});
        });
    // After a save that returns false the dialog stays open with the selections still in place.
    if (saved)
        close();
}

void frmUserRights::cmdClose_Click()
{
    log(QStringLiteral("Exit User Rights Form; "));
    close();
}

// Every way out is logged, a close through the Close button a second time.
void frmUserRights::done(int result)
{
    QDialog::done(result);
    ui::guarded(nullptr, [] { log(QStringLiteral("Exit User Rights Form; ")); });
}

void frmUserRights::keyPressEvent(QKeyEvent *event)
{
    // The function keys are tried first, and only a key they decline reaches QDialog, where Escape
    // rejects the dialog. When the guard reports a failure, the key counts as used.
    if (!ui::guarded(this, [&] {
            if (!security::rightsEditor::functionKey(*this, event->key(), *txtEmployeeID))
                QDialog::keyPressEvent(event);
        }))
        event->accept();
}

bool frmUserRights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtEmployeeID)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        paintBox(txtEmployeeID, QColor(0xFF, 0xFF, 0xC0));   // C0FFFF in the old blue-green-red order
        // The focus cases break out of the switch instead of returning, so the event still goes on
        // to the box, which needs it for its cursor.
        Label5->show();
        break;
    case QEvent::FocusOut:
        paintBox(txtEmployeeID, Qt::white);
        Label5->hide();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        bool handled = false;
        ui::guarded(this, [&] {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdSearch_Click();
                handled = true;
            } else {
                handled = security::rightsEditor::functionKey(*this, key, *txtEmployeeID);
            }
        });
        // True keeps the key from the box, false lets it through. A digit that functionKey
        // declines is therefore typed as usual, while Return starts the search and goes no
        // further.
        return handled;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
