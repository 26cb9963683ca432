#pragma once
#include <QString>
#include <QStringList>

// The word arithmetic of the spell check: the sound code under which the department's dictionary
// files its words, the edit distance that narrows and orders the words of one code, and the
// scanning of a text into words.
namespace modSpellCheck {

// Four characters, blank-padded: the first character as it stands (upper-cased), then one digit
// per letter group in the order the groups first occur after it (B F P V "1", C G J K Q S X Z
// "2", D T "3", L "4", M N "5", R "8"), each group at most once. Empty for an empty word.
QString SoundexCode(const QString &word);

// Insertions, deletions and substitutions, each costing 1; case counts.
int EditDistance(const QString &a, const QString &b);

// Whether the character belongs to a word: the letters A to Z and a to z only, so digits, signs
// and accented letters all end a word.
bool isWordLetter(QChar c);

// The word that a pass starting at offset `from` of the text reads: the letters from there up to
// the first other character. Empty when the pass starts on a non-letter. `next` is where the
// following pass starts: after the word, or past the one non-letter.
struct WordAt
{
    int start = 0;
    int length = 0;
    int next = 0;
};
WordAt wordAt(const QString &text, int from);

// The text with every digit and each of the signs !@#$%^&*()+{}|;/<>?\:',.[]~` turned into a blank
// (a hyphen, an equals sign, a quotation mark and an underscore stay), so that only words and
// those few marks are left to look at.
QString BlankDigitsAndSigns(const QString &text);

// The threshold the suggestions open with: a fifth of the longest suggestion's length.
int openingThreshold(int longestSuggestion);

// The suggestions within the threshold of the bad word, the closest near the top: each goes to
// the place of its distance when the list already reaches that far, otherwise to the end.
QStringList matchesWithin(const QString &badWord, const QStringList &suggestions, int threshold);

} // namespace modSpellCheck
