#pragma once
#include "platform/fingerprint/Readers.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;
namespace fingerprint { struct Match; }

namespace security {

// A verifier's finger checked on the program's reader: the fingers enrolled for the code a box
// holds are handed to the reader, and each finger placed is told in the window's event line
// ("Fingerprint Accepted.", "Cannot continue to process your request. FINGERPRINT NOT
// ACCEPTED.", ...) with its picture. The finger-scan dialog and the result window's own panel
// both check this way. The window owns the object; its handlers run through the window's guard.
class FingerMatch
{
public:
    static inline const QString DesignEvents =
        QStringLiteral("Input your Employee Code then Scan your Finger Print to verify the result.");

    // `code` gives the code typed; `accepted` runs with the code, trimmed, whose finger matched.
    FingerMatch(QWidget &window, QLabel &events, QLabel &picture, std::function<QString()> code,
                std::function<void(const QString &employee)> accepted);

    // Listens to the program's reader; the event line says so when there is none.
    void open();
    // Hands the reader the fingers of the code as it stands now; a code changed afterwards needs
    // this again, since the reader compares a finger only with what it was handed.
    void restart();
    // Stops listening: nothing reaches the window after it, and the reader is free.
    void stop();
    bool listening() const { return m_reader.active(); }
    // The last finger placed was accepted.
    bool accepted() const { return m_accepted; }
    void resetAccepted() { m_accepted = false; }

private:
    void placed(const fingerprint::Match &match);

    QWidget &m_window;
    QLabel &m_events;
    QLabel &m_picture;
    std::function<QString()> m_code;
    std::function<void(const QString &)> m_onAccepted;
    bool m_accepted = false;
    int m_enrolled = 0;   // the code's enrolled fingers that the running match compares with
    fingerprint::ReaderHold m_reader;
};

} // namespace security
