#pragma once
#include <QString>
#include <stdexcept>

namespace components {

// An in-house component that is missing or that failed inside one of its members. The text is
// the component's own description of what went wrong; callers show it after their own words.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &description);
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

} // namespace components
