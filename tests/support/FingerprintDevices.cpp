#include "support/FingerprintDevices.h"

#include "platform/fingerprint/GeneratedFinger.h"
#include "platform/fingerprint/LibfprintReader.h"
#include "platform/fingerprint/SimulatedReader.h"

#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

quint32 seedOf(const QString &finger)
{
    return qHash(finger, 17);
}

class Simulated final : public FingerDevice
{
public:
    fingerprint::Reader &reader() override { return m_reader; }
    void place(const QString &finger) override
    {
        m_reader.addFinger(finger, seedOf(finger));
        m_reader.place(finger);
    }
    void placePoor(int quality) override { m_reader.place(QStringLiteral("poor"), quality); }
    void unplug() override { m_reader.unplug(); }

private:
    fingerprint::SimulatedReader m_reader;
};

// The virtual image device listens on a socket whose path FP_VIRTUAL_IMAGE names when the
// library context is made; a picture is two 32-bit integers (width, height) and the grey bytes.
// A width of -1 with a retry reason as height is a poor sample; -5 unplugs the device.
class VirtualImage final : public FingerDevice
{
public:
    explicit VirtualImage(const QString &socketPath)
    {
        qputenv("FP_VIRTUAL_IMAGE", socketPath.toLocal8Bit());
        m_reader = std::make_unique<fingerprint::LibfprintReader>();
        qunsetenv("FP_VIRTUAL_IMAGE");
        m_path = socketPath;
    }
    bool present() const { return m_reader->present(); }
    fingerprint::Reader &reader() override { return *m_reader; }

    void place(const QString &finger) override
    {
        const QImage picture = fingerprint::generatedFinger(seedOf(finger));
        QByteArray bytes = header(picture.width(), picture.height());
        for (int y = 0; y < picture.height(); ++y)
            bytes.append(reinterpret_cast<const char *>(picture.constScanLine(y)), picture.width());
        send(bytes);
    }
    void placePoor(int quality) override
    {
        const int reason = quality == fingerprint::NoCentralRegion   ? 2    // centre the finger
                           : quality == fingerprint::NotEnoughFeatures ? 0  // general
                                                                       : 1; // too short
        send(header(-1, reason));
    }
    void unplug() override { send(header(-5, 0)); }

private:
    static QByteArray header(qint32 width, qint32 height)
    {
        QByteArray bytes(8, '\0');
        std::memcpy(bytes.data(), &width, 4);   // in the machine's own order
        std::memcpy(bytes.data() + 4, &height, 4);
        return bytes;
    }
    // The device opens its socket when the reader first opens it, so the first picture waits
    // for it, while the event loop lets the reader open.
    bool connectOnce()
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_path.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof address.sun_path - 1));
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            m_socket = fd;
            return true;
        }
        ::close(fd);
        return false;
    }
    void send(const QByteArray &bytes)
    {
        // A picture sent while the reader is not yet waiting for a finger would be missed.
        if (m_reader->running())
            static_cast<void>(QTest::qWaitFor([this] { return m_reader->awaitingFinger(); }, 5000));
        if (m_socket < 0) {
            const bool connected = QTest::qWaitFor([this] { return connectOnce(); }, 5000);
            ASSERT_TRUE(connected) << "the virtual reader never listened at " << m_path.toStdString();
        }
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            ASSERT_GT(n, 0) << "the virtual reader closed its socket";
            sent += n;
        }
    }

public:
    ~VirtualImage() override
    {
        m_reader.reset();
        if (m_socket >= 0)
            ::close(m_socket);
    }

private:
    std::unique_ptr<fingerprint::LibfprintReader> m_reader;
    int m_socket = -1;
    QString m_path;
};

} // namespace

std::unique_ptr<FingerDevice> FingerDevice::simulated()
{
    return std::make_unique<Simulated>();
}

std::unique_ptr<FingerDevice> FingerDevice::virtualImage(QString &whyNot)
{
    static QTemporaryDir dir;
    static int made = 0;
    auto device = std::make_unique<VirtualImage>(dir.filePath(QStringLiteral("reader-%1").arg(++made)));
    if (!device->present()) {
        whyNot = QStringLiteral("libfprint made no virtual image device");
        return nullptr;
    }
    return device;
}
