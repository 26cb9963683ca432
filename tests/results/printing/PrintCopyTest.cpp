/*
 * Checks the stored copy from which a result is printed: how it is written from a list of
 * positional values, completed from the patient, doctor and result tables, read back, and deleted.
 * Most database tests change a few positions of a standard list, pass it through the fixture's
 * write(), which stores and rereads the copy, and compare single fields. Rows a copy draws on,
 * such as a verified result or a version, must be inserted before that call. The last two tests
 * need no database and cover the date form and the arrangement of the signature names.
 */
#include "results/printing/PrintCopy.h"

#include "platform/db/Connection.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

using printing::PrintCopy;

// The values of one print, by position (1 to 29), as the result window fills them.
QVariantList printValues(int count, const std::map<int, QString> &overrides = {})
{
    std::map<int, QString> v = {
        {1, "CRUZ, ANA B"},   {2, "H1"},         {3, "DR. REYES, M.D."},  {4, "CHEST PA"},  {5, "SINGLE"},
        {6, "40"},            {7, "FEMALE"},     {8, "2400001"},          {9, "R1"},        {10, "R201"},
        {11, "01/15/2024 10:30:00"}, {12, "{\\rtf1 text}"}, {13, "JUAN CRUZ, M.D."}, {14, "MANILA"},
        {15, "555"},          {16, "F1"},        {17, "C1"},              {18, "U"},        {19, ""},
        {20, "Remarks"},      {21, ""},          {22, ""},                {23, ""},         {24, ""},
        {25, "XR"},           {26, "01/14/2024"}, {27, "DR"},             {28, "0|0|0|0|0|0|0"}, {29, "N-9"},
    };
    for (const auto &[at, value] : overrides)
        v[at] = value;
    QVariantList values;
    // Position i lands at index i - 1, and the count cuts off the tail: 26 leaves out positions 27
    // to 29, even if one of them was overridden.
    for (int i = 1; i <= count; ++i)
        values << v[i];
    return values;
}

class DbPrintCopy : public DbSessionTest
{
protected:
    DbPrintCopy()
    {
        // H1 is the hospital number at position 2. The birth date is not among the values, so a
        // copy can get it only from this row.
        rows::addPatient(db(), {.hospNum = "H1", .birthDate = QDateTime(QDate(1984, 3, 9), QTime())});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR"});
        rows::addDoctor(db(), {.doctorId = "D7", .lastName = "SANTOS", .firstName = "MARIA", .more = {{"Title", "FPCR"}}});
    }

    PrintCopy write(const QVariantList &values, const QString &user = QStringLiteral("U"))
    {
        printing::writeCopy(db(), values);
        // Indexes 8 and 1 are positions 9 and 2, the request and the hospital number. The user
        // must equal position 18, or the copy just written is not found.
        const auto copy = printing::readCopy(db(), values.value(8).toString(), values.value(1).toString(), user);
        // The ASSERT macros cannot be used in a function that returns a value, so a missing copy
        // is reported here and an empty one is returned.
        EXPECT_TRUE(copy.has_value());
        return copy.value_or(PrintCopy{});
    }

    void verify(const QString &request, const QDateTime &when)
    {
        // The verifier and the verification date are what set this row apart from a draft, which
        // may have a result date as well.
        insert("radiology.tbRadiologyResults", {{"RequestNum", request}, {"RevenueID", "XR"}, {"HospNum", "H1"},
                                                {"VerifyByID", "D7"}, {"verifydate", when}, {"ResultDate", when}});
    }
};

TEST_F(DbPrintCopy, WritesTheReadersVerifierAndPatientFromItsValues)
{
    struct Case
    {
        const char *name;
        int count;
        std::map<int, QString> values;
        const char *radiologist, *verifier, *transplant, *numCase;
    };
    // Position 22 is tried as a doctor code first: D7 becomes the doctor's name and title, "MARIA
    // SANTOS|FPCR", while a text that is no code is kept as the name and gets "M.D.". Registration
    // 24001OP makes an out-patient, 2400001 an in-patient.
    const Case cases[] = {
        {"26 values, as the e-mail sends them", 26, {}, "JUAN CRUZ|M.D.", "", "IN-PATIENT", ""},
        {"28 values", 28, {}, "JUAN CRUZ|M.D.", "", "IN-PATIENT", ""},
        {"29 values carry the case number", 29, {}, "JUAN CRUZ|M.D.", "", "IN-PATIENT", "N-9"},
        // The name may hold ", " itself: the title is what follows the last one.
        {"a name with a comma", 28, {{13, "CRUZ, JUAN, FPCR"}}, "CRUZ, JUAN|FPCR", "", "IN-PATIENT", ""},
        {"a first reader already joined by |", 28, {{13, "ANA LIM|RADIOLOGIST"}}, "ANA LIM|RADIOLOGIST", "",
         "IN-PATIENT", ""},
        {"a doctor code verifies", 28, {{22, "D7"}}, "JUAN CRUZ|M.D.", "MARIA SANTOS|FPCR", "IN-PATIENT", ""},
        {"a name verifies", 28, {{22, "PEDRO REYES"}}, "JUAN CRUZ|M.D.", "PEDRO REYES|M.D.", "IN-PATIENT", ""},
        {"an out-patient registration", 28, {{8, "24001OP"}}, "JUAN CRUZ|M.D.", "", "OUT-PATIENT", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one request, patient and user, so a copy left by the case before could
        // be read instead of the new one.
        db().execute("DELETE FROM radiology.tbRadioResult");
        const PrintCopy copy = write(printValues(c.count, c.values));
        EXPECT_EQ(copy.text("Radiologist"), c.radiologist);
        EXPECT_EQ(copy.text("Verifier"), c.verifier);
        EXPECT_EQ(copy.text("Transplant"), c.transplant);
        EXPECT_EQ(copy.text("numCase"), c.numCase);
        EXPECT_EQ(copy.text("BirthDate"), "03/09/1984");
        EXPECT_EQ(copy.text("PatientName"), "CRUZ, ANA B");
    }
}

TEST_F(DbPrintCopy, ResultDateIsTheVerificationDateAndEmptyForADraft)
{
    // This draft has a result date but no verification date, and the copy's date must stay empty
    // rather than fall back to it.
    insert("radiology.tbRadiologyResults", {{"RequestNum", "R1"}, {"RevenueID", "XR"}, {"HospNum", "H1"},
                                            {"ResultDate", QDateTime(QDate(2024, 1, 15), QTime(9, 0))}});
    EXPECT_EQ(write(printValues(28)).text("ResDate"), "");
    verify("R2", QDateTime(QDate(2024, 1, 16), QTime(14, 5)));
    // The hour is padded to two places, hence the two blanks before 2:05PM.
    EXPECT_EQ(write(printValues(28, {{9, "R2"}})).text("ResDate"), "Jan 16 2024  2:05PM");
}

// A verified result prints the verifier it stores, whichever reader the window's code box names
// (the code sent says only that the result is verified); a chosen version prints its own.
TEST_F(DbPrintCopy, AVerifiedResultPrintsTheVerifierItStores)
{
    // D8 is tied to employee E8 by UserID, so a stored E8 leads to a doctor. No title is given,
    // and the expected name therefore ends in "M.D.". E9 is an employee without a doctor row.
    rows::addDoctor(db(), {.doctorId = "D8", .lastName = "LIM", .firstName = "ANA", .more = {{"UserID", "E8"}}});
    rows::addEmployee(db(), {.code = "E8", .lastName = "LIM", .firstName = "ANA"});
    rows::addEmployee(db(), {.code = "E9", .lastName = "REYES", .firstName = "ROSA"});
    db().execute("UPDATE password.tbPasswordMain SET Position = 'Nurse' WHERE EmployeeID = 'E9'");
    insert("radiology.tbXrResultHistory", {{"RequestNum", "R1"}, {"Version", 2}, {"VerifybyID", "E9"},
                                           {"Interpretation", "second"}});
    struct Case
    {
        const char *name;
        QVariant stored;  // the result's VerifyByID; NULL for a draft
        std::map<int, QString> values;
        const char *verifier;
    };
    // Stored E9 matches no doctor and prints as last name, first name and position. X1 matches
    // nobody, so the sent D7 is used, as it is for a NULL. An empty position 22 prints no verifier
    // even though E8 is stored. With version 2 at position 21, the history row's E9 takes
    // precedence over the stored E8.
    const Case cases[] = {
        {"a doctor's employee code", "E8", {{22, "D7"}}, "ANA LIM|M.D."},
        {"another employee, by name and position", "E9", {{22, "D7"}}, "REYES, ROSA|Nurse"},
        {"a doctor code", "D7", {{22, "D8"}}, "MARIA SANTOS|FPCR"},
        {"a code no one has: the code sent", "X1", {{22, "D7"}}, "MARIA SANTOS|FPCR"},
        {"a draft: the code sent", QVariant(), {{22, "D7"}}, "MARIA SANTOS|FPCR"},
        {"not verified as sent", "E8", {}, ""},
        {"a version prints its own verifier", "E8", {{22, "D7"}, {21, "2"}}, "REYES, ROSA|Nurse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM radiology.tbRadioResult");
        // Each case stores its own R1, so the previous result has to go along with the previous
        // copy.
        db().execute("DELETE FROM radiology.tbRadiologyResults");
        // The draft case gets this verification date too; there it is the NULL VerifyByID that
        // leads to the code sent.
        const QDateTime when(QDate(2024, 1, 16), QTime(14, 5));
        insert("radiology.tbRadiologyResults", {{"RequestNum", "R1"}, {"RevenueID", "XR"}, {"HospNum", "H1"},
                                                {"VerifyByID", c.stored}, {"verifydate", when}, {"ResultDate", when}});
        EXPECT_EQ(write(printValues(28, c.values)).text("Verifier"), c.verifier);
    }
}

TEST_F(DbPrintCopy, AVersionNumberCopiesThatVersionsText)
{
    insert("radiology.tbXrResultHistory", {{"RequestNum", "R1"}, {"Version", 2}, {"Interpretation", "second"}});
    insert("radiology.tbXrResultHistory", {{"RequestNum", "R1"}, {"Version", 3}, {"Interpretation", "third`s text"}});
    // Position 21 selects the version by its number. The stored backquote comes back as an
    // apostrophe.
    EXPECT_EQ(write(printValues(28, {{21, "3"}})).text("VersionInterpretation"), "third's text");
    db().execute("DELETE FROM radiology.tbRadioResult");
    // Without a version number the field stays empty, although the request has versions on record.
    EXPECT_EQ(write(printValues(28)).text("VersionInterpretation"), "");
}

TEST_F(DbPrintCopy, DeletionTakesTheUsersCopiesOfTheAdmissionOnly)
{
    // Four copies that differ in one key at a time: U has R1 and R2 in admission 2400001 and R3 in
    // 2400002, and V has R1 in the first admission. Deleting for U and 2400001 must match on both
    // keys, which leaves U's R3 and V's R1.
    printing::writeCopy(db(), printValues(28, {{9, "R1"}}));
    printing::writeCopy(db(), printValues(28, {{9, "R2"}}));
    printing::writeCopy(db(), printValues(28, {{9, "R3"}, {8, "2400002"}}));
    printing::writeCopy(db(), printValues(28, {{9, "R1"}, {18, "V"}}));
    printing::deleteCopies(db(), QStringLiteral("U"), QStringLiteral("2400001"));
    const db::Recordset left = db().query("SELECT UserID, CTNum FROM radiology.tbRadioResult ORDER BY UserID, CTNum");
    // Stops the test on a wrong count, so the rows below are not read when they may not exist.
    ASSERT_EQ(left.count(), 2);
    EXPECT_EQ(left.text(0, "UserID") + left.text(0, "CTNum"), "UR3");
    EXPECT_EQ(left.text(1, "UserID") + left.text(1, "CTNum"), "VR1");
}

TEST_F(DbPrintCopy, ReadBackGivesTheDatesInTheServersOldFormAndApostrophesBack)
{
    // The copy records the current time as dateToday, so the clock is fixed to make that text
    // predictable.
    db().setFixedNow(QDateTime(QDate(2024, 2, 3), QTime(13, 0)));
    const PrintCopy copy = write(printValues(28, {{12, "{\\rtf1 O`Brien}"}, {14, "St. Mary`s"}}));
    // Position 11 has a time of 10:30, but ExDate keeps the day alone. TransaDate comes from
    // position 26, which has no time, and shows midnight as 12:00AM.
    EXPECT_EQ(copy.text("ExDate"), "Jan 15 2024");
    EXPECT_EQ(copy.text("TransaDate"), "Jan 14 2024 12:00AM");
    EXPECT_EQ(copy.text("dateToday"), "Feb  3 2024  1:00PM");
    EXPECT_EQ(copy.text("Interpretation"), "{\\rtf1 O'Brien}");
    EXPECT_EQ(copy.text("Address"), "St. Mary's");
    // No result row exists for R1 in this test, so there is no verification date to show.
    EXPECT_EQ(copy.text("ResDate"), "");
    // The same request and patient give nothing for V, because a copy belongs to the user who
    // wrote it.
    EXPECT_FALSE(printing::readCopy(db(), "R1", "H1", "V").has_value());
}

TEST(PrintCopyDates, ServerDefaultFormIsFixedWidthAndLocaleFree)
{
    struct Case { QDateTime when; const char *text; };
    // Day and hour take two places each, padded with a blank, so 5 January at 9:05 has two double
    // blanks.
    const Case cases[] = {
        {QDateTime(QDate(2024, 1, 15), QTime(10, 30)), "Jan 15 2024 10:30AM"},
        {QDateTime(QDate(2024, 1, 5), QTime(9, 5)), "Jan  5 2024  9:05AM"},
        {QDateTime(QDate(2024, 12, 31), QTime(13, 0)), "Dec 31 2024  1:00PM"},
        {QDateTime(QDate(2024, 6, 1), QTime(0, 0)), "Jun  1 2024 12:00AM"},   // midnight is 12, not 0
        {QDateTime(QDate(2024, 6, 1), QTime(12, 59)), "Jun  1 2024 12:59PM"}, // noon is PM
        {QDateTime(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(printing::serverDefaultDate(c.when), c.text);
        // An invalid date gives an empty text, so the fixed width of 19 characters holds for valid
        // dates only.
        if (c.when.isValid()) {
            EXPECT_EQ(printing::serverDefaultDate(c.when).size(), 19);
        }
    }
}

TEST(PrintCopySignatures, ArrangementByRevenueCode)
{
    struct Case
    {
        const char *radiologist, *verifier, *revenue;
        // No value means that no arrangement is made, as for a reader text without the "|" between
        // name and title.
        std::optional<printing::SignatureArguments> expected;
    };
    using S = printing::SignatureArguments;
    // The expected values run name, second line and title of the first block, then the same for
    // the second. For XR the verifier C heads the second block and R2 stands under A. For P4 they
    // change places: C goes under A and R2 heads the second block, while the verifier's title D
    // stays in the second block.
    const Case cases[] = {
        // An empty reader counts as "|": the blocks are built with empty names.
        {"", "", "XR", S{"", "R2", "", "", "R3", ""}},
        {"NAME", "", "XR", std::nullopt},
        {"A|B", "", "XR", S{"A", "R2", "B", "", "R3", ""}},
        {"A|B", "C|D", "XR", S{"A", "R2", "B", "C", "R3", "D"}},
        {"A|B", "", "P4", S{"A", "", "B", "R2", "R3", ""}},
        {"A|B", "C|D", "P4", S{"A", "C", "B", "R2", "R3", "D"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.radiologist) + " / " + c.verifier + " / " + c.revenue);
        const auto got = printing::arrangeSignatures(c.radiologist, "R2", "R3", c.verifier, c.revenue);
        // Both sides must agree on having a value before either is read, which is why a mismatch
        // ends the test here.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(QStringList({got->name1, got->second1, got->title1, got->name2, got->second2, got->title2}),
                  QStringList({c.expected->name1, c.expected->second1, c.expected->title1, c.expected->name2,
                               c.expected->second2, c.expected->title2}));
    }
}

} // namespace
