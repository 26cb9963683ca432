/*
 * Runs report templates against a test database and checks what comes out: the text of the pages,
 * the PDF, the workbook and the printed copies. The DbReport fixture seeds charges and doctors
 * before a test body starts, and the expected counts and sums are worked out from those rows, so a
 * change to the seed changes expectations throughout. A test loads or parses a template, sets its
 * parameters, runs it with the fixture's connection and compares the document as lines of text.
 * Other tests start a run that stops after one page, provoke faults and refused writes, or cancel
 * the work, and then check what is left behind.
 */
#include "platform/report/ExcelExport.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Progress.h"
#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "support/ReportText.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <functional>
#include <map>

namespace {

using reporttext::documentLines;
using reporttext::pdfPages;
using reporttext::pdfText;

// The schema the fixture's database is built from: two tables and two procedures written as
// lambdas that get the connection and their arguments.
const db::Catalog &reportCatalog()
{
    // Built once, on the first call, and kept until the program ends, so the reference returned
    // stays valid for every fixture. The catalog inside the lambda is a local of its own that
    // hides the static one being initialised.
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbCharge")
            .identity("ChargeID")
            .text("Section", 10)
            .dateTime("ChargeDate")
            .text("Patient", 60)
            .text("ReaderID", 10)
            .money("Amount");
        c.table("radiology", "tbDoctor").text("DoctorID", 10).notNull().text("Name", 60).text("Title", 20).key({"DoctorID"});
        // Reads its argument by position, so a template calling it must give the section first.
        // ChargeID follows the order of insertion, which makes Patient C00 the first CT row.
        c.procedure("radiology.spRadio_ChargesOf", [](db::Connection &db, const db::Arguments &in) {
            return db.query("SELECT Patient, Amount FROM radiology.tbCharge WHERE Section = :s ORDER BY ChargeID",
                            {{":s", in.text(0)}});
        });
        // Writes before it reads. Its result looks like that of any query, so only the update
        // tells it apart from a procedure a report may use.
        c.procedure("radiology.spRadio_ZeroCharges", [](db::Connection &db, const db::Arguments &) {
            db.execute("UPDATE radiology.tbCharge SET Amount = 0");
            return db.query("SELECT Patient, Amount FROM radiology.tbCharge");
        });
        return c;
    }();
    return c;
}

// TEST_SOURCE_DIR is a string literal set by the build, joined to the rest when compiling, so the
// templates are found whatever directory the test is started from.
QString templatePath(const QString &name)
{
    return QStringLiteral(TEST_SOURCE_DIR "/tests/platform/report/templates/") + name;
}

// Stops the work the first time it is asked.
class StopAtOnce final : public report::Progress
{
public:
    // False is the answer that asks the caller to stop. The text and the counts are ignored, so
    // the work ends at its first report of progress, however far it has come.
    bool advance(const QString &, int, int) override { ++calls; return false; }
    int calls = 0;
};

// GoogleTest makes a new fixture object for each test, so the seeding is done again for each one
// and the rows a test adds are not part of another test's sums.
class DbReport : public ::testing::Test
{
protected:
    // Seeds 44 charges: 20 CT, 21 XR and three XR rows at the edges of the date range. The members
    // declared at the end of the class are already constructed when this body runs, so db() can be
    // used here.
    DbReport()
    {
        db::Transaction tx(db());
        // Amounts run from 100.10 to 102.00 in steps of 0.10, which add up to 2,021.00, the CT
        // total several tests expect.
        for (int i = 0; i < 20; ++i)
            addCharge("CT", QDateTime(QDate(2024, 1, 2 + i), QTime(9, 0)), QStringLiteral("Patient C%1").arg(i, 2, 10, QLatin1Char('0')),
                      "D1", Money::fromCents(10010 + i * 10));
        // Amounts run from 0.10 to 2.10 and add up to 23.10. Even rows name reader D9, who gets no
        // row in tbDoctor, so a lookup of the doctor finds nothing for them.
        for (int i = 0; i < 21; ++i)
            addCharge("XR", QDateTime(QDate(2024, 1, 2 + i), QTime(10, 30)), QStringLiteral("Patient X%1").arg(i, 2, 10, QLatin1Char('0')),
                      i % 2 ? "D2" : "D9", Money::fromCents(10 * (i + 1)));
        // Half an hour before the last day ends: a range that stopped at midnight as 31 January
        // begins would lose this row. With it the XR charges in range are 22 and come to 24.09.
        addCharge("XR", QDateTime(QDate(2024, 1, 31), QTime(23, 30)), "Late Patient", "D2", Money::fromCents(99));
        // One minute before the first day begins; the next row stands at the very first moment
        // after the last day. Together they pin both ends of the range.
        addCharge("XR", QDateTime(QDate(2024, 1, 1), QTime(23, 59)), "Before Range", "D2", Money::fromCents(1));
        addCharge("XR", QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "After Range", "D2", Money::fromCents(1));
        db().execute("INSERT INTO radiology.tbDoctor (DoctorID, Name, Title) VALUES ('D1', 'Ana Santos', 'MD'), "
                     "('D2', 'Jose Reyes', 'FPCR')");
        tx.commit();
    }

    db::Connection &db() { return database.db(); }
    // The amount is a Money, a type of the program's own, so it has to be wrapped with fromValue
    // to travel in a QVariant.
    void addCharge(const QString &section, const QDateTime &when, const QString &patient, const QString &reader, Money amount)
    {
        db().execute("INSERT INTO radiology.tbCharge (Section, ChargeDate, Patient, ReaderID, Amount) "
                     "VALUES (:section, :when, :patient, :reader, :amount)",
                     {{":section", section}, {":when", when}, {":patient", patient}, {":reader", reader},
                      {":amount", QVariant::fromValue(amount)}});
    }
    // Counts the whole table without a date filter, so it gives 44 after seeding, not the 42 that
    // fall in the report's range.
    int charges() { return int(db().query("SELECT COUNT(*) AS n FROM radiology.tbCharge").integer(0, "n")); }
    Money chargeTotal()
    {
        return db().query("SELECT SUM(Amount) AS total FROM radiology.tbCharge").money(0, "total");
    }
    // Loads the template anew on each call, so parameters set by one test step cannot reach
    // another. The values go by position: hospital, first day, last day.
    report::Report chargesReport()
    {
        report::Report r = report::Report::load(templatePath("ChargesBySection.rpt"));
        r.setParameters({"General Hospital", "01/02/2024", "01/31/2024"});
        return r;
    }
    report::Report inline_(const QString &xml)
    {
        return report::Report(report::Template::parse(xml, "Inline.rpt"));
    }

    // Constructed before the constructor's body runs, which the seeding there depends on. The
    // directory and what the tests write into it are removed with the fixture.
    TestDatabase database{reportCatalog()};
    QTemporaryDir dir;
};

TEST_F(DbReport, PdfHoldsTheRowsGroupTotalsAndPageNumbers)
{
    const QString pdf = dir.filePath("charges.pdf");
    report::writePdf(chargesReport().run(db()), pdf);
        const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Page 1 of 2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total CT (20 charges) | 2,021.00\n")) << text.toStdString();

    // The whole text, read and checked against the reference by its writer.
    const QString referencePath = QStringLiteral(TEST_SOURCE_DIR "/tests/platform/report/references/ChargesBySection.txt");
    // Without a reference the test fails, but first writes the text it got to the build directory,
    // where it can be read and checked before it becomes the reference. FAIL returns from the
    // test, so the comparison below is not reached.
    QFile reference(referencePath);
    if (!reference.open(QIODevice::ReadOnly)) {
        QFile actual(QStringLiteral(TEST_BINARY_DIR "/ChargesBySection.actual.txt"));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(text.toUtf8());
        FAIL() << "no reference " << referencePath.toStdString() << "; the text is in " << actual.fileName().toStdString();
    }
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(reference.readAll()).toStdString());
}

TEST_F(DbReport, ParametersByPositionAndByNameGiveTheSameReport)
{
    struct Case
    {
        const char *how;
        std::function<void(report::Report &)> fill;
    };
    // The three cases differ in how values are given and in their form: text without leading
    // zeros, QDate values set in another order, and a mix of position and name with an ISO date as
    // text. All must give the lines of chargesReport().
    const Case cases[] = {
        {"by position, dates as typed", [](report::Report &r) { r.setParameters({"General Hospital", "1/2/2024", "01/31/2024"}); }},
        {"by name, dates as dates",
         [](report::Report &r) {
             r.setParameter("@LastDay", QDate(2024, 1, 31));
             r.setParameter("@FirstDay", QDate(2024, 1, 2));
             r.setParameter("Hospital", "General Hospital");
         }},
        {"by name, the end as a date-time at midnight",
         [](report::Report &r) {
             r.setParameters({"General Hospital"});
             r.setParameter("@FirstDay", "2024-01-02");
             // Midnight at the start of the last day must still take in that whole day, or Late
             // Patient at 23:30 would be missing from this case's lines.
             r.setParameter("@LastDay", QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
         }},
    };
    const QStringList expected = documentLines(chargesReport().run(db()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // A new report for each case, so a parameter that a case fails to set cannot be covered by
        // the value left from the case before.
        report::Report r = report::Report::load(templatePath("ChargesBySection.rpt"));
        c.fill(r);
        const QStringList lines = documentLines(r.run(db()));
        EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
    }
    // The last day is the whole day; the days around the range stay out.
    const QString all = expected.join('\n');
    EXPECT_TRUE(all.contains("01/31/2024 | Late Patient | 0.99"));
    EXPECT_FALSE(all.contains("Before Range"));
    EXPECT_FALSE(all.contains("After Range"));
    EXPECT_TRUE(all.contains("General Hospital\nCharges by Section, January 2, 2024 to January 31, 2024"));
}

TEST_F(DbReport, SubreportIsFilledForEachRowFromItsLink)
{
    report::Report r = report::Report::load(templatePath("ReadersAndSignatures.rpt"));
    r.setParameter("Section", "XR");
    // Set on the sub-report itself, not on the report around it; it replaces the words before the
    // doctor's name, "Reader:" in place of "Read by".
    r.subreport("Signature.rpt").setParameter("Caption", "Reader:");
    const QStringList lines = documentLines(r.run(db()));
    EXPECT_EQ(lines.mid(0, 3).join('\n').toStdString(),
              "Patient X00 | D9 | 0.10\n"                                    // no doctor D9: the sub-report prints nothing
              "Patient X01 | D2 | Reader: Jose Reyes, FPCR | 0.20\n"
              "Patient X02 | D9 | 0.30");
    EXPECT_TRUE(lines.contains("Late Patient | D2 | Reader: Jose Reyes, FPCR | 0.99"));

    // Loaded afresh and with no Caption set, so the line reads "Read by": the caption given above
    // belongs to the other report object only.
    report::Report ct = report::Report::load(templatePath("ReadersAndSignatures.rpt"));
    ct.setParameter("Section", "CT");
    EXPECT_EQ(documentLines(ct.run(db())).first().toStdString(), "Patient C00 | D1 | Read by Ana Santos, MD | 100.10");
}

// The preview's run, laid out a few pages at a time, ends as the whole run does: the same pages,
// the page count filled in on every page, the same rows for the spreadsheet. The pages asked for
// come first, and the count only once the last page is out.
TEST_F(DbReport, AReportLaidOutAPageAtATimeEndsAsTheWholeRun)
{
    // The rows for the spreadsheet, a line a row, each cell's value.
    const auto exported = [](const report::Document &doc) {
        QStringList lines;
        for (const report::ExportRow &row : doc.rows) {
            QStringList cells;
            for (const report::ExportCell &cell : row.cells)
                cells << cell.value.toString();
            lines << cells.join(" | ");
        }
        return lines;
    };
    struct Case
    {
        const char *name;
        // Makes a new report for each run, so the whole run and the paged one share no state.
        std::function<report::Report()> make;
    };
    const Case cases[] = {
        {"groups, totals and page numbers", [this] { return chargesReport(); }},
        {"a sub-report read as the rows are laid out, a page number on top", [this] {
             return inline_(R"(<report page="A6" margins="10mm">
  <data><sql>SELECT Patient, ReaderID FROM radiology.tbCharge ORDER BY ChargeID</sql></data>
  <pageHeader height="6mm"><text>{#page}/{#pages}</text></pageHeader>
  <detail height="5mm">
    <text width="40mm">{Patient}</text>
    <embed subreport="Signature.rpt" x="40mm" width="60mm" height="5mm"><link parameter="DoctorID" value="ReaderID"/></embed>
  </detail>
  <subreport name="Signature.rpt">
    <parameter name="DoctorID"/>
    <data><sql>SELECT Name FROM radiology.tbDoctor WHERE DoctorID = :DoctorID</sql></data>
    <detail height="5mm"><text>{Name}</text></detail>
  </subreport>
</report>)");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const report::Document whole = c.make().run(db());
        // With a single page the paged run could already be finished after its first one, and the
        // checks below on an unfinished run would mean nothing.
        ASSERT_GE(whole.pages.size(), 2u);
        // The report is a temporary, gone at the end of this statement, while the run goes on
        // laying out pages: the run has to keep what it needs from it. The connection is used
        // later too, for the sub-report's rows, so it must outlive the run.
        const std::unique_ptr<report::PagedRun> run = c.make().start(&db(), 1);
        EXPECT_EQ(run->document().pages.size(), 1u);
        EXPECT_FALSE(run->finished());
        run->layOut(2);
        EXPECT_EQ(run->document().pages.size(), 2u);
        run->finish();
        ASSERT_TRUE(run->finished());
        EXPECT_EQ(documentLines(run->document()).join('\n').toStdString(), documentLines(whole).join('\n').toStdString());
        EXPECT_EQ(exported(run->document()).join('\n').toStdString(), exported(whole).join('\n').toStdString());
    }
    // The count is not known after one page, so the text holds PageCountMark where "2" will stand
    // later. The run lives to the end of this statement, long enough for documentLines to read its
    // document.
    const QStringList lines = documentLines(chargesReport().start(&db(), 1)->document());
    EXPECT_TRUE(lines.contains(QStringLiteral("Page 1 of ") + report::PageCountMark)) << lines.join('\n').toStdString();
}

// A fault met once the first page is shown is not taken for the end of the report: every later
// call reports it, and the pages laid out before it stay.
TEST_F(DbReport, AFaultPastTheFirstPageIsReportedEachTimeTheRestIsAskedFor)
{
    // The last row's reader is no number: the summary's sum fails only at the end.
    report::Report r = inline_(R"(<report page="A6" margins="10mm">
  <data><sql>SELECT Patient, ReaderID FROM radiology.tbCharge ORDER BY ChargeDate</sql></data>
  <detail height="8mm"><text>{Patient}</text></detail>
  <summary height="5mm"><text>{sum(iif(Patient = 'After Range', ReaderID, 1))}</text></summary>
</report>)");
    // Sorted by date, After Range of 1 February comes last, and its reader D2 goes into the sum
    // where the other 43 rows add 1. Rows of 8mm, 44 of them, cannot fit on an A6 page 148mm high,
    // so the first page is out before the fault.
    const std::unique_ptr<report::PagedRun> run = r.start(&db(), 1);
    ASSERT_EQ(run->document().pages.size(), 1u);
    // The second attempt is the point: a run that only remembered having stopped could return
    // quietly from finish() and pass for complete.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            run->finish();
            FAIL() << "the fault was passed over";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Template);
        }
        EXPECT_TRUE(run->failed());
        // A failed run stays unfinished, so a caller that loops until finished() must look at
        // failed() as well.
        EXPECT_FALSE(run->finished());
        EXPECT_GE(run->document().pages.size(), 1u);
    }
}

TEST_F(DbReport, ExcelWorkbookHoldsTheRowsWithTheirValues)
{
    // The path returned is the one to use from here on, because it can differ from the one asked
    // for.
    const QString written = report::writeExcel(chargesReport().run(db()), dir.filePath("charges.xls"));
    EXPECT_EQ(written, dir.filePath("charges.xlsx"));   // the old name's caption, the new format
    ASSERT_TRUE(QFile::exists(written));

    // A workbook is a zip archive, and unzip -p writes one member to standard output. The unzip
    // program must be installed; without it the output is empty and the cell checks fail.
    auto unzip = [&](const char *member) {
        QProcess p;
        p.start("unzip", {"-p", written, member});
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    };
    // Cells refer to shared strings by index, counted from 0. The list takes one entry for each t
    // element, so the indexes match only while no string is split into several of them.
    QStringList strings;
    for (QXmlStreamReader x(unzip("xl/sharedStrings.xml")); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
            strings << x.readElementText();
    // Cells by reference ("B12"): a shared string's text, or the number as written.
    std::map<QString, std::string> cells;
    QXmlStreamReader sheet(unzip("xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        // A v element lies inside its c element, so the reference and type kept here belong to the
        // value read next. For a cell B5 of type "s" holding 7, the text is strings[7]; an index
        // out of range gives an empty text.
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            cells[ref] = (type == "s" ? strings.value(v.toInt()) : v).toStdString();
        }
    }
    // Finds the row by its text, so the test need not know how many rows come before a total.
    // Dropping one character turns "A25" into "25", which holds for columns A to Z only. A text
    // not found gives an empty string.
    auto rowOf = [&](const QString &text) {
        for (const auto &[r, v] : cells)
            if (v == text.toStdString())
                return r.mid(1);
        return QString();
    };
    EXPECT_EQ(cells["A1"], "General Hospital");
    EXPECT_EQ(cells["A2"], "Charges by Section, January 2, 2024 to January 31, 2024");
    EXPECT_EQ(cells["A3"], "Date");
    EXPECT_EQ(cells["A4"], "Section CT");
    // The whole part counts days, 45293 for 2 January 2024, and the fraction is the time: 9 / 24 =
    // 0.375.
    EXPECT_EQ(cells["A5"], "45293.375");             // 01/02/2024 9:00 as a date value
    EXPECT_EQ(cells["B5"], "Patient C00");
    EXPECT_EQ(cells["C5"], "100.1");                 // money as a number
    const QString total = rowOf("Total CT (20 charges)");
    ASSERT_FALSE(total.isEmpty());
    EXPECT_EQ(cells["C" + total], "2021");
    // CT 2021.00 + XR 23.10 + Late Patient 0.99 = 2045.09, over 20 + 21 + 1 = 42 charges.
    EXPECT_EQ(cells["C" + rowOf("Grand total (42 charges)")], "2045.09");
}

TEST_F(DbReport, AFieldTheDataLacksIsNamedWithItsPlace)
{
    report::Report r = inline_(R"(<report>
  <data><sql>SELECT Patient, Amount FROM radiology.tbCharge</sql></data>
  <detail height="5mm">
    <text>{Patient}</text>
    <text x="60mm">{Amont:0.00}</text>
  </detail>
</report>)");
    try {
        r.run(db());
        FAIL() << "ran";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.kind(), report::Error::Kind::Template);
        // The line is counted in the template's text, whose first line is the report tag right
        // after the opening of the raw string. Adding a line above the misspelt field changes the
        // number expected here.
        EXPECT_EQ(e.message().toStdString(), "Inline.rpt, line 5 (detail band): unknown field Amont (the data has: Patient, Amount)");
    }
}

// Names are stored with a backtick for each apostrophe; whatever carries one onto the page (a
// field, a parameter, a formula, a sub-report's field, a text made of several) prints the
// apostrophe that was typed, and so does the spreadsheet. The template's own words stay as
// written, and the data reads the stored form (the search still finds the name).
TEST_F(DbReport, AStoredNamePrintsAsItWasTyped)
{
    // Uses a section and a reader of its own, so the embedded lookup finds only the doctor added
    // next.
    addCharge("MM", QDateTime(QDate(2024, 1, 5), QTime(9, 0)), "O`NEIL-PENA, MARK", "D3", Money::fromCents(45000));
    db().execute("INSERT INTO radiology.tbDoctor (DoctorID, Name, Title) VALUES ('D3', 'Liam O`Hara', 'MD')");
    report::Report r = inline_(R"(<report>
  <parameters><parameter name="Hospital"/></parameters>
  <formulas><formula name="Heading">upper(?Hospital) &amp; ' - ' &amp; Patient</formula></formulas>
  <data><sql>SELECT Patient, ReaderID FROM radiology.tbCharge WHERE Patient = 'O`NEIL-PENA, MARK'</sql></data>
  <detail height="15mm">
    <text width="150mm">{?Hospital} | {@Heading}</text>
    <text y="5mm" width="60mm">{Patient}</text>
    <text x="60mm" y="5mm" width="60mm">Patient`s doctor:</text>
    <embed subreport="Signature.rpt" y="10mm" width="80mm" height="5mm"><link parameter="DoctorID" value="ReaderID"/></embed>
  </detail>
  <subreport name="Signature.rpt">
    <parameters><parameter name="DoctorID"/></parameters>
    <data><sql>SELECT Name FROM radiology.tbDoctor WHERE DoctorID = :DoctorID</sql></data>
    <detail height="5mm"><text width="80mm">Read by {Name}</text></detail>
  </subreport>
</report>)");
    // Given in the stored form, with a backtick, and printed twice: directly and through the
    // Heading formula, which also puts it in capitals.
    r.setParameter("Hospital", "St. Luke`s");
    const report::Document document = r.run(db());
    EXPECT_EQ(documentLines(document).mid(0, 3).join('\n').toStdString(),
              "St. Luke's | ST. LUKE'S - O'NEIL-PENA, MARK\n"
              "O'NEIL-PENA, MARK | Patient`s doctor:\n"
              "Read by Liam O'Hara");
    QStringList cells;
    for (const report::ExportRow &row : document.rows)
        for (const report::ExportCell &cell : row.cells)
            cells << cell.value.toString();
    EXPECT_TRUE(cells.contains("O'NEIL-PENA, MARK")) << cells.join(" | ").toStdString();
    // The template's own "Patient`s" may keep its backtick, so it is taken out first; one left
    // after that would come from the data.
    EXPECT_FALSE(cells.join(QString()).remove("Patient`s").contains('`')) << cells.join(" | ").toStdString();
}

TEST_F(DbReport, AParameterNamedTwiceInTheSqlIsBoundBothTimes)
{
    report::Report r = inline_(R"(<report>
  <parameter name="@Section"/>
  <data><sql>SELECT COUNT(*) AS n FROM radiology.tbCharge WHERE Section = :Section OR :Section = 'ALL'</sql></data>
  <detail height="5mm"><text>{n}</text></detail>
</report>)");
    r.setParameter("@Section", "CT");
    // With CT the second condition is false on every row, leaving the 20 CT charges. With ALL it
    // is true on every row, so the whole table is counted, including the rows outside the date
    // range.
    EXPECT_EQ(documentLines(r.run(db())).first().toStdString(), "20");
    // The same report object is run again with a new value, so a run must not hold on to the value
    // bound before.
    r.setParameter("@Section", "ALL");
    EXPECT_EQ(documentLines(r.run(db())).first().toStdString(), QString::number(charges()).toStdString());
}

TEST_F(DbReport, AProcedureCanFeedAReport)
{
    report::Report r = inline_(R"(<report>
  <parameter name="Section"/>
  <data procedure="radiology.spRadio_ChargesOf"><argument>?Section</argument><column name="Amount" kind="money"/></data>
  <detail height="5mm"><text>{Patient}</text></detail>
  <summary height="5mm"><text>{count()} charges, {sum(Amount):0.00}</text></summary>
</report>)");
    r.setParameter("Section", "CT");
    const QStringList lines = documentLines(r.run(db()));
    EXPECT_EQ(lines.first().toStdString(), "Patient C00");
    // The 0.00 format writes no thousands separator, unlike the 2,021.00 that the charges template
    // prints for the same sum.
    EXPECT_TRUE(lines.contains("20 charges, 2021.00"));
}

const char *const writers[] = {
    R"(<report><data><sql>WITH gone AS (SELECT 1) DELETE FROM radiology.tbCharge</sql></data>
       <detail height="5mm"/></report>)",
    R"(<report><data procedure="radiology.spRadio_ZeroCharges"/><detail height="5mm"/></report>)",
};

// A template only reads: the database itself refuses what would write, and the connection
// writes again after.
TEST_F(DbReport, ATemplateThatTriesToWriteIsRefused)
{
    const int before = charges();
    const Money total = chargeTotal();
    for (const char *xml : writers) {
        SCOPED_TRACE(xml);
        try {
            inline_(xml).run(db());
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test before
            // the second writer is tried.
            ADD_FAILURE() << "ran";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Data);
            EXPECT_TRUE(e.message().startsWith("Inline.rpt, line 1 (data): the report's data could not be read (a template may "
                                               "only read): ")) << e.what();
        }
    }
    // The count would show the delete. The procedure that zeroes the amounts keeps the number of
    // rows, so only the total can show it.
    EXPECT_EQ(charges(), before);
    EXPECT_EQ(chargeTotal(), total);
    // A connection left read-only by the refused run would fail at this insert.
    addCharge("US", QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "After", "D1", Money::fromCents(500));
    EXPECT_EQ(charges(), before + 1);
}

// A report run inside a save sees the save's rows and leaves it able to write and commit;
// a refused write fails the save whole, as any failed step of a save does.
TEST_F(DbReport, AReportInsideASaveLeavesTheSaveAsItWas)
{
    const int before = charges();
    report::Report count = inline_(R"(<report><data><sql>SELECT COUNT(*) AS n FROM radiology.tbCharge</sql></data>
        <detail height="5mm"><text>{n}</text></detail></report>)");
    {
        db::Transaction save(db());
        addCharge("US", QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "Saved First", "D1", Money::fromCents(500));
        // The row is not committed yet, so the count includes it only because the report reads
        // through the connection that holds the save.
        EXPECT_EQ(documentLines(count.run(db())).first().toStdString(), QString::number(before + 1).toStdString());
        addCharge("US", QDateTime(QDate(2024, 1, 5), QTime(8, 5)), "Saved After", "D1", Money::fromCents(500));
        save.commit();
    }
    EXPECT_EQ(charges(), before + 2);
    {
        db::Transaction save(db());
        addCharge("US", QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "Not Saved", "D1", Money::fromCents(500));
        // The refused write is caught here, yet the commit after it must throw too, so that a
        // caller who swallows the report's error cannot save half the work.
        EXPECT_THROW(inline_(writers[0]).run(db()), report::Error);
        EXPECT_THROW(save.commit(), db::Error);
    }
    // Still the two rows of the first save: Not Saved went with its transaction, which ended with
    // the block above.
    EXPECT_EQ(charges(), before + 2);
    addCharge("US", QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "After", "D1", Money::fromCents(500));
    EXPECT_EQ(charges(), before + 3);
}

TEST_F(DbReport, ACancelledReportLeavesNothingBehind)
{
    StopAtOnce stop;
    try {
        chargesReport().run(db(), &stop);
        FAIL() << "ran";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.kind(), report::Error::Kind::Cancelled);
        EXPECT_EQ(e.message().toStdString(), "ChargesBySection.rpt: The report was cancelled before it was finished.");
    }

    // Run without the stop, because the three outputs below need a finished document to be
    // cancelled on.
    const report::Document doc = chargesReport().run(db());
    const QString pdf = dir.filePath("old.pdf");
    {
        // The block closes the file, so its text is on the disk before writePdf is given the same
        // path.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous file");
    }
    EXPECT_THROW(report::writePdf(doc, pdf, &stop), report::Error);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the previous file");

    EXPECT_THROW(report::writeExcel(doc, dir.filePath("cancelled.xlsx"), &stop), report::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("cancelled.xlsx")));

    // Printing to a PDF file needs no real printer and leaves a file whose absence can be checked.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_THROW(report::print(doc, printer, 1, &stop), report::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("printed.pdf")));
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed as well
    // as a half-written output.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
}

TEST_F(DbReport, PrintingMakesTheCopiesAskedFor)
{
    const report::Document doc = chargesReport().run(db());
    ASSERT_EQ(doc.pages.size(), 2u);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    report::print(doc, printer, 2);
    // Two pages in two copies make four.
    EXPECT_EQ(pdfPages(dir.filePath("printed.pdf")), 4);
    // The last page is followed by the first page of the next copy, so copies come out as 1, 2, 1,
    // 2 and not 1, 1, 2, 2.
    EXPECT_TRUE(pdfText(dir.filePath("printed.pdf")).contains("Page 2 of 2\n--- page ---\nGeneral Hospital"));

    // Closing the print dialog prints nothing.
    QTimer::singleShot(0, [] {
        // Queued before the dialog opens, because the call below returns only when the dialog is
        // closed; the dialog's own event loop runs this. The window is looked up then, as no
        // pointer to it is at hand here.
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_FALSE(report::printWithDialog(doc, nullptr, 1));
}

} // namespace
