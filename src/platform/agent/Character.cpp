/*
 * Draws a character as a frameless window that stays on top, makes it hop and shows its lines one
 * by one in a balloon. Speak passes the text to speech at once and queues it for the balloon;
 * m_lineTimer then works through the queue by way of showNextLine, which hides the balloon when it
 * finds the queue empty. The hop runs on its own timer, and the idle timer starts one while no
 * line waits. Stop ends speech, lines and hop but leaves the idle timer as it is.
 */
#include "platform/agent/Character.h"

#include "platform/agent/Speech.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

namespace agent {

namespace {

constexpr int HopHeight = 8;        // pixels the picture rises in a hop
// At FrameMs each, a hop takes 12 * 40 = 480 ms.
constexpr int HopFrames = 12;
constexpr int FrameMs = 40;
constexpr int IdleHopMs = 20000;

// Long enough to read the line, as a person reads aloud.
int lineMs(const QString &text)
{
    // A line of 20 characters stays for 1500 + 70 * 20 = 2900 ms.
    return 1500 + 70 * int(text.size());
}

} // namespace

Character::Character(const QString &name, const QImage &picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_name(name)
    , m_picture(picture)
{
    setObjectName(name);
    setWindowTitle(name);
    setAttribute(Qt::WA_TranslucentBackground);
    // A notice must not take the keyboard from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The extra height is the room the picture rises into; without it the top would be cut off.
    setFixedSize(m_picture.width(), m_picture.height() + HopHeight);
    setToolTip(name);

    m_balloon = new QLabel(this);
    // The window flags let the balloon stand outside the character's bounds, though it is still
    // deleted with it as a child.
    m_balloon->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              | Qt::WindowDoesNotAcceptFocus);
    m_balloon->setAttribute(Qt::WA_ShowWithoutActivating);
    m_balloon->setWordWrap(true);
    m_balloon->setMaximumWidth(260);
    m_balloon->setMargin(8);
    m_balloon->setStyleSheet(QStringLiteral(
        "QLabel { background: #ffffe1; color: black; border: 1px solid #404040; border-radius: 6px; }"));

    m_lineTimer.setSingleShot(true);
    connect(&m_lineTimer, &QTimer::timeout, this, &Character::showNextLine);
    m_animationTimer.setInterval(FrameMs);
    connect(&m_animationTimer, &QTimer::timeout, this, &Character::animationStep);
    m_idleTimer.setInterval(IdleHopMs);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        if (isVisible() && m_lines.empty() && !m_animationTimer.isActive())
            Play(QStringLiteral("Idle"));
    });
}

void Character::Show()
{
    show();
    if (!m_lines.empty() || m_lineTimer.isActive())
        placeBalloon();
}

void Character::Hide()
{
    // Only the windows are hidden; the line timer and the queue run on.
    m_balloon->hide();
    hide();
}

void Character::MoveTo(int x, int y)
{
    move(x, y);
}

void Character::Play(const QString &animation)
{
    // The name does not affect the drawing: each animation is the same hop, restarted from frame
    // 0.
    m_animation = animation;
    m_frame = 0;
    m_animationTimer.start();
}

void Character::Speak(const QString &text)
{
    speech().speak(text);
    m_lines.push_back(text);
    // While a line is showing, the new one waits for the timer.
    if (!m_lineTimer.isActive())
        showNextLine();
}

void Character::Stop()
{
    speech().stop();
    m_lines.clear();
    m_lineTimer.stop();
    m_balloon->hide();
    m_balloon->clear();
    m_animationTimer.stop();
    m_frame = 0;
    update();
}

void Character::setIdleOn(bool on)
{
    m_idleOn = on;
    if (on)
        m_idleTimer.start();
    else
        m_idleTimer.stop();
}

QString Character::BalloonText() const
{
    return m_balloon->text();
}

bool Character::BalloonVisible() const
{
    return m_balloon->isVisible();
}

void Character::showNextLine()
{
    if (m_lines.empty()) {
        m_balloon->hide();
        m_balloon->clear();
        return;
    }
    const QString text = m_lines.front();
    m_lines.pop_front();
    m_balloon->setText(text);
    m_balloon->adjustSize();
    if (isVisible())
        placeBalloon();
    m_lineTimer.start(lineMs(text));
}

// Above the character, or below it when the screen has no room above.
void Character::placeBalloon()
{
    const QSize size = m_balloon->sizeHint();
    QPoint at(x(), y() - size.height() - 4);
    if (const QScreen *where = screen()) {
        const QRect area = where->availableGeometry();
        if (at.y() < area.top())
            at.setY(y() + height() + 4);
        // The inner qMax keeps the upper limit from falling below the left edge when the balloon
        // is wider than the screen, as qBound needs.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - size.width())));
    }
    m_balloon->move(at);
    m_balloon->show();
}

void Character::animationStep()
{
    if (++m_frame >= HopFrames) {
        m_animationTimer.stop();
        m_frame = 0;
    }
    update();
}

void Character::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a sine wave: frame 0 draws at y = 8, frame 6 at y = 0, then down again.
    const double lift = HopHeight * qSin(M_PI * m_frame / HopFrames);
    painter.drawImage(QPointF(0, HopHeight - lift), m_picture);
}

void Character::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT DblClick(m_name);
}

void Character::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_balloon->isVisible())
        placeBalloon();
}

} // namespace agent
