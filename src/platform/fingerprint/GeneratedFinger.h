#pragma once
#include <QImage>

namespace fingerprint {

// A picture of a made-up finger, the same for the same seed: ridges in rings around the centre,
// bent by two slow waves and by about forty singular points. Pictures of different seeds are as
// different to a matcher as two people's fingers. 256 x 360 grey pixels.
QImage generatedFinger(quint32 seed);

} // namespace fingerprint
