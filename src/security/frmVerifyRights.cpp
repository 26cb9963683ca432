/*
 * Edits the list of departments stored for one employee in radiology.tbVerifyRights. Form_Load
 * offers the rows of tbRadiologyRevenues as entries, a pick selects those found in the employee's
 * Access column, and Save sends the selection to a stored procedure as one string. Searching,
 * picking, saving and the function keys go through security::rightsEditor, while this class
 * supplies the table, the column and the procedure. Between pick and save, m_pick carries the
 * employee's ID and m_loaded the record as it was read.
 */
#include "security/frmVerifyRights.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RecordPick.h"
#include "security/RightsEditors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmVerifyRights::frmVerifyRights(QWidget *parent)
    : QDialog(parent)
{
    // Everything below uses the widgets made here, and their pointers must be set before
    // RecordPick and the connections take them.
    buildUi();
    m_pick = std::make_unique<ui::RecordPick>(*txtEmployeeID, std::vector<QWidget *>{cmdSave, Frame2});
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmVerifyRights::cmdSearch_Click);
    ui::connect(grdUsers, &FlexGrid::DblClick, this, &frmVerifyRights::grdUsers_Pick);
    // Selects or clears the whole list on a user's click only; the setChecked call in Form_Load
    // does not trigger it.
    ui::connect(chkSelectAll, &QCheckBox::clicked, this, [this] {
        if (chkSelectAll->isChecked())
            lstRights->selectAll();
        else
            lstRights->clearSelection();
    });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmVerifyRights::cmdSave_Click);
    // Closes without calling save, so the selection made since the pick is dropped.
    ui::connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    txtEmployeeID->installEventFilter(this);
}

frmVerifyRights::~frmVerifyRights() = default;

void frmVerifyRights::buildUi()
{
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));
    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    txtEmployeeID = new QLineEdit(Frame1);
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame1);
    cmdSearch->setAutoDefault(false);
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setReadOnly(true);
    auto *search = new QHBoxLayout(Frame1);
    search->addWidget(txtEmployeeID);
    search->addWidget(cmdSearch);
    search->addWidget(txtEmployee, 1);

    fmeUsers = new QGroupBox(QStringLiteral("User"), this);
    grdUsers = new FlexGrid(fmeUsers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);
    // The frame takes no room in the layout while hidden; a search gets it together with the grid
    // to show its results.
    fmeUsers->hide();

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    lstRights = new QListWidget(Frame2);
    lstRights->setSelectionMode(QAbstractItemView::MultiSelection);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    auto *list = new QVBoxLayout(Frame2);
    list->addWidget(chkSelectAll);
    list->addWidget(lstRights);

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // With auto-default off, Return does not press Save or Cancel by way of the dialog's default
    // button.
    for (QPushButton *b : {cmdSave, Command2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
}

void frmVerifyRights::Form_Load()
{
    txtEmployeeID->clear();
    txtEmployee->clear();
    chkSelectAll->setChecked(false);
    fmeUsers->hide();
    lstRights->clear();
    // Runs before the query, so a query that fails does not leave the employee of an earlier
    // showing picked.
    m_pick->drop();
    const db::Recordset departments = core::db().query(
        "SELECT Gtype, Description, RevenueID FROM radiology.tbRadiologyRevenues ORDER BY RevenueID");
    // RevenueID 4, description MRI and Gtype M give "4", a tab, "MRI", 120 spaces and "M". The key
    // passed with the entry is the Gtype, M, although the line starts with the RevenueID and is
    // sorted by it.
    for (int row = 0; row < departments.count(); ++row)
        security::rightsEditor::addEntry(*lstRights,
                                         departments.text(row, "RevenueID") + QLatin1Char('\t')
                                             + departments.text(row, "Description") + QString(120, QLatin1Char(' '))
                                             + departments.text(row, "Gtype"),
                                         departments.text(row, "Gtype"));
}

void frmVerifyRights::cmdSearch_Click()
{
    security::rightsEditor::searchUsers(*fmeUsers, *grdUsers, txtEmployeeID->text(), [this] { grdUsers_Pick(); });
}

// The list is read from the verification table itself, so an employee with a list but no rights
// row sees his list, and a save never overwrites one he was not shown.
void frmVerifyRights::grdUsers_Pick()
{
    const std::optional<QString> employee =
        security::rightsEditor::takePick(*fmeUsers, *grdUsers, *txtEmployeeID, *txtEmployee);
    // Without an employee no record is loaded and no new ID is handed to m_pick.
    if (!employee)
        return;
    // Taken before the query that fills the list, on the same table and condition, so m_loaded is
    // never newer than the selection on screen.
    m_loaded.load(core::db(), {QStringLiteral("the verification rights of %1").arg(*employee),
                               {{QStringLiteral("radiology.tbVerifyRights"), QStringLiteral("EmployeeId = :employee"), {{":employee", *employee}}}}});
    const db::Recordset saved =
        core::db().query("SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = :employee", {{":employee", *employee}});
    // No row means an empty string here, the same call as for a stored list.
    security::rightsEditor::selectSaved(*lstRights, saved.empty() ? QString() : saved.text(0, "Access"));
    // The last step, reached only once the employee's own list is on screen.
    m_pick->pick(*employee);
}

void frmVerifyRights::cmdSave_Click()
{
    // Read once, before save starts, so the callback writes this string even if it runs later
    // within the call.
    const QString access = security::rightsEditor::selectedList(*lstRights);
    const bool saved = security::rightsEditor::save(
        m_pick->key(), m_loaded, [&](db::Connection &c, const QString &employee, const QString &acting) {
            // The employee and acting user are supplied by save; only the access string comes from
            // this form.
            c.call(QStringLiteral("radiology.spRadio_SaveVerify"), {employee, access, acting});
        });
    if (saved)
        close();
}

bool frmVerifyRights::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the ID box are handled here; its focus events and other widgets' events
    // take the normal route.
    if (watched != txtEmployeeID || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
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
    // False passes the key on to the box, so ordinary typing works; Return is held back once the
    // search has run.
    return handled;
}

void frmVerifyRights::Revenues()
{
    // A reference, so the text set below lands in the shared state and outlives this call; a copy
    // would lose it.
    core::State &s = core::state();
    s.handover.SqlText = QStringLiteral("SELECT Gtype, Description FROM radiology.tbRadiologyRevenues");
    core::db().query(s.handover.SqlText);
}
