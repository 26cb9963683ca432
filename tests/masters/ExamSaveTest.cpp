/*
 * Checks the saving of an exam from its build window: first the refusals that examsave::check
 * gives on an entry alone, then what examsave::save writes to the database. The entry starts as
 * the valid chestPA() and each test changes only what it is about. The database tests save through
 * the fixture's helper and read the price list, the department's master, supplies, default film
 * and audit back with small queries. They also hold the save to being all or nothing, and to
 * numbering new exams itself.
 */
#include "masters/ExamSave.h"
#include "database/ChargeLimits.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using examsave::Context;
using examsave::ExamEntry;
using examsave::Refusal;

// A valid entry for the tests to change. The rates are all different, letter index 0 giving 100
// for A and index 13 giving 1400 for N, so a rate that lands in the wrong column or argument shows
// up in the comparison.
ExamEntry chestPA()
{
    ExamEntry e;
    e.code = "XR001";
    e.name = "CHEST PA";
    e.sectionID = "CHE";
    for (int letter = 0; letter < 14; ++letter)
        e.rates[size_t(letter)] = QString::number(100 * (letter + 1));
    e.buildType = "A";
    e.maxQuantity = "1";
    return e;
}

// The usual context: all fourteen rates are sent and the default film is maintained. Tests copy it
// before changing a setting, since it is shared.
const Context XRay{"XR", "XRAY", false, true};

// These cases need no database: the check looks only at the entry and the context. Style and field
// are compared along with the text, because the window needs them to show the message and find the
// box at fault.
TEST(ExamSaveChecks, EveryRefusalWithItsStyleAndField)
{
    using F = Refusal::Field;
    const auto warning = message::Style(message::Information | message::Exclamation);
    // The defaults after the text suit an accepted entry and the plain refusal on the code; a case
    // spells out only what differs. A rate or supply of -1 means that the refusal points at no
    // such box or line.
    struct Case
    {
        const char *name;
        std::function<void(ExamEntry &)> change;
        const char *text;       // nullptr: accepted
        message::Style style = message::Information;
        F field = F::Code;
        int rate = -1;
        bool qova = false;
        int supply = -1;
    };
    const Case cases[] = {
        {"accepted", [](ExamEntry &) {}, nullptr},
        {"empty code", [](ExamEntry &e) { e.code.clear(); }, "Please select an exam first."},
        {"blank section", [](ExamEntry &e) { e.sectionID = "  "; }, "Please select Section.", message::Information,
         F::Section},
        {"empty maximum", [](ExamEntry &e) { e.maxQuantity.clear(); }, "Maximum Quantity should be of type NUMERIC.",
         warning, F::MaxQuantity},
        {"maximum not a number", [](ExamEntry &e) { e.maxQuantity = "two"; },
         "Maximum Quantity should be of type NUMERIC.", warning, F::MaxQuantity},
        {"letters in C", [](ExamEntry &e) { e.rates[2] = "12a"; }, "Rate C should be of type NUMERIC.", warning, F::Rate,
         2},
        {"below 0 in N", [](ExamEntry &e) { e.rates[13] = "-1"; }, "Rate N should be of type NUMERIC.", warning, F::Rate,
         13},
        {"an empty box counts 0", [](ExamEntry &e) { e.rates[4].clear(); }, nullptr},
        {"J is not sent at QOVA", [](ExamEntry &e) { e.rates[9] = "x"; }, nullptr, message::Information, F::Code, -1,
         true},
        // A supply is saved with its location or not at all: the line is named, never dropped unsaid.
        {"a supply without a location",
         [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "1", "21", ""}, {"SP", "40004", "NO PLACE", "1", " ", ""}}; },
         "Supply line 2 (40004 NO PLACE) has no location. Please give it one or remove the line.", warning, F::Supply,
         -1, false, 1},
        {"an empty supply line", [](ExamEntry &e) { e.supplies = {{"", "", "", "", "", ""}}; }, nullptr},
        // Every request of the exam posts its supplies: a quantity outside 1 to the largest, or
        // one that is no whole number as a quantity is typed, is refused here, naming the line
        // and the text ("2.5" is never stored as 2, nor "1,000" as 1, nor "1+2" as 1).
        {"a supply quantity of 999", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "999", "21", ""}}; },
         nullptr},
        {"a supply quantity of 2.00", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "2.00", "21", ""}}; },
         nullptr},
        {"a supply quantity of 0",
         [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "1", "21", ""}, {"SP", "40002", "FILM", "0", "21", ""}}; },
         "Supply line 2 (40002 FILM), Quantity \"0\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 1},
        {"a supply quantity of -3", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "-3", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"-3\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 0},
        {"a supply quantity of 1,000", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "1,000", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"1,000\": the quantity must be a whole number from 1 to 999.",
         warning, F::Supply, -1, false, 0},
        {"a supply quantity of 2.5", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "2.5", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"2.5\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 0},
        {"a supply quantity of 1+2", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "1+2", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"1+2\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 0},
        {"a supply quantity of 1 5", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", " 1 5", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"1 5\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 0},
        {"a supply quantity in letters", [](ExamEntry &e) { e.supplies = {{"SP", "40001", "GAUZE", "x", "21", ""}}; },
         "Supply line 1 (40001 GAUZE), Quantity \"x\": the quantity must be a whole number from 1 to 999.", warning,
         F::Supply, -1, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh entry for each case, so that one case's fault cannot cause the refusal expected
        // of the next.
        ExamEntry entry = chestPA();
        c.change(entry);
        Context context = XRay;
        context.ratesAToHOnly = c.qova;
        const std::optional<Refusal> refusal = examsave::check(entry, context);
        // For an accepted entry there is no refusal to look into, so the case ends here.
        if (!c.text) {
            EXPECT_FALSE(refusal);
            continue;
        }
        // ASSERT rather than EXPECT: the lines below dereference the refusal, which must not
        // happen when it is empty.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->style, c.style);
        EXPECT_EQ(refusal->field, c.field);
        EXPECT_EQ(refusal->rate, c.rate);
        EXPECT_EQ(refusal->supply, c.supply);
    }
}

// X-ray's XR001 (CHEST PA) with every family at 1 peso and its master row; XR005 is the
// department's highest code. MRI ("RI", section type "MRI") files RI001 in the other-revenue
// master, where mammography has a row of the same code. X-ray has the chest result form.
class DbExamSave : public DbSessionTest
{
protected:
    DbExamSave()
    {
        // With XR005 present the next X-ray code is XR006, although only two X-ray rows exist:
        // numbering goes by the highest code and not by the number of rows.
        for (const auto &[revenue, code] : {std::pair{"XR", "XR001"}, {"XR", "XR005"}, {"RI", "RI001"}}) {
            // RateO and ProfFeeA lie outside the families A to N, and FixRate is Y where a new
            // exam gets N. They carry values of their own so that a save which overwrote them
            // would be noticed.
            demo::Row row{{"RevenueID", revenue}, {"ItemID", code}, {"Description", "OLD"}, {"SectionID", "OLD"},
                          {"Status", "A"}, {"Classification", "A"}, {"FixRate", "Y"}, {"RateO", pesos(9)},
                          {"ProfFeeA", pesos(7)}};
            // Four families of fourteen letters, 56 amounts, all at 1 peso: none equals a rate of
            // chestPA(), so a written family can be told from an untouched one.
            for (const char *family : {"Rate", "ReaderFee", "HMORate", "HMOReaderFee"})
                for (char letter = 'A'; letter <= 'N'; ++letter)
                    row.emplace_back(QLatin1String(family) + QLatin1Char(letter), pesos(1));
            insert("radiology.tbBillExamListing", row);
        }
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "OLD"}, {"RateA", pesos(1)},
                                           {"HMORateA", pesos(1)}, {"OpenQuantity", "0"}});
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI001"}, {"OpenQuantity", "0"}});
        // Same code as the row above but another section. An update of the flags that went by the
        // code alone would change both rows.
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "MM"}, {"OtherRevenueID", "RI001"}, {"OpenQuantity", "0"}});
        insert("radiology.tbExamSupplies", {{"DepartmentID", "XR"}, {"ExamCode", "XR001"}, {"RevenueID", "SP"},
                                            {"ItemID", "40001"}, {"Itemdesc", "GAUZE"}, {"Quantity", 2}, {"Location", "21"}});
        insert("radiology.tbInvDefaultFilm", {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"FilmCode", "OLDFILM"}});
        insert("radiology.tbRadioFormFormats",
               {{"FormType", "XRCHEST"}, {"FormDescription", "CHEST FORM"}, {"Active", "1"}, {"DepartmentID", "XR"}});
        // From here on the calls are recorded, so that a test can read back the arguments a
        // procedure was sent.
        db().setRecordCalls(true);
    }

    // Saves as user E9 and returns the code the exam was stored under, which for a new exam
    // differs from the one in the entry. The audit's actor takes its section from the same
    // context, so the two cannot disagree.
    QString save(const ExamEntry &entry, const Context &context = XRay)
    {
        return examsave::save(db(), entry, context, {"E9", context.sectionType});
    }
    // Reads the fourteen amounts of one family as a single text, A to N, for comparison in one
    // step. Only the column names are put into the statement as text, since a name cannot be a
    // bound parameter; revenue and code are bound. The row must exist, as row 0 is read without a
    // look at the count.
    QString family(const QString &code, const QString &name, const QString &revenue = "XR")
    {
        QStringList columns;
        for (char letter = 'A'; letter <= 'N'; ++letter)
            columns << name + QLatin1Char(letter);
        const db::Recordset rs = db().query(QStringLiteral("SELECT %1 FROM radiology.tbBillExamListing "
                                                           "WHERE RevenueID = :r AND ItemID = :c")
                                                .arg(columns.join(", ")),
                                            {{":r", revenue}, {":c", code}});
        QStringList amounts;
        for (const QString &column : columns)
            amounts << rs.money(0, column).toString();
        return amounts.join(QLatin1Char(' '));
    }
    // The first column of the first row as text. A missing row reads "none", so it is not mistaken
    // for a row with an empty value.
    QString cell(const QString &sql, const db::Params &params = {})
    {
        const db::Recordset rs = db().query(sql, params);
        return rs.empty() ? QStringLiteral("none") : rs.text(0, 0);
    }
    // As cell(), but read as money, so that the comparison does not depend on how the database
    // writes a number: 100 pesos read "100.00".
    QString amount(const QString &sql)
    {
        const db::Recordset rs = db().query(sql);
        return rs.empty() ? QStringLiteral("none") : rs.money(0, rs.columns().front()).toString();
    }
    QStringList supplies(const QString &code)
    {
        // In the order of the ID, so the expected lists can also check the order of the lines. The
        // department is fixed to XR; supplies of another one would not be seen here.
        const db::Recordset rs = db().query("SELECT RevenueID, ItemID, Quantity, Location FROM radiology.tbExamSupplies "
                                            "WHERE DepartmentID = 'XR' AND ExamCode = :c ORDER BY ID",
                                            {{":c", code}});
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i)
            rows << QStringList{rs.text(i, 0), rs.text(i, 1), rs.text(i, 2), rs.text(i, 3)}.join('|');
        return rows;
    }

private:
    // The statements of the exam save, run as its window's save runs them (its tests see the
    // comparison made).
    const AsItsWindowSaves m_saving{db()};
};

} // namespace

TEST_F(DbExamSave, TheExamStatementCarriesTwentyTwoValuesOrSixteenAtQova)
{
    // The film code is typed with blanks around it and the exam is inactive; the calls below carry
    // the code trimmed and "I" for the status.
    ExamEntry entry = chestPA();
    entry.formatID = "XRCHEST";
    entry.filmCode = " 40002 ";
    entry.active = false;
    save(entry);
    // The same entry is saved a second time with rates A to H only, so that the two recorded calls
    // differ just by that setting.
    Context qova = XRay;
    qova.ratesAToHOnly = true;
    save(entry, qova);
    const QStringList calls = recordedCalls(db(), "radiology.spRadio_SaveExamBuild");
    ASSERT_EQ(calls.size(), 2);
    // Four values that name the exam, fourteen rates, then status, build type, form and film: 22.
    EXPECT_EQ(calls[0], "XR|XR001|CHEST PA|CHE|100|200|300|400|500|600|700|800|900|1000|1100|1200|1300|1400|I|A|XRCHEST|40002");
    // At QOVA five rates stand in their usual place and F, G and H follow at the very end, after
    // the film: 4 + 5 + 4 + 3 = 16. The order matters, as the values are passed by position.
    EXPECT_EQ(calls[1], "XR|XR001|CHEST PA|CHE|100|200|300|400|500|I|A|XRCHEST|40002|600|700|800");
    // At QOVA I to N keep what the first save stored.
    EXPECT_EQ(family("XR001", "Rate"), "100.00 200.00 300.00 400.00 500.00 600.00 700.00 800.00 900.00 1000.00 "
                                       "1100.00 1200.00 1300.00 1400.00");
}

// Each build type fills its own family; the others, and what the save does not carry, stay.
TEST_F(DbExamSave, EachBuildTypeWritesItsFamilyAndTheMasterTakesRatesAndHmoRates)
{
    const QString ones = "1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00";
    const QString saved = "100.00 200.00 300.00 400.00 500.00 600.00 700.00 800.00 900.00 1000.00 1100.00 1200.00 "
                          "1300.00 1400.00";
    // The family is the prefix of the columns the build type fills; master tells whether the
    // department's master takes the amounts as well. The empty type fills no family, so all four
    // are expected to stay at 1.
    struct Case { const char *type; const char *family; bool master; };
    const Case cases[] = {{"A", "Rate", true}, {"B", "ReaderFee", false}, {"C", "HMORate", true},
                          {"D", "HMOReaderFee", false}, {"", nullptr, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The master's A amounts go back to 1 before each save, so a 100.00 found afterwards was
        // written by this case and is not left over from an earlier one.
        putInPlace(db(), "UPDATE build_file.tbCoXrayExam SET RateA = :one, HMORateA = :one", {{":one", pesos(1)}});
        ExamEntry entry = chestPA();
        entry.buildType = QLatin1String(c.type);
        save(entry);
        for (const char *name : {"Rate", "ReaderFee", "HMORate", "HMOReaderFee"}) {
            // The null family of the empty build type is tested first, before a text is made of
            // it.
            const bool written = c.family && QLatin1String(name) == QLatin1String(c.family);
            EXPECT_EQ(family("XR001", name), written ? saved : ones) << name;
            // Put back for the next case.
            putInPlace(db(), QStringLiteral("UPDATE radiology.tbBillExamListing SET %1A = :one, %1B = :one, %1C = :one, "
                                            "%1D = :one, %1E = :one, %1F = :one, %1G = :one, %1H = :one, %1I = :one, "
                                            "%1J = :one, %1K = :one, %1L = :one, %1M = :one, %1N = :one")
                                 .arg(QLatin1String(name)),
                             {{":one", pesos(1)}});
        }
        // For the empty build type RateA only fills the variable; the query below runs for the
        // types that reach the master.
        const QString masterColumn = c.family ? QStringLiteral("%1A").arg(QLatin1String(c.family)) : QStringLiteral("RateA");
        if (c.master) {
            EXPECT_EQ(amount(QStringLiteral("SELECT %1 FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR001'")
                                 .arg(masterColumn)),
                      "100.00");
        }
        EXPECT_EQ(cell("SELECT XrayExam FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR001'"), "CHEST PA");
    }
    // After all five saves the values outside A to N and the fixed-rate flag are as the fixture
    // stored them.
    EXPECT_EQ(amount("SELECT RateO FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'"), "9.00");
    EXPECT_EQ(amount("SELECT ProfFeeA FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'"), "7.00");
    EXPECT_EQ(cell("SELECT FixRate FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'"), "Y");
}

TEST_F(DbExamSave, SuppliesAreRewrittenWithWholeQuantities)
{
    ExamEntry entry = chestPA();
    // The first two lines are valid and their quantities are stored as whole numbers, " 2 " as 2
    // and "4.00" as 4. The other two have no item code and are passed over, the last one even
    // though it has no location either.
    entry.supplies = {{"SP", "40001", "GAUZE", " 2 ", "21", "SUP"}, {"SP", "40002", "FILM", "4.00", "21", ""},
                      {"SP", "", "NO CODE", "1", "21", ""},
                      {"SP", "   ", "BLANK CODE", "1", "", ""}};     // blanks are no code: an empty line
    save(entry);
    // One row for 40001, not two: the fixture's own supply was replaced by the saved list and not
    // added to.
    EXPECT_EQ(supplies("XR001"), (QStringList{"SP|40001|2|21", "SP|40002|4|21"}));
    // A supply without a location is not dropped: the save writes nothing at all.
    entry.supplies.push_back({"SP", "40004", "NO PLACE", "1", "", ""});
    // The window's check is not called here. The save itself must refuse the line, and do so
    // before the old supplies are given up, as the next line shows.
    EXPECT_THROW(save(entry), std::invalid_argument);
    EXPECT_EQ(supplies("XR001"), (QStringList{"SP|40001|2|21", "SP|40002|4|21"}));
    // Nor is a quantity outside 1 to the largest written, whoever calls the save.
    entry.supplies.back() = {"SP", "40003", "TAPE", "1000", "21", ""};
    // Caught by hand instead of with EXPECT_THROW, because the message has to be compared too.
    try {
        save(entry);
        // Reached only when the save did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a supply quantity of 1000 was saved";
    } catch (const limits::Refused &refused) {
        EXPECT_EQ(refused.message(),
                  "Supply line 5 (40003 TAPE), Quantity \"1000\": the quantity must be a whole number from 1 to 999.");
    }
    EXPECT_EQ(supplies("XR001"), (QStringList{"SP|40001|2|21", "SP|40002|4|21"}));
    // The supplies' writer reads what it is sent as the window reads a typed quantity.
    for (const char *sent : {"1e2", "+3", "1.5", "1 5", "0"}) {
        SCOPED_TRACE(sent);
        // The procedure is called directly, past the checks of the save, so the refusal must come
        // from the writer itself. "1e2" would be 100 to a reader of floating-point numbers, and so
        // within the range, but it is not how a quantity is typed.
        EXPECT_THROW(db().call("radiology.Radio_SaveBuildSupplies",
                               {"1", "XR", "XR001", "SP", "40003", "TAPE", QLatin1String(sent), "21", ""}),
                     limits::Refused);
    }
    EXPECT_EQ(supplies("XR001"), (QStringList{"SP|40001|2|21", "SP|40002|4|21"}));
    // An empty list is a valid choice of the user: the save then removes the stored supplies
    // instead of leaving them alone.
    entry.supplies.clear();
    save(entry);
    EXPECT_EQ(supplies("XR001"), QStringList{});
}

TEST_F(DbExamSave, FlagsGoToTheDepartmentsMasterAndOpenQuantityToThePriceList)
{
    ExamEntry entry = chestPA();
    entry.openQuantity = true;
    entry.maxQuantity = "3";
    entry.isSupply = true;
    save(entry);
    // The three flags are compared in one text. In SQL a NULL among them would make the whole text
    // NULL, so a column left unset fails the comparison too. The cast keeps decimals of the stored
    // maximum out of it.
    EXPECT_EQ(cell("SELECT OpenQuantity || '|' || CAST(MaxQty AS INTEGER) || '|' || isSupply FROM build_file.tbCoXrayExam "
                   "WHERE XrayExamID = 'XR001'"),
              "1|3|1");
    // The open quantity is kept in two places, the department's master and the price list, and one
    // save must set both.
    EXPECT_EQ(cell("SELECT OpenQuantity FROM radiology.tbBillExamListing WHERE RevenueID = 'XR' AND ItemID = 'XR001'"), "1");

    ExamEntry mri = chestPA();
    mri.code = "RI001";
    mri.openQuantity = true;
    mri.maxQuantity = "2";
    // For the MRI context the flags belong in the other-revenue master, where the row is found by
    // section and code together: RI changes and MM, with the same code, stays at 0.
    save(mri, {"RI", "MRI", false, false});
    EXPECT_EQ(cell("SELECT OpenQuantity FROM build_file.tbCoOtherRevenue WHERE OtherSectionID = 'RI'"), "1");
    EXPECT_EQ(cell("SELECT OpenQuantity FROM build_file.tbCoOtherRevenue WHERE OtherSectionID = 'MM'"), "0");
}

TEST_F(DbExamSave, TheDefaultFilmFollowsTheFilmSetting)
{
    const QString film = "SELECT FilmCode || '|' || RevenueID || '|' || InventoryCode || '|' || Location "
                         "FROM radiology.tbInvDefaultFilm WHERE ItemID = 'XR001' AND DepartmentID = 'XR'";
    ExamEntry entry = chestPA();
    entry.filmCode = "40002";
    entry.filmRevenue = "SP";
    entry.filmInventoryCode = "SUP-RAD";
    entry.filmLocation = "21";
    // With the film setting off the save must leave the stored film alone, even though this entry
    // names another one.
    Context noFilms = XRay;
    noFilms.setupFilm = false;
    save(entry, noFilms);
    EXPECT_EQ(cell("SELECT FilmCode FROM radiology.tbInvDefaultFilm WHERE ItemID = 'XR001'"), "OLDFILM");
    // The same entry with the setting on: the old film row gives way to the entry's film with its
    // revenue, inventory code and location.
    save(entry);
    EXPECT_EQ(cell(film), "40002|SP|SUP-RAD|21");
    // A cleared film code means no default film, so the row goes away instead of staying with an
    // empty code.
    entry.filmCode.clear();
    save(entry);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbInvDefaultFilm WHERE ItemID = 'XR001'"), "0");
}

TEST_F(DbExamSave, TheAuditNamesTheActor)
{
    save(chestPA());
    // The actor's user and section type, then the action. One save leaves exactly one such record.
    EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"), (QStringList{"E9|XRAY|SAVE/ADD/EDIT EXAM"}));
}

// Each new exam gets a code of its own, taken inside the save, and everything the save writes
// stands under it.
TEST_F(DbExamSave, NewExamsGetCodesOfTheirOwn)
{
    ExamEntry entry = chestPA();
    // The code "NEW" asks the save for a number. The highest X-ray code is XR005, so the first
    // save takes XR006 and the second XR007.
    entry.code = "NEW";
    entry.name = "RIBS OBLIQUE";
    entry.filmCode = "40002";
    entry.openQuantity = true;
    entry.maxQuantity = "2";
    entry.supplies = {{"SP", "40001", "GAUZE", "1", "21", ""}};
    EXPECT_EQ(save(entry), "XR006");
    // The entry is passed as const, so its code is still "NEW" after the first save. That is why
    // this second save creates another exam and does not overwrite XR006.
    entry.name = "CLAVICLE";
    EXPECT_EQ(save(entry), "XR007");
    // Description, classification and fixed-rate flag run together: a new exam starts with A and
    // N, while an existing one keeps its own flag, as the build type test shows.
    EXPECT_EQ(cell("SELECT Description || Classification || FixRate FROM radiology.tbBillExamListing "
                   "WHERE ItemID = 'XR006'"),
              "RIBS OBLIQUEAN");
    EXPECT_EQ(cell("SELECT XrayExam FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR007'"), "CLAVICLE");
    EXPECT_EQ(cell("SELECT OpenQuantity FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR006'"), "1");
    EXPECT_EQ(supplies("XR006"), QStringList{"SP|40001|1|21"});
    EXPECT_EQ(cell("SELECT FilmCode FROM radiology.tbInvDefaultFilm WHERE ItemID = 'XR007'"), "40002");
    // The real code must be settled before anything is written: no price-list row may remain under
    // the placeholder.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBillExamListing WHERE ItemID = 'NEW'"), "0");
    // Another department numbers its own codes.
    ExamEntry mri = entry;
    // The entry still says "NEW", and the highest code in RI is RI001, so the answer is RI002 and
    // does not go on from XR007.
    EXPECT_EQ(examsave::save(db(), mri, {"RI", "MRI", false, false}, {"E9", "MRI"}), "RI002");
    EXPECT_EQ(cell("SELECT OtherRevenue FROM build_file.tbCoOtherRevenue WHERE OtherSectionID = 'RI' "
                   "AND OtherRevenueID = 'RI002'"),
              "CLAVICLE");
}

TEST_F(DbExamSave, AFailingDefaultFilmLeavesEverythingAsItWas)
{
    // Only the insert of the default film is refused. What the save wrote to other tables before
    // reaching it has to be undone again.
    refuseWrites(database(), "radiology", "tbInvDefaultFilm", "INSERT");
    ExamEntry entry = chestPA();
    entry.filmCode = "40002";
    entry.openQuantity = true;
    entry.maxQuantity = "5";
    // The entry differs from the stored exam in supplies, name, rates, flags and film, so each
    // check below would see a part that had been kept.
    entry.supplies = {{"SP", "40009", "OTHER", "1", "21", ""}};
    EXPECT_THROW(save(entry), std::exception);
    EXPECT_EQ(supplies("XR001"), QStringList{"SP|40001|2|21"});
    EXPECT_EQ(cell("SELECT Description FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'"), "OLD");
    EXPECT_EQ(family("XR001", "Rate"), "1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00");
    EXPECT_EQ(cell("SELECT OpenQuantity FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR001'"), "0");
    // The old film must still be there as well, even if the save had removed it to make room for
    // the new one.
    EXPECT_EQ(cell("SELECT FilmCode FROM radiology.tbInvDefaultFilm WHERE ItemID = 'XR001'"), "OLDFILM");
    // No audit record either: the log must not tell of a save that did not take place.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), "0");
}
