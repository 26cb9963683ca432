#pragma once
#include "results/printing/FormatRange.h"
#include "results/printing/PageLayout.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// Whether the printed patient and request blocks keep each value with its label, as the page
// engine places their words.
namespace valuecolumns {

// The labels of a block: those that begin a line, and those that follow a value on it.
struct Labels
{
    QStringList leading, inner;
};

// Where a block's values stand against its labels, as the engine places its words: each value
// follows its label on the label's line, and a value that wraps goes on in its own column (from
// where its first word starts to where the next label of its line begins, or to the block's right
// edge), never under another label; a label that follows a value never begins a line. Answers
// every word out of place. A label ending in ":" may carry its value in the same word ("AGE:41").
inline QStringList misplacedValues(const std::vector<printing::PlacedLine> &lines, const Labels &labels, double right,
                            double slack)
{
    struct Column
    {
        QString label;
        double left = 0, right = 0;
    };
    const auto labelAt = [&](const std::vector<printing::PlacedWord> &words, std::size_t at) -> std::pair<QString, int> {
        for (const QStringList *list : {&labels.leading, &labels.inner})
            for (const QString &label : *list) {
                const QStringList parts = label.split(' ');
                if (at + std::size_t(parts.size()) > words.size())
                    continue;
                bool same = true;
                for (int k = 0; k < parts.size() && same; ++k) {
                    const QString &word = words[at + std::size_t(k)].text;
                    same = word == parts[k] || (k == parts.size() - 1 && parts[k].endsWith(':') && word.startsWith(parts[k]));
                }
                if (same)
                    return {label, int(parts.size())};
            }
        return {QString(), 0};
    };
    QStringList faults;
    std::optional<Column> current;
    for (const printing::PlacedLine &line : lines) {
        const std::vector<printing::PlacedWord> &words = line.words;
        // Where the labels of the line stand.
        std::vector<std::pair<std::size_t, std::pair<QString, int>>> found;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto label = labelAt(words, i);
            if (label.second > 0) {
                found.push_back({i, label});
                i += std::size_t(label.second - 1);
            }
        }
        const std::size_t firstLabel = found.empty() ? words.size() : found.front().first;
        // Words before the line's first label go on with the value above them.
        for (std::size_t i = 0; i < firstLabel; ++i) {
            const printing::PlacedWord &w = words[i];
            if (!current)
                faults << QStringLiteral("\"%1\" stands under no label").arg(w.text);
            else if (w.box.left() < current->left - slack || w.box.right() > current->right + slack)
                faults << QStringLiteral("\"%1\" of %2 wraps out of its column (%3 to %4): at %5 to %6")
                              .arg(w.text, current->label)
                              .arg(current->left).arg(current->right).arg(w.box.left()).arg(w.box.right());
        }
        if (!found.empty() && firstLabel == 0 && labels.inner.contains(found.front().second.first))
            faults << QStringLiteral("%1 begins a line: its line wrapped before it").arg(found.front().second.first);
        for (std::size_t f = 0; f < found.size(); ++f) {
            const auto &[at, label] = found[f];
            std::size_t value = at + std::size_t(label.second);
            const std::size_t end = f + 1 < found.size() ? found[f + 1].first : words.size();
            if (value < end && words[value].text == ":")
                ++value;
            const printing::PlacedWord &last = words[at + std::size_t(label.second) - 1];
            Column column{label.first, value < end ? words[value].box.left() : last.box.right(),
                          f + 1 < found.size() ? words[found[f + 1].first].box.left() : right};
            current = column;
        }
    }
    return faults;
}

// The labels of the patient block (HP1) and of the request block (HP2) as the program composes
// them (print mode 3) or as the demo's stored template does (print mode 2).
inline std::vector<std::pair<printing::LayoutBlock, Labels>> labelsOf(int mode)
{
    using B = printing::LayoutBlock;
    if (mode == 3)
        return {{B::HP1, Labels{{"NAME", "DOB", "SEX", "REQUESTING:", "PHYSICIAN"}, {"AGE:"}}},
                {B::HP2, Labels{{"HOSP.No.", "ACCESSION NO.", "ROOM NO.", "PATIENT TYPE", "NucMed Number"},
                                {"DATE REQUESTED", "DATE OF PROCEDURE", "DATE FINALIZED"}}}};
    return {{B::HP1, Labels{{"NAME:", "AGE/SEX:", "DOB:", "PHYSICIAN:"}, {}}},
            {B::HP2, Labels{{"HOSPITAL NO.:", "ACCESSION NO.:", "ROOM:", "EXAM DATE:", "RESULT DATE:"}, {}}}};
}

} // namespace valuecolumns
