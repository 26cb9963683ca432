#include "results/editor/asRuler1.h"
#include "support/TestFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Tick = asRuler1::Tick;

// Pixels that make a surface of the given twips (15 to a pixel).
void surface(asRuler1 &ruler, int twips)
{
    ruler.resize(twips / 15, 24);
}

std::optional<asRuler1::ScaleTick> tickAt(const asRuler1 &ruler, int twips)
{
    for (const asRuler1::ScaleTick &t : ruler.DrawScale())
        if (t.twips == twips)
            return t;
    return std::nullopt;
}

} // namespace

TEST(asRuler1, TicksStandWhereTheUnitPutsThem)
{
    struct Case
    {
        int mode;
        int twips;
        std::optional<Tick> kind;
        int number;
    };
    const Case cases[] = {
        {0, 57, Tick::Small, 0},  {0, 285, Tick::Half, 0},  {0, 570, Tick::Whole, 1}, {0, 1140, Tick::Whole, 2},
        {1, 144, Tick::Small, 0}, {1, 720, Tick::Half, 0},  {1, 1440, Tick::Whole, 1},
        {1, 100, std::nullopt, 0},  // between ticks
        {3, 500, Tick::Half, 0},  {3, 1000, Tick::Whole, 1},
        {2, 750, Tick::Half, 0},  {2, 1500, Tick::Whole, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.twips));
        asRuler1 ruler;
        surface(ruler, 3000);
        ruler.setRulerMode(c.mode);
        const auto tick = tickAt(ruler, c.twips);
        ASSERT_EQ(tick.has_value(), c.kind.has_value());
        if (tick) {
            EXPECT_EQ(tick->kind, *c.kind);
            EXPECT_EQ(tick->number, c.number);
        }
    }
    asRuler1 narrow;
    narrow.setRulerMode(1);
    surface(narrow, 135);  // narrower than one step of 144
    EXPECT_TRUE(narrow.DrawScale().empty());
    asRuler1 fresh;
    EXPECT_EQ(fresh.unitLength(), 570);
    EXPECT_EQ(fresh.Orientation(), 0);
}

TEST(asRuler1, TheMenuChecksTheCurrentUnitAndAUnitChangeDropsTheMarker)
{
    asRuler1 ruler;
    surface(ruler, 3000);
    QSignalSpy announced(&ruler, &asRuler1::PropertyChanged);
    ruler.MouseMoved(300);
    ruler.MouseMoved(900);
    EXPECT_EQ(ruler.markerPosition(), 900);  // the new marker replaces the old one
    ruler.mnuMode[1]->trigger();
    EXPECT_EQ(ruler.RulerMode(), 1);
    EXPECT_EQ(ruler.unitLength(), 1440);
    EXPECT_EQ(ruler.markerPosition(), 0);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0][0].toString(), "RulerMode");
    Q_EMIT ruler.mnuMenu->aboutToShow();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ruler.mnuMode[i]->isChecked(), i == 1) << i;
    EXPECT_EQ(ruler.mnuMode[0]->text(), "Centimeter");
    EXPECT_EQ(ruler.mnuMode[2]->text(), "Pixel * 100");
    EXPECT_EQ(ruler.mnuMode[3]->text(), "Twip * 1000");
}

TEST(asRuler1, InchRulerLooksAsTheReferenceDoes)
{
    // Read and checked by eye: 2 inches on 24 pixels, small ticks of 3 pixels every 9.6, a half
    // tick of 12 pixels at 48, the full-height inch lines at 96 and 192 with their numbers, and
    // the marker as an inverted line at 60.
    asRuler1 ruler;
    ruler.setRulerMode(1);
    ruler.resize(200, 24);
    ruler.show();  // the resize arrives now; it would drop a marker drawn before it
    QCoreApplication::processEvents();
    ruler.MouseMoved(900);
    const QImage image = ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(96, 0) && dark(96, 23));     // 1440 twips: full height
    EXPECT_TRUE(dark(48, 23) && dark(48, 13));    // 720: half
    EXPECT_FALSE(dark(48, 10));
    EXPECT_TRUE(dark(10, 23) || dark(9, 23));     // 144: a small tick at the bottom
    EXPECT_FALSE(dark(10, 15) || dark(9, 15));
    EXPECT_TRUE(dark(60, 0) && dark(60, 12));     // the marker at 900 twips
    EXPECT_FALSE(dark(30, 0));
    // Painted from its state: a second grab is the same picture.
    EXPECT_EQ(ruler.grab().toImage().convertToFormat(QImage::Format_RGB32), image);
}
