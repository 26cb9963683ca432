#pragma once
#include <QWidget>

class QComboBox;
class QPushButton;

namespace fingerprint {

class SimulatedReader;

// The simulated reader's window: pick a finger and a sample quality, place it; unplug and plug
// the reader. For demonstrations only.
class SimulatedReaderPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit SimulatedReaderPanel(SimulatedReader &reader, QWidget *parent = nullptr);

    QComboBox *cboFinger = nullptr;
    QComboBox *cboQuality = nullptr;
    QPushButton *cmdPlace = nullptr;
    QPushButton *cmdPlug = nullptr;

private:
    SimulatedReader &m_reader;
};

} // namespace fingerprint
