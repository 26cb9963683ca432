#pragma once
#include "platform/fingerprint/Reader.h"

#include <QTemporaryDir>
#include <memory>

// Fingers for the fingerprint tests, placed on a simulated reader or on libfprint's virtual image
// device, which a test makes in its own temporary folder. Fingers are named; each name gives
// the seed of its generated picture.
class FingerDevice
{
public:
    virtual ~FingerDevice() = default;
    virtual fingerprint::Reader &reader() = 0;
    // Places a good sample of the finger.
    virtual void place(const QString &finger) = 0;
    // Places a sample too poor to read, for the quality code given (NoCentralRegion,
    // NotEnoughFeatures or NoQualityInfo).
    virtual void placePoor(int quality) = 0;
    virtual void unplug() = 0;

    // A simulated reader; never fails.
    static std::unique_ptr<FingerDevice> simulated();
    // libfprint's virtual image device; nullptr (with the reason) when this machine's libfprint
    // cannot make one.
    static std::unique_ptr<FingerDevice> virtualImage(QString &whyNot);
};
