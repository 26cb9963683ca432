/*
 * Checks a placed finger against the prints enrolled for the code in a window's box. open()
 * connects to the reader's signals but starts no comparison itself; restart() reads the code's
 * prints from the database and hands them over; placed() turns each scan into an event text and,
 * on a match, into the accepted state and the callback. m_enrolled carries the number of prints
 * from restart() to placed(). A window must call open() before restart(), which does nothing while
 * not listening.
 */
#include "security/FingerMatch.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/fingerprint/Reader.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QPixmap>

namespace security {

namespace {

const QString NoReaderText = QStringLiteral("Device disconnected. Check connection.");
const QString NotAcceptedText = QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");

std::vector<QByteArray> enrolledFingers(const QString &employee)
{
    const db::Recordset rows = core::db().query(
        "SELECT FingerPrint FROM radiology.tbFingerPrint WHERE empnum = :employee ORDER BY empnum, Finger",
        {{":employee", employee}});
    std::vector<QByteArray> templates;
    for (int row = 0; row < rows.count(); ++row)
        templates.push_back(rows.value(row, "FingerPrint").toByteArray());
    return templates;
}

} // namespace

FingerMatch::FingerMatch(QWidget &window, QLabel &events, QLabel &picture, std::function<QString()> code,
                         std::function<void(const QString &employee)> accepted)
    : m_window(window), m_events(events), m_picture(picture), m_code(std::move(code)), m_onAccepted(std::move(accepted))
{
}

void FingerMatch::open()
{
    m_accepted = false;
    // Opening again drops the former connections first, so that one signal is not handled twice.
    stop();
    fingerprint::Reader *reader = fingerprint::reader();
    if (!reader) {
        m_events.setText(NoReaderText);
        return;
    }
    m_reader.add(ui::connect(reader, &fingerprint::Reader::matched, &m_window,
                             [this](const fingerprint::Match &match) { placed(match); }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::disconnected, &m_window,
                             [this] { m_events.setText(NoReaderText); }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::connected, &m_window, [this] {
        m_events.setText(DesignEvents);
        restart();
    }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::failed, &m_window,
                             [this](const QString &description) { m_events.setText(description); }));
    if (!reader->present())
        m_events.setText(NoReaderText);
}

void FingerMatch::restart()
{
    fingerprint::Reader *reader = fingerprint::reader();
    if (!reader || !m_reader.active())
        return;
    // The count is cleared and the old match stopped before the query, so that if the query
    // throws, the reader is not left comparing with the former code's fingers.
    m_enrolled = 0;
    reader->stop();
    if (!reader->present())
        return;
    const QString employee = m_code().trimmed();
    std::vector<QByteArray> templates;
    if (!employee.isEmpty()) {
        try {
            templates = enrolledFingers(employee);
        } catch (const db::Error &) {
            m_events.setText(QStringLiteral("No registered fingerprint found"));
            throw;
        }
    }
    m_enrolled = int(templates.size());
    // Runs with an empty list too, so that a finger placed without a code or enrolled prints can
    // still reach placed(), which tells the user what is lacking.
    reader->startMatching(templates);
}

void FingerMatch::stop()
{
    m_reader.end();
    m_enrolled = 0;
}

void FingerMatch::placed(const fingerprint::Match &match)
{
    using Outcome = fingerprint::Match::Outcome;
    // Cleared before the early returns, so a later scan that fails takes back an earlier
    // acceptance.
    m_accepted = false;
    const QString employee = m_code().trimmed();
    if (employee.isEmpty()) {
        m_events.setText(QStringLiteral("Please input first the Doctor Code then scan fingerprint."));
        return;
    }
    if (match.outcome == Outcome::NoSample) {
        m_events.setText(QStringLiteral("No raw sample available"));
        return;
    }
    if (!match.picture.isNull())
        m_picture.setPixmap(QPixmap::fromImage(match.picture));
    // A scan that gives no features of its own is compared with nothing, never with an earlier
    // finger.
    if (match.outcome == Outcome::ConversionFailed) {
        m_events.setText(QStringLiteral("Raw Sample Convert failed"));
        return;
    }
    if (m_enrolled == 0) {
        m_events.setText(QStringLiteral("No registered fingerprint found!"));
        return;
    }
    // The fingers compared before the one that ended the list did not match.
    const int compared = match.outcome == Outcome::NotMatched ? m_enrolled : match.templateIndex;
    // With three enrolled fingers and no match, compared is 3 and the refusal is shown. A match at
    // templateIndex 1 gives 1: the refusal is set first and then replaced by the accepted text
    // below. A match at 0 skips it.
    if (compared > 0)
        m_events.setText(NotAcceptedText);
    if (match.outcome != Outcome::Matched)
        return;
    // The flag and text are set first, so the callback already finds accepted() true.
    m_accepted = true;
    m_events.setText(QStringLiteral("Fingerprint Accepted."));
    if (m_onAccepted)
        m_onAccepted(employee);
}

} // namespace security
