/*
 * Enciphers and deciphers short texts by chaining: a character's code is added to the previous
 * cipher byte modulo 255, then XORed with the next key code. CryptText checks the mode and turns
 * the key into code page 1252 codes before either direction starts. Because the running value is
 * always the last cipher byte, characters must be handled strictly in order.
 */
#include "platform/crypto/modEncryption.h"

#include "platform/db/Connection.h"

#include <optional>

namespace modEncryption {

namespace {

// The byte that seeds the running value and opens every enciphered text.
constexpr int StartByte = 0xA7;

// Code page 1252 from 0x80 to 0x9F; the five codes it leaves undefined stand for themselves, as
// the platform that made the code page maps them.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The euro sign U+20AC is entry 0 of High and gives 0x80; a character in neither range nor table
// gives nothing, which makes CryptText return an empty text.
std::optional<int> codeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (High[i] == u)
            return 0x80 + i;
    return std::nullopt;
}

QChar charOf(int code)
{
    return QChar(code >= 0x80 && code < 0xA0 ? High[code - 0x80] : char16_t(code));
}

// A cell's leading hex digits; blanks are skipped, and a cell without a digit reads as 0.
int hexValue(QStringView cell)
{
    int value = 0;
    for (QChar c : cell.trimmed()) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9' ? u - '0'
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                                 : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value & 0xFF;
}

// Hands out the key codes in a circle: three codes come as 1, 2, 3, 1. It keeps a reference, so
// the vector must outlive it, and the key must not be empty, which CryptText checks first.
class KeyWheel
{
public:
    explicit KeyWheel(const std::vector<int> &key) : m_key(key) {}
    int next()
    {
        m_position = m_position < int(m_key.size()) ? m_position + 1 : 1;
        return m_key[size_t(m_position - 1)];
    }

private:
    const std::vector<int> &m_key;
    int m_position = 0;
};

// The fixed width of two is what lets deciphering step through the text two characters at a time;
// 10 becomes " A".
QString cell(int byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char(' ')).toUpper();
}

} // namespace

QString CryptText(const QString &mode, const QString &key, const QString &text)
{
    if (mode != QLatin1String("E") && mode != QLatin1String("D"))
        return {};
    std::vector<int> keyCodes;
    for (QChar c : key) {
        const std::optional<int> code = codeOf(c);
        if (!code)
            return {};
        keyCodes.push_back(*code);
    }
    if (keyCodes.empty())
        return {};
    KeyWheel wheel(keyCodes);

    if (mode == QLatin1String("E")) {
        QString result = cell(StartByte);
        int running = StartByte;
        for (QChar c : text) {
            const std::optional<int> code = codeOf(c);
            if (!code)
                return {};
            // With the start value 167, "A" (65) gives 232 and "z" (122) gives 289 % 255 = 34,
            // before the key is applied.
            const int cipher = ((running + *code) % 255) ^ wheel.next();
            result += cell(cipher);
            running = cipher;
        }
        return result;
    }

    QString result;
    int running = hexValue(QStringView(text).left(2));
    for (qsizetype at = 2; at < text.size(); at += 2) {
        const int cipher = hexValue(QStringView(text).mid(at, 2));
        const int code = wheel.next() ^ cipher;
        // A value not above the running one means the sum wrapped: 34 against 167 gives 255 + 34 -
        // 167 = 122, while 232 gives 65 directly.
        result += charOf(code <= running ? 255 + code - running : code - running);
        running = cipher;
    }
    return result;
}

QString PasswordKey(const db::Connection &connection)
{
    return connection.settings().cipherKey;
}

} // namespace modEncryption
