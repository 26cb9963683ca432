#include "platform/fingerprint/SimulatedReader.h"
#include "platform/fingerprint/SimulatedReaderPanel.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The simulated reader stands for a device on the desk: its panel takes a finger while a window
// waits modally for one, as the verifier's scan does, and after that window has closed.
TEST(SimulatedReaderPanel, TakesAFingerWhileAModalWindowWaitsForIt)
{
    fingerprint::SimulatedReader reader;
    fingerprint::SimulatedReaderPanel panel(reader);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy samples(&reader, &fingerprint::Reader::sampleQuality);
    reader.startEnrolment();

    // Each placing is a click on the panel's button; a second modal window opened from the first
    // (a message over the scan window) does not strand the panel either.
    const auto placeFinger = [&] {
        const int before = samples.count();
        // Through the window system, as a user's click comes: a window a modal one blocks
        // drops it.
        const QPoint at = panel.cmdPlace->mapTo(&panel, panel.cmdPlace->rect().center());
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, at);
        return QTest::qWaitFor([&] { return samples.count() > before; }, 2000);
    };
    QDialog scan;
    scan.setWindowTitle(QStringLiteral("Biometric Verification"));
    scan.setWindowModality(Qt::ApplicationModal);
    bool whileWaiting = false, underAMessage = false, afterTheMessage = false;
    QTimer::singleShot(0, &scan, [&] {
        whileWaiting = placeFinger();
        QDialog message(&scan);
        message.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(0, &message, [&] {
            underAMessage = placeFinger();
            message.accept();
        });
        message.exec();
        afterTheMessage = placeFinger();
        scan.accept();
    });
    scan.exec();
    EXPECT_TRUE(whileWaiting);
    EXPECT_TRUE(underAMessage);
    EXPECT_TRUE(afterTheMessage);
    EXPECT_TRUE(placeFinger());   // and with no window waiting
    EXPECT_EQ(samples.count(), 4);
}

// The program makes its reader (and the panel) on first use, which may be while the window that
// waits for the finger is already open.
TEST(SimulatedReaderPanel, MadeWhileAModalWindowWaitsItTakesAFinger)
{
    fingerprint::SimulatedReader reader;
    QSignalSpy samples(&reader, &fingerprint::Reader::sampleQuality);
    reader.startEnrolment();
    QDialog scan;
    scan.setWindowModality(Qt::ApplicationModal);
    bool placed = false;
    QTimer::singleShot(0, &scan, [&] {
        fingerprint::SimulatedReaderPanel panel(reader);
        panel.show();
        if (QTest::qWaitForWindowExposed(&panel)) {
            const QPoint at = panel.cmdPlace->mapTo(&panel, panel.cmdPlace->rect().center());
            QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, at);
            placed = QTest::qWaitFor([&] { return samples.count() == 1; }, 2000);
        }
        scan.accept();
    });
    scan.exec();
    EXPECT_TRUE(placed);
}

} // namespace
