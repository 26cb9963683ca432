#pragma once
#include <functional>

// Makes a fresh test frame the running one (see TestFrame.h). Each test's starts so; a benchmark
// that drives the program's windows starts one of its own.
void beginTestFrame();

// Adds a reset of process-wide state that lives above the frame's own layers (the windows'
// services and settings), run at every fresh frame after the frame's own. A test program that
// links those layers adds its resets once, before its tests run.
void addFrameReset(std::function<void()> reset);
