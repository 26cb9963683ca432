#pragma once
#include <QColor>
#include <QWidget>
#include <vector>

class QAction;
class QMenu;

// A measuring scale along a side of the editor with a marker line where the host last said the
// mouse stood. Positions and lengths are in twips (15 to a pixel). The control paints itself from
// its state, so the scale and the marker survive any repaint.
class asRuler1 : public QWidget
{
    Q_OBJECT
public:
    explicit asRuler1(QWidget *parent = nullptr);

    // 0 centimetre, 1 inch, 2 a hundred screen pixels, 3 a thousand twips.
    int RulerMode() const { return m_mode; }
    void setRulerMode(int mode);
    // 0 horizontal (the scale along the width); anything else vertical.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);

    // Moves the marker to a position in twips along the scale.
    void MouseMoved(float twips);

    // The length of one unit in twips, and the marker's position (0: none).
    int unitLength() const { return m_unit; }
    float markerPosition() const { return m_marker; }

    // What DrawScale draws on the current surface: each tick's position in twips and its kind.
    enum class Tick { Small, Half, Whole };
    struct ScaleTick
    {
        int twips;
        Tick kind;
        int number;  // whole units at a Whole tick
    };
    std::vector<ScaleTick> DrawScale() const;

    QMenu *mnuMenu = nullptr;
    QAction *mnuMode[4] = {};

Q_SIGNALS:
    // A property the host stores changed: "RulerMode", "Orientation", "BackColor", "ForeColor".
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void mnuMenu_AboutToShow();
    int surfaceLength() const;  // twips along the scale

    int m_mode = 0;
    int m_orientation = 0;
    int m_unit = 570;
    float m_marker = 0;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
};
