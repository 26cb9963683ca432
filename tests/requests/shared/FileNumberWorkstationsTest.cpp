#include "requests/inpatient/frmInPatient.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "database/Database.h"
#include "lookups/clsVodorAzivoz.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two workstations on the demo hospital's X-ray department (file numbers "XR-", the counter at
// 1200): the session's connection and a second one, each with an in-patient window of its own.
class DbFileNumberWorkstations : public DbSessionTest
{
protected:
    DbFileNumberWorkstations()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        m_other = database().connectAgain();
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        auto searcher = std::make_unique<clsVodorAzivoz>();
        searcher->Initialize_Classes();
        searcher->InitConnection = &db();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "RAD01";
        s.session.UserEmployeeCode = "RAD01";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.ris.RisUseFileNumber = true;
    }
    ~DbFileNumberWorkstations() override { core::state().session.CurrentUser.SQLConnection = &db(); }

    db::Connection &other() { return *m_other; }
    // What a workstation does goes through its own connection.
    void at(db::Connection &workstation) { core::state().session.CurrentUser.SQLConnection = &workstation; }
    void load(frmInPatient &w, const char *idNum, const char *hospNum, const char *last)
    {
        w.Form_Load();
        w.txtAdmNo->setText(idNum);
        w.txtHospNo->setText(hospNum);
        w.txtSname->setText(last);
        w.pickPatient(idNum, hospNum);
    }
    QStringList numbersOf(const char *hospNum)
    {
        const db::Recordset rs = db().query("SELECT FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID = 'XR' "
                                            "AND HospNum = :h ORDER BY ID",
                                            {{":h", hospNum}});
        QStringList numbers;
        for (int row = 0; row < rs.count(); ++row)
            numbers << rs.text(row, "FileNum");
        return numbers;
    }

private:
    std::unique_ptr<db::Connection> m_other;
};

// Both press "*New" before either saves and are offered one number; each save takes a number of
// its own with the counter, and the second window shows the one it got.
TEST_F(DbFileNumberWorkstations, NewOnTwoWorkstationsStoresTwoNumbers)
{
    frmInPatient first;
    frmInPatient second;
    at(db());
    load(first, "2400502", "100502", "VILLAREAL");
    at(other());
    load(second, "2400504", "100504", "VILLAFLOR");

    at(db());
    first.CmdNewFileNo->click();
    at(other());
    second.CmdNewFileNo->click();
    const QString offered = first.txtFileNumber->text();
    ASSERT_TRUE(offered.startsWith("XR-1201")) << offered.toStdString();
    EXPECT_EQ(second.txtFileNumber->text().left(7), "XR-1201");

    at(db());
    frame().messages.expect("File Number Saved!");
    first.cmdSaveFileNum->click();
    at(other());
    frame().messages.expect("File Number Saved!");
    second.cmdSaveFileNum->click();
    frame().messages.verify();

    EXPECT_EQ(numbersOf("100502"), QStringList{offered});
    ASSERT_EQ(numbersOf("100504").size(), 1);
    EXPECT_TRUE(numbersOf("100504").first().startsWith("XR-1202")) << numbersOf("100504").first().toStdString();
    EXPECT_EQ(second.txtFileNumber->text(), numbersOf("100504").first());
    EXPECT_EQ(db().query("SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'").text(0, "FileNumber"),
              "1202");

    // Saving again what the patient holds adds nothing, and takes no number.
    frame().messages.expect("File Number Saved!");
    second.cmdSaveFileNum->click();
    EXPECT_EQ(numbersOf("100504").size(), 1);
    EXPECT_EQ(db().query("SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'").text(0, "FileNumber"),
              "1202");
}

// A typed number that another patient holds is refused by name, and nothing is stored.
TEST_F(DbFileNumberWorkstations, AnotherPatientsTypedNumberIsRefused)
{
    frmInPatient window;
    at(other());
    load(window, "2400504", "100504", "VILLAFLOR");
    QTest::keyClicks(window.txtFileNumber, "xr-1199");
    frame().messages.expect("The File Num. XR-1199 is assigned to VILLANUEVA, ROBERTO DIZON (hospital number 100501). "
                            "Nothing was saved.");
    window.cmdSaveFileNum->click();
    frame().messages.verify();
    EXPECT_EQ(numbersOf("100504"), QStringList());
    EXPECT_EQ(numbersOf("100501"), QStringList{"XR-1199"});
}

} // namespace
