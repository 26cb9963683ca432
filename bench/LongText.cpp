/*
 * Builds the floor's text and compares the two layouts. The caller's function does the laying out
 * and its own timing, so making the texts is never counted.
 */
#include "LongText.h"

#include "BenchTarget.h"
#include "support/ReportText.h"

#include <vector>

namespace bench {

QString ordinaryWords(qsizetype length)
{
    QString text;
    text.reserve(length + 16);
    // The last word may overshoot by up to 7 characters, within the 16 reserved. Length 10 builds
    // "word0 word1 " and is cut to "word0 word".
    for (qsizetype i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 1000);
    text.truncate(length);
    return text;
}

void wordBesideItsFloor(benchmark::State &state,
                        const std::function<double(const QString &text, std::size_t &pages)> &layOut)
{
    const qsizetype length = qsizetype(state.range(0)) * 1024;
    const QString word = reporttext::oneWord(length);
    const QString words = ordinaryWords(length);
    std::vector<double> ratios;
    double floorSeconds = 0;
    std::size_t pages = 0, floorPages = 0;
    for (auto _ : state) {
        const double seconds = layOut(word, pages);
        const double floor = layOut(words, floorPages);
        if (pages == 0 || floorPages == 0)
            state.SkipWithError("the text could not be laid out");
        // This time is used only if the case is registered with UseManualTime.
        state.SetIterationTime(seconds);
        floorSeconds += floor;
        ratios.push_back(seconds / floor);
    }
    state.counters["pages"] = double(pages);
    state.counters["floor_pages"] = double(floorPages);
    state.counters["floor_ms"] = floorSeconds / double(state.iterations()) * 1000;
    // With a median, one disturbed iteration hardly moves the ratio.
    state.counters["x_floor"] = median(ratios);
}

} // namespace bench
