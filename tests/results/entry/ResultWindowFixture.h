#pragma once
#include "results/entry/ResultEntryOpening.h"
#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "database/DemoData.h"
#include "platform/components/Components.h"
#include "platform/ui/RichTextBox.h"
#include "platform/db/Connection.h"
#include "security/frmDeletePassword.h"
#include "support/FakeCodeSearch.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <ostream>

// Texts in failures read as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The demo's department and lines: RAMOS's pending chest PA (XR-240001) and her drafted abdomen
// (XR-240006), stored with a backtick for each apostrophe; the radiologist 1003 at the desk.
class DbResultWindow : public DbSessionTest
{
protected:
    DbResultWindow()
    {
        // Midday, so that the demo's lines of the last hours are today's.
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        demo::fill(db());
        core::State &s = core::state();
        s.session.UserEmployeeCode = QStringLiteral("1003");
        s.session.CurrentUser.employeecode = QStringLiteral("1003");
        // The radiologist holds the right to verify, as the demo's rights give her.
        s.rights.RightVerifyResult = true;
        auto search = std::make_unique<FakeCodeSearch>();
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
        // The session's own department is another one than the windows'.
        s.department.CurrentRevenueID = QStringLiteral("US");
        s.department.CurrentDepartmentForm = QStringLiteral("ULTRA");
        s.department.CurrentSectionName = QStringLiteral("ULTRASOUND");
        // Her session's log-in row, which the user-action log writes into.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1003"}, {"Remarks", ""}});
    }

    // Opens a result window as the worklist does; null when it refused to show.
    QPointer<frmResultEntry> open(const QString &revenue, const QString &request, const QString &status = {})
    {
        return results::openResultEntry({.revenueId = revenue, .requestNum = request, .status = status});
    }

    // The interpretation typed over, with the RadTech 1002 and the radiologist D0001 where the
    // window names none: what a save asks of the window besides its text.
    static void type(frmResultEntry &w, const char *text)
    {
        w.txtInterpretation->setTextRTF(QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(QLatin1String(text)));
        if (w.txtRadTechID->text().isEmpty()) {
            w.txtRadTechID->setText("1002");
            w.txtRadTech->setText("Santos, Jose Miguel");
        }
        if (w.txtRadioID->text().isEmpty())
            w.txtRadioID->setText("D0001");
    }

    // "Password Verification" answered with a code and password, or closed for an empty code.
    static void answerPassword(const QString &code, const QString &password = {})
    {
        frame().windows.onShow<frmDeletePassword>([code, password](frmDeletePassword &d) {
            if (!code.isEmpty()) {
                d.txtUserID->setText(code);
                QTest::keyClicks(d.txtPassword, password);
                QTest::keyClick(d.txtPassword, Qt::Key_Return);
            }
            if (d.isVisible())
                QTest::keyClick(d.txtPassword, Qt::Key_Escape);
        });
    }

    QString userLog()
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = '1003'")
            .text(0, "Remarks");
    }

    FakeCodeSearch *codeSearch = nullptr;
};

} // namespace
