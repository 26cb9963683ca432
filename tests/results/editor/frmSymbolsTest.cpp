/*
 * Tests a modal symbol picker by what it returns for different ways of pointing and leaving, and
 * by its labels and highlight. The tests go through pick(), which registers the actions, shows the
 * form until they close it and then reads its Symbol.
 */
#include "results/editor/frmSymbols.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The symbol labels' indexes of the characters the tests point at.
constexpr int Half = 2;
// Positions count from 0 in the string of all symbols checked in the last test, so a change in the
// label order moves these constants too.
constexpr int Section = 7;
constexpr int Registered = 16;

// Shows the picker as an opener does and returns what it gives.
QString pick(const std::function<void(frmSymbols &)> &act)
{
    // act has to close the form itself; nothing here does it afterwards.
    frame().windows.onShow<frmSymbols>(act);
    auto &symbols = ui::form<frmSymbols>();
    ui::showModal(symbols);
    return symbols.Symbol;
}

} // namespace

// The last symbol pointed at wins. The two ways out without Select differ: the Close button gives
// nothing, while the window's close box keeps the symbol.
TEST(frmSymbols, GivesTheSymbolPointedAtLastOrNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(frmSymbols &)> act;
        QString symbol;
    };
    const Case cases[] = {
        {"point at one, Select", [](frmSymbols &s) { s.Label1_MouseMove(Half); s.cmdSelect->click(); }, QStringLiteral(u"½")},
        {"point at several, Select",
         [](frmSymbols &s) {
             s.Label1_MouseMove(Half);
             s.Label1_MouseMove(Registered);
             s.Label1_MouseMove(Section);
             s.cmdSelect->click();
         },
         QStringLiteral(u"§")},
        {"Select without pointing", [](frmSymbols &s) { s.cmdSelect->click(); }, QString()},
        {"Close after pointing", [](frmSymbols &s) { s.Label1_MouseMove(Half); s.Command1->click(); }, QString()},
        {"double-click", [](frmSymbols &s) { QTest::mouseDClick(s.Label1[Registered], Qt::LeftButton); }, QStringLiteral(u"®")},
        {"close box after pointing", [](frmSymbols &s) { s.Label1_MouseMove(Half); s.close(); }, QStringLiteral(u"½")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pick(c.act), c.symbol);
    }
}

TEST(frmSymbols, HasSeventeenSymbolsAndHighlightsTheOnePointedAt)
{
    pick([](frmSymbols &s) {
        // The blank at the end belongs to the title.
        EXPECT_EQ(s.windowTitle(), "Commonly Used Symbols ");
        ASSERT_EQ(s.Label1.size(), 17u);
        QString all;
        for (QLabel *label : s.Label1) {
            all += label->text().trimmed();
            EXPECT_EQ(label->font().family(), "Arial");
        }
        EXPECT_EQ(all, QStringLiteral(u"º¼½¾¹²³§Øß©£ÒÑñæ®"));
        s.Label1_MouseMove(Half);
        // Pointing at a second symbol must also take the highlight off the first, which is why
        // both labels' colours are checked below.
        s.Label1_MouseMove(Section);
        EXPECT_EQ(s.Label1[Section]->palette().color(QPalette::Window), QColor(0, 0, 128));
        EXPECT_EQ(s.Label1[Section]->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(s.Label1[Half]->palette().color(QPalette::Window), QColor(Qt::white));
        s.cmdSelect->click();
    });
}
