#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <functional>
#include <optional>

class FlexGrid;
class QDialog;
class QLineEdit;
class QListWidget;
class QWidget;

namespace db { class Connection; class Recordset; }

// What the user rights editor and the verification rights editor share: the user search and its
// grid, the lists whose entries keep their codes, the function keys and the save.
namespace security::rightsEditor {

// The search: the grid's frame shows the department's users whose code starts with, or whose
// name holds, the text (the grid keeps what it showed when there are none); a single user found
// is picked at once through `pick`.
void searchUsers(QWidget &fmeUsers, FlexGrid &grid, const QString &text, const std::function<void()> &pick);
// A pick: the current row's code and name go into the boxes and the grid's frame hides. The code
// with blanks removed, or nothing when no user row is current.
std::optional<QString> takePick(QWidget &fmeUsers, FlexGrid &grid, QLineEdit &code, QLineEdit &name);

// A list entry keeps its code; the list's selection is written and read as a rights list.
void addEntry(QListWidget &list, const QString &text, const QString &code);
// Selects, for every piece of the list after the first, the first entry with that code; the
// earlier selection is cleared first, so a pick shows exactly the picked employee's entries.
void selectSaved(QListWidget &list, const QString &savedList);
// "|" and the code of every selected entry, from the top.
QString selectedList(const QListWidget &list);

// F12, F10, F2 and F3: the editor gives way to the program access settings, the result form
// formats, the settings window or the fingerprint enrolment (F3 only for a typed employee).
// True when the key was one of them.
bool functionKey(QDialog &editor, int key, QLineEdit &txtEmployeeID);

// Saves the picked employee's list through `save` with its audit record, in one transaction,
// after the acting user approved. Without a pick (nothing looked up, or the code edited since)
// or for a code no longer on file nothing is saved and the user is told why; false then. `save`
// gets the connection, the code and the acting user.
// The list is compared with `loaded`, the employee's list as the pick showed it: one changed since
// is refused (records::LoadedRecord).
bool save(const std::optional<QString> &pickedEmployee, records::LoadedRecord &loaded,
          const std::function<void(db::Connection &, const QString &, const QString &)> &save);

} // namespace security::rightsEditor
