#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// For as long as it lives, the workstation's connection.ini (in a configuration folder of its
// own) names the test's mail server on this machine at `port`, with the mail password in the
// environment; the earlier configuration folder comes back after it.
class WorkstationMailServer
{
public:
    explicit WorkstationMailServer(quint16 port) : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        QDir().mkpath(m_folder.filePath("imaging-client"));
        QFile ini(m_folder.filePath("imaging-client/connection.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(QStringLiteral("[mail]\nurl=smtp://127.0.0.1:%1\ntls=none\nuser=radiology\n").arg(port).toUtf8());
        qputenv("IMAGING_MAIL_PASSWORD", "mail-Secret-7");
    }
    ~WorkstationMailServer()
    {
        if (m_previous.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previous);
    }
    WorkstationMailServer(const WorkstationMailServer &) = delete;
    WorkstationMailServer &operator=(const WorkstationMailServer &) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};
