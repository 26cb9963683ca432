#pragma once
#include <QString>

namespace db { class Connection; }

// Rows of the employee and department tables for tests, and the user's part in the log-in dialog.
namespace staff {

// An employee with a password (hashed once per password for the whole test run, at the cheapest
// cost) and a home department.
void addEmployee(db::Connection &db, const QString &code, const QString &password, const QString &department,
                 const QString &lastName = QStringLiteral("Tester"), const QString &firstName = QStringLiteral("Tess"));
void grantRight(db::Connection &db, const QString &code, const QString &right, const QString &department = QStringLiteral("IMG"));
// The employee's saved rights list ("|1|6") and, when `access` is given, his verification list
// ("|1|4") with its active mark.
void saveRights(db::Connection &db, const QString &code, const QString &rights);
void saveVerificationList(db::Connection &db, const QString &code, const QString &access,
                          const QString &active = QStringLiteral("1"));
// Feature setting 37, the verification lists, on or off.
void setVerificationLists(db::Connection &db, bool on);

struct Department
{
    int gtype;
    QString revenue;
    QString form;
    QString sectionName;
    QString deptNum = QStringLiteral("IMG");
    QString active = QStringLiteral("1");
};
void addDepartment(db::Connection &db, const Department &department);

// Queues the user's answer to the next log-in dialog: types the code and password and presses
// OK, and when the dialog is still open afterwards (refused), presses Cancel.
void logInWith(const QString &code, const QString &password);
// Queues a Cancel for the next log-in dialog.
void cancelLogIn();

} // namespace staff
