#include "platform/ui/WindowLayout.h"
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QEvent>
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

// A check box or an option button is as wide as its caption: a window widened for its lists gives
// the room to its fields, not to a blank beside a caption where a click does nothing.
void choicesKeepToTheirCaptions(QWidget &window)
{
    for (QAbstractButton *choice : window.findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(choice) && !qobject_cast<QRadioButton *>(choice))
            continue;
        QSizePolicy policy = choice->sizePolicy();
        const int grows = policy.horizontalPolicy();
        // One that asks for more room (Expanding) keeps it.
        if (!(grows & QSizePolicy::GrowFlag) || (grows & QSizePolicy::ExpandFlag))
            continue;
        policy.setHorizontalPolicy(QSizePolicy::Policy(grows & ~QSizePolicy::GrowFlag));
        choice->setSizePolicy(policy);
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
        // Its scroll arrows, out of use now: a bar in a page out of view, never laid out yet,
        // would otherwise show them with the page.
        for (QToolButton *arrow : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            arrow->hide();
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
    choicesKeepToTheirCaptions(window);
}

void measureAfresh(QWidget &window)
{
    // After the Form_Load: a window that puts its controls back as they were built shows the
    // arrows again.
    tabsShowTheirCaptions(window);
    for (QWidget *w : window.findChildren<QWidget *>())
        w->updateGeometry();
    for (QLayout *layout : window.findChildren<QLayout *>())
        layout->invalidate();
    if (QLayout *layout = window.layout())
        layout->activate();
    // The size of the first opening, over what the window's last opening or its Form_Load left.
    const QVariant size = window.property(OpeningSize);
    if (size.isValid() && !sizedByState(window))
        window.resize(size.toSize());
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

namespace {

// Settles its window as the window shows: its controls are laid out by then, and nothing waits on
// the event loop (a window opened from a command that itself runs from a posted event).
class SettlesOnShow final : public QObject
{
public:
    explicit SettlesOnShow(QWidget &window) : QObject(&window) { setObjectName(QStringLiteral("uiSettlesOnShow")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            settleShown(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void settleWhenShown(QWidget &window)
{
    if (window.findChild<SettlesOnShow *>(QStringLiteral("uiSettlesOnShow"), Qt::FindDirectChildrenOnly))
        return;
    window.installEventFilter(new SettlesOnShow(window));
}

} // namespace ui
