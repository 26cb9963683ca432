/*
 * Checks the parts of a spelling checker as plain functions, with tables of inputs and expected
 * results. Text has digits and signs blanked and is split into words; sound codes and edit
 * distances compare words; and suggestions are ordered and cut off by a distance threshold.
 */
#include "platform/spell/modSpellCheck.h"

#include <gtest/gtest.h>

using namespace modSpellCheck;

TEST(modSpellCheck, SoundCodes)
{
    // Codes are padded with blanks to four characters, except for the empty word. Letter case does
    // not matter, and a misspelling such as pnuemothorax shares the code of the right word.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},          {"a", "A   "},        {"ROBERT", "R183"},  {"Rupert", "R183"},
        {"Tact", "T23 "},  {"BOB", "B1  "},       {"lung", "L52 "},    {"pneumothorax", "P538"},
        {"fracture", "F823"}, {"fraktur", "F823"}, {"3D", "33  "},     {"pnuemothorax", "P538"},
    };
    for (const auto &[word, code] : cases)
        EXPECT_EQ(SoundexCode(QString::fromUtf8(word)).toStdString(), code) << word;
}

TEST(modSpellCheck, EditDistances)
{
    const std::tuple<const char *, const char *, int> cases[] = {
        {"", "ABC", 3}, {"ABC", "", 3}, {"ABC", "ABC", 0}, {"SATURDAY", "SUNDAY", 3},
        {"FRACTURE", "FRACTRUE", 2},  // no transposition step
        {"ab", "AB", 2},              // case counts
    };
    for (const auto &[a, b, d] : cases)
        EXPECT_EQ(EditDistance(QString::fromUtf8(a), QString::fromUtf8(b)), d) << a << " / " << b;
}

TEST(modSpellCheck, WordsAreRunsOfPlainLetters)
{
    struct Case
    {
        QString text;
        QStringList words;
    };
    const Case cases[] = {
        {"Lungs are clear.", {"Lungs", "are", "clear"}},
        {"x-ray", {"x", "ray"}},
        {"T2 weighted", {"T", "weighted"}},
        {QString::fromUtf8("caf\u00e9s"), {"caf", "s"}},  // an accented letter ends a word
        {"  12, ", {}},
        {"end", {"end"}},
    };
    for (const Case &c : cases) {
        QStringList words;
        for (int p = 0; p < c.text.size();) {
            // A length of 0 means no word was found, as with trailing digits, but next still moves
            // on.
            const WordAt w = wordAt(c.text, p);
            if (w.length > 0)
                words.append(c.text.mid(w.start, w.length));
            // Must stop the test, since a next that did not advance would loop forever.
            ASSERT_GT(w.next, p);
            p = w.next;
        }
        EXPECT_EQ(words, c.words) << c.text.toStdString();
    }
}

// Case is ignored here, although EditDistance itself counts it.
TEST(modSpellCheck, MatchesCloseToTheTopWithinTheThreshold)
{
    // Against the bad word ABCD: ABXY is 2 edits, ABCD 0, ABCX 1, AXYZ 3.
    EXPECT_EQ(matchesWithin("abcd", {"ABXY", "abcd", "ABCX", "AXYZ"}, 3),
              (QStringList{"abcd", "ABCX", "ABXY", "AXYZ"}));
    // Distances 0, 0, 0, 1: each later exact word goes to the top, the near one to the second place.
    EXPECT_EQ(matchesWithin("abcd", {"ABCD", "Abcd", "abcD", "ABCE"}, 1),
              (QStringList{"abcD", "ABCE", "Abcd", "ABCD"}));
    // The blank entry is left out, and ABXY at 2 edits exceeds the threshold of 1.
    EXPECT_EQ(matchesWithin("abcd", {"ABXY", "  ", "ABCX"}, 1), QStringList{"ABCX"});
    EXPECT_EQ(openingThreshold(4), 0);
    EXPECT_EQ(openingThreshold(9), 1);
    EXPECT_EQ(openingThreshold(10), 2);
}

TEST(modSpellCheck, DigitsAndSignsBecomeBlanks)
{
    const struct
    {
        const char *text, *blanked;
    } cases[] = {
        {"T12-L1 (mild), 3.5cm!", "T  -L   mild      cm "},
        {"a@b#c$d%e^f&g*h+i{j}k|l;m/n<o>p?q\\r:s'u,v.w[x]y~z`", "a b c d e f g h i j k l m n o p q r s u v w x y z "},
        {"well-defined = \"clear\" _x_", "well-defined = \"clear\" _x_"},
        {"", ""},
    };
    // Each removed character becomes one blank, so positions in the text stay valid. Hyphen,
    // equals sign, double quote and underscore are kept.
    for (const auto &c : cases)
        EXPECT_EQ(modSpellCheck::BlankDigitsAndSigns(QString::fromUtf8(c.text)).toStdString(), c.blanked) << c.text;
}
