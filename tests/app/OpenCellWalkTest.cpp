// The cell a clerk types over and leaves without Enter is what every command that saves stores, in
// every window with a grid editor. The windows are found from the main window's commands, and from
// the patients' lists they open, a demo record picked in each: each window they open that floats an
// editor over a grid must have its road below, a road that opens it on a demo record, types over a
// cell with keys and runs its commands; a command that wrote (the database layer saw it change rows)
// must have stored what was typed.

#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "films/frmFilms.h"
#include "masters/frmExamBuild.h"
#include "platform/db/StatementObserver.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Guard.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "requests/shared/WindowPricingHost.h"
#include "support/WindowSystemInput.h"
#include "support/windows/ChargeAccountRoad.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "requests/shared/SuppliesGrid.h"
#include "shell/MainPanels.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QShortcut>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

using F = pricing::ChargeField;

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

// The windows the main window's commands open, and those the lists among them open on a record,
// each given up as it comes: the classes of those that float an editor over a grid.
class GridWindowsFound
{
public:
    using Picks = std::map<QString, std::function<void(QWidget &)>>;
    explicit GridWindowsFound(Picks picks)
        : m_picks(std::move(picks)), m_runner([this](QWidget &window) { look(window); })
    {
    }

    int looked() const { return m_runner.looked; }
    std::set<QString> found;

private:
    void look(QWidget &window)
    {
        if (!window.findChildren<FlexGridEditor *>().isEmpty())
            found.insert(maincommands::className(window));
        else if (const auto pick = m_picks.find(maincommands::className(window)); pick != m_picks.end()
                 && window.isVisible())
            pick->second(window);
    }
    Picks m_picks;
    maincommands::WindowsLookedAt m_runner;
};

// What the database layer is sent to change rows while a command runs, its values as text.
class WrittenValues
{
public:
    WrittenValues()
    {
        m_previous = std::exchange(db::statementObserver(), [this](const QString &sql, const db::Params &params) {
            static const QRegularExpression writes(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (!writes.match(sql).hasMatch())
                return;
            ++statements;
            for (const auto &param : params)
                values << param.second.toString().trimmed();
        });
    }
    ~WrittenValues() { db::statementObserver() = m_previous; }
    WrittenValues(const WrittenValues &) = delete;
    WrittenValues &operator=(const WrittenValues &) = delete;

    int statements = 0;
    QStringList values;

private:
    db::StatementObserver m_previous;
};

FlexGridEditor *openEditor(QWidget &w);

class DbOpenCellWalk : public DbChargeAccountRoad
{
protected:
    // The lists that open a window on the record picked, each with the demo's record it picks: a
    // registered out-patient's visit, a charge account. What the pick opens is looked at in its turn.
    static std::map<QString, std::function<void(QWidget &)>> listPicks()
    {
        return {
            {QStringLiteral("frmPatientListOPD"),
             [](QWidget &window) {
                 auto &list = static_cast<frmPatientListOPD &>(window);
                 const int row = rowOf(*list.grdTable, 1, QStringLiteral("24601OP"));
                 if (row < 1 || !list.cmdSelect->isVisible())
                     return;
                 list.grdTable->setRow(row);
                 press(list.cmdSelect);
             }},
            {QStringLiteral("frmReceivableSearch"),
             [](QWidget &window) {
                 auto &list = static_cast<frmReceivableSearch &>(window);
                 typeInto(list.txtSearch, QStringLiteral("CRUZADO"));
                 QTest::keyClick(list.txtSearch, Qt::Key_Return);
                 const int row = rowOf(*list.grdTable, 2, QStringLiteral("24702OP"));
                 if (row > 0)
                     clickRow(*list.grdTable, row, true);
             }},
        };
    }

    // The clerk types over the editor's whole text, no Enter.
    static void typeOverTheCell(FlexGridEditor *editor, const QString &text)
    {
        ASSERT_FALSE(editor->isHidden());
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

    // A patient picked from the patients' list by the number shown on his row.
    static void pickFromList(const QString &idNum)
    {
        frame().windows.onShow<frmPatientListOPD>([idNum](frmPatientListOPD &list) {
            const int row = rowOf(*list.grdTable, 1, idNum);
            ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
            list.grdTable->setRow(row);
            press(list.cmdSelect);
        });
    }

    // The ward requests: the patient's name typed and Enter, the patient picked from the list, then
    // `lines` typed through the grid's editor, each with Enter, then `typed` over the cell the
    // cursor stands on, no Enter.
    template <class W>
    static std::function<void(QWidget &, const QString &)> wardRequest(const QStringList &lines)
    {
        return [lines](QWidget &window, const QString &typed) {
            auto &w = static_cast<W &>(window);
            pickFromList(QStringLiteral("2610001"));
            typeInto(w.txtPname, QStringLiteral("NAVARRO"));
            QTest::keyClick(w.txtPname, Qt::Key_Return);
            frame().windows.verify();
            ASSERT_EQ(w.txtIdNum->text(), "2610001");
            for (const QString &text : lines) {
                ASSERT_FALSE(w.txtEntry->isHidden());
                w.txtEntry->selectAll();
                QTest::keyClicks(w.txtEntry, text);
                QTest::keyClick(w.txtEntry, Qt::Key_Return);
            }
            ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, typed));
        };
    }

    // The request windows: the first line's department entered, then `typed` over its Code.
    template <class W>
    static void codeTyped(W &w, const QString &typed)
    {
        w.grdTable->setRow(1);
        w.grdTable->setCol(w.engine().layout().column(F::Department));
        w.grdTable_EnterCell();
        if (w.grdTable->Col() == w.engine().layout().column(F::Department))
            ASSERT_NO_FATAL_FAILURE(type(w, QStringLiteral("XR")));
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, typed));
    }

    // The file number frame's Save stores the patient's film file number, none of the lines.
    template <class W>
    static std::vector<QAbstractButton *> fileNumberSave(QWidget &w)
    {
        return {static_cast<W &>(w).cmdSaveFileNum};
    }

    // The window of class W, opened by its key on the main window, `script` run on it.
    using Opening = std::function<void(DbOpenCellWalk &, const std::function<void(QWidget &)> &)>;
    template <class W>
    static Opening opens(Qt::Key key, std::function<void()> before = {})
    {
        return [key, before](DbOpenCellWalk &t, const std::function<void(QWidget &)> &script) {
            if (before)
                before();
            t.pressAt<W>(Morning, key, [&script](W &w) { script(w); });
        };
    }

    struct Road
    {
        Opening open;
        // A record found, a cell typed over with the text given.
        std::function<void(QWidget &, const QString &)> toTheCell;
        QString typed;
        // A text the cell's Enter refuses, having said why.
        QString refused;
        // The window's commands that store a record of their own, none of the lines, and why.
        std::function<std::vector<QAbstractButton *>(QWidget &)> ownRecords = {};
        // From the cell typed over to where the window's commands are (another page of it).
        std::function<void(QWidget &)> toTheCommands = {};
        // A window whose lines carry exam codes (it prices them): from line 1, its code entered,
        // to the exam of line 1 typed again on line 2, no Enter.
        std::function<void(QWidget &, const QString &)> toADuplicate = {};
        // Line 1 entered, then each box the lines show answered and what is typed next checked.
        std::function<void(QWidget &)> typedOnAfterEachBox = {};
    };

    // The windows whose lines carry exam codes: those that price their lines. Each must have the
    // road's steps for a line's code typed again.
    static bool pricesItsLines(QWidget &w) { return dynamic_cast<WindowPricingHost *>(&w) != nullptr; }

    // The clerk types on where the keyboard is, nothing cleared first, and Enter.
    static void typeOnWhereFocused(const QString &text)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Line 1's code typed over by the road, Enter, and Enter on through the line (its films closed
    // as they come); then on line 2 the exam already on line 1: once the box that refuses it closes
    // and the window manager activates the window again, the clerk types another exam. The keys
    // reach the cell the window's editor stands on, never another box.
    template <class W>
    static void typedOnAfterEachBox(QWidget &window)
    {
        auto &w = static_cast<W &>(window);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        ASSERT_EQ(cell(w, 1, F::Code), "XR002") << rowsShown(*w.grdTable);
        frame().windows.closeUnexpected(true);
        for (int stop = 0; stop < 6 && w.grdTable->Row() == 1 && w.focusWidget(); ++stop) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(windowsystem::activateAgain(w));
        }
        frame().windows.closeUnexpected(false);
        ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
        windowsystem::BoxesTakeTheKeyboard boxes;
        const auto answered = [&](const std::function<void()> &enter) {
            frame().messages.answerUnexpected(true);
            enter();
            frame().messages.answerUnexpected(false);
        };
        const auto typedOn = [&](const char *step, const QString &text) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(windowsystem::activateAgain(w));
            ASSERT_FALSE(w.txtEntry->isHidden()) << rowsShown(*w.grdTable);
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            // Typed at once, nothing cleared: the refused text, selected, is replaced.
            answered([&] { typeOnWhereFocused(text); });
        };
        if (w.grdTable->Col() != w.engine().layout().column(F::Code)) {
            w.grdTable->setCol(w.engine().layout().column(F::Department));
            w.grdTable_EnterCell();
            if (w.grdTable->Col() == w.engine().layout().column(F::Department))
                typeWhereFocused(QStringLiteral("XR"));
        }
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, QStringLiteral("XR002")));
        const int shown = boxes.shown;
        answered([&] { QTest::keyClick(w.txtEntry, Qt::Key_Return); });
        ASSERT_GT(boxes.shown, shown) << "the exam already on line 1 is refused";
        ASSERT_NO_FATAL_FAILURE(typedOn("the exam already on line 1", QStringLiteral("XR001")));
        EXPECT_EQ(cell(w, 2, F::Code), "XR001") << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 1, F::Code), "XR002") << rowsShown(*w.grdTable);
        // An exam's code typed into the department cell, where the window offers that cell: the
        // box says there is no such item, and the department typed next goes into the cell.
        if (!w.engine().layout().has(F::Department))
            return;
        const int department = w.engine().layout().column(F::Department);
        ASSERT_TRUE(windowsystem::activateAgain(w));
        const int row = w.grdTable->Row();
        w.grdTable->setCol(department);
        w.grdTable_EnterCell();
        if (w.grdTable->Col() != department || w.txtEntry->isHidden())
            return;
        ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, QStringLiteral("XR001")));
        const int before = boxes.shown;
        answered([&] { QTest::keyClick(w.txtEntry, Qt::Key_Return); });
        ASSERT_GT(boxes.shown, before) << "an exam's code is no department: " << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(typedOn("an exam's code in the department cell", QStringLiteral("XR")));
        EXPECT_EQ(cell(w, row, F::Department), "XR") << rowsShown(*w.grdTable);
    }

    // The roads of the windows with a grid editor that the main window's commands open, and those
    // the lists among them open: every such window must have its road.
    std::map<QString, Road> everyRoad()
    {
        frmMain &main = ui::form<frmMain>();
        std::set<QString> found;
        {
            frame().messages.answerUnexpected(true);
            GridWindowsFound windows(listPicks());
            maincommands::forEachCommand(main, [&](const maincommands::Command &command) {
                // A button that opened no window may have brought a panel's buttons into view.
                const int before = windows.looked();
                command.run();
                return windows.looked() != before;
            });
            found = windows.found;
            frame().messages.answerUnexpected(false);
        }
        std::map<QString, Road> walks = roads();
        for (const QString &window : found)
            EXPECT_TRUE(walks.count(window)) << window.toStdString() << " floats an editor over a grid and has no road";
        // The walk reaches the windows behind a list as well as those a command opens itself.
        for (const char *reached : {"frmPHEntry", "frmCSEntry", "frmOutPatient", "frmReceivableEntry"})
            EXPECT_TRUE(found.count(QLatin1String(reached))) << reached;
        return walks;
    }

    // From the line the cursor is on, its code entered, Enter on through the line to the next
    // line's code. The film cell's Enter opens "Films Entry", which the clerk escapes with
    // Escape (counted in `filmsEscaped`); any other window on the way is closed.
    template <class W>
    static void toTheNextLinesCode(QWidget &window, int *filmsEscaped = nullptr)
    {
        auto &w = static_cast<W &>(window);
        const int row = w.grdTable->Row();
        frame().windows.closeUnexpected(true);
        for (int stop = 0; stop < 6 && w.grdTable->Row() == row && w.focusWidget(); ++stop) {
            QWidget *focused = w.focusWidget();
            // The film cell's button, laid over the cell.
            const bool films = qobject_cast<QPushButton *>(focused) && w.grdTable->isAncestorOf(focused);
            if (films)
                frame().windows.onShow<frmFilms>([filmsEscaped](frmFilms &dialog) {
                    ASSERT_NO_FATAL_FAILURE(activate(dialog));
                    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
                    EXPECT_FALSE(dialog.isVisible()) << "Escape closes Films Entry";
                    if (filmsEscaped)
                        ++*filmsEscaped;
                });
            QTest::keyClick(focused, Qt::Key_Return);
            if (films)
                frame().windows.verify();
            ASSERT_TRUE(windowsystem::activateAgain(w));
        }
        ASSERT_EQ(w.grdTable->Row(), row + 1) << rowsShown(*w.grdTable);
        if (w.grdTable->Col() != w.engine().layout().column(F::Code)) {
            w.grdTable->setCol(w.engine().layout().column(F::Department));
            w.grdTable_EnterCell();
            if (w.grdTable->Col() == w.engine().layout().column(F::Department))
                typeWhereFocused(QStringLiteral("XR"));
        }
        frame().windows.closeUnexpected(false);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << rowsShown(*w.grdTable);
    }

    // From line 1, its code entered, on through the line (its films escaped) to line 2's code,
    // where the exam already on line 1 is typed again, no Enter: the text that makes the cell
    // refused as a duplicate.
    template <class W>
    static void toADuplicateOnLine2(QWidget &window, const QString &onLine1)
    {
        auto &w = static_cast<W &>(window);
        ASSERT_EQ(w.grdTable->Row(), 1) << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(toTheNextLinesCode<W>(w));
        ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, onLine1));
    }

    // The window closed, whatever it asks or opens on the way.
    static void closeAnyway(QWidget &w)
    {
        frame().windows.closeUnexpected(true);
        frame().messages.answerUnexpected(true);
        if (auto *dialog = qobject_cast<QDialog *>(&w); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
        frame().windows.closeUnexpected(false);
        frame().messages.answerUnexpected(false);
    }

    // Every window with a grid editor the main window's commands open, each on its road with
    // `look` run on it, then closed.
    void onEveryWindow(const std::function<void(const Road &, QWidget &)> &look)
    {
        core::db().setFixedNow(Morning);
        std::map<QString, Road> walks;
        ASSERT_NO_FATAL_FAILURE(walks = everyRoad());
        for (const auto &[name, road] : walks) {
            SCOPED_TRACE(name.toStdString());
            road.open(*this, [&, &road = road](QWidget &w) {
                look(road, w);
                closeAnyway(w);
            });
        }
    }

    // Every window with a grid editor, each on its road with the road's text typed over its cell
    // (no Enter), then `look` run on it with the editor open and its grid.
    void onEveryOpenCell(const std::function<void(const Road &, QWidget &, FlexGridEditor &, FlexGrid &)> &look)
    {
        onEveryWindow([&](const Road &road, QWidget &w) {
            ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.typed));
            FlexGridEditor *editor = openEditor(w);
            ASSERT_NE(editor, nullptr);
            auto *grid = qobject_cast<FlexGrid *>(editor->parentWidget());
            ASSERT_NE(grid, nullptr);
            look(road, w, *editor, *grid);
        });
    }

    // The steps of a window whose lines carry exam codes.
    template <class W>
    static void carriesCodes(Road &road)
    {
        road.toADuplicate = &toADuplicateOnLine2<W>;
        road.typedOnAfterEachBox = &typedOnAfterEachBox<W>;
    }

    std::map<QString, Road> roads()
    {
        std::map<QString, Road> r;
        r[QStringLiteral("frmPHEntry")] = {opens<frmPHEntry>(Qt::Key_F2), wardRequest<frmPHEntry>({"50001", "TID"}),
                                           QStringLiteral("10"), QStringLiteral("1.5")};
        r[QStringLiteral("frmCSEntry")] = {opens<frmCSEntry>(Qt::Key_F3), wardRequest<frmCSEntry>({"51001"}), QStringLiteral("4"),
                                           QStringLiteral("1.5")};
        r[QStringLiteral("frmOutPatient")] = {opens<frmOutPatient>(Qt::Key_F5, [] { pickFromList(QStringLiteral("24601OP")); }),
                                              [](QWidget &window, const QString &typed) {
                                                  auto &w = static_cast<frmOutPatient &>(window);
                                                  ASSERT_NO_FATAL_FAILURE(codeTyped(w, typed));
                                                  w.txtDoctorID->setText(QStringLiteral("0"));
                                                  w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
                                              },
                                              QStringLiteral("XR002"), QStringLiteral("XR999"), fileNumberSave<frmOutPatient>};
        r[QStringLiteral("frmInPatient")] = {opens<frmInPatient>(Qt::Key_F4), [](QWidget &window, const QString &typed) {
                                                 auto &w = static_cast<frmInPatient &>(window);
                                                 typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
                                                 QTest::keyClick(w.txtSname, Qt::Key_Return);
                                                 typeInto(w.txtDoctorID, QStringLiteral("D0005"));
                                                 QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
                                                 ASSERT_NO_FATAL_FAILURE(codeTyped(w, typed));
                                             },
                                             QStringLiteral("XR002"), QStringLiteral("XR999"), fileNumberSave<frmInPatient>};
        r[QStringLiteral("frmAssess")] = {opens<frmAssess>(Qt::Key_F6), [](QWidget &window, const QString &typed) {
                                              auto &w = static_cast<frmAssess &>(window);
                                              clickBox(w.optConfined);
                                              frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
                                                  clickRow(*list.flexMSHList,
                                                           rowOf(*list.flexMSHList, 2, QStringLiteral("AQUINO")));
                                                  press(list.cmdOK);
                                              });
                                              typeInto(w.txtSname, QStringLiteral("AQ"));
                                              QTest::keyClick(w.txtSname, Qt::Key_Return);
                                              frame().windows.verify();
                                              ASSERT_NO_FATAL_FAILURE(codeTyped(w, typed));
                                          },
                                          QStringLiteral("XR002"), QStringLiteral("XR999"), fileNumberSave<frmAssess>};
        r[QStringLiteral("frmReceivableEntry")] = {[](DbOpenCellWalk &t, const std::function<void(QWidget &)> &script) {
                                                       core::db().setFixedNow(Morning);
                                                       t.openChargeAccount(QStringLiteral("CRUZADO"), QStringLiteral("24702OP"),
                                                                           [&script](frmReceivableEntry &w) { script(w); });
                                                   },
                                                   [](QWidget &window, const QString &typed) {
                                                       auto &w = static_cast<frmReceivableEntry &>(window);
                                                       typeInto(w.txtDoctorID, QStringLiteral("0"));   // no attending doctor on file
                                                       ASSERT_NO_FATAL_FAILURE(codeTyped(w, typed));
                                                   },
                                                   QStringLiteral("XR002"), QStringLiteral("XR999"),
                                                   fileNumberSave<frmReceivableEntry>};
        carriesCodes<frmInPatient>(r[QStringLiteral("frmInPatient")]);
        carriesCodes<frmOutPatient>(r[QStringLiteral("frmOutPatient")]);
        carriesCodes<frmAssess>(r[QStringLiteral("frmAssess")]);
        carriesCodes<frmReceivableEntry>(r[QStringLiteral("frmReceivableEntry")]);
        // The exam master, where exams may be changed: the chest PA opened for editing, the quantity
        // of its gauze (40001) typed over.
        r[QStringLiteral("frmExamBuild")] = {[](DbOpenCellWalk &, const std::function<void(QWidget &)> &script) {
                                                 core::db().setFixedNow(Morning);
                                                 settings::SaveSetting("RURUVORIRUZERAD", "UPDATEPROCPRICE", "ISENABLED", "1");
                                                 frame().windows.onShow<frmExamBuild>([&script](frmExamBuild &w) {
                                                     ASSERT_NO_FATAL_FAILURE(activate(w));
                                                     script(w);
                                                     if (w.isVisible())
                                                         w.done(QDialog::Rejected);
                                                 });
                                                 ui::form<frmMain>().Panels->btnExam->click();
                                                 frame().windows.verify();
                                             },
                                             [](QWidget &window, const QString &typed) {
                                                 auto &w = static_cast<frmExamBuild &>(window);
                                                 clickRow(*w.grdTable, rowOf(*w.grdTable, 1, QStringLiteral("XR001")));
                                                 press(w.cmdEdit);
                                                 w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
                                                 const int gauze = rowOf(*w.grdSupplies, SuppliesGrid::Code, QStringLiteral("40001"));
                                                 ASSERT_GT(gauze, 0) << rowsShown(*w.grdSupplies);
                                                 clickCell(*w.grdSupplies, gauze, SuppliesGrid::Quantity);
                                                 ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, typed));
                                             },
                                             QStringLiteral("7"), QStringLiteral("1.5"),
                                             // New and Edit log their click and start an entry afresh.
                                             [](QWidget &window) -> std::vector<QAbstractButton *> {
                                                 auto &w = static_cast<frmExamBuild &>(window);
                                                 return {w.cmdNew, w.cmdEdit};
                                             },
                                             // Back to the entry's tab, where Save is.
                                             [](QWidget &window) {
                                                 auto &w = static_cast<frmExamBuild &>(window);
                                                 QTabBar *tabs = w.tabBuild->tabBar();
                                                 QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmExamBuild::AddEdit).center());
                                                 ASSERT_EQ(w.tabBuild->currentIndex(), frmExamBuild::AddEdit);
                                             }};
        return r;
    }
};

} // namespace

// The windows with a grid editor that the main window's commands open, each walked by its road: the
// cell typed over and left without Enter is stored by every command that wrote, or the command was
// refused and the window stays.
TEST_F(DbOpenCellWalk, EveryCommandThatSavesStoresTheCellTypedOver)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    std::map<QString, Road> walks;
    ASSERT_NO_FATAL_FAILURE(walks = everyRoad());

    // The window's commands: its buttons in the order it connects them, but for those that throw
    // the entry away and the boxes it ticks.
    const auto commands = [](QWidget &w) {
        std::vector<QAbstractButton *> found;
        for (QObject *sender : ui::guardedSenders(w))
            if (auto *button = qobject_cast<QAbstractButton *>(sender);
                button && button->isVisible() && button->isEnabled() && !button->isCheckable()
                && !button->property("uiLeavesOpenCell").toBool())
                found.push_back(button);
        return found;
    };
    for (const auto &walk : walks) {
        const Road &road = walk.second;
        SCOPED_TRACE(walk.first.toStdString());
        // Each command on a window of its own, opened anew and typed over: a command that does
        // not write must not take the cell for the one that does.
        int wrote = 0;
        std::size_t count = 1;
        for (std::size_t i = 0; i < count; ++i) {
            QString pressed;
            road.open(*this, [&](QWidget &w) {
                ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.typed));
                if (road.toTheCommands) {
                    ASSERT_NO_FATAL_FAILURE(road.toTheCommands(w));
                }
                const std::vector<QAbstractButton *> all = commands(w);
                count = all.size();
                if (i >= all.size())
                    return;
                QAbstractButton *button = all[i];
                pressed = button->objectName().isEmpty() ? button->text() : button->objectName();
                frame().windows.closeUnexpected(true);
                frame().messages.answerUnexpected(true);
                WrittenValues written;
                press(button);
                frame().windows.closeUnexpected(false);
                frame().messages.answerUnexpected(false);
                std::vector<QAbstractButton *> own;
                if (road.ownRecords)
                    own = road.ownRecords(w);
                if (written.statements > 0 && std::find(own.begin(), own.end(), button) == own.end()) {
                    ++wrote;
                    EXPECT_TRUE(written.values.contains(road.typed))
                        << pressed.toStdString() << " wrote without " << road.typed.toStdString() << ": "
                        << written.values.join(QLatin1Char('|')).toStdString();
                }
                if (auto *dialog = qobject_cast<QDialog *>(&w); dialog && dialog->isVisible())
                    dialog->done(QDialog::Rejected);
            });
        }
        EXPECT_GT(wrote, 0) << "no command of the window wrote";
    }
}

// The pharmacy road: NAVARRO, ELENA (2610001), paracetamol 50001 Enter, TID Enter, the quantity
// the dosage gave, 3, typed over with 10, no Enter, and Save clicked: 10 is stored, at ten times
// its price, and the window closes.
TEST_F(DbOpenCellWalk, ThePharmacyRequestStoresTheQuantityTypedOverAtSave)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const Road road = roads().at(QStringLiteral("frmPHEntry"));
    QString price;
    road.open(*this, [&](QWidget &window) {
        auto &w = static_cast<frmPHEntry &>(window);
        ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.typed));
        ASSERT_EQ(w.mshflexEntry->TextMatrix(1, SupplyRequestGrid::Quantity), "3") << rowsShown(*w.mshflexEntry);
        price = w.mshflexEntry->TextMatrix(1, SupplyRequestGrid::UnitPrice);
        press(w.cmdMedOption[0]);
        EXPECT_FALSE(w.isVisible()) << rowsShown(*w.mshflexEntry);
    });
    const db::Recordset rs = db().query(
        "SELECT ItemID, Quantity, Amount FROM station.tbNurseLogbook WHERE IDNum = '2610001' ORDER BY ID DESC");
    ASSERT_GT(rs.count(), 0);
    EXPECT_EQ(rs.text(0, "ItemID"), "50001");
    EXPECT_EQ(rs.text(0, "Quantity").trimmed(), "10");
    EXPECT_EQ(rs.money(0, "Amount"), *Money::parse(price) * 10);
}

// The charging windows (those that price their lines, found among the windows the main window's
// commands open), each on its road: after every box the window shows over a line is
// answered and the window activated again as a window manager does, what the clerk types next
// goes into the line's cell (never into the patient's name, where one Enter more would abandon
// the lines).
TEST_F(DbOpenCellWalk, AfterABoxClosesTheKeysReachTheCell)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int walked = 0;
    onEveryWindow([&](const Road &road, QWidget &w) {
        if (!pricesItsLines(w))
            return;
        ASSERT_TRUE(road.typedOnAfterEachBox) << "a window whose lines carry exam codes has no steps for them";
        ++walked;
        ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.typed));
        ASSERT_NO_FATAL_FAILURE(road.typedOnAfterEachBox(w));
    });
    EXPECT_GT(walked, 0) << "no window whose lines carry exam codes";
}

namespace {

// The open editor of a window: the one floating over its cell.
FlexGridEditor *openEditor(QWidget &w)
{
    for (FlexGridEditor *editor : w.findChildren<FlexGridEditor *>())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

// One way the clerk presses a command of the window, as the window's own connections and captions
// give them: a click on a button or a tick box (landing on the window active, or before its
// activation as on a display that gave the activation to none of the program's windows when a box
// closed), a key of the window's shortcuts (and the cell's own Enter), a button's or a box's
// Alt+letter.
struct PressWay
{
    std::string name;
    std::function<void()> press;
};

// Whether another control of the window on view has the access key: Alt and the letter then only
// take the keyboard from one to the other, as a desktop does.
bool sharedAccessKey(QWidget &w, const QKeySequence &mnemonic)
{
    int owners = 0;
    for (QWidget *control : w.findChildren<QWidget *>()) {
        QString caption;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            caption = button->text();
        else if (auto *label = qobject_cast<QLabel *>(control); label && label->buddy())
            caption = label->text();
        if (control->isVisible() && !caption.isEmpty() && QKeySequence::mnemonic(caption) == mnemonic)
            ++owners;
    }
    return owners > 1;
}

constexpr char beforeActivation[] = " before the window's activation";

// A click that lands on the window while another window holds the activation: the window system
// delivers it before the activation it asks for.
std::function<void()> clickBeforeActivation(QWidget *control, QPoint at)
{
    const QPointer<QWidget> pressed = control;
    return [pressed, at] {
        if (!pressed)
            return;
        const windowsystem::ActivationElsewhere elsewhere;
        ASSERT_FALSE(pressed->isActiveWindow());
        windowsystem::click(*pressed, at);
    };
}

std::vector<PressWay> pressWays(QWidget &w, FlexGridEditor &editor)
{
    std::vector<PressWay> ways;
    ways.push_back({"the cell's Enter", [&editor] { QTest::keyClick(&editor, Qt::Key_Return); }});
    const auto usable = [&w](QAbstractButton *button) {
        return button->window() == &w && button->isVisible() && button->isEnabled()
               && !button->property("uiLeavesOpenCell").toBool();
    };
    std::vector<QAbstractButton *> buttons;
    for (QObject *sender : ui::guardedSenders(w)) {
        if (auto *button = qobject_cast<QAbstractButton *>(sender); button && usable(button))
            buttons.push_back(button);
        // A link is clicked on its text.
        if (auto *link = qobject_cast<QLabel *>(sender);
            link && link->window() == &w && link->isVisible() && link->text().contains(QLatin1String("<a "))) {
            const QString shown = QTextDocumentFragment::fromHtml(link->text()).toPlainText();
            const QRect room = link->contentsRect();
            const int width = std::min(room.width(), link->fontMetrics().horizontalAdvance(shown));
            const Qt::Alignment align = link->alignment();
            const int x = align & Qt::AlignHCenter  ? room.center().x()
                          : align & Qt::AlignRight ? room.right() - width / 2
                                                   : room.left() + width / 2;
            const QPointer<QLabel> pressed = link;
            const QPoint at(x, room.center().y());
            ways.push_back({"click the link " + shown.toStdString(), [pressed, at] {
                                if (pressed)
                                    QTest::mouseClick(pressed, Qt::LeftButton, {}, at);
                            }});
            ways.push_back({"click the link " + shown.toStdString() + beforeActivation, clickBeforeActivation(link, at)});
        }
        auto *shortcut = qobject_cast<QShortcut *>(sender);
        if (!shortcut || !shortcut->isEnabled() || shortcut->property("uiLeavesOpenCell").toBool()
            || shortcut->key().isEmpty())
            continue;
        const QKeyCombination key = shortcut->key()[0];
        ways.push_back({"key " + shortcut->key().toString().toStdString(), [key] {
                            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                        }});
    }
    // The tick boxes and options, whatever watches them.
    for (QAbstractButton *box : w.findChildren<QAbstractButton *>())
        if (box->isCheckable() && usable(box) && std::find(buttons.begin(), buttons.end(), box) == buttons.end())
            buttons.push_back(box);
    for (QAbstractButton *button : buttons) {
        const std::string name = (button->objectName().isEmpty() ? button->text() : button->objectName()).toStdString();
        const QPointer<QAbstractButton> pressed = button;
        // A box is clicked on its box, a button where its caption is.
        const QPoint at = button->isCheckable() ? QPoint(6, button->height() / 2) : button->rect().center();
        ways.push_back({"click " + name, [pressed, at] {
                            if (pressed)
                                QTest::mouseClick(pressed, Qt::LeftButton, {}, at);
                        }});
        ways.push_back({"click " + name + beforeActivation, clickBeforeActivation(button, at)});
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (mnemonic.isEmpty() || sharedAccessKey(w, mnemonic))
            continue;
        const QKeyCombination key = mnemonic[0];
        ways.push_back({"access key " + mnemonic.toString().toStdString() + " of " + name, [key] {
                            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                        }});
    }
    return ways;
}

// The window's Save: the command captioned so, but for one that stores a record of its own.
QAbstractButton *saveOf(QWidget &w, const std::vector<QAbstractButton *> &own)
{
    for (QObject *sender : ui::guardedSenders(w))
        if (auto *button = qobject_cast<QAbstractButton *>(sender);
            button && button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).trimmed() == "Save"
            && std::find(own.begin(), own.end(), button) == own.end())
            return button;
    return nullptr;
}

} // namespace

// Every window with a grid editor, each refusal a command meets there (the cell's own check of a
// text it refuses, and in the charge windows the exam already on line 1 typed again on line 2)
// pressed in every way the window offers: a click on each of its commands and boxes, its keys, its
// access keys. The refusal is said; once it is answered and the window manager activates the
// window again, the keyboard is in the cell it came from: the text typed next goes into the cell.
// Then the text the road types, with Enter, goes into the cell, and Save stores it.
TEST_F(DbOpenCellWalk, AfterEveryRefusalHoweverPressedTheKeysGoBackToTheCell)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    std::map<QString, Road> walks;
    ASSERT_NO_FATAL_FAILURE(walks = everyRoad());
    int refused = 0;
    for (const auto &[name, road] : walks) {
        SCOPED_TRACE(name.toStdString());
        road.open(*this, [&, &road = road](QWidget &w) {
            // The commands in view with the cell: those the clerk may press while typing in it.
            ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.refused));
            // The open cell, `text` refused there by every way of pressing, each time typed again
            // at once where the keyboard is, nothing cleared; after the last refusal `accepted` is
            // typed so, with Enter, and goes into the cell.
            const auto everyWay = [&](const QString &text, const QString &accepted) {
                SCOPED_TRACE(text.toStdString());
                FlexGridEditor *editor = openEditor(w);
                ASSERT_NE(editor, nullptr);
                auto *grid = qobject_cast<FlexGrid *>(editor->parentWidget());
                const std::pair cursor(grid->Row(), grid->Col());
                ASSERT_EQ(editor->text(), text);
                frame().windows.closeUnexpected(true);
                const std::vector<PressWay> ways = pressWays(w, *editor);
                for (std::size_t i = 0; i < ways.size(); ++i) {
                    const PressWay &way = ways[i];
                    SCOPED_TRACE(way.name);
                    int said = 0;
                    {
                        windowsystem::BoxesTakeTheKeyboard boxes;
                        frame().messages.answerUnexpected(true);
                        way.press();
                        // An access key presses its button a moment later, as its click shows.
                        for (int i = 0; i < 50 && boxes.shown == 0; ++i)
                            QTest::qWait(5);
                        frame().messages.answerUnexpected(false);
                        said = boxes.shown;
                    }
                    ASSERT_TRUE(w.isVisible());
                    ASSERT_TRUE(windowsystem::activateAgain(w));
                    ++refused;
                    EXPECT_GT(said, 0) << "the refusal is said";
                    ASSERT_FALSE(editor->isHidden()) << "the cell stays open";
                    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), cursor) << rowsShown(*grid);
                    ASSERT_EQ(QApplication::focusWidget(), editor) << "the keyboard is on " << focusName();
                    // What the clerk types next, at once and nothing cleared, replaces what was
                    // refused: the same text for the next way, the accepted one after the last.
                    if (i + 1 < ways.size()) {
                        QTest::keyClicks(editor, text);
                        EXPECT_EQ(editor->text(), text);
                        continue;
                    }
                    // A warning on the way (the patient had the exam before) is answered.
                    frame().messages.answerUnexpected(true);
                    ASSERT_NO_FATAL_FAILURE(typeOnWhereFocused(accepted));
                    frame().messages.answerUnexpected(false);
                }
                frame().windows.closeUnexpected(false);
                EXPECT_EQ(grid->TextMatrix(cursor.first, cursor.second), accepted) << rowsShown(*grid);
            };
            ASSERT_NO_FATAL_FAILURE(everyWay(road.refused, road.typed));
            QStringList stored{road.typed};
            if (pricesItsLines(w)) {
                ASSERT_TRUE(road.toADuplicate) << "a window whose lines carry exam codes has no steps for them";
                ASSERT_NO_FATAL_FAILURE(road.toADuplicate(w, road.typed));
                ASSERT_NO_FATAL_FAILURE(everyWay(road.typed, QStringLiteral("XR001")));
                stored << QStringLiteral("XR001");
            }
            if (road.toTheCommands) {
                ASSERT_NO_FATAL_FAILURE(road.toTheCommands(w));
            }
            QAbstractButton *save = saveOf(w, road.ownRecords ? road.ownRecords(w) : std::vector<QAbstractButton *>{});
            ASSERT_NE(save, nullptr) << "no command captioned Save";
            frame().windows.closeUnexpected(true);
            frame().messages.answerUnexpected(true);
            {
                WrittenValues written;
                press(save);
                for (const QString &value : stored)
                    EXPECT_TRUE(written.values.contains(value))
                        << "Save wrote without " << value.toStdString() << ": "
                        << written.values.join(QLatin1Char('|')).toStdString();
            }
            if (auto *dialog = qobject_cast<QDialog *>(&w); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
            frame().windows.closeUnexpected(false);
            frame().messages.answerUnexpected(false);
        });
    }
    EXPECT_GT(refused, 0);
}

namespace {

// What a window shows: its grids' cells, its boxes' texts, its tick boxes and options, its lists'
// choices, one a line.
std::string everythingShown(QWidget &w)
{
    QStringList shown;
    for (FlexGrid *grid : w.findChildren<FlexGrid *>())
        for (int row = 0; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->Cols(); ++col)
                cells << grid->TextMatrix(row, col);
            shown << grid->objectName() + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    for (QLineEdit *box : w.findChildren<QLineEdit *>())
        shown << box->objectName() + QLatin1Char('=') + box->text();
    for (QAbstractButton *box : w.findChildren<QAbstractButton *>())
        if (box->isCheckable())
            shown << box->objectName() + box->text() + (box->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    for (QComboBox *list : w.findChildren<QComboBox *>())
        shown << list->objectName() + QLatin1Char('=') + list->currentText();
    return shown.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Every tick box and option of every window with a grid editor, clicked while a cell whose Enter
// the window refuses is typed over and open: the press enters the cell first and the refusal is
// said; then nothing of the window has changed (the box or option itself, the lines, the total,
// any other box) and the cell is still open for correcting.
TEST_F(DbOpenCellWalk, EveryBoxPressedWhileARefusedCellIsOpenChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    std::map<QString, Road> walks;
    ASSERT_NO_FATAL_FAILURE(walks = everyRoad());
    int pressed = 0;
    for (const auto &[name, road] : walks) {
        SCOPED_TRACE(name.toStdString());
        road.open(*this, [&, &road = road](QWidget &w) {
            ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, road.refused));
            FlexGridEditor *open = nullptr;
            for (FlexGridEditor *editor : w.findChildren<FlexGridEditor *>())
                if (!editor->isHidden())
                    open = editor;
            ASSERT_NE(open, nullptr);
            auto *grid = qobject_cast<FlexGrid *>(open->parentWidget());
            const std::pair cursor(grid->Row(), grid->Col());
            // The clerk's own Enter first: the line as a refusal leaves it, the text typed again.
            frame().messages.answerUnexpected(true);
            QTest::keyClick(open, Qt::Key_Return);
            frame().messages.answerUnexpected(false);
            ASSERT_EQ(std::pair(grid->Row(), grid->Col()), cursor) << "the Enter refused";
            ASSERT_NO_FATAL_FAILURE(typeOverTheCell(open, road.refused));
            for (QAbstractButton *box : w.findChildren<QAbstractButton *>()) {
                if (!box->isCheckable() || !box->isVisible() || !box->isEnabled())
                    continue;
                SCOPED_TRACE((box->objectName() + QLatin1Char(' ') + box->text()).toStdString());
                const std::string before = everythingShown(w);
                const std::size_t said = frame().messages.shown().size();
                frame().messages.answerUnexpected(true);
                clickBox(box);
                frame().messages.answerUnexpected(false);
                ++pressed;
                EXPECT_GT(frame().messages.shown().size(), said) << "the refusal is said";
                EXPECT_EQ(everythingShown(w), before);
                EXPECT_FALSE(open->isHidden()) << "the cell stays open";
                EXPECT_EQ(std::pair(grid->Row(), grid->Col()), cursor);
                EXPECT_EQ(open->text(), road.refused);
            }
            if (auto *dialog = qobject_cast<QDialog *>(&w); dialog && dialog->isVisible()) {
                frame().messages.answerUnexpected(true);
                dialog->done(QDialog::Rejected);
                frame().messages.answerUnexpected(false);
            }
        });
    }
    EXPECT_GT(pressed, 0) << "no window with a grid editor has a box or an option";
}

// The in-patient request (F4): VILLANUEVA, line 1 XR001; on the next line department XR and
// "XR001Q" typed without Enter; a mouse click on STAT, or on Save, landing on the window active or
// before its activation (the display gave the activation to none of the program's windows), says
// "Invalid Code" and ticks or saves nothing. Answered, the window activated again as the window
// manager does: the next exam and Enter typed at once, nothing cleared, fill the line (the refused
// code replaced, not added to). Round after round, each line entered through its film cell, whose
// "Films Entry" the clerk opens with Enter and escapes, before the next line is typed: the keys go
// back to the cell every time, and Save stores every exam.
TEST_F(DbOpenCellWalk, InvalidCodeClickedOnStatTheNextExamTypedFillsTheLine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    const Road road = roads().at(QStringLiteral("frmInPatient"));
    const auto requestsStored = [this] {
        std::map<QString, QString> lines;
        const db::Recordset rs = db().query("SELECT RequestNum, ItemID FROM radiology.tbXRRequest");
        for (int i = 0; i < rs.count(); ++i)
            lines[rs.text(i, "RequestNum")] = rs.text(i, "ItemID").trimmed();
        return lines;
    };
    struct Case
    {
        std::string clicked;
        std::function<void(frmInPatient &)> click;
    };
    const auto onSave = [](frmInPatient &w) { return w.cmdSave->rect().center(); };
    const auto onStat = [](frmInPatient &w) { return QPoint(6, w.chkStat->height() / 2); };
    const Case cases[] = {
        {"STAT", [&](frmInPatient &w) { QTest::mouseClick(w.chkStat, Qt::LeftButton, {}, onStat(w)); }},
        {"Save", [&](frmInPatient &w) { QTest::mouseClick(w.cmdSave, Qt::LeftButton, {}, onSave(w)); }},
        {std::string("STAT") + beforeActivation, [&](frmInPatient &w) { clickBeforeActivation(w.chkStat, onStat(w))(); }},
        {std::string("Save") + beforeActivation, [&](frmInPatient &w) { clickBeforeActivation(w.cmdSave, onSave(w))(); }},
    };
    const QStringList exams{QStringLiteral("XR002"), QStringLiteral("XR003"), QStringLiteral("XR004")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked);
        const std::map<QString, QString> before = requestsStored();
        road.open(*this, [&](QWidget &window) {
            auto &w = static_cast<frmInPatient &>(window);
            // VILLANUEVA had a chest PA before: the warning is answered.
            frame().messages.answerUnexpected(true);
            ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, QStringLiteral("XR001")));
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            frame().messages.answerUnexpected(false);
            ASSERT_EQ(cell(w, 1, F::Code), "XR001") << rowsShown(*w.grdTable);
            int filmsEscaped = 0;
            for (const QString &exam : exams) {
                SCOPED_TRACE(exam.toStdString());
                frame().messages.answerUnexpected(true);
                ASSERT_NO_FATAL_FAILURE(toTheNextLinesCode<frmInPatient>(w, &filmsEscaped));
                frame().messages.answerUnexpected(false);
                const int row = w.grdTable->Row();
                ASSERT_NO_FATAL_FAILURE(typeOverTheCell(w.txtEntry, QStringLiteral("XR001Q")));
                windowsystem::BoxesTakeTheKeyboard boxes;
                frame().messages.expect(QStringLiteral("Invalid Code"));
                c.click(w);
                frame().messages.verify();
                EXPECT_FALSE(w.chkStat->isChecked());
                ASSERT_TRUE(w.isVisible());
                ASSERT_TRUE(windowsystem::activateAgain(w));
                ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
                EXPECT_EQ(cell(w, row, F::Code), "XR001Q") << rowsShown(*w.grdTable);
                // A warning on the way (the patient had the exam before) is answered.
                const std::size_t said = frame().messages.shown().size();
                frame().messages.answerUnexpected(true);
                ASSERT_NO_FATAL_FAILURE(typeOnWhereFocused(exam));
                frame().messages.answerUnexpected(false);
                for (std::size_t i = said; i < frame().messages.shown().size(); ++i)
                    EXPECT_NE(frame().messages.shown()[i].text, "Invalid Code") << "no second Invalid Code";
                EXPECT_EQ(cell(w, row, F::Code), exam) << rowsShown(*w.grdTable);
            }
            EXPECT_EQ(filmsEscaped, exams.size()) << "each line's films opened and escaped";
            EXPECT_EQ(cell(w, 1, F::Code), "XR001") << rowsShown(*w.grdTable);
            EXPECT_FALSE(w.chkStat->isChecked());
            frame().windows.closeUnexpected(true);
            frame().messages.answerUnexpected(true);
            press(w.cmdSave);
            frame().windows.closeUnexpected(false);
            frame().messages.answerUnexpected(false);
            if (w.isVisible())
                static_cast<QDialog &>(w).done(QDialog::Rejected);
        });
        QStringList stored;
        for (const auto &[number, item] : requestsStored())
            if (!before.count(number))
                stored << item;
        stored.sort();
        EXPECT_EQ(stored, QStringList({"XR001", "XR002", "XR003", "XR004"}));
    }
}

// The in-patient request (F4): VILLANUEVA, line 1 XR001 typed without Enter, which he was charged
// with before. A press that ends the cell (a click on STAT, on the window active or before its
// activation; the cell's Enter) takes the exam after "Patient was already charged with ...": the
// cursor moves on as the cell's Enter moves it, and a click's STAT is ticked. Answered, the window
// activated again: the keyboard is in the cell moved to, its text selected, so what the clerk types
// next replaces it.
TEST_F(DbOpenCellWalk, AWarningAsTheCellIsEndedLeavesTheNextCellsTextSelected)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    const Road road = roads().at(QStringLiteral("frmInPatient"));
    struct Case
    {
        std::string way;
        std::function<void(frmInPatient &)> press;
        bool ticksStat;
    };
    const auto onStat = [](frmInPatient &w) { return QPoint(6, w.chkStat->height() / 2); };
    const Case cases[] = {
        {"click STAT", [&](frmInPatient &w) { QTest::mouseClick(w.chkStat, Qt::LeftButton, {}, onStat(w)); }, true},
        {std::string("click STAT") + beforeActivation, [&](frmInPatient &w) { clickBeforeActivation(w.chkStat, onStat(w))(); },
         true},
        {"the cell's Enter", [](frmInPatient &w) { QTest::keyClick(w.txtEntry, Qt::Key_Return); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        road.open(*this, [&](QWidget &window) {
            auto &w = static_cast<frmInPatient &>(window);
            ASSERT_NO_FATAL_FAILURE(road.toTheCell(w, QStringLiteral("XR001")));
            ASSERT_TRUE(windowsystem::activateAgain(w));
            {
                windowsystem::BoxesTakeTheKeyboard boxes;
                frame().messages.answerUnexpected(true);
                const std::size_t said = frame().messages.shown().size();
                c.press(w);
                frame().messages.answerUnexpected(false);
                ASSERT_GT(frame().messages.shown().size(), said);
                EXPECT_TRUE(frame().messages.shown()[said].text.startsWith("Patient was already charged with (XR001)"))
                    << frame().messages.shown()[said].text.toStdString();
            }
            ASSERT_TRUE(windowsystem::activateAgain(w));
            EXPECT_EQ(cell(w, 1, F::Code), "XR001") << rowsShown(*w.grdTable);
            EXPECT_EQ(w.chkStat->isChecked(), c.ticksStat);
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            EXPECT_NE(w.grdTable->Col(), w.engine().layout().column(F::Code)) << "the cursor moved on";
            EXPECT_FALSE(w.txtEntry->text().isEmpty());
            EXPECT_EQ(w.txtEntry->selectedText(), w.txtEntry->text());
            QTest::keyClicks(w.txtEntry, QStringLiteral("600"));
            EXPECT_EQ(w.txtEntry->text(), "600");
            frame().windows.closeUnexpected(true);
            frame().messages.answerUnexpected(true);
            static_cast<QDialog &>(w).done(QDialog::Rejected);
            frame().windows.closeUnexpected(false);
            frame().messages.answerUnexpected(false);
        });
    }
}

// Every window with a grid editor, on its road: the cell typed over, Escape closes its editor, and
// a click on the grid's current cell lays the editor over it again, showing what the cell holds
// (the click alone changes nothing) all selected: the text typed next, nothing cleared, replaces it
// instead of being added to it.
TEST_F(DbOpenCellWalk, AClickOnTheCurrentCellLetsTheKeysTypedNextReplaceIt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int clicked = 0;
    onEveryOpenCell([&](const Road &road, QWidget &w, FlexGridEditor &cellEditor, FlexGrid &cellGrid) {
        FlexGridEditor *editor = &cellEditor;
        FlexGrid *grid = &cellGrid;
        frame().messages.answerUnexpected(true);
        QTest::keyClick(editor, Qt::Key_Escape);
        frame().messages.answerUnexpected(false);
        // A window whose Escape keeps its editor open has no closed cell to click.
        if (!w.isVisible() || !editor->isHidden()) {
            EXPECT_FALSE(pricesItsLines(w)) << "Escape closes the editor of a line's cell";
            return;
        }
        ++clicked;
        const std::pair cursor(grid->Row(), grid->Col());
        const QString held = grid->Text();
        // The click activates the window, as a desktop's click does.
        ASSERT_TRUE(windowsystem::activateAgain(w));
        clickCell(*grid, cursor.first, cursor.second);
        ASSERT_FALSE(editor->isHidden()) << "the click lays the editor over the cell";
        ASSERT_EQ(QApplication::focusWidget(), editor) << focusName();
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), cursor);
        // A line's cell shows what it held; the exam master's supply quantity starts again from 1
        // whenever its cell is entered.
        if (pricesItsLines(w))
            EXPECT_EQ(editor->text(), held) << "the click alone changes nothing";
        EXPECT_FALSE(editor->text().isEmpty());
        EXPECT_EQ(editor->selectedText(), editor->text());
        QTest::keyClicks(editor, road.typed);
        EXPECT_EQ(editor->text(), road.typed);
    });
    EXPECT_GT(clicked, 0);
}

// Every window with a grid editor, on its road: the cell typed over and Enter, then Enter on
// through the line. Each cell the editor comes to with a text (a price the code's look-up wrote,
// a quantity of 1 the window fills in, a reader) shows it all selected, as a click or a warning
// leaves it: what the clerk types next replaces it, never runs on after it ("600" typed over a
// price of 500.00 is 600, not 500.00600). Typed back over itself, each text stays as it was.
TEST_F(DbOpenCellWalk, EveryCellTheEnterKeyMovesToShowsItsTextSelected)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int seen = 0;
    onEveryOpenCell([&](const Road &, QWidget &w, FlexGridEditor &cellEditor, FlexGrid &cellGrid) {
        FlexGridEditor *editor = &cellEditor;
        FlexGrid *grid = &cellGrid;
        frame().windows.closeUnexpected(true);
        frame().messages.answerUnexpected(true);
        for (int stop = 0; stop < 5; ++stop) {
            const std::pair from(grid->Row(), grid->Col());
            QTest::keyClick(editor, Qt::Key_Return);
            if (!w.isVisible() || !windowsystem::activateAgain(w))
                break;
            const std::pair at(grid->Row(), grid->Col());
            if (editor->isHidden() || QApplication::focusWidget() != editor || at == from)
                break;
            const QString text = editor->text();
            if (text.isEmpty())
                continue;
            SCOPED_TRACE("cell " + std::to_string(at.first) + "," + std::to_string(at.second) + ": " + text.toStdString());
            ++seen;
            EXPECT_EQ(editor->selectedText(), text) << rowsShown(*grid);
            const QString allowed = editor->keyFilter().allowedChars;
            if (std::all_of(text.begin(), text.end(), [&](QChar c) { return allowed.isEmpty() || allowed.contains(c); })) {
                QTest::keyClicks(editor, text);
                EXPECT_EQ(editor->text(), text) << "typed over, not after";
            }
        }
        frame().messages.answerUnexpected(false);
        frame().windows.closeUnexpected(false);
    });
    EXPECT_GT(seen, 0);
}
