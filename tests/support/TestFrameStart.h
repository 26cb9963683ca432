#pragma once

// Makes a fresh test frame the running one (see TestFrame.h). Each test's starts so; a benchmark
// that drives the program's windows starts one of its own.
void beginTestFrame();
