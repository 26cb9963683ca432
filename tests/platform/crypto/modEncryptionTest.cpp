#include "platform/crypto/modEncryption.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("ZEPHYRQUANTOL");

QString crypt(const char *mode, const QString &text, const QString &key = Key)
{
    return modEncryption::CryptText(QLatin1String(mode), key, text);
}

// Worked out by hand from the cipher's steps with the start byte A7: "A" is (167 + 65) mod 255
// = E8, xor "Z" (5A) = B2; the third cell of "pass" is 0A, a blank and one digit; the fourteenth
// letter of the alphabet text takes the key's first letter again.
TEST(CryptText, EnciphersAsWorkedOutByHand)
{
    const std::pair<QString, QString> vectors[] = {
        {QString(), QStringLiteral("A7")},
        {QStringLiteral("A"), QStringLiteral("A7B2")},
        {QStringLiteral("pass"), QStringLiteral("A742E6 A35")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("A7B2B1A4A0BC51C947D152C959EA63F71821")},
    };
    for (const auto &[plain, enciphered] : vectors) {
        SCOPED_TRACE(plain.toStdString());
        EXPECT_EQ(crypt("E", plain), enciphered);
        EXPECT_EQ(crypt("D", enciphered), plain);
    }
}

// Every character of the code page comes back; code 0 comes back as 255, which the sum modulo
// 255 cannot tell from it.
TEST(CryptText, DecipheringGivesBackEveryCodeFrom1To255)
{
    QStringDecoder codePage("windows-1252");
    ASSERT_TRUE(codePage.isValid());
    QByteArray codes;
    for (int code = 1; code <= 255; ++code)
        codes.append(char(code));
    // The five codes the code page leaves undefined stand for themselves.
    QString text = codePage.decode(codes);
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        text[code - 1] = QChar(code);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(crypt("D", crypt("E", text)), text);
    EXPECT_EQ(crypt("D", crypt("E", QStringLiteral("a") + QChar(0) + QStringLiteral("b"))),
              QStringLiteral("a") + QChar(0xFF) + QStringLiteral("b"));
}

TEST(CryptText, OnlyEAndDAreModes)
{
    for (const char *mode : {"e", "d", "", "X", "ED"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(crypt(mode, QStringLiteral("pass")), QString());
        EXPECT_EQ(crypt(mode, QStringLiteral("A742E6 A35")), QString());
    }
}

// What cannot be enciphered gives nothing, so a caller never sends a half-enciphered password.
TEST(CryptText, ATextOutsideTheCodePageOrAnEmptyKeyEnciphersToNothing)
{
    EXPECT_EQ(crypt("E", QStringLiteral("pass\u03A9")), QString());
    EXPECT_EQ(crypt("E", QStringLiteral("pass"), QString()), QString());
    EXPECT_EQ(crypt("E", QStringLiteral("\u20AC")).size(), 4);   // the euro sign is in the code page
}

TEST(CryptText, MalformedCellsDecipherWithoutFailing)
{
    for (const char *text : {"", "A", "A7", "ZZ", "A7B", "A7ZZQQ", "A7  ", "A7B2B", "  B2", "A7\u00e9\u00e9"}) {
        SCOPED_TRACE(text);
        const QString plain = crypt("D", QString::fromUtf8(text));
        EXPECT_LE(plain.size(), (QString::fromUtf8(text).size() - 1) / 2);
    }
    EXPECT_EQ(crypt("D", QStringLiteral("A7b2")), QStringLiteral("A"));   // lower-case digits read too
}

TEST(CryptText, AnotherKeyGivesAnotherText)
{
    const QString other = crypt("E", QStringLiteral("pass"), QStringLiteral("OTHERKEY"));
    EXPECT_NE(other, crypt("E", QStringLiteral("pass")));
    EXPECT_NE(crypt("D", other), QStringLiteral("pass"));
    EXPECT_EQ(crypt("D", other, QStringLiteral("OTHERKEY")), QStringLiteral("pass"));
}

} // namespace
