/*
 * Pins down what a worklist search returns by storing request lines in a test database and
 * comparing the answers as plain text. The first fixture stores one line for each mix of state
 * fields and reads back the code that the SQL expression gives it. The second fills the tables of
 * several sections once per test, and its helpers take a query that finds everything, let a test
 * narrow it, and return the matching request numbers as one sorted string. Dates are counted back
 * from one fixed day, which is also handed to the query as its server date, so results do not
 * depend on when the tests run.
 */
#include "worklists/WorklistSearch.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

using worklist::WorklistQuery;

// The stored dates and WorklistQuery::serverDate both come from this day. Moving one without the
// other would change which lines count as today's.
const QDate Today(2026, 3, 10);

// Counts back from Today, so at(1, 10) is 9 March 2026 at 10:00 and at(0, 11, 30) is 10 March at
// 11:30.
QDateTime at(int daysAgo, int hour, int minute = 0)
{
    return QDateTime(Today.addDays(-daysAgo), QTime(hour, minute));
}

// Adds nothing to DbTest; a separate fixture keeps the state cases away from the lines that
// DbWorklistFilters stores.
class DbWorklistState : public DbTest
{
};

// The state code of every mix of the state fields, in the three forms, with its caption and
// colour.
TEST_F(DbWorklistState, CodeCaptionAndColourFollowTheLinesStateFields)
{
    // The fields are QVariant so that a case can tell a missing value from an empty string:
    // "verified" has no release at all, "verified, empty release" has "", and both must give V.
    struct Case
    {
        const char *note;
        worklist::StateForm form;
        QVariant status, swfin, verified, released, examStart, examEnd, holder;
        const char *code;
    };
    // A default-constructed QVariant, used for a field that has no value.
    const QVariant none;
    const QDateTime t = at(0, 9);
    // The first flag turns on the mark for held results, the second the mark for an exam under
    // way. No case sets both.
    const worklist::StateForm plain{false, false}, exam{false, true}, ongoing{true, false};
    // Read together, the cases fix the precedence. A cancel mark beats a verified and released
    // result (R, not Re) and a started exam (R, not Ex). Status and verify date must agree: Y
    // without a date is Y and V with one is V, but Y with a date or V without one falls back to X.
    // An exam start gives Ex while there is no exam end, and just when the exam form is asked for.
    const Case cases[] = {
        {"no result", plain, "X", none, none, none, none, none, none, "X"},
        {"no status at all", plain, none, none, none, none, none, none, none, "X"},
        {"draft", plain, "Y", none, none, none, none, none, none, "Y"},
        {"draft with a verify date", plain, "Y", none, t, none, none, none, none, "X"},
        {"verified", plain, "V", none, t, none, none, none, none, "V"},
        {"verified, empty release", plain, "V", none, t, "", none, none, none, "V"},
        {"printed", plain, "V", none, t, "1", none, none, none, "Re"},
        {"e-mailed without a charge", plain, "V", none, t, "2", none, none, none, "Re"},
        {"verified without a date", plain, "V", none, none, none, none, none, none, "X"},
        {"cancelled before its result", plain, "X", "C", none, none, none, none, none, "R"},
        {"cancelled after it", plain, "V", "C", t, "1", none, none, none, "R"},
        {"exam under way", exam, "X", none, none, none, t, none, none, "Ex"},
        {"exam under way, marks off", plain, "X", none, none, none, t, none, none, "X"},
        {"exam ended", exam, "X", none, none, none, t, t, none, "X"},
        {"cancelled during the exam", exam, "X", "C", none, none, t, none, none, "R"},
        {"held", ongoing, "Y", none, none, none, none, none, "E1", "ONGOING"},
        {"held by nobody", ongoing, "V", none, t, "1", none, none, "", "V"},
        {"cancelled, held by nobody", ongoing, "V", "C", t, "1", none, none, "", "R"},
        {"cancelled before its result, marks on", ongoing, "X", "C", none, none, none, none, "", "R"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Two digits padded with zero, so the nineteen cases become R01 to R19. The second loop
        // rebuilds the same numbers, so both loops must walk the cases in the same order.
        const QString request = QStringLiteral("R%1").arg(++n, 2, 10, QLatin1Char('0'));
        rows::addRequestLine(db(), {.requestNum = request, .status = c.status,
                                    .more = {{"swfin", c.swfin}, {"verifydate", c.verified}, {"ExamStart", c.examStart},
                                             {"ExamEnd", c.examEnd}, {"isResultOngoing", c.holder}}});
        // Every case gets a result row, including "no result": there the X comes from the stored
        // status and not from a missing row.
        rows::addResult(db(), {.requestNum = request, .released = c.released});
    }
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        const QString request = QStringLiteral("R%1").arg(++n, 2, 10, QLatin1Char('0'));
        // stateCodeSql returns an expression, not a statement, so the query around it supplies the
        // alias A. No result table is joined here, so the release mark has to be reached by the
        // expression itself or through what is selected from.
        const QString code = db().query("SELECT " + worklist::stateCodeSql(c.form) +
                                            " AS Code FROM radiology.tbRadiologyRequests A WHERE A.RequestNum = :r",
                                        {{":r", request}})
                                 .text(0, "Code");
        EXPECT_EQ(code, c.code);
        // ONGOING is the one code in these cases without a caption and colour of its own, so
        // callers have to handle an empty look.
        const auto look = worklist::stateLook(code);
        EXPECT_EQ(look.has_value(), code != "ONGOING");
    }
    const std::pair<const char *, const char *> captions[] = {{"X", "Pending"}, {"Y", "Draft"}, {"V", "Verified"},
                                                              {"Re", "Released"}, {"R", "Cancelled"},
                                                              {"Ex", "Ongoing Exam"}};
    // Parallel to captions: the same index in both arrays belongs to the same code, so entries
    // must be added or moved in pairs.
    const quint32 colours[] = {0x00FFC0C0, 0x00FF80FF, 0x0080FF80, 0x00FFFF00, 0x0080C0FF, 0x0080FFFF};
    for (size_t i = 0; i < std::size(captions); ++i) {
        EXPECT_EQ(worklist::stateLook(captions[i].first)->caption, captions[i].second);
        EXPECT_EQ(worklist::stateLook(captions[i].first)->colour, colours[i]);
    }
}

TEST(WorklistName, SplitsAtTheFirstCommaAndTrims)
{
    // Blanks go at both ends of each part, but the one inside "dela cruz" stays, so a last name of
    // several words survives.
    EXPECT_EQ(worklist::splitName(" dela cruz ,  juan "), std::make_pair(QString("dela cruz"), QString("juan")));
    EXPECT_EQ(worklist::splitName("ramos"), std::make_pair(QString("ramos"), QString()));
    // What follows a second comma is dropped: "maria" ends up in neither part.
    EXPECT_EQ(worklist::splitName("ramos, ana, maria"), std::make_pair(QString("ramos"), QString("ana")));
    // Two empty names are a valid outcome here. The search must then find nothing rather than
    // everything, which the case "name of only a comma" below checks.
    EXPECT_EQ(worklist::splitName(","), std::make_pair(QString(), QString()));
}

// About fifteen lines of X-ray, CT, ultrasound and cardiac catheterisation (C1) that each filter
// tells apart. Today is 10 March 2026.
class DbWorklistFilters : public DbTest
{
protected:
    // Runs before each test of the fixture, so a test may update the stored lines without
    // disturbing the next one.
    DbWorklistFilters()
    {
        // The named fields are those each line needs; columns that matter to just a few filters go
        // into more as pairs of column and value.
        struct Line
        {
            const char *request, *table, *revenue, *idNum, *hospNum, *last, *first;
            QDateTime trans;
            const char *status;
            demo::Row more;
        };
        // Several values are there to trip a careless filter: O'NEIL for quoting, "XR 3" for
        // splitting codes at blanks, "50% CONTRAST" and "XR%" for a percent sign taken as a
        // wildcard. Absent values count too: isStat is "0" on L02 and L07 but not set on most
        // others, so a routine filter can show that it wants a stored "0". The numbers without the
        // OP ending (L01, L05, L13) are admissions, and of these L05 alone has a discharge date.
        const Line lines[] = {
            {"L01", "tbXRRequest", "XR", "2410001", "H1", "RAMOS", "JOSEFINA", at(0, 9), "X",
             {{"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"isStat", "1"}, {"isPeme", "1"}, {"EmailResult", "1"},
              {"RadCode", "D1"}, {"resident", "RS1"}, {"XrayNum", "77"}, {"issupply", "0"}}},
            {"L02", "tbXRRequest", "XR", "24101OP", "H2", "RAMIREZ", "ANA", at(1, 10), "V",
             {{"ItemID", "XR002"}, {"Description", "SKULL APL"}, {"isStat", "0"}, {"verifydate", at(1, 11)},
              {"ResultDate", at(1, 11)}, {"CoRadiologist1", "D2"}, {"issupply", "0"}}},
            {"L03", "tbXRRequest", "XR", "24102OP", "H3", "O'NEIL", "MARY", at(0, 11), "Y",
             {{"ItemID", "XR 3"}, {"Description", "50% CONTRAST"}, {"issupply", "1"}, {"RadCode", "D2"},
              {"RequestDoctorCode", "D9"}, {"ResultDate", at(0, 11, 30)}}},
            {"L04", "tbCTRequest", "CT", "24103OP", "H4", "CRUZ", "PEDRO", at(0, 8), "V",
             {{"ItemID", "CT001"}, {"Description", "CRANIAL CT"}, {"verifydate", at(0, 8, 30)}, {"CoRadiologist2", "D2"}}},
            {"L05", "tbXRRequest", "XR", "2410002", "H5", "DELA CRUZ", "JUAN", at(3, 9), "V",
             {{"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"verifydate", at(3, 10)}, {"DcrDate", at(2, 9)}}},
            {"L06", "tbRequestMaster", "C1", "24104OP", "H6", "SANTOS", "LIA", at(0, 7), "V",
             {{"ItemID", "C1001"}, {"Description", "CORONARY ANGIOGRAM"}, {"verifydate", at(0, 9)}}},
            {"L07", "tbULRequest", "US", "24105OP", "H7", "REYES", "ANA", at(0, 12), "X",
             {{"ItemID", "US001"}, {"Description", "WHOLE ABDOMEN"}, {"isStat", "0"}}},
            {"L08", "tbXRRequest", "XR", "24106OP", "H8", "CRUZADO", "MARIA", at(2, 9), "V",
             {{"ItemID", "XR002"}, {"Description", "SKULL APL"}, {"verifydate", at(0, 8)}, {"ResultDate", at(0, 8)}}},
            {"L09", "tbXRRequest", "XR", "24107OP", "H9", "LIM", "ANA", at(5, 9), "X",
             {{"ItemID", "XR005"}, {"Description", "LUMBOSACRAL"}, {"swfin", "C"}}},
            {"L10", "tbXRRequest", "XR", "24108OP", "H10", "TAN", "LEO", at(0, 10), "V",
             {{"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"verifydate", at(0, 10, 30)}, {"EmailResult", "1"}}},
            {"L11", "tbCTRequest", "CT", "24109OP", "H11", "YU", "KIM", at(4, 10), "V",
             {{"ItemID", "CT002"}, {"Description", "CT CHEST"}, {"verifydate", at(4, 11)}}},
            {"L12", "tbXRRequest", "XR", "24110OP", "H12", "GO", "MAX", at(0, 6), "X",
             {{"ItemID", "XR%"}, {"Description", "HAND PA"}, {"isPeme", "1"}}},
            {"L13", "tbXRRequest", "XR", "2410003", "H13", "UY", "ROY", at(6, 9), "V",
             {{"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"verifydate", at(6, 10)}}},
            {"L14", "tbRequestMaster", "C1", "24111OP", "H14", "ONG", "JOY", at(0, 5), "V",
             {{"ItemID", "C1002"}, {"Description", "STENT"}, {"verifydate", at(0, 6)}}},
        };
        for (const Line &l : lines) {
            // A copy, because the table of lines is const and the names still have to be added.
            demo::Row more = l.more;
            more.emplace_back("LastName", l.last);
            more.emplace_back("FirstName", l.first);
            rows::addRequestLine(db(), {.table = QStringLiteral("radiology.") + l.table, .requestNum = l.request,
                                        .hospNum = l.hospNum, .idNum = l.idNum, .revenueId = l.revenue,
                                        .status = l.status, .transDate = l.trans, .more = more});
        }
        // The tbResultMaster rows name a revenue of their own. L14 is a C1 line whose result
        // carries P4, so its "fracture" must not be found through the C1 section. L06 starts with
        // a capital F and is still expected for "fracture", so the match ignores case.
        const struct { const char *table, *request, *idNum, *item, *revenue, *text; } results[] = {
            {"tbXRResult", "L05", "2410002", "XR001", nullptr, "Mild fracture of the rib"},
            {"tbCTResult", "L04", "24103OP", "CT001", nullptr, "No fracture seen"},
            {"tbXRResult", "L02", "24101OP", "XR002", nullptr, "Normal skull"},
            {"tbResultMaster", "L06", "24104OP", "C1001", "C1", "Fracture of the stent's wire"},
            {"tbResultMaster", "L14", "24111OP", "C1002", "P4", "fracture, other department"},
        };
        for (const auto &r : results) {
            demo::Row more{{"IDNum", r.idNum}, {"ItemCode", r.item}, {"Interpretation", r.text}};
            // The other results leave RevenueID to whatever rows::addResult does without it.
            if (r.revenue)
                more.emplace_back("RevenueID", r.revenue);
            rows::addResult(db(), {.table = QStringLiteral("radiology.") + r.table, .requestNum = r.request, .more = more});
        }
    }

    // Every line: all dates, all states, every section searched.
    static WorklistQuery everything()
    {
        // The starting point of the filter tests: with nothing changed it finds all the
        // constructor's lines, so whatever a case loses is the work of the field it sets.
        WorklistQuery q;
        q.serverDate = Today;
        q.allDates = true;
        q.allExamStatus = true;
        q.unifiedSections = true;
        // Each pair is a section and whether it is ticked. Lines of a section not named here, such
        // as the MRI lines added in a later test, stay out until a test lists it.
        q.sections = {{"XR", true}, {"CT", true}, {"US", true}, {"C1", true}};
        // Matters once unifiedSections is off: the search then covers this department alone, as
        // the case with US shows.
        q.currentRevenueId = "XR";
        return q;
    }

    QString found(const WorklistQuery &q)
    {
        QStringList requests;
        for (const QStringList &row : worklist::search(db(), q))
            requests << row[worklist::Col::RequestNum];
        // Sorting takes the order of the search out of the comparison, so these tests say nothing
        // about it. A line returned twice would still show up twice in the text and fail.
        requests.sort();
        return requests.join(' ');
    }
};

// A filter added to WorklistQuery gets a case here, with a stored line that it keeps and others
// that it drops.
TEST_F(DbWorklistFilters, EachFilterKeepsItsLines)
{
    using Change = std::function<void(WorklistQuery &)>;
    // The change is applied to a fresh query, and expected lists the surviving request numbers in
    // sorted order with single blanks between them, or "" when nothing may be found.
    struct Case { const char *note; Change change; const char *expected; };
    // Names match from their start: "cruz" finds CRUZ and CRUZADO but not DELA CRUZ, and "ram, an"
    // passes RAMOS and RAMIREZ by last name, then keeps ANA. The end date counts as a whole day,
    // so 9 to 10 March includes L01 at 9:00 on the 10th. When STAT and routine are both ticked,
    // STAT decides and leaves L01. Leaving supplies out keeps lines with a stored "0", so lines
    // with no value go as well as L03. Blank entries between commas in the exam codes are ignored,
    // but a list of nothing else finds nothing.
    const Case cases[] = {
        {"nothing", [](WorklistQuery &) {}, "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
        {"last name", [](WorklistQuery &q) { q.patient = "cruz"; }, "L04 L08"},
        {"last and first name", [](WorklistQuery &q) { q.patient = "ram, an"; }, "L02"},
        {"name with an apostrophe", [](WorklistQuery &q) { q.patient = "o'n"; }, "L03"},
        {"name of only a comma", [](WorklistQuery &q) { q.patient = " , "; }, ""},
        {"percent in a name", [](WorklistQuery &q) { q.patient = "%"; }, ""},
        {"admission number", [](WorklistQuery &q) { q.patient = "2410001"; }, "L01"},
        {"x-ray number at TOLAK", [](WorklistQuery &q) { q.patient = "77"; q.siteCode = "TOLAK"; }, "L01"},
        {"number with an apostrophe", [](WorklistQuery &q) { q.patient = "2410001'"; }, ""},
        {"hospital number", [](WorklistQuery &q) { q.hospNum = " H4 "; }, "L04"},
        {"resident", [](WorklistQuery &q) { q.residentId = "RS1"; }, "L01"},
        {"accession", [](WorklistQuery &q) { q.accession = "L07"; }, "L07"},
        {"unknown accession", [](WorklistQuery &q) { q.accession = "L7'; --"; }, ""},
        {"dates", [](WorklistQuery &q) { q.allDates = false; q.startDate = Today.addDays(-1); q.endDate = Today; },
         "L01 L02 L03 L04 L06 L07 L10 L12 L14"},
        {"start after end", [](WorklistQuery &q) { q.allDates = false; q.startDate = Today; q.endDate = Today.addDays(-1); },
         ""},
        // Undischarged admissions, today's out-patient lines, lines without a result, and
        // out-patient results saved today.
        {"current lines only", [](WorklistQuery &q) { q.currentLinesOnly = true; },
         "L01 L03 L04 L06 L07 L08 L09 L10 L12 L13 L14"},
        {"PEME", [](WorklistQuery &q) { q.pemePatients = true; q.peme = true; }, "L01 L12"},
        {"PEME box without the setting", [](WorklistQuery &q) { q.peme = true; },
         "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
        {"one section", [](WorklistQuery &q) { q.sections = {{"XR", false}, {"CT", true}, {"US", false}}; }, "L04 L11"},
        {"no section ticked", [](WorklistQuery &q) { q.sections = {{"XR", false}, {"CT", false}}; }, ""},
        {"the department alone", [](WorklistQuery &q) { q.unifiedSections = false; q.currentRevenueId = "US"; }, "L07"},
        {"STAT and routine", [](WorklistQuery &q) { q.stat = true; q.routine = true; }, "L01"},
        {"routine", [](WorklistQuery &q) { q.routine = true; }, "L02 L07"},
        {"e-mail", [](WorklistQuery &q) { q.emailResults = true; q.forEmail = true; }, "L01 L10"},
        {"exam codes", [](WorklistQuery &q) { q.searchByExam = true; q.examByCode = true; q.exams = " ,XR001, XR002,"; },
         "L01 L02 L05 L08 L10 L13"},
        {"exam code with a blank", [](WorklistQuery &q) { q.searchByExam = true; q.examByCode = true; q.exams = "XR 3"; },
         "L03"},
        {"exam code with a percent", [](WorklistQuery &q) { q.searchByExam = true; q.examByCode = true; q.exams = "XR%"; },
         "L12"},
        {"only commas as exam codes", [](WorklistQuery &q) { q.searchByExam = true; q.examByCode = true; q.exams = ", ,"; },
         ""},
        {"description", [](WorklistQuery &q) { q.searchByExam = true; q.exams = "skull"; }, "L02 L08"},
        {"description with a percent", [](WorklistQuery &q) { q.searchByExam = true; q.exams = "50%"; }, "L03"},
        {"empty description", [](WorklistQuery &q) { q.searchByExam = true; },
         "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
        {"supplies left out", [](WorklistQuery &q) { q.excludeTaggedSupply = true; }, "L01 L02"},
        {"result text in two sections", [](WorklistQuery &q) { q.byInterpretation = true; q.reportBody = "fracture"; },
         "L04 L05 L06"},
        {"result text in C1 alone",
         [](WorklistQuery &q) { q.byInterpretation = true; q.reportBody = "stent's"; q.sections = {{"C1", true}}; }, "L06"},
        {"radiologist", [](WorklistQuery &q) { q.radiologist = "D1"; }, "L01"},
        {"co-radiologist", [](WorklistQuery &q) { q.coRadiologist = "D2"; }, "L02 L04"},
        {"radiologist or co-radiologist", [](WorklistQuery &q) { q.radiologist = "D2"; q.coRadiologist = "D2"; },
         "L02 L03 L04"},
        {"my patients with a co-radiologist",
         [](WorklistQuery &q) { q.myPatients = true; q.userDoctorId = "D9"; q.radiologist = "D2"; q.coRadiologist = "D2"; },
         "L03"},
        {"my patients without a doctor record", [](WorklistQuery &q) { q.myPatients = true; },
         "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
        {"no state box: pending", [](WorklistQuery &q) { q.allExamStatus = false; }, "L01 L07 L12"},
        {"cancelled and drafts", [](WorklistQuery &q) { q.allExamStatus = false; q.cancelled = true; q.drafts = true; },
         "L03 L09"},
        {"top 50 of all dates", [](WorklistQuery &q) { q.selectAll = "B"; },
         "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
    };
    // Under "current lines only", L02 drops out as an out-patient line of yesterday with its
    // result saved yesterday, and L05 as a discharged admission. L08 is two days old but stays
    // because its result was saved today, and L09 stays because it has none.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        // Built anew for each case so that no filter carries over into the next.
        WorklistQuery q = everything();
        c.change(q);
        EXPECT_EQ(found(q), c.expected);
    }
}

// Where the departments name their tables, a search reads only the tables of the sections it
// searches (a newest-first search walks no other table's dates), the second MRI table with the
// first; a section without a department row is searched in every table.
TEST_F(DbWorklistFilters, SectionsAreReadFromTheTablesTheirDepartmentsName)
{
    // US is left out on purpose: the last case needs a section whose table no department names.
    const struct { int gtype; const char *revenue, *table; } departments[] = {
        {1, "XR", "tbXRRequest"}, {2, "CT", "tbCTRequest"}, {3, "RI", "tbMRIRequest"}, {4, "C1", "tbRequestMaster"}};
    for (const auto &d : departments)
        db().execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID, Active, RequestTableName) "
                     "VALUES (:gtype, :revenue, '1', :table)",
                     {{":gtype", d.gtype}, {":revenue", d.revenue}, {":table", d.table}});
    rows::addRequestLine(db(), {.table = "radiology.tbMRIRequest", .requestNum = "M01", .revenueId = "RI", .status = "X",
                                .transDate = at(0, 9), .more = {{"LastName", "MRI"}}});
    // No department names tbMRIRequest1, so M02 is found just when the search adds the second MRI
    // table by itself.
    rows::addRequestLine(db(), {.table = "radiology.tbMRIRequest1", .requestNum = "M02", .revenueId = "RI", .status = "X",
                                .transDate = at(1, 9), .more = {{"LastName", "MRI"}}});
    const struct
    {
        std::vector<std::pair<QString, bool>> sections;
        const char *expected;
        const char *unread;   // a table the statement does not name
    } cases[] = {
        {{{"XR", true}}, "L01 L02 L03 L05 L08 L09 L10 L12 L13", "tbCTRequest"},
        {{{"RI", true}}, "M01 M02", "tbXRRequest"},
        {{{"C1", true}, {"CT", true}}, "L04 L06 L11 L14", "tbOBULRequest"},
        {{{"CT", true}, {"US", true}}, "L04 L07 L11", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // The sections of the case replace the whole list, so RI is searched although everything()
        // does not name it.
        WorklistQuery q = everything();
        q.sections = c.sections;
        EXPECT_EQ(found(q), c.expected);
        // The same lines must come back under this setting too, and the statement inspected below
        // is built with it still in place.
        q.selectAll = "C";
        EXPECT_EQ(found(q), c.expected);
        // The case with US names no unread table, since a section without a department row makes
        // the search read them all.
        if (c.unread) {
            EXPECT_FALSE(worklist::buildStatement(db(), q).sql.contains(QLatin1String(c.unread), Qt::CaseInsensitive));
        }
    }
}

// "Top 50" is the newest fifty, also when older lines were entered later.
TEST_F(DbWorklistFilters, TopFiftyTakesTheNewestLines)
{
    // Dated 30 to 89 days back and stored after the fourteen lines of the fixture, so the order of
    // entry and the order of date disagree. A search that took the last fifty entered would return
    // OLD lines alone.
    for (int i = 0; i < 60; ++i)
        rows::addRequestLine(db(), {.requestNum = QStringLiteral("OLD%1").arg(i), .status = "X",
                                    .transDate = at(30 + i, 9), .more = {{"LastName", "OLD"}}});
    WorklistQuery q = everything();
    q.selectAll = "B";
    const QString lines = found(q);
    // The fourteen newer lines take their places first, which leaves 36 for OLD0 to OLD35. OLD59,
    // the oldest, falls outside.
    EXPECT_EQ(lines.count("OLD"), 50 - 14);
    EXPECT_FALSE(lines.contains("OLD59"));
}

// The grid's texts of one line.
// With the ongoing mark on, a held line is listed under the state filter of its stored status and
// carries who holds it: by name when the employee is on file, by code when not. A cancelled line is
// listed as cancelled.
TEST_F(DbWorklistFilters, AHeldLineIsListedByItsStoredStatusWithItsHolder)
{
    // E7 gets an employee record and GONE does not, which gives both forms of the holder: "DELA
    // CRUZ, MARIA (E7)" and the bare code.
    rows::addEmployee(db(), {.code = "E7", .lastName = "DELA CRUZ", .firstName = "MARIA"});
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = 'E7' WHERE RequestNum = 'L03'");
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = 'GONE' WHERE RequestNum = 'L01'");
    struct Case { const char *note; bool drafts, pending, all; const char *expected; bool cancelled = false; };
    // L03 is stored as a draft and L01 as pending. Being held must neither hide them from those
    // filters nor add them to others, so the lists equal those for the same lines when nobody
    // holds them.
    const Case cases[] = {
        {"drafts", true, false, false, "L03"},
        {"pending (a cancelled line is not pending)", false, true, false, "L01 L07 L12"},
        {"drafts and pending", true, true, false, "L01 L03 L07 L12"},
        {"cancelled", false, false, false, "L09", true},
        {"every state", false, false, true, "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 L11 L12 L13 L14"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        WorklistQuery q = everything();
        // Belongs to the query's state form. It makes a held line read ONGOING, while the filters
        // below still go by the stored status.
        q.state.resultOngoing = true;
        q.allExamStatus = c.all;
        q.drafts = c.drafts;
        q.pending = c.pending;
        q.cancelled = c.cancelled;
        EXPECT_EQ(found(q), c.expected);
        // Searches again because found() keeps just the request numbers, and the holder has to be
        // read from the full row.
        for (const QStringList &row : worklist::search(db(), q)) {
            const QString request = row[worklist::Col::RequestNum];
            const QString holder = request == "L03" ? "DELA CRUZ, MARIA (E7)" : request == "L01" ? "GONE" : "";
            EXPECT_EQ(row[worklist::Col::Status], holder.isEmpty() ? row[worklist::Col::Status] : "ONGOING");
            EXPECT_EQ(row[worklist::Col::HeldBy], holder) << request.toStdString();
        }
    }
}

TEST_F(DbWorklistFilters, RowsCarryTheGridsTexts)
{
    // Fills columns that the constructor leaves empty for L02. The birth date is 11 March, one day
    // after Today, so the expected age is 45; subtracting the years alone would give 46.
    db().execute("UPDATE radiology.tbXRRequest SET RoomID = 'OPD', Birthdate = :born, MiddleName = 'CRUZ', "
                 "Sex = 'F', RefNum = 'C100', transcribedby = 'T1', editedby = 'E1', verifiedby = 'V1', "
                 "MSSClassification = 'C1', isImageAvailable = 'True' WHERE RequestNum = 'L02'",
                 {{":born", QDate(1980, 3, 11)}});
    // The line's room is stored as OPD and its out-patient record carries an ER number; the text
    // expected for the room is "OPD/ER".
    rows::addOutPatient(db(), {.idNum = "24101OP", .hospNum = "H2", .more = {{"ERNum", "ER7"}}});
    // A release mark of "2" turns the verified line from V into Re, as in the state cases above.
    db().execute("UPDATE radiology.tbXRResult SET isReleased = '2' WHERE RequestNum = 'L02'");
    WorklistQuery q = everything();
    q.accession = "L02";
    q.emailResults = true;
    q.imageColouring = true;
    const auto rows = worklist::search(db(), q);
    // Stops the test here when the count is wrong, because rows[0] below would not exist for an
    // empty result.
    ASSERT_EQ(rows.size(), 1u);
    // Compared as a whole, so order, count and exact text all matter. The transaction time 9 March
    // 10:00 appears in three forms: "2026/03/09 10:00:00", "Mar  9 2026 10:00AM" with the day
    // padded by a blank, and "260309100000". The admission number keeps its leading blank.
    const QStringList expected{
        "Re", "Re", "True", "2026/03/09 10:00:00", " 24101OP", "H2", "RAMIREZ, ANA CRUZ", "XR002", "SKULL APL",
        "Mar  9 2026 10:00AM", "OPD/ER", "", "03/11/1980", "45", "F", "C100", "L02", "XR", "T1", "E1", "V1", "L02",
        "C1", "", "03/10/2026", "11:00:00", "11:00:00", "2", "260309100000", "0"};
    EXPECT_EQ(rows[0], expected);
}

} // namespace
