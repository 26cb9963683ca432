#pragma once
#include <QString>
#include <stdexcept>

// An error the old runtime would have raised, with its number: the editor's messages quote the
// number to the user ("Error # 53 - File not found"), so the conditions keep the numbers users
// and the help desk know.
namespace rt {

enum ErrorNumber : int {
    TypeMismatch = 13,
    DivisionByZero = 11,
    Overflow = 6,
    FileNotFound = 53,
    FileAccess = 75,
    InvalidFileFormat = 321,
    InvalidPicture = 481,
    // A common dialog told to report Cancel as an error.
    CancelError = 32755,
};

// The old runtime's description of each number above.
QString errorDescription(int number);

class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const QString &description);

    int number() const { return m_number; }
    QString description() const { return QString::fromStdString(what()); }

private:
    int m_number;
};

} // namespace rt
