#pragma once
#include <QWidget>
class QWindow;

class QComboBox;
class QPushButton;

namespace fingerprint {

class SimulatedReader;

// The simulated reader's window: pick a finger and a sample quality, place it; unplug and plug
// the reader. For demonstrations only. It stands for a device on the desk, so a window that waits
// modally for a finger (the verifier's scan) does not block it: while a modal window is open the
// panel is that window's own, and stands alone again when the window closes.
class SimulatedReaderPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit SimulatedReaderPanel(SimulatedReader &reader, QWidget *parent = nullptr);

    QComboBox *cboFinger = nullptr;
    QComboBox *cboQuality = nullptr;
    QPushButton *cmdPlace = nullptr;
    QPushButton *cmdPlug = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void joinModalWindow(QWindow *under = nullptr);

    SimulatedReader &m_reader;
};

} // namespace fingerprint
