/*
 * Plays a fingerprint reader in memory, with a template being the tag followed by the finger's
 * name. A start method sets the operation, and each place() then yields a match result or an
 * enrolment sample synchronously, by emitting signals from the caller's stack. Receivers may stop
 * the reader during such a signal, so place() checks the operation again after emitting.
 */
#include "platform/fingerprint/SimulatedReader.h"

#include "platform/fingerprint/GeneratedFinger.h"

#include <QUuid>

namespace fingerprint {

const QByteArray SimulatedReader::Kind = QByteArrayLiteral("SIMULATED-FINGER:");

const std::pair<const char *, quint32> SimulatedReader::DemoFingers[4] = {
    {"Maria Dela Cruz, right index", 1003},
    {"Amelia Reyes, right index", 1001},
    {"Jose Santos, left thumb", 1002},
    {"A stranger's finger", 9999},
};

SimulatedReader::SimulatedReader(QObject *parent)
    : Reader(parent)
{
}

void SimulatedReader::addFinger(const QString &name, quint32 seed)
{
    m_fingers[name] = seed;
}

QStringList SimulatedReader::fingers() const
{
    QStringList names;
    for (const auto &[name, seed] : m_fingers)
        names << name;
    return names;
}

QByteArray SimulatedReader::templateOf(const QString &finger)
{
    return Kind + finger.toUtf8();
}

QImage SimulatedReader::pictureOf(const QString &finger)
{
    // Unknown names are added first, so at() below always finds an entry.
    if (!m_fingers.contains(finger))
        addFinger(finger, qHash(finger));
    return generatedFinger(m_fingers.at(finger));
}

void SimulatedReader::startMatching(const std::vector<QByteArray> &templates)
{
    stop();
    m_templates.clear();
    m_importFailed = -1;
    for (const QByteArray &bytes : templates) {
        // The bare tag names no finger and is refused like a foreign template. The index kept is
        // the number accepted so far: 2 when the third one fails.
        if (!canImport(bytes) || bytes.size() == Kind.size()) {
            m_importFailed = int(m_templates.size());
            break;
        }
        m_templates.push_back(bytes);
    }
    m_operation = Operation::Matching;
}

void SimulatedReader::startEnrolment()
{
    stop();
    m_goodSamples = 0;
    m_enrolling.clear();
    m_operation = Operation::Enrolling;
}

void SimulatedReader::stop()
{
    m_operation = Operation::None;
}

void SimulatedReader::place(const QString &finger, int quality)
{
    // Made before the checks, so even a finger placed while idle is added to the known fingers.
    const QImage picture = pictureOf(finger);
    if (!m_present || m_operation == Operation::None)
        return;
    if (m_operation == Operation::Matching) {
        Match match;
        match.picture = picture;
        if (quality != Good) {
            match.outcome = Match::Outcome::ConversionFailed;
        } else {
            const QByteArray placed = templateOf(finger);
            for (int i = 0; i < int(m_templates.size()); ++i)
                if (m_templates[size_t(i)] == placed) {
                    match.outcome = Match::Outcome::Matched;
                    match.templateIndex = i;
                    break;
                }
            // A match among the templates before the failed one wins over the import failure.
            if (match.outcome != Match::Outcome::Matched && m_importFailed >= 0) {
                match.outcome = Match::Outcome::ImportFailed;
                match.templateIndex = m_importFailed;
            }
        }
        Q_EMIT matched(match);
        return;
    }
    Q_EMIT sampleReady(picture);
    if (m_operation != Operation::Enrolling)
        return;   // stopped by a receiver of the picture
    Q_EMIT sampleQuality(quality);
    // A poor sample has been reported by now but leaves the count unchanged.
    if (m_operation != Operation::Enrolling || quality != Good)
        return;
    // The template is of the finger of the first good sample.
    if (m_enrolling.isEmpty())
        m_enrolling = finger;
    // With four samples required, the first three return here and the fourth goes on to finish the
    // template.
    if (++m_goodSamples < enrolmentSamples())
        return;
    // Cleared before the signal, so a receiver can start the next operation from its handler.
    m_operation = Operation::None;
    Q_EMIT enrolled(templateOf(m_enrolling), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

void SimulatedReader::unplug()
{
    if (!m_present)
        return;
    m_present = false;
    // The operation does not resume when the reader is plugged in again; it has to be started
    // anew.
    m_operation = Operation::None;
    Q_EMIT disconnected();
}

void SimulatedReader::plug()
{
    if (m_present)
        return;
    m_present = true;
    Q_EMIT connected();
}

} // namespace fingerprint
