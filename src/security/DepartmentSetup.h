#pragma once
#include <QString>
#include <QStringList>

namespace core { struct DepartmentSetup; }
namespace db { class Recordset; }

// The department setup record (core::state().setup): the switches of the department whose setup
// row was loaded last. Two loaders fill it from the row: the start-up's (frmMain::LoadStartupSetup)
// and the department loader below, which every window that switches departments calls.
namespace StoredProcs {

// Loads the switches of a department, which need not be the current one. Without a setup row
// only SetupCompany changes (to "3"): the switches of the department loaded before stay in
// force. A switch whose value is no yes or no (NULL or a word) reads as off, and the load goes on
// (the column is named in the diagnostic log); but the guards of saves and results (LoginID,
// VerifyByPassword, VerifyByFingerPrint, ResultUpdateOnlyByRadiologist) read as on, the safe
// side, and the user is told once which settings could not be read. Then "department setup loaded"
// is announced (the main window starts its appointment timer) and SetupJustLoaded is set.
void LoadDepartmentSetup(const QString &revenueID);

} // namespace StoredProcs

namespace security {

// The department's setup rows as the setup procedure gives them (one; none without a setup).
db::Recordset readDepartmentSetup(const QString &revenueID);

// What a loader makes of a value it cannot convert: the start-up fails on it, a department
// switch reads it as off (a number as 0), a guard of saves and results as on.
enum class Unreadable { Fails, ReadsAsOff };

// The first row of a setup (or options) read, converted as the loaders convert it: a switch is
// "1", "True" or another non-zero number for on, "0" or "False" for off; a text is as stored (a
// NULL is empty); ResultEdit is a whole number from -32768 to 32767.
class SetupRow
{
public:
    SetupRow(const db::Recordset &rows, Unreadable unreadable);

    // Each throws std::runtime_error naming the column when it cannot convert and the row was
    // read with Unreadable::Fails.
    bool flag(const char *column);
    qint16 whole(const char *column);
    QString text(const char *column) const;

    // The columns both loaders read, in their order, into their fields. With Unreadable::Fails
    // the copy stops at the first column it cannot convert; the fields before it keep their new
    // values.
    void copyCommon(core::DepartmentSetup &setup);

    // The columns that were read as off (or 0) so far, and the guards read as on.
    const QStringList &unreadableColumns() const { return m_unreadableColumns; }
    const QStringList &guardsReadAsOn() const { return m_guardsReadAsOn; }

private:
    void unreadable(const char *column, const char *what);

    const db::Recordset &m_rows;
    Unreadable m_unreadable;
    QStringList m_unreadableColumns;
    QStringList m_guardsReadAsOn;
};

} // namespace security
