#include "platform/ui/ColumnFit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/Windows.h"
#include "support/TestFrame.h"
#include "support/TextsDrawn.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window shown modelessly through the frame, its own events run as the frame's showing runs them.
void showAndSettle(QWidget &window)
{
    ui::show(window);
    QApplication::processEvents();
    QApplication::processEvents();
}

// The caption a list's header draws over the column, as drawn (empty when none is).
QString captionDrawn(QHeaderView &header, int column)
{
    TextsDrawn drawn(QImage(header.size(), QImage::Format_ARGB32));
    header.render(&drawn);
    const int left = header.sectionViewportPosition(column);
    QString caption;
    for (const TextsDrawn::Run &run : drawn.runs())
        if (run.at.x() >= left && run.at.x() < left + header.sectionSize(column))
            caption += run.text;
    return caption;
}

// The tooltip a list's header gives over the column.
QString captionTooltip(QHeaderView &header, int column)
{
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header.viewport()->mapToGlobal(at));
    QApplication::sendEvent(header.viewport(), &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

// A user-rights window's bottom row: a caption, the shortcut keys shown while the code box has
// the keyboard, Save and Close; the shortcut keys take the row's spare room, or the row shares it
// out among them all.
struct RightsRow : QDialog
{
    explicit RightsRow(int keysStretch)
    {
        code = new QLineEdit(this);
        list = new QTableWidget(3, 1, this);
        keys = new QLabel(QStringLiteral("F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats"), this);
        save = new QPushButton(QStringLiteral("&Save"), this);
        close = new QPushButton(QStringLiteral("&Close"), this);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Shortcut keys"), this));
        row->addWidget(keys, keysStretch);
        row->addWidget(save);
        row->addWidget(close);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(list, 1);
        layout->addLayout(row);
    }
    QLineEdit *code;
    QTableWidget *list;
    QLabel *keys;
    QPushButton *save;
    QPushButton *close;
};

} // namespace

// A label that hides while the window is open, hides and comes back, or shortens its text leaves
// its room: Save and Close stay where the user saw them, so a click where Save was still saves.
// A label whose text shortened twice keeps the room of its widest text.
TEST(WindowLayout, ALabelThatHidesOrShortensMovesNoButtonBesideIt)
{
    const struct
    {
        const char *name;
        std::function<void(QLabel &)> change;
    } cases[] = {
        {"hidden", [](QLabel &label) { label.hide(); }},
        {"shown again", [](QLabel &label) { label.hide(); QApplication::processEvents(); label.show(); }},
        {"shortened", [](QLabel &label) { label.setText(QStringLiteral("F12")); }},
        {"emptied", [](QLabel &label) { label.clear(); }},
        {"shortened twice",
         [](QLabel &label) {
             label.setText(QStringLiteral("F12 - Add Rights"));
             QApplication::processEvents();
             label.setText(QStringLiteral("F2"));
         }},
    };
    for (const int stretch : {1, 0})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(stretch ? "the label takes the spare room" : "the row shares its room out");
        RightsRow window(stretch);
        window.resize(900, 400);
        showAndSettle(window);
        const QRect save = window.save->geometry();
        const QRect close = window.close->geometry();
        c.change(*window.keys);
        QApplication::processEvents();
        window.layout()->activate();
        EXPECT_EQ(window.save->geometry(), save);
        EXPECT_EQ(window.close->geometry(), close);
        window.close->click();
    }
}

// A list's columns show its values and headers whole, however narrow the window made them; a
// value longer than a column grows for ends in an ellipsis and shows whole in its tooltip; a hidden
// column stays hidden, and a column made wider than it needs gives way where the list lacks room. The columns follow rows that come
// after the window opened. The window opens wide enough for them, within its screen.
TEST(WindowLayout, AListsColumnsShowTheirValuesAndHeadersWhole)
{
    QDialog window;
    auto *grid = new FlexGrid(&window);
    auto *list = new ui::ListView(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    window.layout()->addWidget(list);
    grid->setFormatString(QStringLiteral("|Charge Slip|Package|Hidden|Date Requested|Wide"));
    grid->setRows(3);
    for (int col = 0; col < grid->Cols(); ++col)
        grid->setColWidth(col, 300);
    grid->setColWidth(3, 0);
    grid->setColWidth(5, 6000);
    grid->setTextMatrix(1, 1, QStringLiteral("PK240001"));
    grid->setTextMatrix(2, 1, QStringLiteral("PK240002"));
    grid->setTextMatrix(1, 2, QStringLiteral("(EXECUTIVE CHECK-UP PACKAGE A - MALE)"));
    grid->setTextMatrix(1, 3, QStringLiteral("SOMETHING HIDDEN"));
    grid->setTextMatrix(1, 4, QStringLiteral("12/17/2026 10:45:00 AM"));
    const QString endless = QString(QStringLiteral("VERY LONG REMARK ")).repeated(20);
    grid->setTextMatrix(2, 4, endless);
    list->addColumnHeader(QStringLiteral("Department"), 200);
    list->addColumnHeader(QStringLiteral("Verified By"), 200);
    list->addColumnHeader(QStringLiteral("Kept hidden"), 0);
    list->setSubItem(list->addListItem(QStringLiteral("RADIOLOGY")), 1, QStringLiteral("DELA CRUZ, JUAN"));
    window.resize(320, 300);
    showAndSettle(window);

    auto *table = grid->findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);
    const QFontMetrics metrics(table->font());
    EXPECT_GE(table->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Charge Slip")));
    EXPECT_GE(table->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("(EXECUTIVE CHECK-UP PACKAGE A - MALE)")));
    EXPECT_TRUE(table->isColumnHidden(3));
    EXPECT_EQ(table->columnWidth(4), ui::MaxColumnPixels);
    // The wide column gives up what it does not need when the list's last columns lack room.
    EXPECT_GE(table->columnWidth(5), metrics.horizontalAdvance(QStringLiteral("Wide")));
    EXPECT_LE(table->columnWidth(5), 400);
    EXPECT_NE(table->textElideMode(), Qt::ElideNone);
    EXPECT_GE(list->columnWidth(0), QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("Department")));
    EXPECT_GE(list->columnWidth(1), QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("DELA CRUZ, JUAN")));
    EXPECT_EQ(list->columnWidth(2), 0);
    EXPECT_GT(window.width(), 320);
    EXPECT_GE(table->viewport()->width(), std::min(table->horizontalHeader()->length(),
                                                   window.screen()->availableGeometry().width() - 60));

    // The cut value's tooltip.
    table->scrollTo(table->model()->index(1, 4));
    const QRect cut = table->visualRect(table->model()->index(1, 4));
    QHelpEvent help(QEvent::ToolTip, cut.center(), table->viewport()->mapToGlobal(cut.center()));
    QApplication::sendEvent(table->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), endless);
    QToolTip::hideText();

    window.close();
}

// A list filled after its window is shown: its columns grow into the room the list has left, no
// further; the window keeps its size and its button its place; a value or header the room cannot
// hold ends in an ellipsis and shows whole in its tooltip.
TEST(WindowLayout, AListFilledAfterItsWindowShowsGrowsItsColumnsOnlyIntoTheRoomLeft)
{
    QDialog window;
    auto *grid = new FlexGrid(&window);
    auto *close = new QPushButton(QStringLiteral("Close"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(close);
    grid->setFormatString(QStringLiteral("|Slip|Date|Package"));
    for (int col = 0; col < grid->Cols(); ++col)
        grid->setColWidth(col, 900);
    grid->setColWidth(0, 150);
    window.resize(420, 240);
    showAndSettle(window);
    const QSize size = window.size();
    const QRect closeAt = close->geometry();
    auto *table = grid->findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);
    const QFontMetrics metrics(table->font());
    const QString date = QStringLiteral("12/17/2026 10:45:00 AM");
    const QString package = QStringLiteral("(EXECUTIVE CHECK-UP PACKAGE A - MALE) WITH THE DOCTOR'S CONSULTATION");

    // Room enough: the date shows whole.
    grid->setRows(2);
    grid->setTextMatrix(1, 1, QStringLiteral("PK240001"));
    grid->setTextMatrix(1, 2, date);
    QApplication::processEvents();
    EXPECT_GE(table->columnWidth(2), metrics.horizontalAdvance(date));

    // The package needs more than is left: its column takes what there is, and is cut.
    grid->setRows(3);
    grid->setTextMatrix(2, 3, package);
    QApplication::processEvents();
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
    EXPECT_GT(table->columnWidth(3), 60);
    EXPECT_LT(table->columnWidth(3), metrics.horizontalAdvance(package));
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(close->geometry(), closeAt);
    const QRect cut = table->visualRect(table->model()->index(1, 3));
    QHelpEvent help(QEvent::ToolTip, cut.center(), table->viewport()->mapToGlobal(cut.center()));
    QApplication::sendEvent(table->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), package);
    QToolTip::hideText();

    // A header longer than its column's room is elided, and whole in its tooltip.
    const QString caption = QStringLiteral("Package Description As Charged To The Patient's Account");
    grid->setTextMatrix(0, 3, caption);
    QApplication::processEvents();
    QHeaderView *header = table->horizontalHeader();
    EXPECT_NE(header->textElideMode(), Qt::ElideNone);
    ASSERT_LT(header->sectionSize(3), metrics.horizontalAdvance(caption));
    EXPECT_EQ(captionTooltip(*header, 3), caption);
    window.close();
}

// A list shown in its window, given its columns' widths before or after its rows (as a window
// does after each search): columns wider than they need (an empty one, a name with room to
// spare) give their room to those that are cut, whether or not the list's last columns stand out
// of view; a column that gives keeps what it needs, and one of no text stays in view. A header the
// room still cannot hold is drawn ending in an ellipsis, and shows whole in its tooltip.
TEST(WindowLayout, AColumnWiderThanItNeedsGivesItsRoomToACutOne)
{
    struct Case
    {
        const char *name;
        const char *format;
        std::vector<const char *> values;   // one row, from column 1
        std::vector<int> widths;            // pixels from column 0; the last takes the room left when 0
        bool widthsAfterRows;               // the window sizes its columns after it fills them
        std::vector<int> whole;             // columns that must show whole
        std::vector<int> giving;            // columns that must give up room
        int cutHeader = -1;                 // a column whose header the room cannot hold
        std::vector<int> headerGiving = {}; // columns with no value that give their header's room
    };
    const Case cases[] = {
        {"an empty column of fixed width", "|Description|Chargeslip|Status",
         {"CHEST PA/LATERAL", "PP240002", "Pending"}, {64, 50, 80, 0}, false, {1}, {0}},
        {"a name with room to spare", "|Patient Name|Description|Trans. Date",
         {"CASTILLO, ELENA", "CHEST PA", "12/18/2026 12:29:58 PM"}, {8, 300, 120, 0}, true, {3}, {1}},
        {"a name with room to spare, filled after", "|Patient Name|Description|Trans. Date",
         {"CASTILLO, ELENA", "CHEST PA", "12/18/2026 12:29:58 PM"}, {8, 300, 120, 0}, false, {3}, {1}},
        {"a name with room to spare, the last columns out of view", "|Patient Name|Trans. Date|IDNum|ORNumber|Remarks",
         {"CASTILLO, ELENA", "12/18/2026 12:29:58 PM", "CASH", "OR-55501", "FOR COMPARISON"},
         {8, 260, 90, 200, 200, 200}, true, {2}, {1}},
        {"an empty column and a name", "||Patient Name|Trans. Date", {"", "CASTILLO, ELENA", "12/18/2026 12:29:58 PM"},
         {8, 150, 300, 0}, false, {3}, {1, 2}},
        {"a header no room can hold", "|Slip|Date|Package Description As Charged To The Patient's Account",
         {"PK240001", "12/17/2026 10:45:00 AM", "PACKAGE A"}, {8, 200, 200, 0}, true, {}, {1, 2}, 3},
        {"columns with no value give their headers' room to a cut value", "|RoomID|PackageID|Chargeslip|Description",
         {"", "", "PK240001", "(EXECUTIVE CHECK-UP PACKAGE A) -CHEST PA/LATERAL"}, {8, 70, 90, 90, 0}, true,
         {3, 4}, {}, -1, {1, 2}},
        {"columns with no value give their headers' room, filled after", "|RoomID|PackageID|Chargeslip|Description",
         {"", "", "PK240001", "(EXECUTIVE CHECK-UP PACKAGE A) -CHEST PA/LATERAL"}, {8, 70, 90, 90, 0}, false,
         {3, 4}, {}, -1, {1, 2}},
        {"a column with no value keeps its header while others spare room", "|RoomID|Patient Name|Description",
         {"", "CASTILLO, ELENA", "(EXECUTIVE CHECK-UP PACKAGE) -CHEST PA/LATERAL"}, {8, 70, 300, 0}, true, {1, 3}, {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        auto *grid = new FlexGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setFormatString(QLatin1String(c.format));
        window.resize(560, 240);
        showAndSettle(window);
        const QSize opened = window.size();
        auto *table = grid->findChild<QTableWidget *>();
        ASSERT_NE(table, nullptr);

        const auto fill = [&] {
            grid->setRows(2);
            for (size_t col = 0; col < c.values.size(); ++col)
                grid->setTextMatrix(1, int(col) + 1, QLatin1String(c.values[col]));
        };
        std::vector<int> set;
        const auto sizeColumns = [&] {
            int left = table->viewport()->width();
            for (size_t col = 0; col < c.widths.size(); ++col) {
                const int width = c.widths[col] ? c.widths[col] : left;
                grid->setColWidth(int(col), width * FlexGrid::TwipsPerPixel);
                set.push_back(table->columnWidth(int(col)));
                left -= set.back();
            }
        };
        if (c.widthsAfterRows) {
            fill();
            sizeColumns();
        } else {
            sizeColumns();
            fill();
        }
        QApplication::processEvents();
        QApplication::processEvents();

        for (const int col : c.whole)
            EXPECT_GE(table->columnWidth(col), ui::neededColumnWidth(*table, col)) << "column " << col;
        for (const int col : c.giving) {
            EXPECT_LT(table->columnWidth(col), set[size_t(col)]) << "column " << col;
            EXPECT_GE(table->columnWidth(col), ui::neededColumnWidth(*table, col)) << "column " << col;
            EXPECT_TRUE(ui::columnShown(*table, col)) << "column " << col;
        }
        // A header still cut ends in an ellipsis, and shows whole in its tooltip.
        if (c.cutHeader >= 0) {
            QHeaderView *header = table->horizontalHeader();
            const QString caption = grid->TextMatrix(0, c.cutHeader);
            ASSERT_LT(table->columnWidth(c.cutHeader), ui::neededColumnWidth(*table, c.cutHeader));
            const QString drawn = captionDrawn(*header, c.cutHeader);
            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
            EXPECT_TRUE(caption.startsWith(drawn.chopped(1))) << drawn.toStdString();
            EXPECT_EQ(captionTooltip(*header, c.cutHeader), caption);
        }
        // A column with no value gives its header's room down to its first letter and an
        // ellipsis, stays in view, and shows its header whole in its tooltip.
        for (const int col : c.headerGiving) {
            QHeaderView *header = table->horizontalHeader();
            const QString caption = grid->TextMatrix(0, col);
            EXPECT_LT(table->columnWidth(col), ui::neededColumnWidth(*table, col)) << "column " << col;
            EXPECT_TRUE(ui::columnShown(*table, col)) << "column " << col;
            const QString drawn = captionDrawn(*header, col);
            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
            EXPECT_TRUE(drawn.size() >= 2 && caption.startsWith(drawn.chopped(1))) << drawn.toStdString();
            EXPECT_EQ(captionTooltip(*header, col), caption);
        }
        EXPECT_EQ(window.size(), opened);
        window.close();
    }
}

// A box the program fills shows the start of its text, whether filled before its window shows or
// after; a box the user types in keeps his cursor where he types, and a date box its own.
TEST(WindowLayout, ABoxTheProgramFillsShowsTheStartOfItsText)
{
    const QString address = QStringLiteral("45 Mabini St. San Roque Marikina, Metro Manila, Philippines 1800");
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *typed = new QLineEdit(&window);
    auto *filledBefore = new QLineEdit(&window);
    auto *filledAfter = new QLineEdit(&window);
    for (QLineEdit *box : {typed, filledBefore, filledAfter}) {
        box->setFixedWidth(80);
        layout->addWidget(box);
    }
    filledBefore->setText(address);
    typed->setFocus();
    showAndSettle(window);
    EXPECT_EQ(filledBefore->cursorPosition(), 0);

    filledAfter->setText(address);
    EXPECT_EQ(filledAfter->cursorPosition(), 0);
    QTest::keyClicks(typed, QStringLiteral("TOLENTINO"));
    EXPECT_EQ(typed->text(), QStringLiteral("TOLENTINO"));
    EXPECT_EQ(typed->cursorPosition(), 9);
    // Typed into a box the keyboard is not in (a test's key events), the keys still go in order.
    QTest::keyClicks(filledAfter, QStringLiteral("XY"));
    EXPECT_TRUE(filledAfter->text().startsWith(QStringLiteral("XY"))) << filledAfter->text().toStdString();
    EXPECT_EQ(filledAfter->cursorPosition(), 2);
    window.close();
}

// A window opens at the size of its first opening, whatever its content made of it since; its tab
// bars show their captions whole, with no scroll arrows over them.
TEST(WindowLayout, AWindowOpensAtTheSameSizeWithItsTabsWhole)
{
    QDialog window;
    auto *tabs = new QTabWidget(&window);
    for (const char *caption : {"Settings by Department", "Charges and Markups", "Result Formats", "Printing",
                                "E-mail and Messages", "Film Sizes"})
        tabs->addTab(new QLabel(QStringLiteral("page"), tabs), QLatin1String(caption));
    (new QVBoxLayout(&window))->addWidget(tabs);
    window.resize(200, 150);
    showAndSettle(window);
    const QSize first = window.size();
    const QTabBar *bar = tabs->tabBar();
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width());
    window.close();

    auto *more = new QLabel(QStringLiteral("a page that came later and asks for a great deal more room than before"), tabs);
    more->setMinimumSize(first.width() - 40, first.height() - 40);
    tabs->addTab(more, QStringLiteral("Later"));
    window.resize(first + QSize(300, 200));
    showAndSettle(window);
    EXPECT_EQ(window.size(), first.expandedTo(window.minimumSizeHint()));
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width());
    window.close();
}

// A window its list widens gives the room to its other controls: a check box or an option button beside a
// field stays as wide as its caption, and a click in its middle ticks it.
TEST(WindowLayout, AChoiceBesideALabelKeepsToItsCaptionAsItsListWidensTheWindow)
{
    QDialog window;
    auto *row = new QHBoxLayout;
    auto *field = new QLabel(QStringLiteral("Exam Date Range:"), &window);
    auto *box = new QCheckBox(QStringLiteral("All &Date"), &window);
    auto *option = new QRadioButton(QStringLiteral("Drafts"), &window);
    row->addWidget(field);
    row->addWidget(box);
    row->addWidget(option);
    auto *grid = new FlexGrid(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addLayout(row);
    layout->addWidget(grid);
    grid->setFormatString(QStringLiteral("|Patient|Exam|Remarks"));
    grid->setRows(2);
    grid->setTextMatrix(1, 1, QStringLiteral("TOLENTINO, ROBERTO SALVADOR"));
    grid->setTextMatrix(1, 2, QStringLiteral("CHEST PA AND LATERAL, BOTH DECUBITUS"));
    grid->setTextMatrix(1, 3, QStringLiteral("FOR COMPARISON WITH THE PREVIOUS STUDY OF LAST YEAR"));
    window.resize(320, 300);
    showAndSettle(window);
    ASSERT_GT(window.width(), 320);

    for (QAbstractButton *choice : std::initializer_list<QAbstractButton *>{box, option}) {
        SCOPED_TRACE(choice->text().toStdString());
        EXPECT_LE(choice->width(), choice->sizeHint().width());
        QTest::mouseClick(choice, Qt::LeftButton);
        EXPECT_TRUE(choice->isChecked());
    }
    EXPECT_GT(field->width(), field->sizeHint().width());
    window.close();
}

// A window opens inside its screen at the same size every time: one placed by a size it did not
// have yet (its Form_Load centred it before its lists widened it), or placed near an edge, comes
// back in; one that asked to open centred is centred at the size it opens with.
TEST(WindowLayout, AWindowOpensInsideItsScreenAtTheSameSize)
{
    struct Case
    {
        const char *name;
        bool centred;
        std::function<QPoint(const QRect &room)> placedAt;
    };
    const Case cases[] = {
        {"placed by its size before the lists widened it", false,
         [](const QRect &room) { return room.center() - QPoint(160, 150); }},
        {"placed near the right edge", false, [](const QRect &room) { return room.topRight() - QPoint(50, -20); }},
        {"placed past the bottom edge", false, [](const QRect &room) { return room.bottomLeft() - QPoint(0, 100); }},
        {"asked to open centred", true, [](const QRect &room) { return room.topRight() - QPoint(50, -20); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        auto *grid = new FlexGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setFormatString(QStringLiteral("|Hosp #|Reg. #|Patient Name|Item Code|Item Description|Transaction Date"));
        grid->setRows(2);
        const char *values[] = {"100201", "24201OP", "TOLENTINO, ROBERTO SALVADOR", "XR002",
                                "CHEST PA/LATERAL, BOTH DECUBITUS VIEWS", "12/18/2026"};
        for (int col = 1; col <= 6; ++col)
            grid->setTextMatrix(1, col, QLatin1String(values[col - 1]));
        window.resize(320, 300);
        const QRect room = window.screen()->availableGeometry();
        QSize first;
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            window.move(c.placedAt(room));
            if (c.centred)
                ui::openCentred(window);
            showAndSettle(window);
            ASSERT_GT(window.width(), 320);
            const QRect frame = window.frameGeometry();
            EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height() << " in " << room.width() << "x" << room.height();
            if (c.centred) {
                EXPECT_LE(std::abs(frame.center().x() - room.center().x()), 1);
                EXPECT_LE(std::abs(frame.center().y() - room.center().y()), 1);
            }
            if (opening == 1)
                first = window.size();
            EXPECT_EQ(window.size(), first);
            window.close();
            QApplication::processEvents();
        }
    }
}
