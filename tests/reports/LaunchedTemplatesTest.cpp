#include "reports/ReportLauncher.h"
#include "reports/TemplateFiles.h"

#include "core/State.h"
#include "database/DemoData.h"
#include "platform/db/Catalog.h"
#include "platform/report/Report.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

QString read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program's sources, each file's text.
std::map<QString, QString> sources()
{
    std::map<QString, QString> texts;
    QDirIterator found(QStringLiteral(TEST_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString file = found.next();
        texts[file] = read(file);
    }
    return texts;
}

// The template names a text writes as string literals ("...\\Reports\\ChargeSlip.rpt",
// "CensusStation.RPT"), without their folders.
QStringList namedTemplates(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(?:[^"\\\n]|\\.)*?([A-Za-z0-9_\-]+\.rpt)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto m = literal.globalMatch(text); m.hasNext();)
        names << m.next().captured(1);
    return names;
}

// The database a launch names in a statement: a string literal that is one of the catalog's
// databases, in any letter case.
QStringList namedDatabases(const QString &statement, const QStringList &databases)
{
    static const QRegularExpression literal(QStringLiteral(R"re("([A-Za-z_]+)")re"));
    QStringList names;
    for (auto m = literal.globalMatch(statement); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (databases.contains(name, Qt::CaseInsensitive))
            names << name.toLower();
    }
    return names;
}

// The databases a report's data reads from, as the launcher moves them.
std::set<QString> databasesOf(const report::Report &report)
{
    std::set<QString> found;
    for (const QString &table : ModFunc::ReportTables(report))
        found.insert(table.section(QLatin1Char('.'), 0, 0).toLower());
    return found;
}

QString joined(const std::set<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    return list.join(QStringLiteral(", "));
}

// Every template the program names, launched as the program launches it, on the demo: the
// launcher moves every table of a report (and of each sub-report) to the one database its launch
// names, so a report whose tables live in two databases can never be launched, and one launched
// on another database than its tables' is refused ("the database ... has no table ...").
class DbLaunchedTemplates : public DbSessionTest
{
protected:
    DbLaunchedTemplates() : previous(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR)))
    {
        demo::fill(db());
    }
    ~DbLaunchedTemplates() override { ModFunc::setAppPath(previous); }

    static QString path(const QString &name) { return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + name; }

    const QString previous;
};

TEST_F(DbLaunchedTemplates, EveryTemplateTheProgramNamesIsLaunchedOnTheDatabaseItsTablesLiveIn)
{
    frame().messages.answerUnexpected(true);
    const QStringList databases = db().catalog().databases;
    const std::map<QString, QString> program = sources();

    // The templates named, with the file each resolves to; sub-report names written as files
    // ("Signature.rpt") resolve to none and are launched with their report.
    std::map<QString, QString> files;   // file -> name as first written
    for (const auto &[file, text] : program)
        for (const QString &name : namedTemplates(text))
            if (const std::optional<QString> found = ModFunc::TemplateFile(path(name)))
                files.emplace(*found, name);
    ASSERT_GT(files.size(), 50u);
    EXPECT_TRUE(files.contains(QStringLiteral(TEST_SOURCE_DIR "/reports/Report_Schedule.rpt")));

    // Each report's database: its tables' one database (none for a report without data).
    std::map<QString, QString> databaseOf;   // template's base name, lower case -> database
    for (const auto &[file, name] : files) {
        SCOPED_TRACE(file.toStdString());
        const report::Report report = report::Report::load(file);
        const std::set<QString> main = databasesOf(report);
        EXPECT_LE(main.size(), 1u) << "the report reads " << joined(main).toStdString();
        const QString database = main.empty() ? QStringLiteral("radiology") : *main.begin();
        databaseOf[QFileInfo(file).completeBaseName().toLower()] = database;

        // Launched as the program does: opened on its database, each sub-report on its own.
        const size_t told = frame().messages.shown().size();
        ModFunc::OpenReport(path(name), database, {});
        if (!core::state().handover.ReportOpened) {
            ADD_FAILURE() << "not opened on " << database.toStdString() << ": "
                          << (frame().messages.shown().size() > told ? frame().messages.shown().back().text.toStdString()
                                                                     : std::string());
            continue;
        }
        const std::shared_ptr<report::Report> opened = core::state().handover.CurrentReport;
        ASSERT_TRUE(opened);
        for (const auto &sub : opened->definition().subreports) {
            SCOPED_TRACE(sub->name.toStdString());
            const std::set<QString> own = databasesOf(opened->subreport(sub->name));
            EXPECT_LE(own.size(), 1u) << "the sub-report reads " << joined(own).toStdString();
            if (own.size() == 1)
                EXPECT_NO_THROW(ModFunc::OpenSubreport(sub->name, *own.begin(), {}));
        }
        // Filled from the demo: its statements run there. A procedure checks its own
        // arguments and refuses the empty ones, and rows the program hands are not here.
        if (opened->definition().data.type == report::DataSource::Type::Sql)
            EXPECT_NO_THROW(opened->run(db()));
    }

    // Where a launch writes its database beside the template's name, it is the template's.
    static const QRegularExpression statementEnd(QStringLiteral("[;{}]"));
    int launches = 0;
    for (const auto &[file, text] : program)
        for (const QString &statement : text.split(statementEnd)) {
            const QStringList named = namedDatabases(statement, databases);
            if (named.isEmpty())
                continue;
            for (const QString &name : namedTemplates(statement)) {
                const auto known = databaseOf.find(QFileInfo(name).completeBaseName().toLower());
                if (known == databaseOf.end())
                    continue;
                ++launches;
                SCOPED_TRACE((file + ": " + statement.simplified()).toStdString());
                EXPECT_TRUE(named.contains(known->second)) << "the template reads " << known->second.toStdString();
            }
        }
    EXPECT_GT(launches, 10);   // the scan found the launches
    EXPECT_TRUE(frame().messages.shown().empty());
}

// The check itself: a report that reads two databases, or is launched on another database than
// its tables', is told to the user and not opened.
TEST_F(DbLaunchedTemplates, AReportItsDatabaseDoesNotHoldIsRefusedAloud)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("reports"));
    ModFunc::setAppPath(folder.path());
    QFile file(folder.filePath(QStringLiteral("reports/Booked.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report><data><sql>SELECT s.HospNum, m.LastName FROM radiology.tbRadioSchedule s "
               "LEFT JOIN patient_data.tbMaster m ON m.HospNum = s.HospNum</sql></data>"
               "<detail><text>{LastName}</text></detail></report>");
    file.close();

    for (const char *database : {"RADIOLOGY", "PATIENT_DATA"}) {
        SCOPED_TRACE(database);
        frame().messages.expect(QStringLiteral("The report Booked.rpt could not be opened: "));
        ModFunc::PreviewReport(database, path("Booked.rpt"), "SCHEDULE", false, {});
        frame().messages.verify();
        EXPECT_FALSE(core::state().handover.ReportOpened);
        EXPECT_TRUE(frame().messages.shown().back().text.contains("has no table")) << frame().messages.shown().back().text.toStdString();
    }
}

} // namespace
