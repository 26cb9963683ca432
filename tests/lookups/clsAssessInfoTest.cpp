/*
 * Runs the cash assessment's patient look-up against a small session database and checks both the
 * values that come back and the procedure call that went out. The fixture stores two patients, one
 * with an admission and one with an outpatient registration, and the tests work on the shared
 * clsAssessInfo. PatientInformationFound fills that object when its search ends in one patient,
 * while PatientList hands back the rows and is empty when there are none. A second fixture brings
 * a catalog whose last-name search throws, to follow the error path.
 */
#include "lookups/clsAssessInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "platform/db/Catalog.h"

#include <QGuiApplication>

namespace {

// O'NEIL's name is stored with a backtick, as the hospital stores names; ONEAL shares the start.
class DbAssessInfo : public DbSessionTest
{
protected:
    explicit DbAssessInfo(const db::Catalog &catalog) : DbSessionTest(catalog) { fill(); }
    DbAssessInfo() { fill(); }
    void fill()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "PASCUAL", .firstName = "LOURDES"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "O`NEIL", .firstName = "ANA", .birthDate = QDate(1990, 1, 15),
                                .more = {{"Sex", "F"}, {"Town", "Pasig"}}});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "ONEAL", .firstName = "BEN"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .attendingDoctor = "D1"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H2"});
        // The shared object outlives a test, so it is replaced here; otherwise a field filled by
        // an earlier test could pass for a result of this one.
        clsAssessInfo::shared() = clsAssessInfo{};
        db().setRecordCalls(true);
    }
    clsAssessInfo &info() { return clsAssessInfo::shared(); }
};

TEST_F(DbAssessInfo, AnApostropheReachesTheProcedureAsABacktick)
{
    ASSERT_TRUE(info().PatientInformationFound(6, 3, "O'NEIL"));
    EXPECT_EQ(db().calls().back().name, "radiology.Radio_CashAssessmentInfo_WithLastNameSearching");
    EXPECT_EQ(db().calls().back().arguments,
              (std::vector<QVariant>{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("O`NEIL")}));
    EXPECT_EQ(info().Idnumber, "2400001");
    EXPECT_EQ(info().HospNumber, "H1");
    EXPECT_EQ(info().ReqDocID, "D1");
    EXPECT_EQ(info().ReqDocName, "LOURDES PASCUAL");
    EXPECT_EQ(info().BirthDate, "01/15/1990");
    EXPECT_EQ(info().Sex, "F");
    EXPECT_EQ(info().Address, "Pasig");
    EXPECT_EQ(info().Barangay, "");
}

TEST_F(DbAssessInfo, OnlyOnePatientIsARecordAndTheOthersKeepThePrevious)
{
    ASSERT_TRUE(info().PatientInformationFound(5, 2, "24001OP"));
    EXPECT_EQ(info().LastName, "ONEAL");
    EXPECT_EQ(info().ReqDocID, "");
    EXPECT_FALSE(info().PatientInformationFound(1, 3, "O"));    // two walk-ins
    EXPECT_FALSE(info().PatientInformationFound(3, 2, "NONE"));
    EXPECT_EQ(info().LastName, "ONEAL");

    const std::optional<db::Recordset> list = info().PatientList(1, 3, "O");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    // In set 1 the first column reads CASH in place of a registration number, and the hospital
    // number follows in the second.
    EXPECT_EQ(list->text(0, 0), "CASH");
    EXPECT_EQ(list->text(0, 1), "H1");
    EXPECT_FALSE(info().PatientList(3, 3, "ZZ"));
}

// The list of each patient set: current admissions are those billing has not closed.
TEST_F(DbAssessInfo, EachPatientSetListsItsPatients)
{
    // The balance row closes the admission 2400001: set 3 then lists 0 patients, while set 6 still
    // lists one.
    insert("patient_data.tbAccountBalance", {{"IDNum", "2400001"}, {"HospNum", "H1"}});
    const struct { qint16 set; int count; } cases[] = {{1, 2}, {3, 0}, {6, 1}, {4, 1}, {5, 1}, {7, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        const std::optional<db::Recordset> list = info().PatientList(c.set, 3, "");
        // A set without patients answers with no recordset, which counts as 0 here.
        EXPECT_EQ(list ? list->count() : 0, c.count);
    }
}

const db::Catalog &catalogWithFailingSearch()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // Defined ahead of registerAll, and the failing test needs this throwing version to be the
        // one that answers the search.
        c.procedure("radiology.Radio_CashAssessmentInfo_WithLastNameSearching",
                    [](db::Connection &, const db::Arguments &) -> db::Recordset {
                        throw db::Error(db::Error::Kind::Sql, QStringLiteral("The search failed."));
                    });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

class DbAssessInfoFailing : public DbAssessInfo
{
protected:
    DbAssessInfoFailing() : DbAssessInfo(catalogWithFailingSearch()) {}
};

TEST_F(DbAssessInfoFailing, AFailureIsToldAndThePointerComesBack)
{
    frame().messages.expect("PatientInformationFound ");
    EXPECT_FALSE(info().PatientInformationFound(3, 2, "2400001"));
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().title, ui::ProgramTitle);
    // A null override cursor means that a wait cursor set for the search was taken off again,
    // although the procedure threw.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    frame().messages.expect(" Patient Listing.");
    EXPECT_FALSE(info().PatientList(3, 3, "A"));
}

} // namespace
