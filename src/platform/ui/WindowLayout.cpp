#include "platform/ui/WindowLayout.h"
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QEvent>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <QWidget>

namespace ui {

namespace {

const char *const OpeningSize = "uiOpeningSize";
const char *const BuiltMinimumWidth = "uiBuiltMinimumWidth";
const char *const KeepsLabelsWide = "uiKeepsLabelsWide";
const char *const WidestText = "uiWidestText";
const char *const OpensCentred = "uiOpensCentred";
const char *const ShowsItsStart = "uiShowsItsStart";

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

// The labels a layout places (not those the window places itself), whose width follows their text.
std::vector<QLabel *> laidOutLabels(QWidget &under)
{
    std::vector<QLabel *> found;
    for (QLayout *layout : under.findChildren<QLayout *>())
        for (int i = 0; i < layout->count(); ++i)
            if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
                if (!label->wordWrap() && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                    found.push_back(label);
    return found;
}

// A label keeps the width of the widest text it showed while its window is open: a text that
// shortens leaves its room, so the controls beside it stay where they were.
void labelsKeepTheirWidth(QWidget &under)
{
    for (QLabel *label : laidOutLabels(under)) {
        const int widest = std::max(label->property(WidestText).toInt(), label->sizeHint().width());
        label->setProperty(WidestText, widest);
        if (widest > label->minimumWidth() && widest <= label->maximumWidth())
            label->setMinimumWidth(widest);
    }
}

// Watches a widget whose layout places labels: as it lays them out anew (a text changed), each
// keeps the width of its widest text so far.
class KeepsLabelsWideFilter final : public QObject
{
public:
    explicit KeepsLabelsWideFilter(QWidget &widget) : QObject(&widget) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched == parent())
            labelsKeepTheirWidth(*static_cast<QWidget *>(watched));
        return false;
    }
};

// Each opening starts from the labels' widths as built, then holds them.
void labelsHoldTheirWidth(QWidget &window)
{
    for (QLabel *label : laidOutLabels(window)) {
        const QVariant built = label->property(BuiltMinimumWidth);
        label->setProperty(WidestText, QVariant());
        if (built.isValid())
            label->setMinimumWidth(built.toInt());
        else
            label->setProperty(BuiltMinimumWidth, label->minimumWidth());
        QWidget *holder = label->parentWidget();
        if (holder && !holder->property(KeepsLabelsWide).toBool()) {
            holder->setProperty(KeepsLabelsWide, true);
            holder->installEventFilter(new KeepsLabelsWideFilter(*holder));
        }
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

// The window's frame inside its screen's room: moved back from the right and bottom edges first,
// so that a window larger than the room keeps its title bar and left edge in view.
void keepInsideScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint to = frame.topLeft();
    if (window.property(OpensCentred).toBool()) {
        window.setProperty(OpensCentred, QVariant());
        to = room.center() - QPoint(frame.width() / 2, frame.height() / 2);
    }
    to.setX(std::max(std::min(to.x(), room.x() + room.width() - frame.width()), room.x()));
    to.setY(std::max(std::min(to.y(), room.y() + room.height() - frame.height()), room.y()));
    if (to != frame.topLeft())
        window.move(to);
}

} // namespace

QSize frameOf(const QWidget &window)
{
    const QSize told = window.frameGeometry().size() - window.size();
    if (!told.isEmpty())
        return told;
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return told.expandedTo(QSize(2 * border, title + 2 * border));
}

void openCentred(QWidget &window)
{
    window.setProperty(OpensCentred, true);
}

void prepareLayout(QWidget &window)
{
    labelsKeepTheirRoom(window);
    labelsHoldTheirWidth(window);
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

namespace {

// A box the program fills shows the start of its text, as a box the user is not typing in does:
// setting a line edit's text leaves its cursor at the end, which scrolls a long text to its end.
// A date or number box keeps its cursor where its sections need it.
// Whether the box's start is out of view: the user is not in it, and its text is wider than it
// (a text it holds keeps its cursor at its end, where a key goes on from).
bool startOutOfView(const QLineEdit &box)
{
    if (box.hasFocus() || box.window()->focusWidget() == &box)
        return false;
    return box.fontMetrics().horizontalAdvance(box.displayText()) > box.contentsRect().width() - 8;
}

void boxesShowTheirStart(QWidget &window)
{
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        if (startOutOfView(*box))
            box->setCursorPosition(0);
        if (box->property(ShowsItsStart).toBool())
            continue;
        box->setProperty(ShowsItsStart, true);
        // An edit (the user's key) tells its change apart from the program's filling.
        auto edited = std::make_shared<bool>(false);
        QObject::connect(box, &QLineEdit::textEdited, box, [edited] { *edited = true; });
        QObject::connect(box, &QLineEdit::textChanged, box, [box, edited] {
            if (!std::exchange(*edited, false) && startOutOfView(*box))
                box->setCursorPosition(0);
        });
    }
}

} // namespace

void settleShown(QWidget &window)
{
    if (!window.isVisible())
        return;
    boxesShowTheirStart(window);
    labelsKeepTheirWidth(window);
    if (sizedByState(window))
        return;
    if (!window.property(OpeningSize).isValid()) {
        fitWindowToColumns(window);
        window.setProperty(OpeningSize, window.size());
    } else {
        for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
            fitColumns(*view);
    }
    keepInsideScreen(window);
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
