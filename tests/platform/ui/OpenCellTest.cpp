#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "support/TestFrame.h"
#include "support/WindowSystemInput.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a grid whose editor takes its cell only at Enter (a code refused there), and the
// ways a clerk starts its commands: a button (clicked, its Alt+letter), a menu item, a shortcut;
// and a button that throws the entry away.
class OpenCellTest : public ::testing::Test
{
public:
    OpenCellTest()
    {
        auto *layout = new QVBoxLayout(&window);
        auto *menus = new QMenuBar(&window);
        menu = menus->addMenu("&File");
        item = menu->addAction("Post");
        layout->setMenuBar(menus);
        layout->addWidget(grid);
        layout->addWidget(save);
        layout->addWidget(cancel);
        save->setAutoDefault(false);
        cancel->setAutoDefault(false);
        grid->setRows(3);
        grid->setCols(3);
        grid->setRow(1);
        grid->setCol(1);
        editor->setWritesThrough(false);
        editor->placeOverCurrentCell();
        // Enter takes the text into the cell and moves on; "BAD" is refused and stays; "CHARGED" is
        // taken after a warning.
        ui::connect(editor, &FlexGridEditor::KeyPress, &window, [this](int *key) {
            if (*key != 13)
                return;
            ++enters;
            if (editor->text() == QLatin1String("BAD")) {
                if (saysWhy)
                    ui::msgBox(QStringLiteral("Invalid Code"));
                return;
            }
            const bool warned = editor->text() == QLatin1String("CHARGED");
            if (warned)
                ui::msgBox(QStringLiteral("Patient was already charged with (CHARGED)"));
            grid->setText(editor->text());
            grid->setRow(grid->Row() + 1);
            editor->placeOverCurrentCell();
            // The next cell takes the keyboard, as a request window's does once a box said something.
            if (warned)
                editor->setFocus();
        });
        editor->setCommandEnd([this] {
            return editor->text() == grid->Text() || editor->pressEnter();
        });
        // What a command finds in the cell when it runs.
        const auto command = [this](const char *name) {
            return [this, name] { ran << QStringLiteral("%1 saw %2").arg(QLatin1String(name), grid->TextMatrix(1, 1)); };
        };
        ui::connect(save, &QPushButton::clicked, &window, command("save"));
        ui::connect(item, &QAction::triggered, &window, command("item"));
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F10), &window);
        ui::connect(shortcut, &QShortcut::activated, &window, command("shortcut"));
        ui::connect(cancel, &QPushButton::clicked, &window, command("cancel"));
        ui::leavesOpenCell(*cancel);
        // The grid's own events run with the cell as it stands.
        ui::connect(grid, &FlexGrid::Click, &window, command("grid click"));
        // Boxes and options beside the grid: a tick box whose change reprices (toggled) and whose
        // click is a command, two options on their own, two in an exclusive group.
        layout->addWidget(stat);
        stat->setCheckable(true);
        inPatient->setChecked(true);
        for (QRadioButton *option : {departmentA, departmentB}) {
            option->setAutoExclusive(false);
            departments->addButton(option);
        }
        departmentA->setChecked(true);
        for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{stat, inPatient, outPatient, departmentA,
                                                                              departmentB}) {
            layout->addWidget(box);
            ui::connect(box, &QAbstractButton::toggled, &window, [this, box](bool on) {
                changes << QStringLiteral("%1 %2%3, cell %4")
                               .arg(QString(box->text()).remove('&'), on ? "on" : "off",
                                    ui::commandRuns(window) ? "" : " outside a command", grid->TextMatrix(1, 1));
            });
            ui::connect(box, &QAbstractButton::clicked, &window, command("box click"));
        }
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void typeOver(const QString &text)
    {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    QDialog window;
    QMenu *menu = nullptr;
    QAction *item = nullptr;
    FlexGrid *grid = new FlexGrid(&window);
    FlexGridEditor *editor = new FlexGridEditor(grid);
    QPushButton *save = new QPushButton("&Save", &window);
    QPushButton *cancel = new QPushButton("Cancel", &window);
    QCheckBox *stat = new QCheckBox("S&tat", &window);
    QRadioButton *inPatient = new QRadioButton("&In", &window);
    QRadioButton *outPatient = new QRadioButton("O&ut", &window);
    QRadioButton *departmentA = new QRadioButton("Dept &A", &window);
    QRadioButton *departmentB = new QRadioButton("Dept &B", &window);
    QButtonGroup *departments = new QButtonGroup(&window);
    QStringList ran;
    QStringList changes;
    int enters = 0;
    // Whether the refused Enter says why, as the windows' cells do.
    bool saysWhy = false;
};

} // namespace

// Every way a command starts takes the cell typed over, without Enter, as its Enter takes it,
// before the command reads anything.
TEST_F(OpenCellTest, EveryCommandTakesTheCellTypedOverAsItsEnterWould)
{
    struct Case
    {
        const char *way;
        std::function<void(OpenCellTest &)> start;
        const char *ran;
    };
    const Case cases[] = {
        {"the button clicked", [](OpenCellTest &t) { QTest::mouseClick(t.save, Qt::LeftButton); }, "save saw XR002"},
        {"the button's Alt+letter", [](OpenCellTest &t) {
             QTest::keyClick(t.editor, Qt::Key_S, Qt::AltModifier);
             QTest::qWait(300);    // the button's animated click
         }, "save saw XR002"},
        {"the menu item", [](OpenCellTest &t) { t.item->trigger(); }, "item saw XR002"},
        {"the shortcut", [](OpenCellTest &t) { QTest::keyClick(t.editor, Qt::Key_F10); }, "shortcut saw XR002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        grid->setTextMatrix(1, 1, QString());
        grid->setRow(1);
        editor->placeOverCurrentCell();
        ran.clear();
        enters = 0;
        typeOver("XR002");
        c.start(*this);
        EXPECT_EQ(ran, QStringList{c.ran});
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(grid->Row(), 2) << "the Enter moved on as the clerk's does";
    }
}

// A cell as the cursor came to it is not entered again; the grid's own events and a command that
// throws the entry away leave the cell as it is; an Enter refused stops the command.
TEST_F(OpenCellTest, OnlyACommandEndsTheCellAndARefusalStopsIt)
{
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(enters, 0) << "nothing typed: nothing entered";
    EXPECT_EQ(ran, QStringList{"save saw "});

    ran.clear();
    typeOver("XR002");
    Q_EMIT grid->Click();
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(ran, (QStringList{"grid click saw ", "cancel saw "}));
    EXPECT_EQ(editor->text(), "XR002");

    ran.clear();
    typeOver("BAD");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(ran.isEmpty()) << "the refused Enter stopped the save";
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Text(), QString());
}

// The command of one window ends the cells of its own window only, and only as it starts: a
// command its own code starts inside another runs on.
TEST_F(OpenCellTest, ACommandEndsItsOwnWindowsCellOnce)
{
    QDialog other;
    auto *otherGrid = new FlexGrid(&other);
    auto *otherEditor = new FlexGridEditor(otherGrid);
    otherGrid->setRows(2);
    otherGrid->setCols(2);
    otherGrid->setRow(1);
    otherGrid->setCol(1);
    int otherEnds = 0;
    otherEditor->setCommandEnd([&] { return ++otherEnds, true; });
    otherEditor->placeOverCurrentCell();
    auto *inner = new QPushButton("inner", &window);
    ui::connect(inner, &QPushButton::clicked, &window, [this] { ran << "inner saw " + editor->text(); });
    // The menu item's own code writes the next cell's box and presses a button of its window.
    ui::connect(item, &QAction::triggered, &window, [this, inner] {
        editor->setText("XR003");
        inner->click();
    });

    typeOver("XR002");
    item->trigger();
    EXPECT_EQ(enters, 1) << "the item's command ended the cell once, as it started";
    EXPECT_EQ(otherEnds, 0) << "another window's cell stays open";
    EXPECT_EQ(ran, (QStringList{"item saw XR002", "inner saw XR003"}));
}

// A tick box or an option pressed while the cell being typed in is open, by every way a clerk
// presses one (a click, Space, its Alt+letter, an option's arrow key), is a command of its window:
// the cell is entered first; refused there, the box or option stays as it was and nothing its
// change sets off runs; taken, the box changes after the cell, inside the command, and once.
TEST_F(OpenCellTest, ABoxOrOptionChangesOnlyOnceTheOpenCellIsEntered)
{
    struct Case
    {
        const char *way;
        QAbstractButton *box;
        std::function<void(OpenCellTest &, QAbstractButton *)> press;
        QStringList changed;
    };
    const auto click = [](OpenCellTest &, QAbstractButton *box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    };
    const auto space = [](OpenCellTest &, QAbstractButton *box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    };
    const auto altLetter = [](OpenCellTest &t, QAbstractButton *box) {
        t.editor->setFocus();
        QTest::keyClick(t.editor, box->text().at(box->text().indexOf('&') + 1).toLatin1(), Qt::AltModifier);
        QTest::qWait(300);    // the box's animated click
    };
    const auto arrow = [](OpenCellTest &, QAbstractButton *box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    };
    // (%1: the code the cell took.)
    const Case cases[] = {
        {"the tick box clicked", stat, click, {"Stat on, cell %1"}},
        {"the tick box's Space", stat, space, {"Stat on, cell %1"}},
        {"the tick box's Alt+letter", stat, altLetter, {"Stat on, cell %1"}},
        {"the other option clicked", outPatient, click, {"In off, cell %1", "Out on, cell %1"}},
        {"the chosen option's arrow key", inPatient, arrow, {"In off, cell %1", "Out on, cell %1"}},
        {"the group's other option clicked", departmentB, click, {"Dept A off, cell %1", "Dept B on, cell %1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        // Refused; taken; taken after a warning whose box took the keyboard for a while.
        for (const char *typed : {"BAD", "XR002", "CHARGED"}) {
            SCOPED_TRACE(typed);
            const bool warned = QLatin1String(typed) == QLatin1String("CHARGED");
            // (An arrow key moves among the options from where the keyboard is, which the box took.)
            if (warned && c.box == inPatient)
                continue;
            ASSERT_TRUE(windowsystem::activateAgain(window));
            grid->setTextMatrix(1, 1, QString());
            grid->setRow(1);
            editor->placeOverCurrentCell();
            stat->setChecked(false);
            inPatient->setChecked(true);
            departmentA->setChecked(true);
            ran.clear();
            changes.clear();
            enters = 0;
            typeOver(typed);
            {
                windowsystem::BoxesTakeTheKeyboard boxes;
                if (warned)
                    frame().messages.expect(QStringLiteral("Patient was already charged with (CHARGED)"));
                c.press(*this, c.box);
                frame().messages.verify();
            }
            EXPECT_EQ(enters, 1) << "the press entered the cell first, once";
            if (QLatin1String(typed) == QLatin1String("BAD")) {
                EXPECT_TRUE(changes.isEmpty()) << changes.join(", ").toStdString();
                EXPECT_TRUE(ran.isEmpty()) << ran.join(", ").toStdString();
                EXPECT_FALSE(stat->isChecked());
                EXPECT_TRUE(inPatient->isChecked());
                EXPECT_TRUE(departmentA->isChecked());
                EXPECT_FALSE(stat->isDown() || outPatient->isDown() || departmentB->isDown());
                EXPECT_EQ(grid->Row(), 1);
            } else {
                EXPECT_EQ(changes.join(" / "), c.changed.join(" / ").arg(QLatin1String(typed)));
                EXPECT_EQ(ran.join(" / "), QStringLiteral("box click saw %1").arg(QLatin1String(typed)));
            }
        }
    }
}

// A click on another line of the grid leaves the cell being typed in as its Enter would: refused,
// the cursor stays on it and the click does nothing; taken, the cell is entered and the cursor goes
// where the click was. A click on the same line leaves the cell to the window's leaving steps.
TEST_F(OpenCellTest, AClickOnAnotherLineEntersTheOpenCellFirst)
{
    const auto clickCell = [this](int row, int col, bool twice = false) {
        auto *table = grid->findChild<QTableWidget *>();
        const QPoint at = table->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    };
    ui::connect(grid, &FlexGrid::DblClick, &window, [this] { ran << QStringLiteral("double click on row %1").arg(grid->Row()); });
    typeOver("BAD");
    clickCell(2, 2, true);
    EXPECT_EQ(enters, 1) << "the press entered the cell, and was refused";
    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(1, 1));
    EXPECT_FALSE(editor->isHidden());
    EXPECT_TRUE(ran.isEmpty()) << "the refused click, its release and its double click act on nothing: "
                               << ran.join(", ").toStdString();

    int entered = enters;
    typeOver("XR002");
    clickCell(2, 2);
    EXPECT_EQ(enters, entered + 1);
    EXPECT_EQ(grid->TextMatrix(1, 1), "XR002");
    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(2, 2));
    EXPECT_EQ(ran, QStringList{"grid click saw XR002"});

    // A click on the same line enters nothing.
    editor->placeOverCurrentCell();
    entered = enters;
    typeOver("BAD");
    clickCell(2, 1);
    EXPECT_EQ(enters, entered);
    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(2, 1));
}

// A command refused, however it was pressed (a click on its button, on a tick box, an option, a link
// or another line of the grid, landing on the window active or before its activation; its
// shortcut; its Alt+letter; the cell's own Enter) and whatever refused it (the open cell's Enter,
// the command's own check): once the refusal is answered and the window activated again as a
// window manager does, the keyboard is in the cell (or box) it came from, its refused text
// selected: what the clerk types next replaces it, with no clearing first. The same when the
// cell's Enter takes the code after a warning and moves on: the keyboard is in the next cell, its
// text selected. A command that gives the keyboard to a box of its own
// (the box to correct) keeps it there, and a click on a command that says nothing leaves the
// keyboard on the button, as a desktop does.
TEST_F(OpenCellTest, AfterARefusalTheKeyboardIsBackInTheCellItCameFrom)
{
    saysWhy = true;
    auto *link = new QLabel(QStringLiteral("<a href=\"sop\">View SOP</a>"), &window);
    window.layout()->addWidget(link);
    ui::connect(link, &QLabel::linkActivated, &window, [this] { ran << "link saw " + grid->TextMatrix(1, 1); });
    auto *doctor = new QLineEdit(&window);
    window.layout()->addWidget(doctor);
    auto *check = new QPushButton(QStringLiteral("Check"), &window);
    window.layout()->addWidget(check);
    check->setAutoDefault(false);
    // The command's own check: the doctor's box must be filled; with `toTheBox` it hands the
    // keyboard to that box to be filled.
    bool toTheBox = false;
    ui::connect(check, &QPushButton::clicked, &window, [&] {
        if (!doctor->text().isEmpty())
            return;
        ui::msgBox(QStringLiteral("Please enter the doctor."));
        if (toTheBox)
            doctor->setFocus();
    });
    // A command of the doctor's box: a doctor not on file is refused.
    auto *find = new QPushButton(QStringLiteral("Find"), &window);
    window.layout()->addWidget(find);
    find->setAutoDefault(false);
    ui::connect(find, &QPushButton::clicked, &window, [&] {
        if (doctor->text() == QLatin1String("NOBODY"))
            ui::msgBox(QStringLiteral("Doctor not found."));
    });
    window.adjustSize();
    const auto clickAt = [](QWidget *control, QPoint at = QPoint(-1, -1)) {
        QTest::mouseClick(control, Qt::LeftButton, {}, at == QPoint(-1, -1) ? control->rect().center() : at);
    };
    const auto clickLink = [link] {
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    };
    const auto otherLine = [this] {
        auto *table = grid->findChild<QTableWidget *>();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->viewport()->mapFrom(grid, grid->cellRect(2, 2).center()));
    };
    struct Case
    {
        const char *way;
        const char *typed;
        std::function<void()> press;
        const char *said;
        // Where the clerk typed: the grid's cell, or a box.
        QLineEdit *typedIn = nullptr;
        // The command that ran: none after a refusal; after a warning the command goes on with
        // the cell taken.
        const char *ran = "";
    };
    // The click lands on the window while the display has given the activation to none of the
    // program's windows (a box over it closed); the window system activates it after the click.
    const auto beforeTheActivation = [](QWidget *control, QPoint at = QPoint(-1, -1)) {
        const windowsystem::ActivationElsewhere elsewhere;
        ASSERT_FALSE(control->isActiveWindow());
        windowsystem::click(*control, at);
    };
    const char *const charged = "Patient was already charged with (CHARGED)";
    const Case cases[] = {
        {"a click on Save", "BAD", [&] { clickAt(save); }, "Invalid Code"},
        {"a click on Save before the window's activation", "BAD", [&] { beforeTheActivation(save); }, "Invalid Code"},
        {"a click on the tick box before the window's activation", "BAD",
         [&] { beforeTheActivation(stat, QPoint(6, stat->height() / 2)); }, "Invalid Code"},
        {"a click on the tick box", "BAD", [&] { clickAt(stat, QPoint(6, stat->height() / 2)); }, "Invalid Code"},
        {"a click on an option", "BAD", [&] { clickAt(outPatient, QPoint(6, outPatient->height() / 2)); }, "Invalid Code"},
        {"a click on the link", "BAD", clickLink, "Invalid Code"},
        {"a click on another line", "BAD", otherLine, "Invalid Code"},
        {"the shortcut", "BAD", [&] { QTest::keyClick(editor, Qt::Key_F10); }, "Invalid Code"},
        {"Save's Alt+letter", "BAD", [&] {
             QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
             QTest::qWait(300);    // the button's animated click
         }, "Invalid Code"},
        {"the tick box's Alt+letter", "BAD", [&] { QTest::keyClick(editor, Qt::Key_T, Qt::AltModifier); }, "Invalid Code"},
        {"the cell's Enter", "BAD", [&] { QTest::keyClick(editor, Qt::Key_Return); }, "Invalid Code"},
        {"a click on a command its own check refuses", "XR002", [&] { clickAt(check); }, "Please enter the doctor."},
        {"a click on a command that refuses the box typed in", "NOBODY", [&] { clickAt(find); }, "Doctor not found.", doctor},
        {"a click on Save, the code taken after a warning", "CHARGED", [&] { clickAt(save); }, charged, nullptr,
         "save saw CHARGED"},
        {"a click on Save before the window's activation, the code taken after a warning", "CHARGED",
         [&] { beforeTheActivation(save); }, charged, nullptr, "save saw CHARGED"},
        {"the cell's Enter, the code taken after a warning", "CHARGED", [&] { QTest::keyClick(editor, Qt::Key_Return); },
         charged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        grid->setRow(1);
        grid->setCol(1);
        grid->setTextMatrix(1, 1, QString());
        // What the line the cell's Enter moves on to holds.
        grid->setTextMatrix(2, 1, QStringLiteral("520.00"));
        editor->placeOverCurrentCell();
        ASSERT_TRUE(windowsystem::activateAgain(window));
        QLineEdit *typedIn = c.typedIn ? c.typedIn : editor;
        typedIn->setFocus();
        typedIn->selectAll();
        QTest::keyClicks(typedIn, QString::fromLatin1(c.typed));
        ran.clear();
        {
            windowsystem::BoxesTakeTheKeyboard boxes;
            frame().messages.expect(QString::fromLatin1(c.said));
            c.press();
            frame().messages.verify();
        }
        ASSERT_TRUE(windowsystem::activateAgain(window));
        EXPECT_EQ(ran.join(", "), c.ran);
        ASSERT_EQ(QApplication::focusWidget(), typedIn);
        EXPECT_FALSE(stat->isChecked());
        EXPECT_TRUE(inPatient->isChecked());
        // The clerk types the next code at once, nothing cleared: it replaces what was refused.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XR003"));
        EXPECT_EQ(typedIn->text().toStdString(), "XR003");
    }

    const auto fromLine1 = [this](const QString &text) {
        grid->setRow(1);
        grid->setCol(1);
        editor->placeOverCurrentCell();
        typeOver(text);
    };
    SCOPED_TRACE("the command gives the keyboard to the box to correct");
    doctor->clear();
    toTheBox = true;
    fromLine1("XR002");
    {
        windowsystem::BoxesTakeTheKeyboard boxes;
        frame().messages.expect(QStringLiteral("Please enter the doctor."));
        clickAt(check);
        frame().messages.verify();
    }
    ASSERT_TRUE(windowsystem::activateAgain(window));
    EXPECT_EQ(QApplication::focusWidget(), doctor);

    SCOPED_TRACE("a command that says nothing");
    doctor->setText(QStringLiteral("D0005"));
    fromLine1("XR002");
    clickAt(check);
    EXPECT_EQ(QApplication::focusWidget(), check);
}

// A click that lays the closed editor over a cell, as the windows' Click does (on the grid's current
// cell, or on a cell the click moves to): the editor shows what the cell holds, all of it selected,
// and the click changes nothing; the keys the clerk types next replace it instead of adding to it.
TEST_F(OpenCellTest, AClickThatOpensTheEditorShowsTheCellsTextSelected)
{
    ui::connect(grid, &FlexGrid::Click, &window, [this] {
        if (editor->isHidden() && grid->MouseRow() == grid->Row() && grid->MouseCol() == grid->Col()) {
            editor->placeOverCurrentCell();
            editor->setFocus();
        }
    });
    struct Case
    {
        const char *way;
        int row;
        int col;
        const char *held;
        const char *typed;
    };
    const Case cases[] = {
        {"the current cell", 1, 1, "XR", "XR"},
        {"another cell", 2, 2, "3", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        grid->setRow(1);
        grid->setCol(1);
        grid->setTextMatrix(c.row, c.col, QString::fromLatin1(c.held));
        // Closed on the current cell as its Enter left it.
        editor->placeOverCurrentCell();
        editor->hide();
        save->setFocus();
        auto *table = grid->findChild<QTableWidget *>();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->viewport()->mapFrom(grid, grid->cellRect(c.row, c.col).center()));
        ASSERT_FALSE(editor->isHidden());
        ASSERT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(c.row, c.col));
        EXPECT_EQ(editor->text(), c.held) << "the click changes nothing";
        EXPECT_EQ(editor->selectedText(), c.held);
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), c.held);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text(), c.typed);
    }
}
