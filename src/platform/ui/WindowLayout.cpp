#include "platform/ui/WindowLayout.h"
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

const char *const OpeningSize = "uiOpeningSize";

void labelsKeepTheirRoom(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        QSizePolicy policy = label->sizePolicy();
        if (policy.retainSizeWhenHidden())
            continue;
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
    }
}

void tabsShowTheirCaptions(QWidget &window)
{
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    for (QTabBar *bar : window.findChildren<QTabBar *>()) {
        bar->setUsesScrollButtons(false);
        bar->setElideMode(Qt::ElideNone);
    }
}

bool sizedByState(const QWidget &window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

} // namespace

void prepareLayout(QWidget &window)
{
    labelsKeepTheirRoom(window);
    tabsShowTheirCaptions(window);
    const QVariant size = window.property(OpeningSize);
    if (size.isValid() && !sizedByState(window))
        window.resize(size.toSize());
}

void measureAfresh(QWidget &window)
{
    for (QWidget *w : window.findChildren<QWidget *>())
        w->updateGeometry();
    for (QLayout *layout : window.findChildren<QLayout *>())
        layout->invalidate();
    if (QLayout *layout = window.layout())
        layout->activate();
}

void settleShown(QWidget &window)
{
    if (!window.isVisible())
        return;
    if (sizedByState(window))
        return;
    if (!window.property(OpeningSize).isValid()) {
        fitWindowToColumns(window);
        window.setProperty(OpeningSize, window.size());
    } else {
        for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
            fitColumns(*view);
    }
}

void settleWhenShown(QWidget &window)
{
    QTimer::singleShot(0, &window, [alive = QPointer<QWidget>(&window)] {
        if (alive)
            settleShown(*alive);
    });
}

} // namespace ui
