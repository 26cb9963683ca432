/*
 * Carries an edit of an employee's rights from the search to the stored list. A search fills the
 * grid, takePick() moves the current row into the boxes and returns the code, selectSaved() marks
 * list entries from the stored text, and selectedList() turns the marks back into such text.
 * save() checks the pick, the employee and the approval, in that order, before the list is
 * written. The functions keep no state of their own; the caller holds the picked code and the
 * loaded record between calls.
 */
#include "security/RightsEditors.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "masters/frmBuildFormFormats.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/UserRights.h"
#include "security/frmProgSettings.h"
#include "security/frmRegFingerPrint.h"
#include "security/frmSetup.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

namespace security::rightsEditor {

namespace {

constexpr int CodeRole = Qt::UserRole;
const QString ErrorTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");

// The editor is only hidden while the other form is up; it closes once showModal has returned.
template <class W> void giveWayTo(QDialog &editor)
{
    editor.hide();
    ui::showModal(ui::form<W>());
    editor.close();
}

} // namespace

void searchUsers(QWidget &fmeUsers, FlexGrid &grid, const QString &text, const std::function<void()> &pick)
{
    fmeUsers.show();
    QString department = core::state().department.CurrentRevenueID2;
    department.remove(QLatin1Char(' '));
    const db::Recordset rows = core::db().call(QStringLiteral("radiology.spRadio_SearcRadioUsers"), {department, text});
    if (!rows.empty()) {
        grid.Clear();
        grid.setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
        const int widths[] = {80, 1100, 3000, 2000};
        for (int col = 0; col < 4; ++col)
            grid.setColWidth(col, widths[col]);
        grid.bindRecordset(rows);
    }
    fmeUsers.setEnabled(true);
    grid.setEnabled(true);
    grid.setCol(1);
    if (rows.count() == 1) {
        // takePick() reads the grid's current row, so the row must be set before pick() runs.
        grid.setRow(1);
        pick();
    }
}

std::optional<QString> takePick(QWidget &fmeUsers, FlexGrid &grid, QLineEdit &code, QLineEdit &name)
{
    const int row = grid.Row();
    // A heading row, a row outside the grid or one without a code is no pick, and the boxes then
    // keep their text.
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.TextMatrix(row, 1).isEmpty())
        return std::nullopt;
    code.setText(grid.TextMatrix(row, 1));
    name.setText(grid.TextMatrix(row, 2));
    fmeUsers.hide();
    // Only the returned code loses its blanks: "AB 12" stays so in the box and comes back as
    // "AB12".
    QString employee = code.text();
    employee.remove(QLatin1Char(' '));
    return employee;
}

void addEntry(QListWidget &list, const QString &text, const QString &code)
{
    auto *item = new QListWidgetItem(text, &list);
    // Trimmed because selectSaved() compares it with trimmed pieces.
    item->setData(CodeRole, code.trimmed());
}

void selectSaved(QListWidget &list, const QString &savedList)
{
    list.clearSelection();
    QStringList pieces = savedList.split(QLatin1Char('|'));
    // The saved text starts with a bar, so "|A1|B2" splits into an empty piece, A1 and B2, and the
    // first is dropped. Splitting an empty text still gives one piece, so there is something to
    // remove.
    pieces.removeFirst();
    for (const QString &piece : pieces)
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->data(CodeRole).toString() == piece.trimmed() && !piece.trimmed().isEmpty()) {
                list.item(row)->setSelected(true);
                break;
            }
}

QString selectedList(const QListWidget &list)
{
    QString saved;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            saved += QLatin1Char('|') + list.item(row)->data(CodeRole).toString();
    return saved;
}

bool functionKey(QDialog &editor, int key, QLineEdit &txtEmployeeID)
{
    switch (key) {
    case Qt::Key_F12: giveWayTo<frmProgSettings>(editor); return true;
    case Qt::Key_F10: giveWayTo<frmBuildFormFormats>(editor); return true;
    case Qt::Key_F2: giveWayTo<frmSetup>(editor); return true;
    case Qt::Key_F3:
        if (txtEmployeeID.text().isEmpty()) {
            ui::msgBox(QStringLiteral("Please enter employee ID."), ui::Ok | ui::Information, ErrorTitle);
            txtEmployeeID.setFocus();
        } else {
            giveWayTo<frmRegFingerPrint>(editor);
        }
        // True even when F3 only asked for the ID: the key counts as handled either way.
        return true;
    default: return false;
    }
}

bool save(const std::optional<QString> &pickedEmployee, records::LoadedRecord &loaded,
          const std::function<void(db::Connection &, const QString &, const QString &)> &saveList)
{
    if (!pickedEmployee || pickedEmployee->isEmpty()) {
        ui::msgBox(QStringLiteral("Please look the employee up first: type his code or name and press Enter."),
                   ui::Ok | ui::Information, ErrorTitle);
        return false;
    }
    const QString &employee = *pickedEmployee;
    if (core::db()
            .query("SELECT EmployeeID FROM password.tbPasswordMain WHERE EmployeeID = :employee", {{":employee", employee}})
            .empty()) {
        ui::msgBox(QStringLiteral("There is no employee %1; nothing was saved.").arg(employee), ui::Ok | ui::Information,
                   ErrorTitle);
        return false;
    }
    const ActingUser acting;
    if (!acting.approved())
        return false;
    const audit::Actor actor{acting.employeeCode(), core::state().department.CurrentDepartmentForm};
    // The list and its audit record are written in the same callback, so both fall under the one
    // save. An exception that leaves this call skips the log line, the message and the reload
    // below.
    loaded.save(core::db(), actor, [&] {
        saveList(core::db(), employee, acting.employeeCode());
        audit::write(core::db(), actor, QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employee);
    });
    // This log line takes the session's user, while the audit record above takes the acting user's
    // code.
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::msgBox(QStringLiteral("User Rights Updated"), ui::Ok | ui::Information, QStringLiteral("Message"));
    ModFunc::LoadUserRights();
    return true;
}

} // namespace security::rightsEditor
