#include "shell/frmShow.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Loaded, the window stays a moment and then closes itself, its timer stopped.
TEST(SelfClosingWindow, ClosesItselfASecondAfterItsLoad)
{
    frmShow w;
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_FALSE(w.Timer1->isActive());
    w.show();
    w.Form_Load();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    QTest::qWait(500);
    EXPECT_TRUE(w.isVisible());
    QElapsedTimer waited;
    waited.start();
    while (w.isVisible() && waited.elapsed() < 3000)
        QTest::qWait(50);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1->isActive());
}

} // namespace
