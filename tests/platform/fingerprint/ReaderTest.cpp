/*
 * Runs the same enrolment, matching, poor-sample, stop and unplug scenarios on a simulated reader
 * and on libfprint, so that both are held to one set of signals and states. The fixture makes a
 * device for the test's parameter; a test acts on the device's side by placing a finger or
 * unplugging it, and watches the reader's side through signal spies while the event loop turns.
 * Each spy is made before the action it watches, since it records only what is emitted after it
 * exists. The last test stands apart from the fixture and checks which reader the text of an ini
 * file chooses.
 */
#include "platform/fingerprint/LibfprintReader.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "support/FingerprintDevices.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using fingerprint::Match;

enum class Kind { Simulated, Libfprint };

// One scenario, run on the simulated reader and on libfprint through its virtual image device.
class FingerprintReader : public ::testing::TestWithParam<Kind>
{
protected:
    // A skip raised here keeps the test's body from running, so the bodies and helpers can use
    // m_device through reader() without a null check.
    void SetUp() override
    {
        if (GetParam() == Kind::Simulated) {
            m_device = FingerDevice::simulated();
            return;
        }
        QString whyNot;
        m_device = FingerDevice::virtualImage(whyNot);
        if (!m_device)
            GTEST_SKIP() << whyNot.toStdString();
    }

    fingerprint::Reader &reader() { return m_device->reader(); }

    // Places the finger until the reader has its template.
    QByteArray enrol(const QString &finger)
    {
        QSignalSpy done(&reader(), &fingerprint::Reader::enrolled);
        QSignalSpy quality(&reader(), &fingerprint::Reader::sampleQuality);
        QSignalSpy pictures(&reader(), &fingerprint::Reader::sampleReady);
        reader().startEnrolment();
        // The spy's count adds up over the loop: sample 0 waits for one quality signal, sample 1
        // for two. Waiting each time keeps the next finger from being placed before the reader has
        // judged the last one.
        for (int sample = 0; sample < reader().enrolmentSamples() && done.isEmpty(); ++sample) {
            m_device->place(finger);
            EXPECT_TRUE(QTest::qWaitFor([&] { return quality.count() > sample; }, 5000)) << "sample " << sample;
        }
        // The template is waited for on its own, as it may arrive later than the last sample's
        // quality.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 5000));
        // An EXPECT does not end the function, so without this return the first() calls below
        // would read an empty spy.
        if (done.isEmpty())
            return {};
        // Exactly one Good quality and one picture per sample: a sample taken twice or dropped
        // shows up in these counts.
        EXPECT_EQ(quality.count(), reader().enrolmentSamples());
        for (const QList<QVariant> &q : quality)
            EXPECT_EQ(q.at(0).toInt(), fingerprint::Good);
        EXPECT_EQ(pictures.count(), quality.count());
        EXPECT_FALSE(pictures.first().at(0).value<QImage>().isNull());
        EXPECT_FALSE(done.first().at(1).toString().isEmpty());   // the template's instance id
        // Enrolment ends by itself once the template is out; nothing here has called stop().
        EXPECT_FALSE(reader().running());
        return done.first().at(0).toByteArray();
    }

    // Places the finger while matching the templates; what it came to.
    std::optional<Match> match(const std::vector<QByteArray> &templates, const QString &finger)
    {
        // An empty result means no answer came within five seconds, which is different from an
        // answer of NotMatched. The spy keeps its own copy of the signal's arguments, so the match
        // can still be read after the stop.
        QSignalSpy matched(&reader(), &fingerprint::Reader::matched);
        reader().startMatching(templates);
        m_device->place(finger);
        if (!QTest::qWaitFor([&] { return !matched.isEmpty(); }, 5000))
            return std::nullopt;
        reader().stop();
        return matched.first().at(0).value<Match>();
    }

    // New for every test, because gtest builds a new fixture object each time; it stays null when
    // SetUp skips.
    std::unique_ptr<FingerDevice> m_device;
};

TEST_P(FingerprintReader, EnrolsMatchesAndRefuses)
{
    ASSERT_TRUE(reader().present());
    const QByteArray first = enrol(QStringLiteral("first"));
    const QByteArray second = enrol(QStringLiteral("second"));
    const QByteArray third = enrol(QStringLiteral("third"));
    for (const QByteArray &t : {first, second, third}) {
        ASSERT_TRUE(reader().canImport(t));
        ASSERT_TRUE(t.startsWith(reader().kind()));
    }
    // The stored bytes are all a template needs: a fresh copy of them matches.
    const std::vector<QByteArray> stored{QByteArray(first.constData(), first.size()), second, third};

    // The index counts from 0 in the list given to startMatching, so the second finger's template
    // is number 1.
    const std::optional<Match> right = match(stored, QStringLiteral("second"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->outcome, Match::Outcome::Matched);
    EXPECT_EQ(right->templateIndex, 1);
    EXPECT_FALSE(right->picture.isNull());

    const std::optional<Match> other = match(stored, QStringLiteral("a stranger"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->outcome, Match::Outcome::NotMatched);

    // A template another kind of reader made ends the list where it stands.
    const QByteArray foreign = GetParam() == Kind::Simulated ? fingerprint::LibfprintReader::Kind + QByteArray("x")
                                                             : fingerprint::SimulatedReader::templateOf("second");
    EXPECT_FALSE(reader().canImport(foreign));
    // The placed finger's own template is at index 2, behind the foreign one. The result must be
    // ImportFailed with index 1, the template that could not be taken, and not a match further on.
    const std::optional<Match> refused = match({first, foreign, second}, QStringLiteral("second"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, Match::Outcome::ImportFailed);
    EXPECT_EQ(refused->templateIndex, 1);
}

TEST_P(FingerprintReader, APoorSampleIsReportedWithItsQualityCode)
{
    for (int quality : {fingerprint::NoCentralRegion, fingerprint::NotEnoughFeatures, fingerprint::NoQualityInfo}) {
        SCOPED_TRACE(quality);
        // Made anew on each pass, so first() is this pass's signal and not one left from the
        // previous code.
        QSignalSpy qualities(&reader(), &fingerprint::Reader::sampleQuality);
        reader().startEnrolment();
        m_device->placePoor(quality);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qualities.isEmpty(); }, 5000));
        EXPECT_EQ(qualities.first().at(0).toInt(), quality);
        EXPECT_TRUE(reader().running());   // a poor sample does not end the enrolment
        reader().stop();
    }
    // While matching, a poor sample is compared with nothing.
    const std::optional<Match> poor = [&]() -> std::optional<Match> {
        QSignalSpy matched(&reader(), &fingerprint::Reader::matched);
        // With no templates in the list, ConversionFailed can only come from the sample itself.
        reader().startMatching({});
        m_device->placePoor(fingerprint::NoCentralRegion);
        if (!QTest::qWaitFor([&] { return !matched.isEmpty(); }, 5000))
            return std::nullopt;
        reader().stop();
        return matched.first().at(0).value<Match>();
    }();
    ASSERT_TRUE(poor);
    EXPECT_EQ(poor->outcome, Match::Outcome::ConversionFailed);
}

TEST_P(FingerprintReader, NothingArrivesAfterAStop)
{
    QSignalSpy matched(&reader(), &fingerprint::Reader::matched);
    QSignalSpy quality(&reader(), &fingerprint::Reader::sampleQuality);
    QSignalSpy failed(&reader(), &fingerprint::Reader::failed);
    reader().startMatching({});
    reader().stop();
    EXPECT_FALSE(reader().running());
    m_device->place(QStringLiteral("first"));
    reader().startEnrolment();
    reader().stop();
    m_device->place(QStringLiteral("first"));
    // There is no signal to wait for, so the event loop runs for the full 300 ms to give a late
    // one from either round time to reach the spies.
    QTest::qWait(300);
    EXPECT_TRUE(matched.isEmpty());
    EXPECT_TRUE(quality.isEmpty());
    EXPECT_TRUE(failed.isEmpty());
}

TEST_P(FingerprintReader, AnUnpluggedReaderSaysSo)
{
    QSignalSpy disconnected(&reader(), &fingerprint::Reader::disconnected);
    QSignalSpy matched(&reader(), &fingerprint::Reader::matched);
    reader().startMatching({});
    m_device->unplug();
    // The reader notices the loss through the event loop. After that it is neither present nor
    // running, though stop() was not called, and the loss is not passed off as a match result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !disconnected.isEmpty(); }, 5000));
    EXPECT_FALSE(reader().present());
    EXPECT_FALSE(reader().running());
    EXPECT_TRUE(matched.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Readers, FingerprintReader, ::testing::Values(Kind::Simulated, Kind::Libfprint),
                         [](const auto &info) {
                             // gtest takes only letters, digits and underscores here; the result
                             // is a name such as
                             // Readers/FingerprintReader.NothingArrivesAfterAStop/Simulated.
                             return std::string(info.param == Kind::Simulated ? "Simulated" : "Libfprint");
                         });

// The simulated reader takes whatever finger is clicked: only a setting that names it chooses it.
TEST(FingerprintReaderSetting, LibfprintUnlessTheSettingNamesTheSimulatedReader)
{
    QTemporaryDir dir;
    const auto chosen = [&dir](const QByteArray &text) {
        // The hash in the name gives each text a file of its own, so no case reads what another
        // wrote.
        const QString path = dir.filePath(QStringLiteral("reader-%1.ini").arg(qHash(text)));
        // A null array, unlike an empty one, means that no file is written at all. The inner block
        // closes the file, and so flushes it, before chosenReader reads it.
        if (!text.isNull()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        return fingerprint::chosenReader(path);
    };
    EXPECT_EQ(chosen(QByteArray()), fingerprint::ReaderKind::Libfprint);   // no file
    EXPECT_EQ(chosen("[reader]\n"), fingerprint::ReaderKind::Libfprint);
    EXPECT_EQ(chosen("[reader]\nkind=libfprint\n"), fingerprint::ReaderKind::Libfprint);
    // An unknown name falls back to libfprint just as a missing key does, while the capital in
    // Simulated below does no harm.
    EXPECT_EQ(chosen("[reader]\nkind=simulator\n"), fingerprint::ReaderKind::Libfprint);
    EXPECT_EQ(chosen("[reader]\nkind=Simulated\n"), fingerprint::ReaderKind::Simulated);
    EXPECT_EQ(chosen("[reader]\nkind=none\n"), fingerprint::ReaderKind::None);
}

} // namespace
