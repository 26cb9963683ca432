#include "platform/errors/DiagnosticLog.h"
#include "support/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DiagnosticLog : public ::testing::Test
{
protected:
    DiagnosticLog() : m_previous(errors::logPath()) {}
    ~DiagnosticLog() override { errors::setLogPath(m_previous); }

    QTemporaryDir m_dir;

private:
    QString m_previous;
};

// The log holds statements and names from the hospital's rows: nobody else on the machine reads it.
TEST_F(DiagnosticLog, TheLogAndItsNewFolderAreTheUsersAlone)
{
    const QString path = m_dir.filePath(QStringLiteral("imaging-client/diagnostics.log"));
    errors::setLogPath(path);
    errors::log(QStringLiteral("test"), QStringLiteral("something failed"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFile::permissions(path) & 0x0fff, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & 0x0fff,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Whoever made the log's folder first (another part of the program, under an umask that opens
// everything) and whatever mode a log left from before has, the next entry leaves both the
// user's alone; so does the folder the program keeps the user's other files in.
TEST_F(DiagnosticLog, AFolderOrLogOthersCouldReadIsNarrowedAtTheNextEntry)
{
    const Umask umask(0);
    const QString folder = m_dir.filePath(QStringLiteral("imaging-client"));
    const QString path = folder + QStringLiteral("/diagnostics.log");
    errors::setLogPath(path);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(modeOf(folder), mode_t(0777));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an entry of an older run\n");
    }
    ASSERT_EQ(modeOf(path), mode_t(0666));
    EXPECT_EQ(errors::logFolder(), folder);
    EXPECT_EQ(modeOf(folder), mode_t(0700));

    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    errors::log(QStringLiteral("test"), QStringLiteral("something failed"));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("an entry of an older run\n"));
}

// A text of megabytes (a statement with a picture in it) is cut, on a whole character, and the
// next entry is still written in full.
TEST_F(DiagnosticLog, AnEntryIsCutAt64KilobytesOnAWholeCharacter)
{
    const QString path = m_dir.filePath(QStringLiteral("diagnostics.log"));
    errors::setLogPath(path);
    errors::log(QStringLiteral("huge"), QString(300 * 1024, QChar(0x00e9)));   // two bytes each in UTF-8
    errors::log(QStringLiteral("next"), QStringLiteral("after the huge one"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype second = text.indexOf("  next\n");
    ASSERT_GT(second, 0);
    const QByteArray first = text.left(text.lastIndexOf('\n', second) + 1);
    EXPECT_LE(first.size(), 64 * 1024);
    EXPECT_GT(first.size(), 60 * 1024);
    EXPECT_TRUE(first.contains("[entry cut at 64 KB of "));
    EXPECT_EQ(QString::fromUtf8(first).toUtf8(), first);   // no broken character at the cut
    EXPECT_TRUE(text.endsWith("    after the huge one\n"));
}

} // namespace
