#include "platform/ui/TypedNames.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window whose key filter turns typed apostrophes into backticks through the one helper.
class BacktickWindow final : public QWidget
{
public:
    BacktickWindow()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{box, name, text}) {
            layout->addWidget(w);
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && ui::typeBacktick(watched, static_cast<QKeyEvent &>(*event));
    }
    QLineEdit *box = new QLineEdit(this);
    QLineEdit *name = new QLineEdit(this);
    QTextEdit *text = new QTextEdit(this);
};

} // namespace

// The key filter's road: a box and a text take the backtick, a name box, marked after the filter
// was laid, the apostrophe typed; the other keys pass.
TEST(TypedNames, TheApostropheKeyTypesABacktickBesideANameBox)
{
    BacktickWindow window;
    ui::keepsTypedName(*window.name);
    QTest::keyClicks(window.box, "O'BRIEN'S");
    EXPECT_EQ(window.box->text(), "O`BRIEN`S");
    QTest::keyClicks(window.text, "PATIENT'S");
    EXPECT_EQ(window.text->toPlainText(), "PATIENT`S");
    QTest::keyClicks(window.name, "O'BRIEN");
    EXPECT_EQ(window.name->text(), "O'BRIEN");
    EXPECT_TRUE(ui::isNameBox(window.name));
    EXPECT_FALSE(ui::isNameBox(window.box));
    EXPECT_FALSE(ui::isNameBox(window.text));
}

// The edit's road: typed and pasted apostrophes become backticks in a box, a name box (marked
// after the filter is laid, as a panel built later does) keeps what the clerk typed, and text the
// program puts in is left as it is.
TEST(TypedNames, AnApostropheTypedOrPastedBecomesABacktickBesideANameBox)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *name = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(name);
    ui::filterApostrophes(window);
    ui::keepsTypedName(*name);

    QTest::keyClicks(box, "O'BRIEN");
    EXPECT_EQ(box->text(), "O`BRIEN");
    QTest::keyClicks(name, "O'BRIEN");
    EXPECT_EQ(name->text(), "O'BRIEN");
    box->clear();
    QApplication::clipboard()->setText("D'ANGELO'S");
    box->paste();
    EXPECT_EQ(box->text(), "D`ANGELO`S");
    box->setText("O'NEIL");
    EXPECT_EQ(box->text(), "O'NEIL");
}
