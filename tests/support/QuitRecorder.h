#pragma once
#include "platform/ui/Quit.h"

#include <optional>

// Records that the program was asked to end, and leaves the test running.
class QuitRecorder final : public ui::QuitService
{
public:
    void quit(int exitCode) override { m_exitCode = exitCode; }
    bool quitCalled() const { return m_exitCode.has_value(); }
    std::optional<int> exitCode() const { return m_exitCode; }

private:
    std::optional<int> m_exitCode;
};
