#pragma once
#include <QString>

// A typed code as its table keeps it, so that the check that a code is new and the write of it
// see one form. The database compares codes without regard to case but with their blanks: "XR "
// would be a second code beside "XR". Each table's key goes through one of these, at its check
// and at its write alike.
namespace codekey {

// Codes kept in capitals (department revenue codes, section types, reference suffixes): blanks
// around the code dropped, upper case.
QString upper(const QString &typed);
// Codes kept as typed (film sizes, result formats, consignment items, coded interpretations):
// blanks around the code dropped.
QString asTyped(const QString &typed);

} // namespace codekey
