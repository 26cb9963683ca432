/*
 * Lays a panel over a widget inside the panel's parent, at that widget's top-left corner but held
 * within the parent's edges. showsOver prepares the panel once; the filter it installs sizes,
 * places and raises it at each show.
 */
#include "platform/ui/OverlayPanel.h"

#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace ui {

void makeOverlay(QWidget &panel)
{
    panel.setAutoFillBackground(true);
}

void placeInside(QWidget &panel, QPoint wanted)
{
    const QWidget *parent = panel.parentWidget();
    if (!parent) {
        panel.move(wanted);
        return;
    }
    // Never below 0, as clamp needs an upper bound no lower than its lower one. Parent 800 wide,
    // panel 300: a wanted x of 650 becomes 500.
    const int right = std::max(0, parent->width() - panel.width());
    const int bottom = std::max(0, parent->height() - panel.height());
    panel.move(std::clamp(wanted.x(), 0, right), std::clamp(wanted.y(), 0, bottom));
}

namespace {

class ShowsOver final : public QObject
{
public:
    ShowsOver(QWidget &panel, QWidget &under) : QObject(&panel), m_under(&under) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *panel = qobject_cast<QWidget *>(watched);
        QWidget *parent = panel ? panel->parentWidget() : nullptr;
        if (event->type() != QEvent::Show || !parent || !m_under || !parent->isAncestorOf(m_under))
            return false;
        // Sized before it is placed, because placeInside works from the panel's width and height.
        panel->resize(panel->sizeHint().expandedTo(panel->minimumSizeHint()).boundedTo(parent->size()));
        placeInside(*panel, m_under->mapTo(parent, QPoint()));
        panel->raise();
        return false;
    }

private:
    QPointer<QWidget> m_under;
};

} // namespace

QGroupBox &showsOver(QFrame &panel, QWidget &under, const QString &caption)
{
    makeOverlay(panel);
    panel.setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QGroupBox(caption, &panel);
    layout->addWidget(box);
    // The filter is the panel's child and goes with it.
    panel.installEventFilter(new ShowsOver(panel, under));
    return *box;
}

} // namespace ui
