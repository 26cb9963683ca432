#include "shell/ProgramUpdate.h"

#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The update step in a program folder of the test's own, on a system that runs batch files or
// not, recording what it would start.
class DbProgramUpdate : public DbSessionTest
{
protected:
    void hospital(const QVariant &updateFlag)
    {
        insert("patient_data.tbHospitalInfo", {{"ClientName", "T"}, {"Company", "H"}, {"isRISUpdateAvail", updateFlag}});
    }
    void line(int number, const QVariant &code)
    {
        insert("radiology.tblBatchLineCodes", {{"lineNumber", number}, {"lineCode", code}});
    }
    void allow(const char *value)
    {
        QFile ini(m_folder.filePath(QLatin1String(ModFunc::UpdateSettingName)));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[update]\nrun_batch=") + value + "\n");
    }
    void forbid() { QFile::remove(m_folder.filePath(QLatin1String(ModFunc::UpdateSettingName))); }
    void run(bool batchFilesRun)
    {
        ModFunc::ProgramUpdateSurroundings s;
        s.programFolder = m_folder.path();
        s.batchFilesRun = batchFilesRun;
        s.start = [this](const QString &batch) {
            started.push_back(batch);
            return true;
        };
        ModFunc::RunProgramUpdate(db(), s);
    }
    QString batchPath() const { return m_folder.filePath(QLatin1String(ModFunc::UpdateBatchName)); }
    std::optional<QByteArray> batch() const
    {
        QFile f(batchPath());
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    QStringList started;

private:
    QTemporaryDir m_folder;
};

// The server's date is 3 February 2024: the dated line copies to a name with 2.3.2024 in it,
// whatever the workstation's regional date form, and the next line answers the copy's question.
TEST_F(DbProgramUpdate, TheBatchHoldsTheStoredLinesWithTheDatedCopyRule)
{
    hospital("1");
    line(3, "xcopy \\\\ris\\update\\imaging.exe c:\\ris\\imaging{date}");
    line(1, "@echo off");
    line(2, "echo {date} is not at the end");
    line(4, QVariant());
    line(5, "xcopy a b{DATE}");   // the marker is lower case only
    {
        QFile old(batchPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("del /q c:\\ris\\*.*\r\n");   // an earlier update's line must not run again
    }
    allow("1");
    run(true);

    EXPECT_EQ(batch(), QByteArray("@echo off\r\n"
                                  "echo {date} is not at the end\r\n"
                                  "xcopy \\\\ris\\update\\imaging.exe c:\\ris\\imaging_2.3.2024.exe /c /i /q /h /r /k /y\r\n"
                                  "F\r\n"
                                  "\r\n"
                                  "xcopy a b{DATE}\r\n"));
    EXPECT_EQ(started, QStringList{batchPath()});
}

// Without an update waiting nothing is written and nothing runs.
TEST_F(DbProgramUpdate, NoUpdateWaitingWritesNothing)
{
    line(1, "@echo off");
    allow("1");
    for (const std::optional<QVariant> &flag : {std::optional<QVariant>(), std::optional<QVariant>(QVariant()),
                                                std::optional<QVariant>("0"), std::optional<QVariant>(""),
                                                std::optional<QVariant>(" 1")}) {
        SCOPED_TRACE(flag ? flag->toString().toStdString() : "no row");
        db().execute("DELETE FROM patient_data.tbHospitalInfo");
        if (flag)
            hospital(*flag);
        run(true);
        EXPECT_FALSE(batch().has_value());
        EXPECT_TRUE(started.isEmpty());
    }
}

// The batch runs commands from the database on the workstation: only where batch files run and
// the setting beside the program allows it. Otherwise it is written, and the log says why it
// did not run. An empty batch table still gives a (blank) batch.
TEST_F(DbProgramUpdate, TheBatchStartsOnlyWhereAllowed)
{
    hospital("1");
    struct Case
    {
        bool batchFilesRun;
        const char *setting;   // nullptr: no setting file
        bool starts;
        const char *logged;
    };
    const Case cases[] = {
        {false, "1", false, "batch files do not run"},
        {true, nullptr, false, "does not allow it"},
        {true, "0", false, "does not allow it"},
        {true, "maybe", false, "does not allow it"},
        {true, "1", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(none)") + (c.batchFilesRun ? " runs" : ""));
        started.clear();
        if (c.setting)
            allow(c.setting);
        else
            forbid();
        run(c.batchFilesRun);
        EXPECT_EQ(batch(), QByteArray());
        EXPECT_EQ(started.size(), c.starts ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(frame().diagnostics().contains(QLatin1String(c.logged)));
        }
    }
}

// A failure ends the step quietly (logged); the program's end goes on.
TEST_F(DbProgramUpdate, AFailureIsLoggedAndPassedOver)
{
    hospital("1");
    db().execute("DROP TABLE radiology.tblBatchLineCodes");
    run(true);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(frame().diagnostics().contains(QLatin1String("update batch")));
}

} // namespace
