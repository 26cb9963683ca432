/*
 * Scans the source once, character by character, and collects the text between string quotes.
 * Comments and character constants are stepped over as units, so a quote inside them does not open
 * a string. Neighbouring literals that the compiler would join stay separate entries.
 */
#include "support/SourceLiterals.h"

QStringList sourceLiterals(const QString &source)
{
    QStringList found;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = source[i];
        if (ch == u'/' && i + 1 < n && source[i + 1] == u'/') {
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (ch == u'/' && i + 1 < n && source[i + 1] == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            // The digit test tells 1'000 from a prefixed constant such as u'"', where a letter
            // also stands before the quote.
            i = end < 0 ? n : end + 2;
        } else if (ch == u'\'' && i > 0 && source[i - 1].isLetterOrNumber() && i + 1 < n && source[i + 1].isDigit()) {
            ++i;   // a digit separator, 1'000
        } else if (ch == u'\'') {
            ++i;
            while (i < n && source[i] != u'\'') {
                // A backslash takes the next character with it, so '\'' ends at its third quote.
                if (source[i] == u'\\')
                    ++i;
                ++i;
            }
            ++i;
        } else if (ch == u'"' && i > 0 && source[i - 1] == u'R') {
            // For R"sql(SELECT 1)sql" the delimiter between quote and bracket is sql, so the text
            // runs to )sql" and quotes or brackets inside it do not end it.
            const qsizetype open = source.indexOf(u'(', i);
            const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = source.indexOf(close, open);
            found << source.mid(open + 1, end - open - 1);
            i = end < 0 ? n : end + close.size();
        } else if (ch == u'"') {
            QString text;
            ++i;
            while (i < n && source[i] != u'"') {
                // Both the backslash and the character after it are kept, so \" stays in the text
                // and does not close it.
                if (source[i] == u'\\' && i + 1 < n) {
                    text += source[i];
                    ++i;
                }
                text += source[i];
                ++i;
            }
            ++i;
            found << text;
        } else {
            ++i;
        }
    }
    return found;
}
