#pragma once
#include <optional>

namespace bench {

// When the command line makes this process a start-up benchmark's child, runs it and gives its
// exit code; otherwise nothing, and the benchmarks run.
std::optional<int> startUpChild(int argc, char **argv);

} // namespace bench
