#pragma once
#include "platform/db/Connection.h"

#include <functional>

namespace db {

// Sees every statement any connection sends, in the backend's spelling, with its values, before
// it runs; empty unless a benchmark installs one to replay what a piece of work sends.
using StatementObserver = std::function<void(const QString &sql, const Params &params)>;
StatementObserver &statementObserver();

// The statements that changed rows (an INSERT, UPDATE or DELETE that changed one or more), of
// every connection, as they stand: a statement outside a transaction as it ran, one inside a
// transaction when the transaction commits; a transaction rolled back wrote nothing. One at a
// time, while it lives: a test hook that finds what a piece of work wrote.
class WriteRecorder
{
public:
    WriteRecorder();
    ~WriteRecorder();
    WriteRecorder(const WriteRecorder &) = delete;
    WriteRecorder &operator=(const WriteRecorder &) = delete;

    const std::vector<StatementWritten> &written() const { return m_written; }
    void clear() { m_written.clear(); }

    // The recorder that lives now; none outside tests.
    static WriteRecorder *current();
    void add(StatementWritten statement) { m_written.push_back(std::move(statement)); }

private:
    std::vector<StatementWritten> m_written;
};

} // namespace db
