#pragma once
#include "core/LoadedRecord.h"
#include <QString>
#include <QStringList>

#include <span>

namespace core { struct DepartmentSetup; }
namespace db { class Recordset; }

// The department setup record (core::state().setup): the switches of the department whose setup
// row was loaded last. One loader fills it from the row (SetupRow::load), for the start-up
// (frmMain::LoadStartupSetup), the department switch below, and every window that reads the row
// again (reloadDepartmentSetup); so after any of them every setting holds the department's
// stored value, whichever window ran before.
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

// One column of the setup row and the field of the record that holds it (exactly one of the
// three member pointers is set).
struct SetupColumn
{
    const char *column;
    bool core::DepartmentSetup::*flag = nullptr;
    QString core::DepartmentSetup::*text = nullptr;
    qint16 core::DepartmentSetup::*whole = nullptr;
    // A value the start-up cannot read stops it. The pricing and booking switches read as off
    // there too (and are logged), as in a switch: rows the settings window creates hold no ICU or
    // ER rate switch, and older rows may hold none of them, which must not keep the program from
    // starting.
    bool stopsStartUp = true;
    // An empty value (NULL included) is off, not unreadable, wherever the load goes on past what
    // it cannot read.
    bool emptyIsOff = false;
};

// Every column the record holds, in the order the loader reads them: what a load of a
// department's settings fills, and all of it.
std::span<const SetupColumn> setupColumns();

// The department's setup rows as the setup procedure gives them (one; none without a setup).
db::Recordset readDepartmentSetup(const QString &revenueID);
// The department's set-up row as the settings window shows it, for records::LoadedRecord; its
// file-number counters with it, which the window shows and writes back.
records::Record departmentSetupRecord(const QString &revenueID);

// What a loader makes of a value it cannot convert: the start-up fails on it, a department
// switch and a window's reload read it as off (a number as 0), a guard of saves and results as
// on.
enum class Unreadable { Fails, ReadsAsOff };

// The first row of a setup (or options) read, converted as the loader converts it: a switch is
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

    // The one load: every column of setupColumns(), in its order, into its field. With
    // Unreadable::Fails it stops at the first column that stops the start-up and cannot be
    // converted; the fields before it keep their new values.
    void load(core::DepartmentSetup &setup);
    // What a switch loads for a department without a setup row: the company mode "3"; every
    // other setting keeps the value it had.
    static void loadWithoutRow(core::DepartmentSetup &setup);

    // The columns that were read as off (or 0) so far, and the guards read as on.
    const QStringList &unreadableColumns() const { return m_unreadableColumns; }
    const QStringList &guardsReadAsOn() const { return m_guardsReadAsOn; }
    // Both, in the diagnostic log, for the department named.
    void logUnreadable(const QString &revenueID) const;

private:
    bool flag(const char *column, Unreadable unreadable);
    qint16 whole(const char *column, Unreadable unreadable);
    void unreadable(const char *column, const char *what, Unreadable unreadable);

    const db::Recordset &m_rows;
    Unreadable m_unreadable;
    QStringList m_unreadableColumns;
    QStringList m_guardsReadAsOn;
};

// A window's own reload (the request windows' mark-up load): the record refilled from the
// department's row by the same load as a switch, without its announcement and without asking
// the user anything (the log names what could not be read). Without a row nothing changes: the
// window says so in its own words.
void reloadDepartmentSetup(const QString &revenueID);

} // namespace security
