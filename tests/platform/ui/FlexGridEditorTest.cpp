#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An entry window in small: a grid with its in-cell editor and a default and a cancel button,
// as the request-entry windows have them.
class FlexGridEditorTest : public ::testing::Test
{
protected:
    FlexGridEditorTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        grid->setRows(3);
        grid->setCols(4);
        grid->setTextMatrix(1, 2, "XR1");
        grid->setRow(1);
        grid->setCol(2);
        // Through the program's handler boundary, as the windows connect it.
        ui::connect(txtEntry, &FlexGridEditor::KeyPress, &window, [this](int *key) {
            keys << *key;
            if (onKeyPress)
                onKeyPress(*key);
        });
        window.resize(500, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QDialog window;
    FlexGrid *grid = new FlexGrid(&window);
    FlexGridEditor *txtEntry = new FlexGridEditor(grid);
    QPushButton *ok = new QPushButton("OK", &window);
    int okClicks = 0;
    QList<int> keys;
    std::function<void(int &)> onKeyPress;
};

// Types text key by key, letters beyond ASCII included (QTest::keyClicks takes ASCII only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace

TEST_F(FlexGridEditorTest, CoversTheCurrentCellAndWritesEveryKeystrokeIntoIt)
{
    EXPECT_FALSE(txtEntry->isVisible());
    int changes = 0;
    QObject handlerScope;   // the fixture's editor outlives the counter; the handler must not
    QObject::connect(txtEntry, &FlexGridEditor::Change, &handlerScope, [&] { ++changes; });
    txtEntry->placeOverCurrentCell();
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_EQ(txtEntry->text(), "XR1");
    EXPECT_EQ(txtEntry->geometry(), grid->cellRect(1, 2));
    EXPECT_FALSE(txtEntry->geometry().isEmpty());

    txtEntry->setFocus();
    txtEntry->selectAll();
    QTest::keyClicks(txtEntry, "CT2");
    EXPECT_EQ(grid->TextMatrix(1, 2), "CT2");
    EXPECT_EQ(changes, 4);                                    // placing changed the text too
    QTest::keyClick(txtEntry, Qt::Key_Backspace);
    EXPECT_EQ(grid->TextMatrix(1, 2), "CT");
    txtEntry->setText("1");                                   // set by a window step: the cell follows
    EXPECT_EQ(grid->TextMatrix(1, 2), "1");
}

// A window that writes cells on Enter only: typing and clearing leave the cell as it was.
TEST_F(FlexGridEditorTest, WithoutWritingThroughTheCellKeepsItsText)
{
    int changes = 0;
    QObject handlerScope;   // the fixture's editor outlives the counter; the handler must not
    QObject::connect(txtEntry, &FlexGridEditor::Change, &handlerScope, [&] { ++changes; });
    txtEntry->setWritesThrough(false);
    txtEntry->placeOverCurrentCell();
    txtEntry->setFocus();
    txtEntry->selectAll();
    QTest::keyClicks(txtEntry, "CT2");
    txtEntry->clear();
    EXPECT_EQ(grid->TextMatrix(1, 2), "XR1");
    EXPECT_EQ(changes, 5);
}

TEST_F(FlexGridEditorTest, EnterAndEscapeGoToTheWindowsHandlerOnly)
{
    bool rejected = false;
    QObject handlerScope;   // the fixture's window outlives the flag; the handler must not
    QObject::connect(&window, &QDialog::rejected, &handlerScope, [&] { rejected = true; });
    txtEntry->placeOverCurrentCell();
    txtEntry->setFocus();
    QTest::keyClick(txtEntry, Qt::Key_Return);
    QTest::keyClick(txtEntry, Qt::Key_Enter);
    QTest::keyClick(txtEntry, Qt::Key_Escape);
    EXPECT_EQ(keys, QList<int>({13, 13, 27}));
    EXPECT_EQ(okClicks, 0);
    EXPECT_FALSE(rejected);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 2), "XR1");
}

TEST_F(FlexGridEditorTest, KeyFilterUpperCasesAndDropsCharactersAboveTheBlank)
{
    struct Case { bool upper; const char *allowed; const char *typed; const char *cell; };
    const Case cases[] = {
        {true, "", "xr 1", "XR 1"},
        {false, "1234567890.+", "12a-.5+ x", "12.5+ "},    // the blank is never filtered
        {true, "ABC", "abcd", "ABC"},                       // raised, then checked
        {false, "", "Ñandú", "Ñandú"},
    };
    txtEntry->placeOverCurrentCell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        txtEntry->setKeyFilter({c.upper, QString::fromUtf8(c.allowed)});
        txtEntry->clear();
        typeText(txtEntry, QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->TextMatrix(1, 2), QString::fromUtf8(c.cell));
    }
    txtEntry->setKeyFilter({false, "0123456789"});
    QTest::keyClick(txtEntry, Qt::Key_Backspace);                // control keys pass
    EXPECT_EQ(grid->TextMatrix(1, 2), "Ñand");
}

TEST_F(FlexGridEditorTest, TheHandlerMayReplaceOrSwallowAKey)
{
    txtEntry->placeOverCurrentCell();
    txtEntry->clear();
    onKeyPress = [](int &key) {
        if (key == '\'')
            key = '`';                                           // the windows' apostrophe rule
        else if (key == '#')
            key = 0;
    };
    QTest::keyClicks(txtEntry, "O'Br#ien");
    EXPECT_EQ(grid->TextMatrix(1, 2), "O`Brien");
    EXPECT_EQ(keys.size(), 8);
}

TEST_F(FlexGridEditorTest, AnEnterHandlerCanMoveTheEditorOn)
{
    // What the entry windows do on Enter: hide the editor, move the cursor, place it again.
    txtEntry->placeOverCurrentCell();
    txtEntry->setFocus();
    onKeyPress = [this](int &key) {
        if (key != 13)
            return;
        txtEntry->hide();
        grid->setCol(3);
        txtEntry->placeOverCurrentCell();
    };
    // Typed over the placed text, which shows selected.
    QTest::keyClicks(txtEntry, "XR19");
    QTest::keyClick(txtEntry, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 2), "XR19");
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(txtEntry->text(), "");
    EXPECT_EQ(txtEntry->geometry(), grid->cellRect(1, 3));
    QTest::keyClicks(txtEntry, "2");
    EXPECT_EQ(grid->TextMatrix(1, 3), "2");
    EXPECT_EQ(grid->TextMatrix(1, 2), "XR19");
}

// However the cell is entered, the placed box shows its text selected, and keeps it so through
// the window's own steps (the same text put in again, a default filled in, the keyboard given
// elsewhere by the window and back) until the clerk types or clicks in it: the clerk's text then
// replaces it. After a key, what the window writes in is not selected again.
TEST_F(FlexGridEditorTest, ThePlacedTextShowsSelectedUntilTheClerkTypesOrClicks)
{
    auto *other = new QLineEdit(&window);
    other->show();
    const auto selectedWhole = [this] { return !txtEntry->text().isEmpty() && txtEntry->selectedText() == txtEntry->text(); };
    const struct
    {
        const char *step;
        std::function<void()> run;
        QString shown;
    } steps[] = {
        {"placed", [] {}, "XR1"},
        {"focused", [this] { txtEntry->setFocus(); }, "XR1"},
        {"the same text again", [this] { txtEntry->setText("XR1"); }, "XR1"},
        {"a default filled in", [this] { txtEntry->setText("1"); }, "1"},
        {"the keyboard elsewhere and back", [this, other] { other->setFocus(); txtEntry->setFocus(); }, "1"},
    };
    txtEntry->placeOverCurrentCell();
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        EXPECT_EQ(txtEntry->text(), s.shown);
        EXPECT_TRUE(selectedWhole());
    }
    QTest::keyClicks(txtEntry, "600");
    EXPECT_EQ(grid->TextMatrix(1, 2), "600");
    txtEntry->setText("600.00");
    EXPECT_FALSE(txtEntry->hasSelectedText());

    // A click in the box places the cursor where it falls: the clerk adds to the text.
    txtEntry->placeOverCurrentCell();
    EXPECT_TRUE(selectedWhole());
    QTest::mouseClick(txtEntry, Qt::LeftButton, {}, QPoint(txtEntry->width() - 2, txtEntry->height() / 2));
    EXPECT_FALSE(txtEntry->hasSelectedText());
    QTest::keyClicks(txtEntry, "5");
    EXPECT_EQ(txtEntry->text(), "600.005");
}

TEST_F(FlexGridEditorTest, ReportsKeyDownAndFocus)
{
    QList<int> down;
    int gotFocus = 0;
    int lostFocus = 0;
    // The fixture's editor loses its focus again as its window closes, after these counters.
    QObject handlerScope;
    QObject::connect(txtEntry, &FlexGridEditor::KeyDown, &handlerScope, [&](int key) { down << key; });
    QObject::connect(txtEntry, &FlexGridEditor::GotFocus, &handlerScope, [&] { ++gotFocus; });
    QObject::connect(txtEntry, &FlexGridEditor::LostFocus, &handlerScope, [&] { ++lostFocus; });
    txtEntry->placeOverCurrentCell();
    QApplication::setActiveWindow(&window);
    txtEntry->setFocus();
    QTest::keyClick(txtEntry, Qt::Key_Down);
    QTest::keyClick(txtEntry, Qt::Key_F12);
    EXPECT_EQ(down, QList<int>({Qt::Key_Down, Qt::Key_F12}));
    EXPECT_TRUE(keys.isEmpty());                                 // no character, no KeyPress
    EXPECT_EQ(gotFocus, 1);
    ok->setFocus();
    EXPECT_EQ(lostFocus, 1);
}

namespace {

// What a window's handlers did, kept outside the window so a test can read it after the window went.
struct Reports
{
    QStringList seen;
};

// An entry window whose box handlers live in a member of its own, as the request windows keep
// theirs: a window torn down with the box in hand must not reach them once that member is gone.
template <class Base>
class GridWindow : public Base, public ui::Form
{
public:
    explicit GridWindow(Reports &reports, QWidget *parent = nullptr)
        : Base(parent), m_handlers(std::make_unique<Handlers>(reports))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(new QLineEdit(this));   // where the keyboard may go next
        grid->setRows(3);
        grid->setCols(3);
        grid->setRow(1);
        grid->setCol(1);
        ui::connect(txtEntry, &FlexGridEditor::LostFocus, this, [this] { m_handlers->report("LostFocus"); });
        ui::connect(txtEntry, &FlexGridEditor::GotFocus, this, [this] { m_handlers->report("GotFocus"); });
        ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] { m_handlers->report("Change"); });
        ui::connect(txtEntry, &FlexGridEditor::LeftByUser, this, [this] { m_handlers->report("LeftByUser"); });
    }
    void Form_Load() override {}

    FlexGrid *grid = new FlexGrid(this);
    FlexGridEditor *txtEntry = new FlexGridEditor(grid);

private:
    struct Handlers
    {
        explicit Handlers(Reports &r) : reports(r) {}
        ~Handlers() { reports.seen << "gone"; }
        void report(const char *what) { reports.seen << QLatin1String(what); }
        Reports &reports;
    };
    std::unique_ptr<Handlers> m_handlers;
};

// Shows the window, types in its cell without Enter and returns with the box in hand.
void typeInTheCell(QWidget &window, FlexGridEditor &box)
{
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(window.window());
    box.placeOverCurrentCell();
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    QTest::keyClicks(&box, "XR");
}

} // namespace

// Torn down with the box in hand (a dialog, a plain window, a window inside another): the box's
// handlers heard the typing, and nothing after the window's own part went.
TEST(FlexGridEditorTeardown, AWindowTornDownWithTheBoxInHandHearsNothingMore)
{
    {
        SCOPED_TRACE("dialog");
        Reports reports;
        auto window = std::make_unique<GridWindow<QDialog>>(reports);
        ASSERT_NO_FATAL_FAILURE(typeInTheCell(*window, *window->txtEntry));
        EXPECT_EQ(reports.seen, (QStringList{"GotFocus", "Change", "Change"}));
        window.reset();
        EXPECT_EQ(reports.seen.last(), "gone") << reports.seen.join(' ').toStdString();
    }
    {
        SCOPED_TRACE("plain window");
        Reports reports;
        auto window = std::make_unique<GridWindow<QWidget>>(reports);
        ASSERT_NO_FATAL_FAILURE(typeInTheCell(*window, *window->txtEntry));
        window.reset();
        EXPECT_EQ(reports.seen.last(), "gone") << reports.seen.join(' ').toStdString();
    }
    {
        SCOPED_TRACE("a window inside another, the outer one torn down");
        Reports outer, inner;
        auto window = std::make_unique<GridWindow<QDialog>>(outer);
        auto *panel = new GridWindow<QWidget>(inner, window.get());
        window->layout()->addWidget(panel);
        ASSERT_NO_FATAL_FAILURE(typeInTheCell(*window, *panel->txtEntry));
        window.reset();
        EXPECT_EQ(inner.seen.last(), "gone") << inner.seen.join(' ').toStdString();
    }
}
