#pragma once
#include "platform/dictation/Dictation.h"

namespace dictation {

// The recogniser over pocketsphinx with its US English model, listening to the default audio
// input on a worker thread of its own; a phrase is handed to the user-interface thread when the
// speaker pauses. Without pocketsphinx in the build every context fails to start with a message.
class SphinxRecogniser final : public Recogniser
{
public:
    std::unique_ptr<RecoContext> createContext() override;
};

} // namespace dictation
