#pragma once
#include <QString>

namespace db { class Connection; }

// The cipher in which a password typed into a verification dialog travels to the verify
// procedure. It is the transport form that procedure expects, not a protection: anyone with the
// key reads the text back. The passwords themselves are kept only as hashes (PasswordHash.h).
//
// Characters count by their code in the Western single-byte code page 1252. The enciphered text
// is the start byte as two upper-case hex digits, then one two-character cell per character: the
// cipher byte in upper-case hex, right-aligned, a blank before a single digit.
namespace modEncryption {

// Mode "E" enciphers, "D" deciphers (exactly these, case counts); any other mode gives "".
// "E" also gives "" for an empty key or a text with a character outside code page 1252, which
// cannot be enciphered; every other text enciphers to at least the two digits of the start byte.
// "D" never fails: a cell without a hex digit reads as 0 and gives a wrong character.
QString CryptText(const QString &mode, const QString &key, const QString &text);

// The key every caller enciphers passwords with: the connection's setting (connection.ini's
// cipher_key, "ZEPHYRQUANTOL" unless a site sets another), so a workstation and the verify
// procedure it calls always agree.
QString PasswordKey(const db::Connection &connection);

} // namespace modEncryption
