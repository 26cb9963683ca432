#pragma once
#include "platform/fingerprint/Reader.h"

#include <memory>

namespace fingerprint {

// The first reader libfprint finds. Its work runs on GLib's main context, which is the Qt event
// loop's own here, so its events arrive in that loop without a thread of their own. Readers
// plugged in and out while the program runs are followed.
class LibfprintReader final : public Reader
{
    Q_OBJECT
public:
    explicit LibfprintReader(QObject *parent = nullptr);
    ~LibfprintReader() override;

    static const QByteArray Kind;
    QByteArray kind() const override { return Kind; }
    bool present() const override;
    int enrolmentSamples() const override;
    void startMatching(const std::vector<QByteArray> &templates) override;
    void startEnrolment() override;
    void stop() override;
    bool running() const override;
    bool awaitingFinger() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace fingerprint
