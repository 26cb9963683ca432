#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <deque>

class QLabel;

namespace agent {

// One notice character: a small frameless window that stays on top of the others and shows the
// character's picture. What it says appears in a balloon beside it and is spoken. Members are
// named as the main window calls them. Nothing waits: a Speak queues its line and returns.
class Character : public QWidget
{
    Q_OBJECT
public:
    Character(const QString &name, const QImage &picture);

    const QString &Name() const { return m_name; }

    void Show();
    void Hide();
    // Puts the character's top-left corner at this point of the screen, in pixels.
    void MoveTo(int x, int y);
    // Any animation name gives the same short hop; the name is kept for whoever asks.
    void Play(const QString &animation);
    void Speak(const QString &text);
    // Stops the animation, drops the lines still to be said and closes the balloon.
    void Stop();
    void StopAll() { Stop(); }
    // While on, a visible character that has nothing to do hops now and then.
    void setIdleOn(bool on);
    bool IdleOn() const { return m_idleOn; }

    // What the user sees, for the main window's own checks and for tests.
    QString BalloonText() const;
    bool BalloonVisible() const;
    const QString &CurrentAnimation() const { return m_animation; }

Q_SIGNALS:
    void DblClick(const QString &characterID);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void showNextLine();
    void placeBalloon();
    void animationStep();

    QString m_name;
    QImage m_picture;
    QLabel *m_balloon = nullptr;
    std::deque<QString> m_lines;
    QTimer m_lineTimer;
    QTimer m_animationTimer;
    QTimer m_idleTimer;
    QString m_animation;
    int m_frame = 0;
    bool m_idleOn = false;
};

} // namespace agent
