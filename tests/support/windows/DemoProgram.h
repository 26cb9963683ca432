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
#include "security/frmSetup.h"
#include "shell/Main.h"
#include "shell/ProgramComponents.h"
#include "shell/frmMain.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// The demo hospital as a user meets it: a fresh demo database, the program started on it as
// main starts it, the log-in answered, then keys pressed on the main window.
class DbDemoProgram : public DbTest
{
protected:
    DbDemoProgram()
        : DbTest(TestDatabase::Contents::Demo)
    {
        m_previous = clsCurrentUser::setConnector([this] { return database::open(database().settings()); });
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

    // The department's option clicked in "Radiology Setup": its settings show, and it is current.
    static void chooseDepartment(frmSetup &w, const QString &revenue)
    {
        QRadioButton *option = nullptr;
        for (QRadioButton *o : w.optDepartment)
            if (o && o->isVisible() && o->text() == revenue)
                option = o;
        ASSERT_NE(option, nullptr) << revenue.toStdString();
        clickBox(option);
    }

    // F12 ("Radiology Setup"), the department's option clicked, Escape: the switch a clerk makes.
    void switchDepartment(const QString &revenue)
    {
        frame().windows.onShow<frmSetup>([&](frmSetup &w) {
            ASSERT_NO_FATAL_FAILURE(chooseDepartment(w, revenue));
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F12);
        frame().windows.verify();
        ASSERT_EQ(core::state().department.CurrentRevenueID, revenue);
    }

    // "Log Off" (Alt+O) on the main window and the log-in that follows, as `code`. The button
    // presses a moment after its key, as a click does.
    void logOffAndLogIn(const QString &code = QStringLiteral("1001"), const QString &password = QStringLiteral("admin123"))
    {
        frmMain &main = ui::form<frmMain>();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        const qsizetype logIns = frame().windows.shown().count(QStringLiteral("frmUserLogin"));
        staff::logInWith(code, password);
        QTest::keyClick(&main, Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 100 && frame().windows.shown().count(QStringLiteral("frmUserLogin")) == logIns; ++i)
            QTest::qWait(10);
        frame().windows.verify();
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

    // A price or fee pasted over the first line's Price cell, as a clerk copies it from elsewhere,
    // and Enter: the cell shows the text as pasted until Enter; with a `refusal` Enter says it,
    // the cell is put back as it was and stays current, and 300 is typed in its place.
    template<class W>
    static void enterPastedPrice(W &w, const QString &typed, const char *refusal)
    {
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(pricing::ChargeField::Price));
        const QString before = cell(w, 1, pricing::ChargeField::Price);
        pasteInto(w.txtEntry, typed);
        ASSERT_EQ(cell(w, 1, pricing::ChargeField::Price), typed);
        if (!refusal) {
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            return;
        }
        frame().messages.expect(QString::fromUtf8(refusal));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, pricing::ChargeField::Price), before);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(pricing::ChargeField::Price));
        type(w, QStringLiteral("300"));
    }

    // The user's few actions on any window.

    // The window comes to the front and takes the keyboard, as a click on its title does.
    static void activate(QWidget &window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Types in whatever box holds the focus and presses Enter.
    static void typeWhereFocused(const QString &text)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (auto *box = qobject_cast<QLineEdit *>(focused))
            box->selectAll();
        QTest::keyClicks(focused, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Pastes over the whole text of a box, without Enter, as the box's paste puts the clipboard's
    // text in place of the selection: what a clerk copies from elsewhere reaches the box whatever
    // keys its filter drops.
    static void pasteInto(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        box->insert(text);
    }
    // Clicks into a box and types there, without Enter.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // A check box or an option is clicked on its box, at the left of its caption.
    static void clickBox(QAbstractButton *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    static void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A click on a cell of a grid, where the user sees it.
    static void clickCell(FlexGrid &grid, int row, int col, bool twice = false)
    {
        auto *table = grid.findChild<QTableWidget *>();
        const QPoint at = table->viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    // A click on a row of a grid, on its first cell in view: a row below the list's room is
    // scrolled into view first, as the user scrolls to it.
    static void clickRow(FlexGrid &grid, int row, bool twice = false)
    {
        auto *table = grid.findChild<QTableWidget *>();
        for (int col = grid.FixedCols(); row >= grid.FixedRows() && row < grid.Rows() && col < grid.Cols(); ++col)
            if (!table->isColumnHidden(col) && table->columnWidth(col) > 4) {
                grid.ensureVisible(row, col);
                break;
            }
        for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
            const QRect cell = grid.cellRect(row, col);
            if (cell.width() > 4 && table->viewport()->rect().contains(table->viewport()->mapFrom(&grid, cell.center()))) {
                clickCell(grid, row, col, twice);
                return;
            }
        }
        ADD_FAILURE() << "row " << row << " is not in view";
    }
    // The first row of a grid whose column holds the text, or -1.
    static int rowOf(FlexGrid &grid, int col, const QString &text)
    {
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, col) == text)
                return row;
        return -1;
    }

    // The row of a list that shows the text in any of its columns, clicked.
    static void clickRowShowing(FlexGrid &grid, const QString &text)
    {
        int row = -1;
        for (int col = 0; col < grid.Cols() && row < 0; ++col)
            row = rowOf(grid, col, text);
        ASSERT_GT(row, 0) << rowsShown(grid);
        clickRow(grid, row);
    }

    // A surname typed into `box` and Enter: from the list window that shows (one with
    // `flexMSHList` and `cmdOK`), the row showing `listed` is chosen.
    template<class List>
    static void pickListed(QLineEdit *box, const QString &surname, const QString &listed)
    {
        typeInto(box, surname);
        frame().windows.onShow<List>([listed](List &list) {
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.flexMSHList, listed));
            press(list.cmdOK);
        });
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Where the keyboard is, for a failure's message.
    static std::string focusName()
    {
        QWidget *f = QApplication::focusWidget();
        return f ? (f->objectName() + QLatin1Char(':') + QLatin1String(f->metaObject()->className())).toStdString()
                 : std::string("none");
    }
    // A grid's rows, one a line with its cells between bars, for a failure's message.
    static std::string rowsShown(FlexGrid &grid)
    {
        QStringList rows;
        for (int row = 0; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid.Cols(); ++col)
                cells << grid.TextMatrix(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n')).toStdString();
    }

    // The number of rows of a table.
    qint64 rowsIn(const char *table)
    {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table)).integer(0, "n");
    }
    // The newest audit record's action.
    QString lastAudit()
    {
        return db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID DESC").text(0, "Action");
    }

private:
    QTemporaryDir m_dir;
    clsCurrentUser::Connector m_previous;
};
