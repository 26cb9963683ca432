#include "platform/fingerprint/SimulatedReaderPanel.h"

#include "platform/fingerprint/SimulatedReader.h"

#include <QComboBox>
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

} // namespace fingerprint
