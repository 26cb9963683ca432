#pragma once
#include <QString>

// Employees' passwords are kept only as salted, deliberately slow hashes (Argon2id in the
// standard "$argon2id$..." text form, which carries its own salt and cost), never in clear.
namespace crypto {

enum class HashCost {
    Interactive,   // what the program stores: costly enough to slow a guessing attack
    Minimal,       // tests only: the same form, computed in a moment
};

// The hash of a password; every call draws a new salt, so two hashes of one password differ.
// Throws std::runtime_error when the machine lacks the memory the cost asks for.
QString hashPassword(const QString &password, HashCost cost = HashCost::Interactive);

// True when the password is the one the hash was made from. A malformed or empty hash is false.
bool verifyPassword(const QString &hash, const QString &password);

} // namespace crypto
