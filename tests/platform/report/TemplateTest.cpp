/*
 * Checks the template reader, and the report built on it, with small XML templates held in the
 * tests: what is read from them and the wording of what is refused. Many bodies pass through
 * wrapped(), which fixes the line numbers that the expected messages carry. The tables of faults
 * share one pattern: act, record a failure if nothing was thrown, then compare the kind and
 * message of the report::Error. The layout test writes real files, because a layout is looked up
 * in the folder of the template that names it.
 */
#include "platform/report/Report.h"
#include "platform/report/Template.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString wrapped(const char *body)
{
    return QStringLiteral("<report page=\"A5\">\n") + QString::fromUtf8(body) + QStringLiteral("\n</report>\n");
}

TEST(ReportTemplate, ReadsPageParametersBandsAndGroups)
{
    // Of two margin lengths the first is the top one and the second the left one. The SQL is XML
    // text, so its comparison sign has to be escaped.
    const auto t = report::Template::parse(R"(<report page="Letter" orientation="landscape" margins="10mm 0.5in" size="8">
  <parameters>
    <parameter name="Hospital"/>
    <parameter name="@FirstDay" kind="date" default="01/31/2024"/>
    <parameter name="@LastDay" kind="datetime" dayEnd="true"/>
  </parameters>
  <formulas><formula name="TITLE"/><formula name="Net">Amount - Discount</formula></formulas>
  <data><sql>SELECT Section, Amount, Discount FROM radiology.tbCharge WHERE ChargeDate &gt;= :FirstDay</sql>
        <column name="Amount" kind="money"/></data>
  <group by="Section" repeatHeader="true"><header height="5mm"><text>{Section}</text></header></group>
  <detail height="14pt"><text x="1in" width="2cm" align="right">{@Net:0.00}</text></detail>
</report>)", "Sample.rpt");
    EXPECT_EQ(t->name, "Sample.rpt");
    EXPECT_EQ(t->orientation, QPageLayout::Landscape);
    // Lengths are held in points, 72 to the inch: Letter on its side is 11 in wide, and 11 * 72 =
    // 792.
    EXPECT_NEAR(t->paperSize().width(), 792, 0.01);
    // 10 mm / 25.4 * 72 = 28.346; the tolerance covers the rounding.
    EXPECT_NEAR(t->margins.top(), 28.35, 0.01);
    EXPECT_NEAR(t->margins.left(), 36, 0.01);
    // Stops the test on a wrong count, since the indexing below would read past the end.
    ASSERT_EQ(t->parameters.size(), 3u);
    EXPECT_EQ(t->parameters[1].kind, report::ValueKind::Date);
    EXPECT_EQ(t->parameters[1].defaultValue, QVariant(QDate(2024, 1, 31)));
    ASSERT_EQ(t->data.bindings.size(), 1u);
    EXPECT_EQ(t->data.bindings[0], std::make_pair(QString("FirstDay"), 1));   // :FirstDay binds @FirstDay
    ASSERT_EQ(t->groups.size(), 1u);
    EXPECT_TRUE(t->groups[0].repeatHeader);
    const report::Element &net = t->detail.elements.at(0);
    // x is 1 in = 72 pt and the width 2 cm = 56.69 pt. The text gives no y or height, so it starts
    // at the top of the band and takes the band's 14 pt.
    EXPECT_EQ(net.rect, QRectF(72, 0, 72 / 2.54 * 2, 14));
    EXPECT_EQ(net.align, Qt::AlignRight);
    // The text sets no size of its own and inherits the one on the root element.
    EXPECT_EQ(net.font.size, 8);
}

// Every fault names the template and the line where it stands, and never ends the program.
TEST(ReportTemplate, FaultsNameTheTemplateAndTheLine)
{
    struct Case
    {
        const char *body;
        const char *expected;   // the whole message
    };
    // Some rows rest on a sum. Column 24 is the end of the closing detail tag: 8 + 6 + 1 + 9
    // characters. The page header has no height, so its text sets it: 190 + 5 = 195 mm, over the
    // 185 available. The sub-report band is too tall by 1 mm, which shows that sub-reports are
    // held to the same page. 1e999 is beyond the range of a double, so it is refused as a length
    // and not as a tall band.
    const Case cases[] = {
        {"<detail height=\"5mm\"><text>{Amount +}</text></detail>",
         "Bad.rpt, line 2 (detail band): bad expression 'Amount +': the expression ends too early"},
        {"<detail><text>{?Nobody}</text></detail>",
         "Bad.rpt, line 2 (detail band): unknown parameter ?Nobody"},
        {"<detail><embed subreport=\"Signature.rpt\"/></detail>",
         "Bad.rpt, line 2 (detail band): no sub-report named Signature.rpt in this template"},
        {"<detail><text heigth=\"5mm\">x</text></detail>",
         "Bad.rpt, line 2 (detail band): unknown attribute heigth on <text>"},
        {"<detail><text width=\"5 furlongs\">x</text></detail>",
         "Bad.rpt, line 2 (detail band): width=\"5 furlongs\" is not a length (such as 12pt, 10mm, 1.5cm, 0.5in)"},
        {"<detail><box height=\"-5mm\"/></detail>",
         "Bad.rpt, line 2 (detail band): height=\"-5mm\" is not a length (such as 12pt, 10mm, 1.5cm, 0.5in)"},
        {"<detail><image file=\"missing.png\" width=\"10mm\" height=\"10mm\"/></detail>",
         "Bad.rpt, line 2 (detail band): cannot read the picture missing.png"},
        {"<data><sql>DELETE FROM radiology.tbCharge</sql></data>",
         "Bad.rpt, line 2 (data): the SQL is not a read: a template's data must begin with SELECT or WITH, "
         "and a template never writes"},
        {"<data><sql>SELECT 1; DELETE FROM radiology.tbCharge</sql></data>",
         "Bad.rpt, line 2 (data): the SQL holds more than one statement; a template runs one SELECT"},
        {"<data><sql>SELECT * FROM radiology.tbCharge WHERE Section = :Section</sql></data>",
         "Bad.rpt, line 2 (data): the SQL names :Section, but no parameter field is called Section"},
        {"<formulas><formula name=\"A\">@B</formula><formula name=\"B\">@A + 1</formula></formulas>",
         "Bad.rpt, line 2 (formula): formula @A depends on itself"},
        {"<parameter name=\"@From\" kind=\"calendar\"/>",
         "Bad.rpt, line 2 (parameter): kind=\"calendar\" is not a parameter kind (text, number, money, date, "
         "datetime, boolean)"},
        {"<detal/>", "Bad.rpt, line 2: <detal> is not part of a template"},
        {"<detail><text>x</detail>", "Bad.rpt, line 2, column 24: the file is not well-formed: Opening and ending tag mismatch."},
        // A band drawn taller than a page would be cut into pages without end.
        {"<detail height=\"99999999999999999999mm\"><text>x</text></detail>",
         "Bad.rpt, line 2 (detail band): the band is taller than the 185 mm of a page between its margins"},
        {"<pageHeader><text y=\"190mm\" height=\"5mm\">x</text></pageHeader>",
         "Bad.rpt, line 2 (page header): the band is taller than the 185 mm of a page between its margins"},
        {"<subreport name=\"S\"><detail height=\"186mm\"/></subreport>",
         "Bad.rpt, line 2 (sub-report S: detail band): the band is taller than the 185 mm of a page between its margins"},
        {"<detail><text size=\"92233720368547758079\" grow=\"true\">x</text></detail>",
         "Bad.rpt, line 2 (detail band): size=\"92233720368547758079\" is larger than a page"},
        {"<detail height=\"1e999mm\"/>",
         "Bad.rpt, line 2 (detail band): height=\"1e999mm\" is not a length (such as 12pt, 10mm, 1.5cm, 0.5in)"},
        {"<subreport name=\"S\"><pageHeader height=\"5mm\"/></subreport>",
         "Bad.rpt, line 2 (sub-report): sub-report S has a page header, page footer or column footer; a "
         "sub-report has no pages of its own"},
    };
    for (const Case &c : cases) {
        // Prints the body with a failure, which is what tells the rows of the table apart.
        SCOPED_TRACE(c.body);
        try {
            report::Template::parse(wrapped(c.body), "Bad.rpt");
            // Reached when parse returns normally. ADD_FAILURE does not leave the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "read without a fault";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Template);
            EXPECT_EQ(e.message().toStdString(), c.expected);
        }
    }
}

TEST(ReportTemplate, AMissingFileNamesIt)
{
    try {
        report::Report::load("/nonexistent/Missing.rpt");
        ADD_FAILURE() << "opened";
    } catch (const report::Error &e) {
        // Pins the start alone: the short file name, then the full path that was tried. The text
        // after the path is left open and is printed if the check fails.
        EXPECT_TRUE(e.message().startsWith("Missing.rpt: cannot open the template /nonexistent/Missing.rpt")) << e.what();
    }
}

// A file that names another template of its folder as its layout prints that template; one that
// holds more than the name, names a missing file or a second such name is refused, naming it.
TEST(ReportTemplate, AFileLaidOutByAnotherReadsThatOne)
{
    QTemporaryDir folder;
    // The QFile closes when the lambda returns, so the content is on disk before a load reads it.
    // ASSERT_TRUE leaves the lambda and not the test around it.
    const auto write = [&](const char *name, const QString &xml) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
    };
    write("Printed.rpt", wrapped(R"(<parameter name="Hospital"/><detail height="5mm"><text>{?Hospital}</text></detail>)"));
    // The layout is spelt .RPT while the file is .rpt, so the lookup has to ignore case. The XML
    // declaration and the comment before the root do not count as content beside the name.
    write("Mailed.rpt", "<?xml version=\"1.0\"?>\n<!-- laid out as the printed one -->\n<report layout=\"Printed.RPT\"/>\n");
    const auto t = report::Template::load(folder.filePath("Mailed.rpt"));
    // The loaded template carries the name of the layout, as spelt on disk, and not that of the
    // file asked for.
    EXPECT_EQ(t->name, "Printed.rpt");
    ASSERT_EQ(t->parameters.size(), 1u);
    EXPECT_EQ(t->parameters[0].name, "Hospital");

    struct Case
    {
        const char *name, *xml, *told;
    };
    // The first two rows add an attribute and a child element to the layout name. Twice.rpt leads
    // to Mailed.rpt, written above, which leads on to Printed.rpt: one step is followed, a second
    // is refused. The messages begin with the file that was asked for, even where the layout is
    // what is missing.
    const Case cases[] = {
        {"More.rpt", R"(<report layout="Printed.rpt" page="A4"/>)", "More.rpt, line 1 (report): <report layout=\"...\"/> names"},
        {"Body.rpt", "<report layout=\"Printed.rpt\">\n<detail/>\n</report>", "Body.rpt, line 1 (report): a template laid out by"},
        {"Gone.rpt", R"(<report layout="Nowhere.rpt"/>)", "Gone.rpt: cannot open the template"},
        {"Twice.rpt", R"(<report layout="Mailed.rpt"/>)", "Twice.rpt: its layout Mailed.rpt names a layout of its own"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, QString::fromUtf8(c.xml));
        try {
            report::Template::load(folder.filePath(QLatin1String(c.name)));
            ADD_FAILURE() << "read";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Template);
            EXPECT_TRUE(e.message().startsWith(QLatin1String(c.told))) << e.what();
        }
    }
}

TEST(ReportTemplate, ValuesAreCheckedAgainstTheirFieldsAsTheyAreSet)
{
    report::Report r(report::Template::parse(wrapped(R"(<parameter name="Hospital"/>
<parameter name="@FirstDay" kind="date"/>
<parameter name="Copies" kind="number"/>
<formula name="TITLE"/>
<subreport name="Signature.rpt"/>)"), "Params.rpt"));
    // Values go by position and are converted to the kind of their field. There are three fields,
    // so the last two values are dropped without a fault.
    r.setParameters({"General Hospital", "01/31/2024", "2", "surplus", "ignored"});
    EXPECT_EQ(r.parameterValue(1), QVariant(QDate(2024, 1, 31)));
    EXPECT_EQ(r.parameterValue(2), QVariant(qint64(2)));
    // A date field keeps just the day of a date and time: 8:00 on 1 February is stored as 1
    // February.
    r.setParameter("@FirstDay", QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    EXPECT_EQ(r.parameterValue(1), QVariant(QDate(2024, 2, 1)));

    struct Fault
    {
        std::function<void()> act;
        report::Error::Kind kind;
        const char *message;
    };
    // Indexes count from 0 but messages from 1: index 1 is reported as parameter 2, and index 3 as
    // number 4 of 3. @firstday and Title are refused because parameter and formula names must
    // match in case.
    const Fault faults[] = {
        {[&] { r.setParameter(1, "31/31/2024"); }, report::Error::Kind::Parameter,
         "Params.rpt, line 3 (parameter): parameter 2 (@FirstDay) takes a date; \"31/31/2024\" is not one"},
        {[&] { r.setParameter("@firstday", "01/31/2024"); }, report::Error::Kind::Parameter,
         "Params.rpt: there is no parameter field named @firstday"},
        {[&] { r.setParameter(3, "x"); }, report::Error::Kind::Parameter,
         "Params.rpt: there is no parameter field number 4; the template has 3"},
        {[&] { r.setFormula("Title", "x"); }, report::Error::Kind::Parameter,
         "Params.rpt: there is no formula field named Title"},
        {[&] { r.subreport("TechSignature.rpt"); }, report::Error::Kind::MissingSubreport,
         "Params.rpt, sub-report TechSignature.rpt: Invalid subreport name."},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.message);
        try {
            f.act();
            ADD_FAILURE() << "accepted";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), f.kind);
            EXPECT_EQ(e.message().toStdString(), f.message);
        }
    }
    // Sub-reports, unlike parameters and formulas, are found whatever the case, and name() gives
    // the template's own spelling.
    EXPECT_EQ(r.subreport("signature.rpt").name(), "Signature.rpt");
    EXPECT_EQ(r.parameterValue(1), QVariant(QDate(2024, 2, 1)));   // a refused value changes nothing
}

} // namespace
