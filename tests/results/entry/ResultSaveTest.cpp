/*
 * Checks the lists of statements built for saving a radiology result, without running them: the
 * tests compare procedure names, the opening words of SQL, and the values sent. A test takes the
 * result from draft(), changes a few fields and hands it with the fixed time Now to
 * newResultStatements for a first save or to existingResultStatements for one already stored. The
 * two helpers, name() and texts(), turn what comes back into string lists, so that order and
 * position are compared along with content. The expected values lean on details of draft() such as
 * stray blanks and apostrophes, so a change there moves the expectations of several tests.
 */
#include "results/entry/ResultSave.h"

#include <gtest/gtest.h>

#include <algorithm>

using results::ResultSave;
using StoredProcs::Statement;

namespace {

// Differs in time of day from the 09:30 and 13:07 dates of draft(), so the stamp 03/10/2026
// 14:05:09 in an expected list can only come from here.
const QDateTime Now(QDate(2026, 3, 10), QTime(14, 5, 9));

// XR-240006 of the demo as the window holds it: drafted, read by D0007, one apostrophe.
ResultSave draft()
{
    ResultSave s;
    s.gtype = "1";
    s.revenueId = "XR";
    s.requestNum = s.transNo = "XR-240006";
    s.form = "XRAY";
    s.hospNum = "100101";
    s.admNum = "2410001";
    s.transDate = "03/10/2026 10:00:00";
    s.examId = "XR002";
    s.resultDate = QDateTime(QDate(2026, 3, 10), QTime(13, 7, 0));
    s.examDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0));
    s.doctorId = "D0001";
    // The trailing blank matters: a first save is expected to send it as it stands, "D0007 ",
    // while a save over a stored result sends "D0007".
    s.radioId = "D0007 ";
    s.radioId2 = "D0008";
    // Blanks on both sides, and both kinds of save are expected to send "D0009".
    s.radioId3 = " D0009 ";
    s.radioId4 = "";
    s.radTechId = "1002";
    s.roomNo = "201";
    // Equals loadedFileNo but for the trailing blank, so it counts as unchanged. On a first save
    // spRadio_SaveResult gets the blank too, while spRadio_FileNumUpdate gets the number trimmed.
    s.fileNo = "X-000101 ";
    s.loadedFileNo = "X-000101";
    s.fileKind = "XR";
    s.controlNum = "41";
    s.test = "ABDOMEN SUPINE";
    s.numCase = "";
    s.lastName = "RAMOS";
    s.firstName = "JOSEFINA";
    s.middleName = "CRUZ";
    // The apostrophe here and in the plain text is expected to arrive as a backtick.
    s.rich = "{\\rtf1 The patient's gas.}";
    s.plain = "The patient's gas.";
    s.loaded.exists = true;
    s.loaded.status = "Y";
    s.loaded.editCount = 1;
    // Worded differently from the new text, so a test can tell which of the two a statement
    // carries.
    s.loaded.text = "{\\rtf1 The patient`s old text.}";
    s.resultCode = "XR-N01";
    s.actingUser = "1003";
    s.reason = "Typing error";
    s.reasonCategory = "1|0|0|0";
    s.otherCategory = "";
    s.editCount = 1;
    return s;
}

QStringList texts(const db::Arguments &arguments)
{
    QStringList out;
    for (int i = 0; i < arguments.size(); ++i)
        out << arguments.text(i);
    return out;
}

// A statement as the table below names it: the procedure, or the first words of the SQL.
QString name(const Statement &s)
{
    // Fields 0 to 3 are the first four words, as in "UPDATE radiology.tbXRResult SET Verifier1".
    // The SQL must keep single spaces there, since a doubled one counts as an empty word and
    // shifts the cut.
    return s.kind == Statement::Kind::Procedure ? s.text : s.text.section(QLatin1Char(' '), 0, 3);
}

} // namespace

TEST(ResultSave, EachSaveSendsItsStatementsInOrder)
{
    const struct
    {
        const char *name;
        std::function<void(ResultSave &)> change;
        // Picks the builder: true for existingResultStatements, false for newResultStatements.
        bool existing;
        QStringList statements;
    } cases[] = {
        {"a first draft", [](ResultSave &) {}, false, {"radiology.spRadio_SaveResult"}},
        {"a first draft with file numbers", [](ResultSave &s) { s.useFileNumber = true; }, false,
         {"radiology.spRadio_FileNumUpdate", "radiology.spRadio_SaveResult"}},
        {"a first verification", [](ResultSave &s) { s.verifyById = "1003"; }, false,
         {"radiology.spRadio_SaveResult", "UPDATE radiology.tbXRResult SET Verifier1"}},
        {"a first verification of a shared department",
         [](ResultSave &s) {
             s.verifyById = "1003";
             s.form = "PET";
         },
         false, {"radiology.spRadio_SaveResult", "UPDATE radiology.tbResultMaster SET Verifier1"}},
        {"a draft over a stored one", [](ResultSave &) {}, true, {"radiology.spRadio_SaveRetrieve"}},
        // The number shown at opening, blanks aside, is not stored again.
        {"a draft over a stored one, file number unchanged", [](ResultSave &s) { s.useFileNumber = true; }, true,
         {"radiology.spRadio_SaveRetrieve"}},
        {"a draft over a stored one, file number changed",
         [](ResultSave &s) {
             s.useFileNumber = true;
             // No longer the loaded X-000101, which adds the file number update after the save
             // itself.
             s.fileNo = "X-000200";
         },
         true, {"radiology.spRadio_SaveRetrieve", "radiology.spRadio_UpdateFileNumber"}},
        {"a verification over a stored one",
         [](ResultSave &s) {
             // Verifying a stored result puts the two edit count updates before the save, and the
             // version and the verifiers after it.
             s.isVerifying = true;
             s.verifyById = "1003";
             s.useFileNumber = true;
             s.fileNo = "X-000200";
         },
         true,
         {"UPDATE radiology.tbXRResult SET EditCount", "UPDATE radiology.tbRadiologyResults SET EditCount",
          "radiology.spRadio_SaveRetrieve", "radiology.spRadio_SaveVersion",
          "UPDATE radiology.tbXRResult SET Verifier1", "radiology.spRadio_UpdateFileNumber"}},
        {"a verification over a stored mammography result",
         [](ResultSave &s) {
             // verifyById stays unset here, yet the verifiers update is expected: over a stored
             // result isVerifying is enough to bring it.
             s.isVerifying = true;
             s.form = "MAMMO";
         },
         true,
         {"UPDATE radiology.tbMammoResult SET EditCount", "UPDATE radiology.tbRadiologyResults SET EditCount",
          "radiology.spRadio_SaveRetrieve", "radiology.spRadio_SaveVersion",
          "UPDATE radiology.tbMammoResult SET Verifier1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh draft for each case keeps one case's changes out of the next.
        ResultSave s = draft();
        c.change(s);
        const auto statements = c.existing ? results::existingResultStatements(s, Now)
                                           : results::newResultStatements(s, Now);
        QStringList names;
        for (const Statement &st : statements)
            names << name(st);
        EXPECT_EQ(names, c.statements);
    }
}

TEST(ResultSave, AFirstSaveSendsTheValuesInTheirPlaces)
{
    ResultSave s = draft();
    s.verifyById = "1003";
    s.useFileNumber = true;
    // Set apart from the revenue code XR, so the first argument below is shown to come from
    // fileKind.
    s.fileKind = "XM";
    const auto statements = results::newResultStatements(s, Now);
    // File number, save, verifiers. The assertion stops the test before the indexing below could
    // run past the end.
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(texts(statements[0].arguments),
              QStringList({"XM", "X-000101", "100101", "RAMOS", "JOSEFINA", "CRUZ"}));
    EXPECT_EQ(texts(statements[1].arguments),
              QStringList({"1",        "100101",  "2410001",  "XR-240006", "XR002",
                           "03/10/2026 10:00:00", "03/10/2026 13:07:00", "D0001", "D0007 ",
                           "{\\rtf1 The patient`s gas.}", "201", "1003", "", "", "", "", "", "X-000101 ", "41",
                           "D0001", "ABDOMEN SUPINE", "D0008", "Remarks", "03/10/2026 09:30:00", "1003",
                           "03/10/2026 14:05:09", "D0009", "", "XR-N01", "Equipment", "0|0|0|0|0|0|0", "1002",
                           "The patient`s gas.", ""}));
    // The shared table's row is its department's.
    s.form = "PET";
    // Held by value, since a reference into a list returned by value would dangle after this line.
    const Statement verifiers = results::newResultStatements(s, Now).back();
    EXPECT_TRUE(verifiers.text.endsWith("WHERE RequestNum = :request AND RevenueID = :revenue"));
}

TEST(ResultSave, AVerificationKeepsTheTextItShowedAsStoredAsItsVersion)
{
    ResultSave s = draft();
    s.isVerifying = true;
    s.verifyById = "1003";
    const auto statements = results::existingResultStatements(s, Now);
    // Two count updates, the save, the version and the verifiers; with useFileNumber unset no
    // sixth follows. Indexes 2 and 3 below are thus the save and the version.
    ASSERT_EQ(statements.size(), 5u);
    // The draft's edit count of 1 goes up by one.
    EXPECT_EQ(statements[0].params[0].second.toLongLong(), 2);
    EXPECT_EQ(texts(statements[2].arguments),
              QStringList({"1", "XR-240006", "D0007", "D0001", "{\\rtf1 The patient`s gas.}", "Remarks", "D0008",
                           "03/10/2026", "03/10/2026 09:30:00", "1003", "1003", "03/10/2026", "D0009", "", "",
                           "XR-N01", "1002", "The patient`s gas.", ""}));
    // Unlike the save above, the version carries the loaded text, and the typed reason and its
    // category in place of "Remarks".
    EXPECT_EQ(texts(statements[3].arguments),
              QStringList({"1", "XR-240006", "D0007", "D0001", "{\\rtf1 The patient`s old text.}", "Typing error",
                           "D0008", "03/10/2026", "03/10/2026 09:30:00", "1003", "1003", "03/10/2026", "XR-N01", "",
                           "", "1|0|0|0", ""}));
}

// Each section type saves into its own tables; every other one into the shared pair, whose rows
// are told apart by the department's revenue code.
TEST(ResultSave, TheSectionTypeChoosesTheTables)
{
    const struct
    {
        const char *form, *results, *history;
        bool shared;
    } cases[] = {
        {"XRAY", "radiology.tbXRResult", "radiology.tbXrResultHistory", false},
        {"CTSCAN", "radiology.tbCTResult", "radiology.tbCTResultHistory", false},
        {"ULTRA", "radiology.tbULResult", "radiology.tbUltraResultHistory", false},
        {"MRI", "radiology.tbMRIResult", "radiology.tbMRIResultHistory", false},
        {"MAMMO", "radiology.tbMammoResult", "radiology.tbMAMMOResultHistory", false},
        {"OBULTRA", "radiology.tbOBULResult", "radiology.tbOBResultHistory", false},
        {"NUCLEAR", "radiology.tbNucLogBook", "radiology.tbNucResultHistory", false},
        {"PETCT", "radiology.tbResultMaster", "radiology.tbRadioResultHistory", true},
        // Compared exactly: a form code in other letters is another department's.
        {"xray", "radiology.tbResultMaster", "radiology.tbRadioResultHistory", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const results::SaveTables t = results::saveTables(c.form);
        EXPECT_EQ(t.results, c.results);
        EXPECT_EQ(t.history, c.history);
        EXPECT_EQ(t.shared, c.shared);
    }

    // The shared table's row is found by the department too, in the count and the verifiers.
    ResultSave s = draft();
    s.form = "PETCT";
    // Not the draft's XR, so the bound value checked below must come from this field.
    s.revenueId = "P4";
    s.isVerifying = true;
    s.verifyById = "1003";
    for (const Statement &st : results::existingResultStatements(s, Now)) {
        // Passes over procedure calls and the tbRadiologyResults count, which do not touch the
        // shared table.
        if (st.kind != Statement::Kind::Query || !st.text.contains("tbResultMaster"))
            continue;
        SCOPED_TRACE(st.text.toStdString());
        EXPECT_TRUE(st.text.endsWith("AND RevenueID = :revenue"));
        // Looked up by name, so the order in which the parameters are bound does not matter.
        const auto revenue = std::find_if(st.params.begin(), st.params.end(),
                                          [](const auto &p) { return p.first == ":revenue"; });
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(revenue, st.params.end());
        EXPECT_EQ(revenue->second.toString(), "P4");
    }
}
