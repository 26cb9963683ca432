#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

using crypto::HashCost;

TEST(PasswordHash, MatchesOnlyThePasswordItWasMadeFrom)
{
    const QString password = QStringLiteral("Säkret 9");
    const QString hash = crypto::hashPassword(password, HashCost::Minimal);
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(hash.contains(QLatin1String("Säkret")));
    EXPECT_TRUE(crypto::verifyPassword(hash, password));
    for (const char *other : {"", "Säkret", "säkret 9", "Säkret 9 "})
        EXPECT_FALSE(crypto::verifyPassword(hash, QString::fromUtf8(other))) << other;
    // Salted: the same password never gives the same text twice.
    EXPECT_NE(crypto::hashPassword(password, HashCost::Minimal), hash);
}

// A password stored in clear (or anything else that is not a hash) lets nobody in.
TEST(PasswordHash, TextThatIsNoHashMatchesNothing)
{
    for (const char *stored : {"", "admin123", "$argon2id$v=19$m=8,t=1,p=1$broken"}) {
        EXPECT_FALSE(crypto::verifyPassword(QString::fromLatin1(stored), QString::fromLatin1(stored))) << stored;
        EXPECT_FALSE(crypto::verifyPassword(QString::fromLatin1(stored), QString())) << stored;
    }
}
