/*
 * Checks the stored interpretation templates of a department: listing and searching, the check
 * before a save, saving, deleting, exam links, the result table and the text handed to the editor.
 * The fixture seeds templates in two departments that share the code T1, so a query that forgets
 * the department gives itself away. Writing tests record the procedure calls and compare their
 * arguments joined with bars, then read the tables to see what was really stored. Saves and
 * deletes are expected to stand or fall together with their audit record.
 */
#include "results/editor/CodedInterpretations.h"
#include "support/Interpretations.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

using interpretations::ResultTable;

// X-ray holds T1 (no reader, CHEST PA), T2 (reader D1) and T3 (reader D2, complicated); CT
// holds T1 too. D1 and D2 are radiologists.
class DbCodedInterpretations : public DbSessionTest
{
protected:
    // Rows that name no department belong to X-ray. The description of T2 holds a real percent
    // sign for the search test, and T1 under CT is there to stay untouched when the X-ray one is
    // changed.
    DbCodedInterpretations()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "REYES", .firstName = "ANA"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "CRUZ", .firstName = "BEN"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        rows::addInterpretation(db(), {.code = "T1", .description = "CHEST NORMAL", .examCode = "XR001"});
        rows::addInterpretation(db(), {.code = "T2", .description = "SKULL 50% NORMAL", .radCode = "D1"});
        rows::addInterpretation(db(), {.code = "T3", .description = "CHEST PNEUMONIA", .normal = "0", .radCode = "D2"});
        rows::addInterpretation(db(), {.revenueId = "CT", .code = "T1", .description = "BRAIN NORMAL"});
    }

    QString cell(const QString &sql, const db::Params &params = {})
    {
        const db::Recordset rs = db().query(sql, params);
        return rs.empty() ? QStringLiteral("<none>") : rs.text(0, 0);
    }
    // Turns each row into one string with bars between the cells. An empty last cell still shows,
    // as in "T1|CHEST NORMAL|Normal|CHEST PA|", where no reader follows the last bar.
    static QStringList lines(const db::Recordset &rs)
    {
        QStringList out;
        for (int row = 0; row < rs.count(); ++row) {
            QStringList cells;
            for (int col = 0; col < int(rs.columns().size()); ++col)
                cells << rs.text(row, col);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The codes are kept in the order the list returns them, so the tests compare the sorting as
    // well.
    QStringList listed(const QString &search, const QString &doctor)
    {
        QStringList codes;
        const db::Recordset rs = interpretations::list(db(), "XR", search, doctor);
        for (int row = 0; row < rs.count(); ++row)
            codes << rs.text(row, "Code");
        return codes;
    }
    // A template made to be awkward: an apostrophe in the body and blanks around the exam code, so
    // that a save shows how it treats each. The false is stored as Normal 0.
    static interpretations::Template entry(const QString &code)
    {
        return {code, "NEW ONE", "CHE", "{\\rtf1 it's}", false, " XR001 ", "D1", "F"};
    }

private:
    // The statements of the template's save and delete, run as its window's save runs them (its tests see the
    // comparison made).
    const AsItsWindowSaves m_saving{db()};
};

TEST_F(DbCodedInterpretations, TheListHoldsTheDepartmentsTemplatesOfTheReaderOrOfNone)
{
    EXPECT_EQ(lines(interpretations::list(db(), "XR", "", "")),
              (QStringList{"T1|CHEST NORMAL|Normal|CHEST PA|", "T2|SKULL 50% NORMAL|Normal||ANA REYES",
                           "T3|CHEST PNEUMONIA|Complicated||BEN CRUZ"}));
    struct Case { const char *search, *doctor; QStringList codes; };
    // "%" and "_" are wildcards in an SQL LIKE and would match far more if passed on unescaped;
    // here "%" finds only the text that contains it and "_" finds none. The name with an
    // apostrophe must not break the statement either.
    const Case cases[] = {
        {"", "D1", {"T1", "T2"}},           // another reader's template is not offered
        {"chest", "", {"T1", "T3"}},        // in the description, any case
        {"3", "", {"T3"}},                  // in the code
        {"50%", "", {"T2"}},
        {"%", "", {"T2"}},                  // a typed "%" is a letter, not every text
        {"_", "", {}},
        {"O'BRIEN", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(listed(c.search, c.doctor), c.codes);
    }
}

TEST_F(DbCodedInterpretations, SaveChecksTheCodeOnlyInNew)
{
    struct Case { const char *mode, *code, *refusal; };
    // An empty code is refused in NEW and in EDIT, while a single blank gets past that check and
    // is refused as not valid. The trimming therefore comes after the test for empty. An existing
    // code is refused only in NEW, since an edit needs one.
    const Case cases[] = {
        {"NEW", "T9", nullptr},
        {"NEW", "", "Please select an interpretation first."},
        {"NEW", "NEW", "Please enter a valid code."},      // the box as New left it
        {"NEW", " ", "Please enter a valid code."},
        {"NEW", "T1", "Code already existed..."},
        // A code is one code whatever its blanks and case.
        {"NEW", "T1 ", "Code already existed..."},
        {"NEW", " t1", "Code already existed..."},
        {"NEW", " NEW ", "Please enter a valid code."},
        {"EDIT", "T1", nullptr},
        {"", "T1", nullptr},
        {"EDIT", "", "Please select an interpretation first."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.code);
        const auto refusal = interpretations::checkSave(db(), "XR", c.mode, c.code);
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal ? QString(c.refusal) : QString());
    }
    EXPECT_EQ(interpretations::checkSave(db(), "XR", "NEW", "T1")->title, "Message");
    // Each department's codes are its own.
    EXPECT_FALSE(interpretations::checkSave(db(), "CT", "NEW", "T2"));
}

TEST_F(DbCodedInterpretations, ANewTemplateIsStoredWithItsAuditRecordAndApostrophesAsBackticks)
{
    db().setRecordCalls(true);
    EXPECT_TRUE(interpretations::save(db(), "XR", "NEW", entry("O'K1"), {"A1", "XRAY"}));
    // Only the body's apostrophe becomes a backtick; the one in the code O'K1 is kept. The exam
    // code goes into the insert with its blanks, unlike in the edit below.
    EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_InsertInterpret"),
              QStringList{"XR|O'K1|NEW ONE|CHE|{\\rtf1 it`s}|0| XR001 |D1|F"});
    EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"), QStringList{"A1|XRAY|SAVE NEW INTERPRETATION"});
    EXPECT_EQ(cell("SELECT Description FROM radiology.tbRadInterpretations WHERE Code = :c", {{":c", "O'K1"}}), "NEW ONE");
    // The code is stored as its check saw it: without the blanks around it.
    EXPECT_TRUE(interpretations::save(db(), "XR", "NEW", entry(" K2 "), {"A1", "XRAY"}));
    // Both new templates have the same description, so the first is excluded by its code and the
    // one saved as " K2 " remains.
    EXPECT_EQ(cell("SELECT Code FROM radiology.tbRadInterpretations WHERE Description = :d AND Code <> :c",
                   {{":d", "NEW ONE"}, {":c", "O'K1"}}),
              "K2");
}

TEST_F(DbCodedInterpretations, AnEditSendsTheTrimmedExamTwiceAndAGoneTemplateWritesNothing)
{
    db().setRecordCalls(true);
    EXPECT_TRUE(interpretations::save(db(), "XR", "EDIT", entry("T2"), {"E1", "XRAY"}));
    // The exam code XR001 appears twice in the call, both times without the blanks it had in the
    // entry.
    EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_UpdateInterpret"),
              QStringList{"XR|T2|NEW ONE|CHE|{\\rtf1 it`s}|0|XR001|XR001|D1|F"});
    // The three columns are joined into one text: exam XR001, gender F and Normal 0 read as
    // XR001F0.
    EXPECT_EQ(cell("SELECT ExamCode || Gender || Normal FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR' "
                   "AND Code = 'T2'"),
              "XR001F0");
    EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"), QStringList{"E1|XRAY|SAVE EDITED INTERPRETATION"});

    // No T8 exists, so the save returns false. The count of 1 is the record of the edit before it,
    // which shows that no audit record is written for an edit that changed nothing.
    EXPECT_FALSE(interpretations::save(db(), "XR", "EDIT", entry("T8"), {"E1", "XRAY"}));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), "1");
}

TEST_F(DbCodedInterpretations, AFailingAuditRecordLeavesNoTemplate)
{
    // From here each audit insert fails. The template's own write must then be undone as well,
    // which holds only while both run in one transaction.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    EXPECT_THROW(interpretations::save(db(), "XR", "NEW", entry("T9"), {"E1", "XRAY"}), std::exception);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE Code = 'T9'"), "0");
    EXPECT_THROW(interpretations::save(db(), "XR", "EDIT", entry("T2"), {"E1", "XRAY"}), std::exception);
    // The old description shows that the edit was taken back, and the count after the delete shows
    // the same for the removed row.
    EXPECT_EQ(cell("SELECT Description FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR' AND Code = 'T2'"),
              "SKULL 50% NORMAL");
    EXPECT_THROW(interpretations::remove(db(), "XR", "T2", {"E1", "XRAY"}), std::exception);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR' AND Code = 'T2'"), "1");
}

TEST_F(DbCodedInterpretations, DeleteTakesTheLinksAndTheTableAlongWithItsAuditRecord)
{
    // The same template code is linked in both departments, so a delete that matched by code alone
    // would lose the CT link too.
    interpretations::addExamLink(db(), "XR", "T1", "XR002", "CHEST PA/LATERAL");
    interpretations::addExamLink(db(), "CT", "T1", "CT001", "BRAIN");
    interpretations::writeTable(db(), "XR", "T1", ResultTable{}, "E1");
    // Recording starts after the preparation, so the calls compared below come from the delete
    // alone.
    db().setRecordCalls(true);
    // The blanks around both keys are removed before use: the row is found, and the audit text
    // reads CODE:T1 without them.
    EXPECT_TRUE(interpretations::remove(db(), " XR ", " T1 ", {"E1", "XRAY"}));
    EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"),
              QStringList{"E1|XRAY|DELETE INTERPRETATION; CODE:T1"});
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR' AND Code = 'T1'"), "0");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode WHERE RevenueID = 'XR'"), "0");
    EXPECT_FALSE(interpretations::readTable(db(), "XR", "T1"));
    // The other department's template of the same code stays, with its link.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE Code = 'T1'"), "1");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"), "1");
    // Nothing deleted, nothing recorded.
    EXPECT_FALSE(interpretations::remove(db(), "XR", "T1", {"E1", "XRAY"}));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), "1");
}

TEST_F(DbCodedInterpretations, AnExamLinkIsStoredOnceAndRemovingAnAbsentOneChangesNothing)
{
    // The link is added twice and must be stored once. The count joined to the description then
    // reads 1 followed by the text, whose apostrophe is kept here and not turned into a backtick.
    for (int i = 0; i < 2; ++i)
        interpretations::addExamLink(db(), "XR", "T1", "XR'2", "CHEST O'BLIQUE");
    EXPECT_EQ(cell("SELECT COUNT(*) || Description FROM radiology.tbBuildInterpretExamCode GROUP BY Description"),
              "1CHEST O'BLIQUE");
    // T2 has no such link. The exam code alone matches the link of T1, so this also shows that the
    // template code is part of the key.
    interpretations::removeExamLink(db(), "XR", "T2", "XR'2");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"), "1");
    interpretations::removeExamLink(db(), "XR", "T1", "XR'2");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"), "0");
}

// The procedure takes the table as a flat run of arguments and returns it in another column order,
// so a shift of one position would put values into the wrong cells without any error.
TEST_F(DbCodedInterpretations, TheTableTravelsByPosition)
{
    db().setRecordCalls(true);
    ResultTable table;
    table.texts[0] = "LEFT";
    table.texts[12] = "ROW'7";
    // The values run row by row, four to a row: (3 - 1) * 4 + (4 - 1) = 11.
    table.values[11] = "12.5";      // row 3, column 4
    table.values[27] = "last";
    interpretations::writeTable(db(), "XR", "T1", table, "E1");
    const QStringList written = recordedCalls(db(), "radiology.Radio_InterpretationTable").last().split('|');
    // The mode, the code and the department take 3 places, the texts 13, the values 28 and the
    // user 1, together 45.
    ASSERT_EQ(written.size(), 45);
    EXPECT_EQ(written.mid(0, 4), (QStringList{"0", "T1", "XR", "LEFT"}));
    // The values start after the 3 keys and the 13 texts, so value 11 stands at position 27.
    EXPECT_EQ(written[3 + 13 + 11], "12.5");
    EXPECT_EQ(written[44], "E1");

    // Mode 1 reads where mode 0 wrote. In the result the user stands at column 16, ahead of the
    // values, so value 11 moves to 17 + 11 = 28. The text names count from 1, which makes
    // FieldName13 the text at index 12.
    const db::Recordset rs = db().call("radiology.Radio_InterpretationTable", {"1", "T1", "XR"});
    ASSERT_EQ(rs.columns().size(), 45);
    EXPECT_EQ(rs.text(0, 28), "12.5");
    EXPECT_EQ(rs.text(0, "FieldName13"), "ROW'7");
    EXPECT_EQ(rs.text(0, 16), "E1");

    table.values[11] = "13";
    interpretations::writeTable(db(), "XR", "T1", table, "E2");     // replaces the row
    const auto read = interpretations::readTable(db(), "XR", "T1");
    ASSERT_TRUE(read);
    // The texts and the values come back cell for cell, with the 13 of the second write in place
    // of 12.5.
    EXPECT_EQ(read->texts, table.texts);
    EXPECT_EQ(read->values, table.values);
    // CT has a template T1 as well but no table of its own, and must not be given the X-ray one.
    EXPECT_FALSE(interpretations::readTable(db(), "CT", "T1"));
}

TEST_F(DbCodedInterpretations, DetailsAndEquipmentOfATemplate)
{
    // Inserted directly so that the gender can be left out and the equipment filled in.
    insert("radiology.tbRadInterpretations",
           {{"RevenueID", "XR"}, {"Code", "T5"}, {"RadCode", "D1"}, {"Equipment", "DR ROOM"}, {"ExamCode", "XR001"}});
    // The code is passed with blanks around it and is still found. The exam and reader names come
    // from their own tables, through the codes stored on the template.
    const auto details = interpretations::details(db(), "XR", " T5 ");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->examName, "CHEST PA");
    EXPECT_EQ(details->gender, "N");        // none stored reads as no data
    EXPECT_EQ(details->readerCode, "D1");
    EXPECT_EQ(details->readerName, "ANA REYES");
    EXPECT_FALSE(interpretations::details(db(), "XR", "T9"));
    // A template that does not exist gives no value at all, not an empty text.
    EXPECT_EQ(interpretations::equipment(db(), "XR", "T5"), std::optional<QString>("DR ROOM"));
    EXPECT_FALSE(interpretations::equipment(db(), "XR", "T9"));
}

TEST(CodedInterpretationBody, TheEditorReadsTheStoredBodyRestored)
{
    // The backtick turns back into an apostrophe, undoing what a save does to the body. The marker
    // letter is dropped together with the line break right after it, joining "don't" and "stop";
    // the second one has no line break after it and stays in the text.
    EXPECT_EQ(interpretations::editorBody(QStringLiteral("{\\rtf1 don`t\u00EC\nstop\u00EC here}")),
              QStringLiteral("{\\rtf1 don'tstop\u00EC here}"));
}

} // namespace

namespace {

// The coded list of the result window: templates by exam (own, linked, none), reader (none,
// same, other) and sex ("N", "F", "M").
TEST_F(DbCodedInterpretations, TheCodedListFitsExamReaderAndSex)
{
    // The fixture's own templates would also fit some of the filters below, so the table is
    // emptied first.
    putInPlace(db(), "DELETE FROM radiology.tbRadInterpretations");
    // Each template differs from NONE in one respect only, so a code that is wrongly listed or
    // left out points to the filter at fault.
    const struct { const char *code, *exam, *reader, *gender; } templates[] = {
        {"OWN", "XR001", "", "N"}, {"LINK", "", "", "N"},  {"NONE", "", "", "N"},  {"OTHX", "XR009", "", "N"},
        {"SAME", "", "D1", "N"},   {"OTHR", "", "D2", "N"}, {"FEM", "", "", "F"},   {"MAL", "", "", "M"},
    };
    for (const auto &t : templates)
        rows::addInterpretation(db(), {.code = t.code, .description = QString("TEMPLATE ") + t.code,
                                       .examCode = t.exam, .radCode = t.reader, .gender = t.gender});
    // LINK has no exam code of its own, so this link is what ties it to XR001.
    interpretations::addExamLink(db(), "XR", "LINK", "XR001", "CHEST PA");
    // Calls the procedure directly and hides the fixture's helper of the same name. The code is
    // the second column here, and the codes are sorted, so the order of the procedure's rows is
    // not checked.
    const auto listed = [this](const char *exam, const char *reader, const char *sex, const char *search = "") {
        const db::Recordset rs =
            db().call("radiology.spRadio_ViewInterpretationByRAdio", {"XR", search, exam, reader, sex});
        QStringList codes;
        for (int row = 0; row < rs.count(); ++row)
            codes << rs.text(row, 1);
        codes.sort();
        return codes;
    };
    // OWN fits by its exam code, LINK by its link, SAME by the reader and FEM by the sex, while
    // NONE has nothing that rules it out. OTHX, OTHR and MAL each fail on their one respect.
    EXPECT_EQ(listed("XR001", "D1", "F"), (QStringList{"FEM", "LINK", "NONE", "OWN", "SAME"}));
    // LINK is missing because a template linked to some other exam no longer counts as one without
    // an exam. With no reader given, the templates of D1 and D2 are both left out.
    EXPECT_EQ(listed("XR002", "", "M"), (QStringList{"MAL", "NONE"}));
    // Exam and reader are trimmed before they are compared.
    EXPECT_EQ(listed(" XR009 ", " D2 ", "F"), (QStringList{"FEM", "NONE", "OTHR", "OTHX"}));
    // The search text is trimmed too and ignores case, so " own " finds OWN. The percent sign is
    // again a plain character and matches none of these templates.
    EXPECT_EQ(listed("XR001", "", "F", " own "), QStringList{"OWN"});
    EXPECT_EQ(listed("XR001", "", "F", "%"), QStringList{});
    const db::Recordset rs = db().call("radiology.spRadio_ViewInterpretationByRAdio", {"XR", "", "", "", "N"});
    // The description comes before the code, the reverse of the department list, so code that
    // reads these rows by position has to know which of the two it holds.
    EXPECT_EQ(rs.columns().mid(0, 2), (QStringList{"Description", "Code"}));
}

} // namespace
