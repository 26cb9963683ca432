/*
 * Chooses, creates and hands out the one fingerprint reader the windows share. The first reader()
 * call reads the settings file and builds the chosen kind, later calls return the same object, and
 * a reader set by setReader() takes precedence. Everything lives in one static Held until
 * closeReader() clears it.
 */
#include "platform/fingerprint/Readers.h"

#include "platform/fingerprint/LibfprintReader.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/fingerprint/SimulatedReaderPanel.h"

#include <QApplication>
#include <QSettings>
#include <memory>

namespace fingerprint {

namespace {

struct Held
{
    // A static object, destroyed as the process ends: the panel, a window, is closed by
    // closeReader while the display is there, never here (see ui::WindowRegistry).
    ~Held() { static_cast<void>(panel.release()); }

    std::unique_ptr<Reader> made;
    std::unique_ptr<SimulatedReaderPanel> panel;
    // Remembers that the setting was applied, so that with kind=none, where made stays null, the
    // file is not read on each call.
    bool tried = false;
    // Not owned; whoever set it must keep it alive while it is in place.
    Reader *test = nullptr;
};

Held &held()
{
    static Held h;
    return h;
}

} // namespace

QString settingsPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/fingerprint-reader.ini");
}

ReaderKind chosenReader(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const QString kind = ini.value(QStringLiteral("reader/kind")).toString().trimmed().toLower();
    if (kind == QLatin1String("simulated"))
        return ReaderKind::Simulated;
    if (kind == QLatin1String("none"))
        return ReaderKind::None;
    // A missing file, a missing key or an unknown word ends up here; " Simulated " is still
    // recognised after trimming and lowering.
    return ReaderKind::Libfprint;
}

Reader *reader()
{
    Held &h = held();
    if (h.test)
        return h.test;
    if (!h.tried) {
        h.tried = true;
        switch (chosenReader()) {
        case ReaderKind::Libfprint:
            h.made = std::make_unique<LibfprintReader>();
            break;
        case ReaderKind::Simulated: {
            auto simulated = std::make_unique<SimulatedReader>();
            // The panel is a widget and needs a QApplication; under a plain QCoreApplication the
            // reader works without it.
            if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
                h.panel = std::make_unique<SimulatedReaderPanel>(*simulated);
                h.panel->show();
            }
            h.made = std::move(simulated);
            break;
        }
        case ReaderKind::None:
            break;
        }
    }
    return h.made.get();
}

void setReader(Reader *reader)
{
    held().test = reader;
}

void ReaderHold::end()
{
    // An unused or already ended hold must not stop an operation another window has started.
    if (m_connections.empty())
        return;
    for (const QMetaObject::Connection &c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (Reader *r = reader())
        r->stop();
}

void closeReader()
{
    Held &h = held();
    // The panel holds a reference to the reader, so it goes first.
    h.panel.reset();
    h.made.reset();
    h.tried = false;
}

} // namespace fingerprint
