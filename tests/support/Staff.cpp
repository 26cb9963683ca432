/*
 * Puts employees, rights and departments straight into the tables, and queues the user's answers
 * to the log-in dialog. The rows must be there before the code under test reads them, and an
 * answer must be queued before the dialog opens. Each queued answer serves one dialog.
 */
#include "support/Staff.h"

#include "platform/components/frmUserLogin.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace staff {

void addEmployee(db::Connection &db, const QString &code, const QString &password, const QString &department,
                 const QString &lastName, const QString &firstName)
{
    // Keyed by the plain password, so employees given the same password also share one stored
    // hash.
    static QHash<QString, QString> hashes;
    if (!hashes.contains(password))
        hashes.insert(password, crypto::hashPassword(password, crypto::HashCost::Minimal));
    db.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, PasswordHash) "
               "VALUES (:code, :last, :first, :department, :hash)",
               {{":code", code}, {":last", lastName}, {":first", firstName}, {":department", department},
                {":hash", hashes.value(password)}});
}

void grantRight(db::Connection &db, const QString &code, const QString &right, const QString &department)
{
    // One row holds one right in one department, so an employee with several rights needs a call
    // for each.
    db.execute("INSERT INTO password.tbPasswordRights (EmployeeID, DeptCode, RightCode) VALUES (:code, :department, :right)",
               {{":code", code}, {":department", department}, {":right", right}});
}

void saveRights(db::Connection &db, const QString &code, const QString &rights)
{
    // The whole list goes into a single row as text. This is a plain insert: a second call for the
    // same employee does not change the row already there.
    db.execute("INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) "
               "VALUES (:code, :rights, '')",
               {{":code", code}, {":rights", rights}});
}

void saveVerificationList(db::Connection &db, const QString &code, const QString &access, const QString &active)
{
    db.execute("INSERT INTO radiology.tbVerifyRights (EmployeeId, Access, isActive) VALUES (:code, :access, :active)",
               {{":code", code}, {":access", access}, {":active", active}});
}

void setVerificationLists(db::Connection &db, bool on)
{
    // The old row goes first, so switching the setting on and then off leaves one row for 37,
    // holding the last value.
    putInPlace(db, "DELETE FROM radiology.tbRisSettings WHERE SettingID = 37");
    db.execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES (37, 'Verify rights', :on)",
               {{":on", on ? "1" : "0"}});
}

void addDepartment(db::Connection &db, const Department &d)
{
    // The table names and the suffix are derived from the revenue: "CT" gives tbCTRequest,
    // tbCTResult, tbCTResultHistory and the suffix "C". The tables themselves are not created
    // here.
    db.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID, Form, SectionName, RefNumSuffix, Active, "
               "DeptNum, RequestTableName, resultTableName, HistoryTableName) "
               "VALUES (:gtype, :revenue, :form, :section, :suffix, :active, :dept, :request, :result, :history)",
               {{":gtype", d.gtype}, {":revenue", d.revenue}, {":form", d.form}, {":section", d.sectionName},
                {":suffix", d.revenue.left(1)}, {":active", d.active}, {":dept", d.deptNum},
                {":request", QStringLiteral("tb%1Request").arg(d.revenue)},
                {":result", QStringLiteral("tb%1Result").arg(d.revenue)},
                {":history", QStringLiteral("tb%1ResultHistory").arg(d.revenue)}});
}

void logInWith(const QString &code, const QString &password)
{
    // The code and password are captured by value because the action runs later, when the caller's
    // strings may be gone. Typing and clicking send real key and mouse events, so the dialog's own
    // handlers run as they would for a user.
    frame().windows.onShow<frmUserLogin>([code, password](frmUserLogin &dialog) {
        QTest::keyClicks(dialog.txtEmployeeCode, code);
        QTest::keyClicks(dialog.txtPassword, password);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        // Still visible means OK did not close the dialog. Without the Cancel it would be left
        // open after its action, which a modal run reports as a failure.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
}

void cancelLogIn()
{
    // Shares the queue with logInWith(), so cancelLogIn() followed by logInWith() cancels the
    // first dialog and answers the second.
    frame().windows.onShow<frmUserLogin>([](frmUserLogin &dialog) { QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton); });
}

} // namespace staff
