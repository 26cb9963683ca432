/*
 * Makes and checks password hashes with libsodium. Both entry points start the library first, then
 * hash the UTF-8 bytes of the password, so a password with accented letters verifies only if its
 * characters encode to the same bytes each time.
 */
#include "platform/crypto/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace crypto {

static void initialise()
{
    // sodium_init is safe to call again; below zero means the library cannot run at all.
    if (sodium_init() < 0)
        throw std::runtime_error("The password library could not start.");
}

QString hashPassword(const QString &password, HashCost cost)
{
    initialise();
    const QByteArray plain = password.toUtf8();
    const bool minimal = cost == HashCost::Minimal;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to protect the password.");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    initialise();
    const QByteArray stored = hash.trimmed().toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a text that long cannot be a hash
    // hashPassword returned, and it is refused before the library parses it.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), quint64(plain.size())) == 0;
}

} // namespace crypto
