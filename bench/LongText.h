#pragma once
// The long-text benchmarks: one word of the case's length in KB with no place to break (a pasted
// token, a long number run together; reporttext::oneWord), beside as many characters in ordinary
// words, its floor.
#include <QString>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <functional>

namespace bench {

QString ordinaryWords(qsizetype length);

// Each iteration runs `layOut` on the word, then on the floor; it answers its seconds and sets
// the pages it made. The time shown is the word's; the counters give the floor's mean and the
// median ratio.
void wordBesideItsFloor(benchmark::State &state,
                        const std::function<double(const QString &text, std::size_t &pages)> &layOut);

} // namespace bench
