// One load of a department's settings: whichever road reads the department's setup row (the
// log-in, a department switch, a window's own reload), every setting the record holds is the
// department's stored value afterwards. The settings are the loader's own list of columns.

#include "security/DepartmentSetup.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "platform/components/clsCurrentUser.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivable/frmReceivableEntry.h"
#include "results/entry/ResultDepartment.h"
#include "security/frmSetup.h"
#include "shell/frmMain.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using SetupRecord = core::DepartmentSetup;

// The value seeded for a column: every one differs from the record's value before any load
// (off, empty, 0), so a road that misses a setting shows it.
QVariant seeded(const security::SetupColumn &c, int index)
{
    if (c.flag)
        return QStringLiteral("1");
    if (c.whole)
        return 7;
    // Short enough for the narrowest text column (one character).
    return QString(QChar(u'A' + index % 26));
}

// The settings of the record that differ from the seeded row, one "column: held" each.
QStringList missed(const SetupRecord &setup)
{
    QStringList differing;
    int index = 0;
    for (const security::SetupColumn &c : security::setupColumns()) {
        const QVariant want = seeded(c, index++);
        QString held;
        bool same = false;
        if (c.flag) {
            same = setup.*c.flag;
            held = QString::number(setup.*c.flag);
        } else if (c.whole) {
            same = setup.*c.whole == want.toInt();
            held = QString::number(setup.*c.whole);
        } else {
            same = setup.*c.text == want.toString();
            held = setup.*c.text;
        }
        if (!same)
            differing << QLatin1String(c.column) + QStringLiteral(": ") + held;
    }
    return differing;
}

std::string shown(const QStringList &list)
{
    return list.join(QStringLiteral(", ")).toStdString();
}

// X-ray is where the log-in lands; its setup row holds every setting away from its default.
class DbDepartmentSetupLoaders : public DbTest
{
protected:
    DbDepartmentSetupLoaders()
    {
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1) VALUES ('', 'H', 'Main St')");
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addEmployee(db(), QStringLiteral("ADM"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("ADM"), QStringLiteral("A"));
        demo::Row row;
        int index = 0;
        for (const security::SetupColumn &c : security::setupColumns())
            row.emplace_back(QLatin1String(c.column), seeded(c, index++));
        addSetupRow(db(), QStringLiteral("XR"), row);
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbDepartmentSetupLoaders() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }
    void logIn()
    {
        staff::logInWith(QStringLiteral("ADM"), QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());
        ASSERT_TRUE(ui::isLoaded<frmMain>());
    }

private:
    clsCurrentUser::Connector m_previous;
};

TEST_F(DbDepartmentSetupLoaders, EverySettingHoldsTheStoredValueAfterTheLogInTheSwitchAndEveryWindowsReload)
{
    ASSERT_GT(security::setupColumns().size(), 50u);
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(shown(missed(core::state().setup)), "") << "after the log-in";

    // Each road starts from a record that holds nothing of the department.
    struct Road
    {
        const char *name;
        std::function<void()> load;
    };
    const Road roads[] = {
        {"the department switch",
         [] {
             StoredProcs::SetCurrentDepartment(QStringLiteral("XR"));
             StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
         }},
        {"the in-patient window's mark-up load", [] { ui::form<frmInPatient>().GetMarkUps(); }},
        {"the out-patient window's mark-up load", [] { ui::form<frmOutPatient>().GetMarkUps(); }},
        {"the assessment's mark-up load", [] { ui::form<frmAssess>().GetMarkUps(); }},
        {"the charge account's mark-up load", [] { ui::form<frmReceivableEntry>().GetMarkUps(); }},
        {"the settings window's opening",
         [] {
             frame().windows.onShow<frmSetup>([](frmSetup &w) { w.close(); });
             ui::showModal(ui::form<frmSetup>());
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        core::state().setup = SetupRecord();
        ASSERT_NO_FATAL_FAILURE(road.load());
        EXPECT_EQ(shown(missed(core::state().setup)), "");
    }

    // The result window keeps a record of its own department, read by the same load.
    EXPECT_EQ(shown(missed(ResultDepartment::load(QStringLiteral("XR")).setup)), "") << "the result window's department";
    EXPECT_TRUE(frame().messages.shown().empty());
}

// What the start-up has always had to read stops it when it cannot be read; the pricing and
// booking settings that rows made by the settings window or older rows may not hold read as off
// and are logged, so the program still starts.
TEST_F(DbDepartmentSetupLoaders, TheStartUpReadsAnUnsetPricingSettingAsOff)
{
    db().execute("UPDATE radiology.tbRadioSetup SET AllowICURate = NULL, AllowERRate = '', SchedPerExam = 'maybe' "
                 "WHERE Department = 'XR'");
    ASSERT_NO_FATAL_FAILURE(logIn());
    const SetupRecord &setup = core::state().setup;
    EXPECT_FALSE(setup.SetupAllowICURate);
    EXPECT_FALSE(setup.SetupAllowERRate);
    EXPECT_FALSE(setup.SetupSchedPerExam);
    EXPECT_TRUE(setup.SetupAllowZeroOnHand);
    EXPECT_TRUE(frame().messages.shown().empty());
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains(QLatin1String("read as off: AllowICURate, AllowERRate, SchedPerExam"))) << log.toStdString();
}

QString withoutComments(QString text)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    return text.remove(block).remove(line);
}

// The program's own sources: no statement outside the loader writes a setting of the record (a
// field named Setup and a column of the loader's list), nor takes a pointer to one, so a partial
// load added anywhere fails here.
TEST(DepartmentSetupLoaders, NoStatementOutsideTheLoaderWritesASetting)
{
    QStringList fields;
    for (const security::SetupColumn &c : security::setupColumns())
        fields << QStringLiteral("Setup") + QLatin1String(c.column);
    const QRegularExpression assignment(QStringLiteral("(?:\\.|->)\\s*(Setup\\w+)\\s*(?:[|&^+-]?=)(?!=)"));
    const QRegularExpression pointer(QStringLiteral("DepartmentSetup\\s*::\\s*\\*"));
    const QString src = QStringLiteral(TEST_SOURCE_DIR "/src");
    const QString loader = QStringLiteral("security/DepartmentSetup.");
    QStringList writers;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(src).relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        if (relative.startsWith(loader))
            continue;
        const QString text = withoutComments(QString::fromUtf8(file.readAll()));
        for (auto m = assignment.globalMatch(text); m.hasNext();) {
            const QString field = m.next().captured(1);
            if (fields.contains(field, Qt::CaseInsensitive))
                writers << relative + QStringLiteral(": ") + field;
        }
        if (pointer.match(text).hasMatch())
            writers << relative + QStringLiteral(": a pointer to a setting");
    }
    EXPECT_GT(files, 500);
    EXPECT_EQ(shown(writers), "");
}

} // namespace
