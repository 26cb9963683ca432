#pragma once
#include "platform/fingerprint/Reader.h"

#include <QStringList>
#include <map>
#include <utility>

namespace fingerprint {

// A reader inside the program, for tests and demonstrations: fingers are names, each with the
// seed of its generated picture, and whoever drives it says which finger is placed and how good
// the sample is. Its templates name their finger. It accepts whatever finger is placed, so it is
// never a site's reader.
class SimulatedReader final : public Reader
{
    Q_OBJECT
public:
    explicit SimulatedReader(QObject *parent = nullptr);

    static const QByteArray Kind;
    // The demonstration's fingers, with their seeds; the demo hospital enrolled the first.
    static const std::pair<const char *, quint32> DemoFingers[4];
    QByteArray kind() const override { return Kind; }
    bool present() const override { return m_present; }
    int enrolmentSamples() const override { return 4; }
    void startMatching(const std::vector<QByteArray> &templates) override;
    void startEnrolment() override;
    void stop() override;
    bool running() const override { return m_operation != Operation::None; }
    bool awaitingFinger() const override { return m_present && running(); }

    // The fingers one can place, by name, each with its seed.
    void addFinger(const QString &name, quint32 seed);
    QStringList fingers() const;
    // The template of a finger, as an enrolment of it makes.
    static QByteArray templateOf(const QString &finger);

    // Places the named finger (added on first use with a seed of its name). A sample of another
    // quality than Good is poor: enrolment does not count it, matching compares nothing.
    void place(const QString &finger, int quality = Good);
    void unplug();
    void plug();

private:
    enum class Operation { None, Matching, Enrolling };
    QImage pictureOf(const QString &finger);

    std::map<QString, quint32> m_fingers;
    std::vector<QByteArray> m_templates;
    int m_importFailed = -1;
    Operation m_operation = Operation::None;
    QString m_enrolling;
    int m_goodSamples = 0;
    bool m_present = true;
};

} // namespace fingerprint
