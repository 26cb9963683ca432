/*
 * Pure functions over text, with no shared state. SoundexCode gives a word its code, EditDistance
 * measures how far two words lie apart, and matchesWithin uses that distance to filter and order
 * suggestions. wordAt cuts a text into words, each call's next being the start of the following
 * one.
 */
#include "platform/spell/modSpellCheck.h"

#include <algorithm>
#include <array>
#include <vector>

namespace modSpellCheck {

namespace {

// The group of a letter (0 to 5) and the digit it writes; -1 for every other character.
int groupOf(QChar c)
{
    switch (c.unicode()) {
    case 'B': case 'F': case 'P': case 'V': return 0;
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return 1;
    case 'D': case 'T': return 2;
    case 'L': return 3;
    case 'M': case 'N': return 4;
    case 'R': return 5;
    default: return -1;
    }
}

constexpr std::array<char, 6> GroupDigits = {'1', '2', '3', '4', '5', '8'};

} // namespace

QString SoundexCode(const QString &word)
{
    if (word.isEmpty())
        return QString();
    const QString upper = word.toUpper();
    QString code(upper.at(0));
    // The first letter's own group is not marked, so a later letter of that group still writes its
    // digit: "Robert" gives "R183", the 8 from its second "r".
    std::array<bool, 6> seen{};
    for (qsizetype i = 1; i < upper.size(); ++i) {
        const int group = groupOf(upper.at(i));
        if (group < 0 || seen[group])
            continue;
        seen[group] = true;
        code.append(QLatin1Char(GroupDigits[group]));
    }
    return code.size() <= 4 ? code.leftJustified(4, QLatin1Char(' ')) : code.left(4);
}

int EditDistance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    // One row at a time: the table's previous row is all each cell needs.
    std::vector<int> previous(b.size() + 1), current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            // The three candidates are deletion, insertion, and a match or substitution.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        std::swap(previous, current);
    }
    // The swap has just moved the last finished row into previous.
    return previous[b.size()];
}

bool isWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

WordAt wordAt(const QString &text, int from)
{
    WordAt w{from, 0, from};
    int p = from;
    while (p < text.size() && isWordLetter(text.at(p)))
        ++p;
    w.length = p - from;
    // The character that ended the word (or the non-letter the pass began on) is passed too.
    w.next = std::min<int>(int(text.size()), p + 1);
    return w;
}

int openingThreshold(int longestSuggestion)
{
    // Whole division: a longest suggestion of 9 letters gives 1, and one under 5 gives 0, which
    // lets only equal words through.
    return longestSuggestion / 5;
}

QStringList matchesWithin(const QString &badWord, const QStringList &suggestions, int threshold)
{
    const QString bad = badWord.trimmed().toUpper();
    QStringList matches;
    for (const QString &line : suggestions) {
        const QString word = line.trimmed();
        if (word.isEmpty())
            continue;
        const int d = EditDistance(bad, word.toUpper());
        if (d > threshold)
            continue;
        // For "CAT", the suggestions COT, CAT, CUT at threshold 1 end as CAT, CUT, COT: CAT goes
        // to place 0, then CUT to place 1, ahead of the earlier COT.
        if (matches.size() > d)
            matches.insert(d, word);
        else
            matches.append(word);
    }
    return matches;
}

QString BlankDigitsAndSigns(const QString &text)
{
    static const QString blanked = QStringLiteral("1234567890!@#$%^&*()+{}|;/<>?\\/:',.[]~`");
    QString out = text;
    for (QChar &c : out)
        if (blanked.contains(c))
            c = QLatin1Char(' ');
    return out;
}

} // namespace modSpellCheck
