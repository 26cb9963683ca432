#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

// Fingerprint readers, as the verification and enrolment windows use them: whether a reader is
// there, matching a placed finger against stored templates, and enrolling a finger into a new
// template. Templates are bytes, each made by one kind of reader and refused by every other.
namespace fingerprint {

// The quality of one sample, in the codes the enrolment window shows as texts.
enum Quality {
    Good = 0,
    NoQualityInfo = 1,
    TooLight = 2,
    TooDark = 3,
    TooNoisy = 4,
    LowContrast = 5,
    NotEnoughFeatures = 6,
    NoCentralRegion = 7,
};

// What one placed finger came to.
struct Match
{
    enum class Outcome {
        Matched,            // templateIndex: the first template that matched
        NotMatched,         // compared with every template, none matched
        NoSample,           // the reader gave no sample of the finger
        ConversionFailed,   // the sample could not be read into features; compared with nothing
        ImportFailed,       // templateIndex: the first template that could not be imported;
                            // those before it were compared and none matched
    };
    Outcome outcome = Outcome::NotMatched;
    QImage picture;         // the sample's picture; null when there is none
    int templateIndex = -1;
};

// One reader. Its events arrive on the thread that made it, from its event loop. One operation
// runs at a time: starting one ends the one before. stop() ends the running operation at once:
// no event of it arrives afterwards.
class Reader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // What kind of reader made a template: its bytes begin with this tag.
    virtual QByteArray kind() const = 0;
    // Whether a reader is attached now.
    virtual bool present() const = 0;
    // How many good samples an enrolment takes.
    virtual int enrolmentSamples() const = 0;

    // Waits for fingers; each one placed is matched against the templates, in order, and reported
    // through matched(), until the operation is stopped. The templates are imported here: the
    // first that cannot be (another kind's, or damaged) ends the list, as ImportFailed.
    virtual void startMatching(const std::vector<QByteArray> &templates) = 0;
    // Takes samples of one finger until the template is done (enrolled()) or the reader fails.
    virtual void startEnrolment() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Whether the running operation waits for a finger now; a finger placed before (while the
    // reader still sets itself up) may be missed.
    virtual bool awaitingFinger() const = 0;

    // Whether the bytes are a template this kind of reader made.
    bool canImport(const QByteArray &bytes) const { return bytes.startsWith(kind()); }

Q_SIGNALS:
    void connected();
    void disconnected();
    void matched(const fingerprint::Match &match);
    // Enrolment: each sample's picture, then its quality; a good sample counts towards the template.
    void sampleReady(const QImage &picture);
    void sampleQuality(int quality);
    void enrolled(const QByteArray &templateBytes, const QString &instanceId);
    void failed(const QString &description);
};

} // namespace fingerprint

Q_DECLARE_METATYPE(fingerprint::Match)
