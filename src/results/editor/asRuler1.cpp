/*
 * Draws a ruler whose ticks are computed in twips and turned into pixels only when painting.
 * DrawScale derives the ticks from the unit and the widget's size, and paintEvent draws them and
 * then the marker on top. The setters change the state, ask for a repaint and tell the host
 * through PropertyChanged. Changing the unit, the orientation or the size also drops the marker
 * until the next MouseMoved. A right click opens the menu of units.
 */
#include "results/editor/asRuler1.h"

#include "platform/rtf/Formats.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

const char *const ModeCaptions[] = {"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"};

// Gives the length of one unit in twips. At 15 twips to a pixel, mode 2 comes to 1500.
int unitOf(int mode)
{
    switch (mode) {
    case 1: return 1440;
    case 2: return int(std::lround(rtf::TwipsPerPixel * 100));
    case 3: return 1000;
    default: return 570;  // a centimetre as the ruler has always counted it, not 567
    }
}

} // namespace

asRuler1::asRuler1(QWidget *parent) : QWidget(parent)
{
    mnuMenu = new QMenu(QStringLiteral("Kontext"), this);
    for (int i = 0; i < 4; ++i) {
        mnuMode[i] = mnuMenu->addAction(QLatin1String(ModeCaptions[i]));
        mnuMode[i]->setCheckable(true);
        // Connected to triggered, not toggled: setting the check marks as the menu opens emits
        // toggled, and that must not change the unit.
        ui::connect(mnuMode[i], &QAction::triggered, this, [this, i] { setRulerMode(i); });
    }
    ui::connect(mnuMenu, &QMenu::aboutToShow, this, &asRuler1::mnuMenu_AboutToShow);
    setMinimumHeight(20);
}

void asRuler1::setRulerMode(int mode)
{
    // Only the four units exist; another value keeps the unit it had.
    if (mode < 0 || mode > 3)
        return;
    m_mode = mode;
    m_unit = unitOf(mode);
    m_marker = 0;
    update();
    // Emitted for every accepted mode, even the one already set.
    Q_EMIT PropertyChanged(QStringLiteral("RulerMode"));
}

void asRuler1::setOrientation(int orientation)
{
    m_orientation = orientation;
    m_marker = 0;
    update();
    Q_EMIT PropertyChanged(QStringLiteral("Orientation"));
}

QColor asRuler1::BackColor() const
{
    return m_back;
}

void asRuler1::setBackColor(const QColor &color)
{
    m_back = color;
    update();
    Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
}

QColor asRuler1::ForeColor() const
{
    return m_fore;
}

void asRuler1::setForeColor(const QColor &color)
{
    m_fore = color;
    update();
    Q_EMIT PropertyChanged(QStringLiteral("ForeColor"));
}

void asRuler1::MouseMoved(float twips)
{
    // One marker at a time: the old one goes when the new one is drawn.
    m_marker = twips;
    update();
}

int asRuler1::surfaceLength() const
{
    return rtf::pixelsToTwips(m_orientation == 0 ? width() : height());
}

std::vector<asRuler1::ScaleTick> asRuler1::DrawScale() const
{
    std::vector<ScaleTick> ticks;
    // A tick stands at each tenth of a unit: 57 twips for the centimetre, 144 for the inch. A unit
    // below 10 would give a step of 0 and an endless loop, hence the check that follows.
    const int step = m_unit / 10;
    if (step <= 0)
        return ticks;
    const int length = surfaceLength();
    // The first tick is one step in, so the zero edge has none. With inches on a surface of 1500
    // twips, the ticks run from 144 to 1440 and the loop ends at 1584.
    int position = step;
    // A group that starts inside is drawn whole; its ticks past the edge fall outside.
    while (position < length) {
        for (int i = 1; i <= 10; ++i) {
            if (position < length) {
                const Tick kind = i == 10 ? Tick::Whole : i == 5 ? Tick::Half : Tick::Small;
                // Only the tenth tick of a group carries a number: the second inch ends at 2880,
                // and 2880 / 1440 gives 2.
                ticks.push_back({position, kind, i == 10 ? position / m_unit : 0});
            }
            position += step;
        }
    }
    return ticks;
}

void asRuler1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    const bool horizontal = m_orientation == 0;
    const double across = horizontal ? height() : width();
    const auto along = [](int twips) { return rtf::twipsToPixels(twips); };
    for (const ScaleTick &t : DrawScale()) {
        const double at = along(t.twips);
        // Whole ticks cross the full ruler, half ticks reach the middle and small ones an eighth.
        // They grow from the bottom edge, or from the right edge when vertical.
        const double size = t.kind == Tick::Whole ? across : t.kind == Tick::Half ? across * 0.5 : across * 0.125;
        if (horizontal)
            painter.drawLine(QPointF(at, height()), QPointF(at, height() - size));
        else
            painter.drawLine(QPointF(width(), at), QPointF(width() - size, at));
        if (t.kind == Tick::Whole) {
            const QPointF corner = horizontal ? QPointF(at + 1, 0) : QPointF(0, at + 1);
            painter.drawText(QRectF(corner, QSizeF(60, 20)), Qt::AlignLeft | Qt::AlignTop, QString::number(t.number));
        }
    }
    // Zero means no marker, so a position at or before the start of the scale draws nothing.
    // Inverting the colour also flips its alpha bits, which the mask sets back to opaque: a white
    // background gives a black line.
    if (m_marker > 0) {
        // The marker is the background inverted, as an inverting pen drew it over the scale.
        painter.setPen(QColor(~m_back.rgb() | 0xff000000u));
        const double at = along(int(std::lround(m_marker)));
        if (horizontal)
            painter.drawLine(QPointF(at, 0), QPointF(at, height()));
        else
            painter.drawLine(QPointF(0, at), QPointF(width(), at));
    }
}

void asRuler1::resizeEvent(QResizeEvent *event)
{
    m_marker = 0;
    QWidget::resizeEvent(event);
}

void asRuler1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        mnuMenu->popup(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void asRuler1::mnuMenu_AboutToShow()
{
    // The marks are set from the mode at each opening, because clicking a checkable entry flips
    // its own mark whatever the mode is.
    for (int i = 0; i < 4; ++i)
        mnuMode[i]->setChecked(i == m_mode);
}
