#pragma once
#include "platform/components/clsCurrentUser.h"
#include "support/TestDatabase.h"

#include <memory>

// Cuts the session's connection (core::db()) as a server that goes away would, and brings it
// back. On the server the test's database stops taking connections and the session's own is
// ended, so every statement finds it gone and cannot open it again until back(). The embedded
// file has no server to stop: the session loses its connection, as when the file's drive goes
// away, a new session cannot open one, and both come back at back() (a session that was closed
// meanwhile, by a log-off, stays closed).
class ConnectionCut
{
public:
    explicit ConnectionCut(TestDatabase &database);
    ~ConnectionCut();
    ConnectionCut(const ConnectionCut &) = delete;
    ConnectionCut &operator=(const ConnectionCut &) = delete;

    void back();

private:
    TestDatabase &m_database;
    std::unique_ptr<db::Connection> m_admin;
    db::Connection *m_session = nullptr;
    bool m_loggedIn = false;
    clsCurrentUser::Connector m_connector;
    bool m_cut = true;
};
