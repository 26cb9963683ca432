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
#include "requests/shared/LineDepartment.h"
#include "results/entry/ResultDepartment.h"
#include "security/frmSetup.h"
#include "shell/frmMain.h"
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <map>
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

// A save that writes lines of another section makes the line's department current with its
// settings, and a failed save puts the department back: its settings come back through the loader,
// as the department's row holds them then, never as a copy taken before the save.
TEST_F(DbDepartmentSetupLoaders, AKeptDepartmentComesBackThroughTheLoader)
{
    staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
    addSetupRow(db(), QStringLiteral("CT"), {{"UnifiedSections", "1"}, {"ResultEdit", 1}});
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(core::state().setup.SetupUnifiedSections);

    const requests::DepartmentContextKeeper keeper;
    requests::switchToLineDepartment(QStringLiteral("CT"));
    ASSERT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(core::state().setup.SetupResultEdit, 1);
    // Meanwhile the department's row changes (the settings saved at another workstation).
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ResultEdit = 9 WHERE Department = 'XR'");
    keeper.restore();

    EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");
    EXPECT_EQ(core::state().setup.SetupResultEdit, 9);
    EXPECT_EQ(shown(missed(core::state().setup)), "ResultEdit: 9");
    EXPECT_TRUE(frame().messages.shown().empty());
}

// What the start-up has always had to read stops it when it cannot be read; the pricing and
// booking settings that rows made by the settings window or older rows may not hold read as off
// and are logged, so the program still starts.
TEST_F(DbDepartmentSetupLoaders, TheStartUpReadsAnUnsetPricingSettingAsOff)
{
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET AllowICURate = NULL, AllowERRate = '', SchedPerExam = 'maybe' "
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

// The writes of the department's setup record in the sources given (file name to text, comments
// removed), outside the loader, one "file: what (text)" each. A write by field is an assignment to
// a setting of the loader's list (a field named Setup and its column) or a pointer to a setting
// taken; a write of the whole record is an assignment, swap or exchange of a record held anywhere
// (any member or variable the sources declare of the record's type), a reference or pointer to a
// record that is not const, or the whole state assigned. The one exception is the state's reset
// to its values before any load, at the program's start.
QStringList writesOfTheRecord(const std::map<QString, QString> &sources)
{
    QStringList fields;
    for (const security::SetupColumn &c : security::setupColumns())
        fields << QStringLiteral("Setup") + QLatin1String(c.column);
    const QString loader = QStringLiteral("security/DepartmentSetup.");
    const QString reset = QStringLiteral("core/State.cpp");

    // Every name the sources hold a record under.
    const QRegularExpression held(QStringLiteral("\\bDepartmentSetup\\s+(\\w+)\\s*[;{=(]"));
    QStringList records{QStringLiteral("setup")};
    for (const auto &[file, text] : sources)
        for (auto m = held.globalMatch(text); m.hasNext();)
            records << m.next().captured(1);
    records.removeDuplicates();

    const QString names = records.join(QLatin1Char('|'));
    const QRegularExpression fieldWrite(QStringLiteral("(?:\\.|->)\\s*(Setup\\w+)\\s*(?:[|&^+-]?=)(?!=)"));
    const std::pair<const char *, QRegularExpression> wholeWrites[] = {
        {"a record assigned", QRegularExpression(QStringLiteral("(?:(?:\\.|->)\\s*|^\\s*)(?:%1)\\s*=(?!=)").arg(names),
                                                 QRegularExpression::MultilineOption)},
        {"a record swapped or exchanged",
         QRegularExpression(QStringLiteral("\\b(?:swap|exchange)\\s*\\([^;]*\\b(?:%1)\\b").arg(names))},
        {"a record copied over bytewise",
         QRegularExpression(QStringLiteral("\\bmem(?:cpy|move|set)\\s*\\([^;]*\\b(?:%1)\\b").arg(names))},
        {"a reference or pointer to a record that is not const",
         QRegularExpression(QStringLiteral("(?<!const )(?<!const core::)\\bDepartmentSetup\\s*[&*]"))},
        {"a pointer to a setting", QRegularExpression(QStringLiteral("DepartmentSetup\\s*::\\s*\\*"))},
        {"the whole state assigned", QRegularExpression(QStringLiteral("\\bstate\\(\\)\\s*=(?!=)"))},
    };
    QStringList writers;
    for (const auto &[file, text] : sources) {
        if (file.startsWith(loader))
            continue;
        for (auto m = fieldWrite.globalMatch(text); m.hasNext();) {
            const QString field = m.next().captured(1);
            if (fields.contains(field, Qt::CaseInsensitive))
                writers << file + QStringLiteral(": ") + field;
        }
        for (const auto &[what, pattern] : wholeWrites) {
            if (file == reset && QLatin1String(what) == QLatin1String("the whole state assigned"))
                continue;
            for (auto m = pattern.globalMatch(text); m.hasNext();)
                writers << file + QStringLiteral(": ") + QLatin1String(what) + QStringLiteral(" (")
                               + m.next().captured(0).simplified() + QLatin1Char(')');
        }
    }
    return writers;
}

// The program's own sources: no statement outside the loader writes the record, by field or
// whole, so a partial load, a copy put back or a second loader added anywhere fails here.
TEST(DepartmentSetupLoaders, NoStatementOutsideTheLoaderWritesTheRecord)
{
    const QString src = QStringLiteral(TEST_SOURCE_DIR "/src");
    std::map<QString, QString> sources;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        sources[QDir(src).relativeFilePath(path)] = withoutComments(QString::fromUtf8(file.readAll()));
    }
    EXPECT_GT(sources.size(), 500u);
    EXPECT_EQ(shown(writesOfTheRecord(sources)), "");
}

// The scan finds each kind of write, and passes over reads, copies taken and the loader itself.
TEST(DepartmentSetupLoaders, TheScanFindsEveryKindOfWrite)
{
    struct Case
    {
        const char *text;
        bool writes;
    };
    const Case cases[] = {
        {"s.setup.SetupExStat = true;", true},
        {"setup.SetupAllowERRate |= on;", true},
        {"core::state().setup = m_setup;", true},
        {"state().setup = {};", true},
        {"    setup = kept;", true},
        {"std::swap(core::state().setup, other);", true},
        {"const auto was = std::exchange(s.setup, core::DepartmentSetup());", true},
        {"std::memcpy(&s.setup, &copy, sizeof copy);", true},
        {"core::DepartmentSetup &setup = core::state().setup;", true},
        {"core::DepartmentSetup *record = &core::state().setup;", true},
        {"bool core::DepartmentSetup::*flag = &core::DepartmentSetup::SetupPacs;", true},
        {"core::state() = core::State{};", true},
        {"struct Keeper { core::DepartmentSetup kept; }; void f(Keeper &k) { k.kept = core::state().setup; }", true},
        {"if (s.setup.SetupExStat == on) return;", false},
        {"const core::DepartmentSetup &setup = core::state().setup;", false},
        {"const core::DepartmentSetup copy = core::state().setup; use(copy.SetupPacs);", false},
        {"department.RevenueCashBasis = basis;", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList found = writesOfTheRecord({{QStringLiteral("requests/Sample.cpp"), QLatin1String(c.text)}});
        EXPECT_EQ(!found.isEmpty(), c.writes) << shown(found);
        EXPECT_TRUE(writesOfTheRecord({{QStringLiteral("security/DepartmentSetup.cpp"), QLatin1String(c.text)}}).isEmpty());
    }
}

} // namespace
