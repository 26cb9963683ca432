#include "platform/fingerprint/SimulatedReaderPanel.h"

#include "platform/fingerprint/SimulatedReader.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace fingerprint {

SimulatedReaderPanel::SimulatedReaderPanel(SimulatedReader &reader, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_reader(reader)
{
    setWindowTitle(QStringLiteral("Simulated fingerprint reader"));
    for (const auto &[name, seed] : SimulatedReader::DemoFingers)
        reader.addFinger(QLatin1String(name), seed);
    cboFinger = new QComboBox(this);
    cboFinger->addItems(reader.fingers());
    cboFinger->setCurrentText(QLatin1String(SimulatedReader::DemoFingers[0].first));
    cboQuality = new QComboBox(this);
    const char *const qualities[] = {"Good", "No quality info", "Too light", "Too dark", "Too noisy", "Low contrast",
                                     "Not enough features", "No central region"};
    for (const char *quality : qualities)
        cboQuality->addItem(QLatin1String(quality));
    cmdPlace = new QPushButton(QStringLiteral("&Place finger"), this);
    cmdPlug = new QPushButton(QStringLiteral("&Unplug reader"), this);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Finger:"), cboFinger);
    form->addRow(QStringLiteral("Sample:"), cboQuality);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlace);
    buttons->addWidget(cmdPlug);
    form->addRow(buttons);

    connect(cmdPlace, &QPushButton::clicked, this,
            [this] { m_reader.place(cboFinger->currentText(), cboQuality->currentIndex()); });
    connect(cmdPlug, &QPushButton::clicked, this, [this] {
        if (m_reader.present())
            m_reader.unplug();
        else
            m_reader.plug();
        cmdPlug->setText(m_reader.present() ? QStringLiteral("&Unplug reader") : QStringLiteral("&Plug reader in"));
    });
}

bool SimulatedReaderPanel::event(QEvent *event)
{
    // Blocked by a modal window just shown: joined to it at once, before a click can be dropped.
    if (event->type() == QEvent::WindowBlocked)
        joinModalWindow();
    return QWidget::event(event);
}

// A window is not blocked by a modal window it belongs to; the panel belongs to the modal window
// on top until that window is hidden.
void SimulatedReaderPanel::joinModalWindow(QWindow *under)
{
    QWindow *own = windowHandle();
    // A modal window being hidden may still head the list of modal windows for a moment: the one
    // it was opened from is taken instead.
    QWindow *modal = under && under->isVisible() ? under : QGuiApplication::modalWindow();
    if (!own || !modal || !modal->isVisible() || modal == own || own->transientParent() == modal)
        return;
    own->setTransientParent(modal);
    connect(modal, &QWindow::visibleChanged, this, [this, modal = QPointer<QWindow>(modal)](bool visible) {
        QWindow *own = windowHandle();
        if (visible || !own || own->transientParent() != modal)
            return;
        own->setTransientParent(nullptr);
        // Under another modal window still open (the one this one was opened from): its own, and
        // once the hidden one has left the list of modal windows, the one on top then.
        joinModalWindow(modal ? modal->transientParent() : nullptr);
        QTimer::singleShot(0, this, [this] { joinModalWindow(); });
    });
}

} // namespace fingerprint
