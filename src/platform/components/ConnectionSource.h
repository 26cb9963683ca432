#pragma once
#include "platform/components/Error.h"

#include <functional>

namespace db { class Connection; }

namespace components {

// Where a component finds its connection: asked at each use, never kept. A log-off closes the
// session's connection and a log-in opens another, so a component that kept the one it was
// handed would go on working on a closed connection. The program hands the components a source
// that reads the session's current connection; a test may hand a fixed one.
class ConnectionSource
{
public:
    ConnectionSource() = default;
    ConnectionSource(std::function<db::Connection *()> current)
        : m_current(std::move(current))
    {
    }
    ConnectionSource(db::Connection *fixed)
    {
        if (fixed)
            m_current = [fixed] { return fixed; };
    }

    // The connection at this moment; nullptr when there is none (no source, or logged off).
    db::Connection *get() const { return m_current ? m_current() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // The connection at this moment, or Error when there is none.
    db::Connection &operator*() const
    {
        if (db::Connection *connection = get())
            return *connection;
        throw Error(QStringLiteral("The component has no connection to the database."));
    }

private:
    std::function<db::Connection *()> m_current;
};

} // namespace components
