/*
 * Maps the old runtime's error numbers to their wording and builds the exception that carries
 * both, the one-argument form taking its text from the same lookup.
 */
#include "platform/types/RuntimeError.h"

namespace rt {

QString errorDescription(int number)
{
    switch (number) {
    case Overflow: return QStringLiteral("Overflow");
    case DivisionByZero: return QStringLiteral("Division by zero");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case FileNotFound: return QStringLiteral("File not found");
    case FileAccess: return QStringLiteral("Path/File access error");
    case InvalidFileFormat: return QStringLiteral("Invalid file format");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    case CancelError: return QStringLiteral("Cancel was selected.");
    // A number outside the list still gets a text, so the lookup has no failing case.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

// The base class holds the description as UTF-8, and description() reads it back from what().
RuntimeError::RuntimeError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number)
{
}

} // namespace rt
