/*
 * Builds the worklist's search as one SQL statement and turns its result into grid rows. The
 * query's fields pass through small functions that add conditions and bind their values; the
 * statement then chooses the tables to read, joins the optional data and, if asked, wraps the
 * whole in a state filter. The rows are read by the column names the statement gives, so both
 * sides must agree on them. Both steps must also get the same query, because its switches decide
 * which columns exist and how cells are filled.
 */
#include "worklists/WorklistSearch.h"

#include "database/procedures/ProcedureText.h"
#include "database/schema/RequestSections.h"
#include "platform/types/StoredName.h"

#include <QDateTime>

#include <algorithm>

namespace worklist {

QString stateCodeSql(const StateForm &form)
{
    // A cancelled line shows as cancelled whatever its result's state or mark.
    QString sql = QStringLiteral("CASE WHEN A.swfin = 'C' THEN 'R' ");
    // With this switch the code is ONGOING for a marked line and the stored Status for the others,
    // so release marks and verification dates play no part.
    if (form.resultOngoing)
        return sql + QStringLiteral("WHEN COALESCE(A.isResultOngoing, '') <> '' THEN 'ONGOING' ELSE A.Status END");
    // This branch must come before the plain X test, which would catch the same lines: a pending
    // line whose exam has a start and no end is Ex.
    if (form.ongoingExam)
        sql += QStringLiteral("WHEN A.Status = 'X' AND A.ExamStart IS NOT NULL AND A.ExamEnd IS NULL THEN 'Ex' ");
    // Lines that fit no branch end as X, for example status V without a verification date, or
    // status Y with one.
    sql += QStringLiteral(
        "WHEN A.Status = 'X' THEN 'X' "
        "WHEN A.Status = 'V' AND A.verifydate IS NOT NULL AND COALESCE(A.isReleased, '') = '' THEN 'V' "
        "WHEN A.Status = 'V' AND A.verifydate IS NOT NULL AND A.isReleased IN ('1', '2') THEN 'Re' "
        "WHEN A.Status = 'Y' AND A.verifydate IS NULL THEN 'Y' "
        "ELSE 'X' END");
    return sql;
}

std::optional<StateLook> stateLook(const QString &code)
{
    // Colours are 0x00BBGGRR: 0x0080C0FF is blue 80, green C0 and red FF, a light orange. ONGOING
    // has no entry; rowLook makes its caption itself.
    static const struct { const char *code, *caption; quint32 colour; } looks[] = {
        {"R", "Cancelled", 0x0080C0FF}, {"X", "Pending", 0x00FFC0C0},  {"Y", "Draft", 0x00FF80FF},
        {"V", "Verified", 0x0080FF80},  {"Re", "Released", 0x00FFFF00}, {"Ex", "Ongoing Exam", 0x0080FFFF},
    };
    for (const auto &l : looks)
        if (code == QLatin1String(l.code))
            return StateLook{QString::fromLatin1(l.caption), l.colour};
    return std::nullopt;
}

std::pair<QString, QString> splitName(const QString &text)
{
    // Only the first two pieces count: "Doe, Jane, X" gives Doe and Jane, and text without a comma
    // gives an empty second part.
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts.value(0).trimmed(), parts.value(1).trimmed()};
}

namespace {

// The result table that holds a section's result text; the shared one is told by RevenueID.
struct ResultTable
{
    const char *section;
    const char *table;
    bool shared;
};
// Sections P4, C1 and R1 keep their results in one table, so their entries are marked shared and
// addResultText adds the section to the condition.
constexpr ResultTable resultTables[] = {
    {"US", "tbULResult", false},    {"XR", "tbXRResult", false},    {"CT", "tbCTResult", false},
    {"RI", "tbMRIResult", false},   {"MM", "tbMammoResult", false}, {"WH", "tbOBULResult", false},
    {"NU", "tbNucLogBook", false},  {"P4", "tbResultMaster", true}, {"C1", "tbResultMaster", true},
    {"R1", "tbResultMaster", true},
};

// Builds the conditions, each value bound under a name of its own.
class Conditions
{
public:
    // The name comes from the number of values bound so far, :p0, then :p1, so names stay distinct
    // as long as values are only added. The returned name can be put into the SQL more than once
    // for the same value.
    QString bind(const QVariant &value)
    {
        const QString name = QStringLiteral(":p%1").arg(m_params.size());
        m_params.emplace_back(name, value);
        return name;
    }
    // An empty list would give IN () in the SQL, so callers make sure that at least one value is
    // passed.
    QString list(const QStringList &values)
    {
        QStringList names;
        for (const QString &v : values)
            names << bind(v);
        return names.join(QStringLiteral(", "));
    }
    // A condition brings its own AND, so the collected text can only follow a WHERE that already
    // has a condition.
    void add(const QString &condition) { m_sql += QStringLiteral(" AND ") + condition; }
    const QString &sql() const { return m_sql; }
    db::Params &params() { return m_params; }

private:
    QString m_sql;
    db::Params m_params;
};

QString contains(const QString &text)
{
    return QLatin1Char('%') + db::Connection::prefixPattern(text);
}

QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// The codes of the ticked section boxes, or the current department's.
QStringList searchedSections(const WorklistQuery &q)
{
    if (!q.unifiedSections)
        return {q.currentRevenueId};
    QStringList codes;
    for (const auto &[code, ticked] : q.sections)
        if (ticked && !code.isEmpty())
            codes << code;
    // The list is empty when no box is ticked, and callers have to allow for that.
    return codes;
}

void addPatient(const db::Connection &db, Conditions &c, const WorklistQuery &q)
{
    if (q.patient.isEmpty())
        return;
    // Text that starts with a digit is matched in full as a number, anything else is taken as a
    // name. The empty test above has to come first, as at(0) needs a character.
    if (q.patient.at(0).isDigit()) {
        const QString column = q.siteCode == QLatin1String("TOLAK") ? QStringLiteral("A.XrayNum") : QStringLiteral("A.IDNum");
        c.add(column + QStringLiteral(" = ") + c.bind(q.patient));
        return;
    }
    const auto [last, first] = splitName(q.patient);
    if (last.isEmpty() && first.isEmpty()) {
        // Only commas and blanks: no name to look for.
        c.add(QStringLiteral("1 = 0"));
        return;
    }
    // Last and first name both match from their start: "Doe, J" finds last names beginning with
    // Doe and first names beginning with J, while ", J" searches by first name alone.
    if (!last.isEmpty())
        c.add(db.startsWith(QStringLiteral("A.LastName"), c.bind(names::prefixPattern(last))));
    if (!first.isEmpty())
        c.add(db.startsWith(QStringLiteral("A.FirstName"), c.bind(names::prefixPattern(first))));
}

// A line counts as current when it belongs to an admission not yet discharged (its number ends
// in a digit), is an out-patient line of today, has no result yet, or is an out-patient line
// whose result was saved today.
void addCurrentLines(Conditions &c, const WorklistQuery &q)
{
    const QString admission = QStringLiteral("substr(A.IDNum, length(A.IDNum), 1) IN ('0','1','2','3','4','5','6','7','8','9')");
    const QString today = c.bind(midnight(q.serverDate));
    const QString tomorrow = c.bind(midnight(q.serverDate.addDays(1)));
    // COALESCE turns the unknown result for a line without an admission number into false, so NOT
    // makes it an out-patient line instead of dropping it from those branches. Days are half-open
    // ranges: 5 March runs from its own midnight up to, but not including, midnight of 6 March.
    c.add(QStringLiteral("((%1 AND A.DcrDate IS NULL) OR (NOT COALESCE(%1, 0 = 1) AND A.TransDate >= %2 AND A.TransDate < %3) "
                         "OR COALESCE(A.Status, 'X') = 'X' OR (NOT COALESCE(%1, 0 = 1) AND A.ResultDate >= %2 "
                         "AND A.ResultDate < %3))")
              .arg(admission, today, tomorrow));
}

void addExams(Conditions &c, const WorklistQuery &q)
{
    if (!q.examByCode) {
        c.add(QStringLiteral("A.Description LIKE %1 ESCAPE '\\'").arg(c.bind(contains(q.exams))));
        return;
    }
    // Blank text means no exam condition, while text of commas only, such as ",,", finds nothing.
    // " A1,,B2 " gives the two codes A1 and B2.
    if (q.exams.trimmed().isEmpty())
        return;
    QStringList codes;
    for (const QString &piece : q.exams.split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            codes << piece.trimmed();
    c.add(codes.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("A.ItemID IN (%1)").arg(c.list(codes)));
}

// A line has its result in one section only, so the searched sections are alternatives.
void addResultText(Conditions &c, const WorklistQuery &q)
{
    if (!q.byInterpretation || q.reportBody.trimmed().isEmpty())
        return;
    QStringList alternatives;
    QString body;
    for (const QString &section : searchedSections(q))
        for (const ResultTable &t : resultTables)
            if (section.compare(QLatin1String(t.section), Qt::CaseInsensitive) == 0) {
                // The text is bound at the first match and its name reused, so one value serves
                // all the tables and none is bound when no section has a result table.
                if (body.isEmpty())
                    body = c.bind(contains(q.reportBody));
                QString sql = QStringLiteral("EXISTS (SELECT 1 FROM radiology.%1 T WHERE T.IDNum = A.IDNum AND T.ItemCode = A.ItemID "
                                             "AND T.RequestNum = A.RequestNum AND T.Interpretation LIKE %2 ESCAPE '\\'")
                                  .arg(QLatin1String(t.table), body);
                // For section C1 the condition reads tbResultMaster with RevenueID C1; without
                // this part, another section's result in that table could match too. The
                // parenthesis of EXISTS stays open until the next step.
                if (t.shared)
                    sql += QStringLiteral(" AND T.RevenueID = ") + c.bind(QString::fromLatin1(t.section));
                alternatives << sql + QLatin1Char(')');
            }
    if (!alternatives.isEmpty())
        c.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
}

void addRadiologists(Conditions &c, const WorklistQuery &q)
{
    // The roles are alternatives: with both fields filled, a line is found through either one, and
    // the co-radiologist may stand in either of two columns.
    QStringList alternatives;
    if (!q.coRadiologist.isEmpty()) {
        const QString co = c.bind(q.coRadiologist);
        alternatives << QStringLiteral("A.CoRadiologist1 = ") + co << QStringLiteral("A.CoRadiologist2 = ") + co;
    }
    if (!q.radiologist.isEmpty())
        alternatives << QStringLiteral("A.RadCode = ") + c.bind(q.radiologist);
    if (!alternatives.isEmpty())
        c.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
}

QStringList stateCodes(const WorklistQuery &q)
{
    QStringList codes;
    const std::pair<bool, const char *> boxes[] = {{q.pending, "X"},   {q.drafts, "Y"},    {q.verified, "V"},
                                                   {q.cancelled, "R"}, {q.released, "Re"}, {q.ongoingExam, "Ex"}};
    for (const auto &[ticked, code] : boxes)
        if (ticked)
            codes << QString::fromLatin1(code);
    // With no box ticked the search asks for pending lines, which also keeps the IN list from
    // being empty.
    return codes.isEmpty() ? QStringList{QStringLiteral("X")} : codes;
}

// The request tables of the searched sections, as their department rows name them (writers file
// a section's lines there), with the tables that share their results. Empty, for every section's table, when a section has no department
// row or its row names no request table.
QStringList sectionTables(db::Connection &db, const QStringList &sections)
{
    if (sections.isEmpty())
        return {};
    // A separate set of conditions, used for its list and values only; its names start at :p0
    // again and do not mix with those of the main statement.
    Conditions c;
    const db::Recordset rs = db.query(QStringLiteral("SELECT RevenueID, RequestTableName FROM radiology.tbRadiologyRevenues "
                                                     "WHERE RevenueID IN (%1)")
                                          .arg(c.list(sections)),
                                      c.params());
    QStringList tables;
    for (const QString &section : sections) {
        QString table;
        for (int r = 0; r < rs.count(); ++r)
            if (rs.text(r, "RevenueID").compare(section, Qt::CaseInsensitive) == 0)
                table = rs.text(r, "RequestTableName").trimmed();
        const auto named = std::find_if(std::begin(schema::requestSections), std::end(schema::requestSections),
                                        [&](const schema::RequestSection &s) {
                                            return table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0;
                                        });
        // One section without a listed table makes the whole answer empty, because a partial list
        // would leave out that section's lines. A missing department row leaves table empty and
        // ends here as well.
        if (named == std::end(schema::requestSections))
            return {};
        // A table's twins (the second MRI table) keep lines of the same sections.
        for (const schema::RequestSection &s : schema::requestSections)
            if (qstrcmp(s.resultTable, named->resultTable) == 0 && !tables.contains(QLatin1String(s.table)))
                tables << QLatin1String(s.table);
    }
    return tables;
}

} // namespace

WorklistStatement buildStatement(db::Connection &db, const WorklistQuery &q)
{
    Conditions c;
    if (q.myPatients && !q.userDoctorId.isEmpty()) {
        const QString doctor = c.bind(q.userDoctorId);
        c.add(QStringLiteral("(A.RequestDoctorCode = %1 OR A.RadCode = %1)").arg(doctor));
    }
    if (!q.allDates) {
        c.add(QStringLiteral("A.TransDate >= ") + c.bind(midnight(q.startDate)));
        // The end date is included: its whole day lies before midnight of the next day.
        c.add(QStringLiteral("A.TransDate < ") + c.bind(midnight(q.endDate.addDays(1))));
    }
    addPatient(db, c, q);
    if (!q.hospNum.trimmed().isEmpty())
        c.add(QStringLiteral("A.HospNum = ") + c.bind(q.hospNum.trimmed()));
    if (!q.residentId.isEmpty())
        c.add(QStringLiteral("A.resident = ") + c.bind(q.residentId));
    if (!q.accession.isEmpty())
        c.add(QStringLiteral("A.RequestNum = ") + c.bind(q.accession));
    if (q.currentLinesOnly)
        addCurrentLines(c, q);
    if (q.pemePatients && q.peme)
        c.add(QStringLiteral("A.isPeme = '1'"));
    const QStringList sections = searchedSections(q);
    // With no section ticked, one empty value is listed so that the IN list stays valid SQL.
    c.add(QStringLiteral("A.RevenueID IN (%1)").arg(c.list(sections.isEmpty() ? QStringList{QString()} : sections)));
    // stat wins when both are set; with neither, no condition is added.
    if (q.stat)
        c.add(QStringLiteral("A.isStat = '1'"));
    else if (q.routine)
        c.add(QStringLiteral("A.isStat = '0'"));
    if (q.emailResults && q.forEmail)
        c.add(QStringLiteral("A.EmailResult = '1'"));
    if (q.searchByExam)
        addExams(c, q);
    if (q.excludeTaggedSupply)
        c.add(QStringLiteral("A.issupply = '0'"));
    addResultText(c, q);
    addRadiologists(c, q);

    // Only the tables that hold the searched sections' lines are read: a newest-first search
    // would otherwise walk back the whole date index of a table that holds none of them.
    const QStringList tables = sectionTables(db, sections);
    // An empty list means the request table as a whole; otherwise the chosen tables' lines go in
    // parentheses as a derived table. Either way the result takes the alias A that the conditions
    // use.
    const QString lines = tables.isEmpty() ? QStringLiteral("radiology.tbRadiologyRequests")
                                           : QLatin1Char('(') + schema::requestLines(tables) + QLatin1Char(')');
    // All five markers are filled by one arg call, so a % in an inserted part is not taken for a
    // marker. The left joins keep a line that has no partner row. A line in room OPD reads OPD/ER
    // when its out-patient row has an ERNum.
    QString sql = QStringLiteral(
        "SELECT %1 AS Code, A.RevenueID AS Section, A.IDNum AS AdmissionNumber, A.HospNum AS HospNum, "
        "A.LastName AS LastName, A.FirstName AS FirstName, A.MiddleName AS MiddleName, A.ItemID AS ItemCode, "
        "A.Description AS ProcedureName, CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN B.ERNum IS NOT NULL THEN 'OPD/ER' "
        "ELSE 'OPD' END ELSE A.RoomID END AS RoomID, A.RequestDoctorCode AS RequestDoctorCode, A.Birthdate AS Birthdate, "
        "A.Sex AS Sex, A.RefNum AS RefNum, A.RequestNum AS RequestNum, A.editedby AS Editedby, "
        "A.transcribedby AS Transcribedby, A.verifiedby AS Verifiedby, A.MSSClassification AS Classification, "
        "A.verifydate AS VerifyDate, A.ResultDate AS ResultDate, A.isReleased AS IsReleased, A.TransDate AS TransDate, "
        "A.Status AS StoredStatus, A.EmailResult AS EmailResult, %2 AS ImageFlag, %3 AS ProcedureDate%5 "
        "FROM %4 A "
        "LEFT JOIN patient_data.tbOutPatient B ON A.IDNum = B.IDNum AND A.HospNum = B.HospNum ")
                      .arg(stateCodeSql(q.state),
                           q.imageStatus ? QStringLiteral("I.imagestatus") : QStringLiteral("A.isImageAvailable"),
                           q.imageStatus ? QStringLiteral("I.procedure_date") : QStringLiteral("NULL"), lines,
                           q.state.resultOngoing
                               ? QStringLiteral(", A.isResultOngoing AS HeldBy, H.LastName AS HeldByLast, "
                                                "H.FirstName AS HeldByFirst")
                               : QString());
    // Who holds a line: the employee the mark names.
    if (q.state.resultOngoing)
        sql += QStringLiteral("LEFT JOIN password.tbPasswordMain H ON H.EmployeeID = A.isResultOngoing ");
    // This join must be present whenever imageStatus is set, because the column list then names
    // I.imagestatus and I.procedure_date.
    if (q.imageStatus)
        sql += QStringLiteral("LEFT JOIN radiology.tbRIS_ExamList I ON I.studyuid = A.studyuid ");
    // 1 = 1 gives the conditions something to follow, even when there are none. The limit added
    // below acts before the state filter, so a Top 50 search can return fewer than 50 lines. That
    // filter wraps the statement because Code exists only as a column of its result.
    sql += QStringLiteral("WHERE 1 = 1") + c.sql();
    // "Top 50" and "Top 100" are the newest lines.
    if (q.allDates && (q.selectAll == QLatin1String("B") || q.selectAll == QLatin1String("C")))
        sql += QStringLiteral(" ORDER BY A.TransDate DESC LIMIT %1").arg(q.selectAll == QLatin1String("B") ? 50 : 100);
    // A held line is filtered by its stored Status: its mark names who holds it, it hides nothing.
    // A cancelled line is found as cancelled.
    if (!q.allExamStatus)
        sql = QStringLiteral("SELECT * FROM (%1) x WHERE %2 IN (%3)")
                  .arg(sql,
                       q.state.resultOngoing ? QStringLiteral("CASE WHEN x.Code = 'R' THEN 'R' ELSE x.StoredStatus END")
                                             : QStringLiteral("x.Code"),
                       c.list(stateCodes(q)));
    // The values are taken last, after the state filter has bound its codes.
    return {sql, c.params()};
}

namespace {

QString orEmpty(const QDateTime &t, const QString &format)
{
    return t.isValid() ? t.toString(format) : QString();
}

// The server's old date style 100: "Mar  5 2024  2:07PM".
QString style100(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Hours 0 and 12 both show as 12. 14 % 12 gives 2, so 14:07 ends in 2:07PM, while 00:30 ends
    // in 12:30AM.
    const int hour = t.time().hour() % 12 == 0 ? 12 : t.time().hour() % 12;
    // Day and hour are padded to two places with a blank, the minutes with a zero.
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(QLatin1String(months[t.date().month() - 1]))
        .arg(t.date().day(), 2)
        .arg(t.date().year())
        .arg(hour, 2)
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(t.time().hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

// The employee who holds a line: "last, first (code)", or the code of an employee not on file.
QString holder(const db::Recordset &rs, int r)
{
    const QString code = rs.text(r, QStringLiteral("HeldBy")).trimmed();
    const QString last = rs.text(r, QStringLiteral("HeldByLast")).trimmed();
    const QString first = rs.text(r, QStringLiteral("HeldByFirst")).trimmed();
    if (last.isEmpty() && first.isEmpty())
        return code;
    return QStringLiteral("%1, %2 (%3)").arg(last, first, code);
}

} // namespace

std::vector<QStringList> rowsOf(const db::Recordset &rs, const WorklistQuery &q)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(rs.count()));
    // This form has slashes and ten characters, so procedureDateForResult passes it on unchanged.
    const QString procedureToday = q.serverDate.toString(QStringLiteral("MM/dd/yyyy"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString code = rs.text(r, QStringLiteral("Code"));
        const QDateTime trans = rs.dateTime(r, QStringLiteral("TransDate"));
        const QDateTime verified = rs.dateTime(r, QStringLiteral("VerifyDate"));
        const QDate born = rs.date(r, QStringLiteral("Birthdate"));
        const QString requestNum = rs.text(r, QStringLiteral("RequestNum"));
        // Without the image archive's dates the procedure date is the server's day; the archive's
        // date is written as eight digits, yyyymmdd, the form the result window's opening reads.
        const QString procedureDate =
            q.imageStatus ? orEmpty(rs.dateTime(r, QStringLiteral("ProcedureDate")), QStringLiteral("yyyyMMdd"))
                          : procedureToday;
        QString email;
        // StoredStatus is tested because Code may be Re or ONGOING for a verified line. Without
        // emailResults the cell stays empty, which emailStep treats as no charge and rowLook
        // leaves uncoloured.
        if (q.emailResults)
            email = rs.text(r, QStringLiteral("StoredStatus")) == QLatin1String("V") && verified.isValid()
                            && rs.text(r, QStringLiteral("EmailResult")) == QLatin1String("1")
                        ? QStringLiteral("1")
                        : QStringLiteral("0");
        // The order of the 30 cells is fixed: it matches the header and width table of the
        // preferences, so a cell put in the middle would shift those after it. The third cell
        // carries the image flag when image colouring is on and the code otherwise. The year-first
        // date sorts correctly as text, which the one from style100 does not.
        rows.push_back(QStringList{
            code,
            code,
            q.imageColouring ? rs.text(r, QStringLiteral("ImageFlag")) : code,
            orEmpty(trans, QStringLiteral("yyyy/MM/dd HH:mm:ss")),
            QLatin1Char(' ') + rs.text(r, QStringLiteral("AdmissionNumber")),
            rs.text(r, QStringLiteral("HospNum")),
            rs.text(r, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(r, QStringLiteral("FirstName"))
                + QLatin1Char(' ') + rs.text(r, QStringLiteral("MiddleName")),
            rs.text(r, QStringLiteral("ItemCode")),
            rs.text(r, QStringLiteral("ProcedureName")),
            style100(trans),
            rs.text(r, QStringLiteral("RoomID")),
            rs.text(r, QStringLiteral("RequestDoctorCode")),
            born.isValid() ? born.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
            trans.isValid() ? procedures::ageOn(born, trans.date()) : QString(),
            rs.text(r, QStringLiteral("Sex")),
            rs.text(r, QStringLiteral("RefNum")),
            requestNum,
            rs.text(r, QStringLiteral("Section")),
            rs.text(r, QStringLiteral("Transcribedby")),
            rs.text(r, QStringLiteral("Editedby")),
            rs.text(r, QStringLiteral("Verifiedby")),
            requestNum,
            rs.text(r, QStringLiteral("Classification")),
            code == QLatin1String("ONGOING") ? holder(rs, r) : QString(),
            procedureDate,
            orEmpty(verified, QStringLiteral("HH:mm:ss")),
            orEmpty(rs.dateTime(r, QStringLiteral("ResultDate")), QStringLiteral("HH:mm:ss")),
            rs.text(r, QStringLiteral("IsReleased")),
            orEmpty(trans, QStringLiteral("yyMMddHHmmss")),
            email,
        });
    }
    return rows;
}

// The same query goes to both steps; holder, for example, needs columns that are selected only
// when resultOngoing is set.
std::vector<QStringList> search(db::Connection &db, const WorklistQuery &query)
{
    const WorklistStatement statement = buildStatement(db, query);
    return rowsOf(db.query(statement.sql, statement.params), query);
}

} // namespace worklist
