#pragma once
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Windows.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "shell/Main.h"
#include "shell/ProgramComponents.h"
#include "shell/frmMain.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// The demo hospital as a user meets it: a fresh demo database, the program started on it as
// main starts it, the log-in answered, then keys pressed on the main window.
class DbDemoProgram : public DbTest
{
protected:
    DbDemoProgram()
    {
        m_previous = clsCurrentUser::setConnector([this] { return database::open(database().settings()); });
        database::createDemo(db());
        components::setFactory(&shell::programFactory());
    }
    ~DbDemoProgram() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    void startAndLogIn(const QString &code = QStringLiteral("1001"), const QString &password = QStringLiteral("admin123"))
    {
        QLockFile lock(m_dir.filePath(QStringLiteral("imaging.lock")));
        staff::logInWith(code, password);
        ASSERT_TRUE(shell::Main(lock));
    }

    // The key on the main window at the given time of the server's clock; `script` runs while
    // the window of type W that the key opens is shown.
    template<class W>
    void pressAt(const QDateTime &now, Qt::Key key, std::function<void(W &)> script)
    {
        core::db().setFixedNow(now);
        frmMain &main = ui::form<frmMain>();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        frame().windows.onShow<W>([script](W &w) { script(w); });
        QTest::keyClick(&main, key);
        frame().windows.verify();
    }

    // A cell of a request window's charge grid, by its field.
    template<class W>
    static QString cell(W &w, int row, pricing::ChargeField field)
    {
        return w.grdTable->TextMatrix(row, w.engine().layout().column(field));
    }
    // The clerk types over what the grid's editor holds and presses Enter.
    template<class W>
    static void type(W &w, const QString &text)
    {
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

private:
    QTemporaryDir m_dir;
    clsCurrentUser::Connector m_previous;
};
