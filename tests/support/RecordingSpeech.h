#pragma once
#include "platform/agent/Speech.h"

#include <QStringList>

// Speech for tests: keeps what was said, in order, and makes no sound.
class RecordingSpeech final : public agent::Speech
{
public:
    void speak(const QString &text) override { spoken.append(text); }
    void stop() override { ++stops; }

    QStringList spoken;
    int stops = 0;
};
