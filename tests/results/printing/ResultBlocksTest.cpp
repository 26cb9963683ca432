/*
 * Checks the RTF blocks that make up a printed result: header, patient, request, signatures,
 * notices, footer and logos. Most tests build a block from a table of inputs, read the RTF back
 * into a QTextDocument and compare its plain lines, so a case states what a reader sees and not
 * the RTF behind it. lineFormat() checks font and alignment on chosen lines, and compare() holds
 * whole blocks against stored references. The logo test needs image files under a temporary
 * application path, and the patient name test needs a database.
 */
#include "results/printing/ResultBlocks.h"

#include "platform/rtf/Reader.h"
#include "reports/ReportLauncher.h"
#include "support/ReferenceText.h"
#include "support/RichTextDump.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// The first two numbers and the locals show up by section: 2101 in the telephone line of P4, 2201
// and 2202 in that of NU. The other sections print the telephone number without a local.
const printing::HeaderSite Site{"SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE", "(02) 8123-4567", "2101", "2201",
                                "2202"};

// Each paragraph becomes one entry, and a paragraph break at the very end leaves an empty last
// entry. That is why the expected lists in this file end with "".
QStringList lines(const QString &rtf)
{
    QTextDocument document;
    rtf::read(rtf, document);
    return document.toPlainText().split(QLatin1Char('\n'));
}

// The format of the block's line that starts with `start`: family, points, bold, alignment.
QString lineFormat(const QString &rtf, const QString &start)
{
    QTextDocument document;
    rtf::read(rtf, document);
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(start))
            continue;
        // Looks at the first fragment alone, so a line that changes its format halfway is
        // described by how it begins.
        const QTextCharFormat f = b.begin().fragment().charFormat();
        const Qt::Alignment a = b.blockFormat().alignment();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(f.fontFamilies().toStringList().value(0))
            .arg(f.fontPointSize())
            .arg(f.fontWeight() >= QFont::Bold ? "bold" : "regular")
            .arg(a & Qt::AlignHCenter ? "centre" : a & Qt::AlignJustify ? "justify" : "left");
    }
    // Returned as text and not as a failure, so the caller's EXPECT_EQ prints which line was
    // missing.
    return QStringLiteral("no line ") + start;
}

QString rule(int n)
{
    return QString(n, QLatin1Char('_'));
}

// The whole block, read and checked against the reference by its writer.
void compare(const QString &name, const QString &rtf)
{
    QTextDocument document;
    rtf::read(rtf, document);
    compareWithReference(QStringLiteral("tests/results/printing/references"), name, richtextdump::dump(document));
}

TEST(ResultBlocks, HeaderLinesBySectionAndUse)
{
    struct Case
    {
        const char *revenue;
        bool forPrint;
        QStringList titleAndPhone;  // the telephone line, then the section title lines
    };
    const QString tel = "Tel # (02) 8123-4567";
    // MM stands for a code without a title of its own and falls back to the department's name. P4
    // needs two title lines where the others need one.
    const Case cases[] = {
        {"XR", true, {tel, "DIAGNOSTIC X-RAY SECTION"}},
        {"XR", false, {tel, "DIAGNOSTIC X-RAY SECTION"}},
        {"CT", true, {tel, "C.T. SCAN SECTION"}},
        {"US", true, {tel, "ULTRASOUND SECTION"}},
        {"RI", true, {tel, "MAGNETIC RESONANCE IMAGING SECTION"}},
        {"NU", false, {"Tel. No: (02) 8123-4567 local 2201 / 2202", "NUCLEAR MEDICINE DIVISION"}},
        {"P4", true,
         {"Tel. No: (02) 8123-4567 local 2101", "POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY", "(PET/CT) UNIT"}},
        {"P4", false,
         {"Tel. No: (02) 8123-4567 local 2101", "POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY", "(PET/CT) UNIT"}},
        {"C1", true, {tel, "CARDIOVASCULAR CATHETERIZATION AND RADIOLOGY UNIT"}},
        {"MM", true, {tel, "RADIOLOGY DEPARTMENT"}},
        {"xr", true, {tel, "RADIOLOGY DEPARTMENT"}},  // codes compare exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + (c.forPrint ? " print" : " preview"));
        const QString rtf = printing::headerBlock(Site, c.revenue, c.forPrint);
        QStringList expected = {Site.name, "", Site.address};
        expected << c.titleAndPhone << "MEDICAL IMAGING REPORT";
        if (QLatin1String(c.revenue) != QLatin1String("P4"))
            expected << "";  // so every header has as many lines
        // The rule is the eighth line for every code. For XR that is name, blank, address,
        // telephone, title, report heading, blank, rule; for P4 the second title line takes the
        // place of the blank.
        expected << rule(104);
        // The gap between the rules is one line taller in the preview than in print, and the
        // closing rule is 104 characters wide there against 99 in print.
        for (int i = 0; i < (c.forPrint ? 4 : 5); ++i)
            expected << "";
        expected << rule(c.forPrint ? 99 : 104) << "";
        EXPECT_EQ(lines(rtf), expected);
        EXPECT_EQ(lineFormat(rtf, Site.name), "Arial 12 bold centre");
        EXPECT_EQ(lineFormat(rtf, Site.address), "Arial 9 bold centre");
        EXPECT_EQ(lineFormat(rtf, "MEDICAL IMAGING REPORT"), "Arial 10 bold centre");
        // A line of 104 underscores also starts with 99 of them, so this finds the upper rule in
        // print and in preview alike.
        EXPECT_EQ(lineFormat(rtf, rule(99)), "Arial 10 bold centre");
    }
}

// The block is seven entries long whichever way the name is laid out, so what is placed beneath it
// does not move. A long name spends on the middle name the line that a short name leaves as
// filler.
TEST(ResultBlocks, PatientBlockMovesTheMiddleNameBelowALongName)
{
    const QString mid = "\t        ";
    struct Case
    {
        printing::PatientNames names;
        QStringList expected;
    };
    const Case cases[] = {
        // 27 characters: on its line, and the filler keeps the block's height.
        {{"DELA CRUZ, JUANITO MARCELOS", "DELA CRUZ", "JUANITO", "MARCELOS"},
         {"NAME\t      : DELA CRUZ, JUANITO MARCELOS", "DOB\t      : 03/09/1984  AGE:40", "SEX\t      : FEMALE",
          "REQUESTING: DR. REYES, M.D.", "PHYSICIAN", "", ""}},
        // 28 characters: surname and first name, the middle name below, no filler.
        {{"DELA CRUZ, JUANITOS MARCELOS", "DELA CRUZ", "JUANITOS", "MARCELOS"},
         {"NAME\t      : DELA CRUZ, JUANITOS", mid + "MARCELOS", "DOB\t      : 03/09/1984  AGE:40",
          "SEX\t      : FEMALE", "REQUESTING: DR. REYES, M.D.", "PHYSICIAN", ""}},
        // A request the lines do not hold: an empty name, the rest built.
        {{}, {"NAME\t      : ", "DOB\t      : 03/09/1984  AGE:40", "SEX\t      : FEMALE",
              "REQUESTING: DR. REYES, M.D.", "PHYSICIAN", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names.full.toStdString());
        // Guards the table itself: a full name of 28 characters or more must expect the middle
        // name on the second line, and a shorter one must not. A miscounted name stops here and
        // not in a puzzling comparison.
        ASSERT_EQ(c.names.full.size() >= 28, c.expected.value(1).startsWith(mid));
        const QString rtf = printing::patientBlock(c.names, "40", "03/09/1984", "FEMALE", "DR. REYES, M.D.");
        EXPECT_EQ(lines(rtf), c.expected);
        EXPECT_EQ(lineFormat(rtf, "NAME"), "Arial 8 bold justify");
    }
}

// The second column is lined up with tabs, so a longer number needs fewer of them. The accession
// number is followed by two tabs at 6 characters and by one at 7, in both modes. The hospital
// number follows the same rule in the preview, but in print it has one tab at either length.
TEST(ResultBlocks, RequestBlockTabsFollowTheNumbersLengths)
{
    struct Case
    {
        const char *name;
        printing::RequestLines r;
        QStringList expected;
    };
    const QString six = "      ";
    // The print cases for XR pass N9 and expect it nowhere, since the NucMed number belongs to NU.
    // There it takes the line of the patient type, so the block keeps its five entries.
    const Case cases[] = {
        {"print, 6 characters", {"123456", "A23456", "R201", "IN-PATIENT", "XR", "d1", "d2", "d3", "N9", true},
         {"HOSP.No.\t: 123456 \tDATE REQUESTED " + six + ": d1", "ACCESSION NO.\t: A23456 \t\tDATE OF PROCEDURE : d2",
          "ROOM NO.\t: R201 \t\tDATE FINALIZED \t        : d3", "PATIENT TYPE\t: IN-PATIENT", ""}},
        {"print, 7 characters", {"1234567", "A234567", "R201", "IN-PATIENT", "XR", "d1", "d2", "d3", "N9", true},
         {"HOSP.No.\t: 1234567 \tDATE REQUESTED " + six + ": d1", "ACCESSION NO.\t: A234567 \tDATE OF PROCEDURE : d2",
          "ROOM NO.\t: R201 \t\tDATE FINALIZED \t        : d3", "PATIENT TYPE\t: IN-PATIENT", ""}},
        {"preview, 6 characters", {"123456", "A23456", "R201", "OUT-PATIENT", "XR", "d1", "d2", "d3", "", false},
         {"HOSP.No.\t: 123456 \t\tDATE REQUESTED \t" + six + ": d1",
          "ACCESSION NO.\t: A23456 \t\tDATE OF PROCEDURE : d2", "ROOM NO.\t: R201 \t\tDATE FINALIZED \t" + six + ": d3",
          "PATIENT TYPE\t: OUT-PATIENT", ""}},
        {"preview, 7 characters", {"1234567", "A234567", "R201", "OUT-PATIENT", "XR", "d1", "d2", "d3", "", false},
         {"HOSP.No.\t: 1234567 \tDATE REQUESTED \t" + six + ": d1",
          "ACCESSION NO.\t: A234567 \tDATE OF PROCEDURE : d2", "ROOM NO.\t: R201 \t\tDATE FINALIZED \t" + six + ": d3",
          "PATIENT TYPE\t: OUT-PATIENT", ""}},
        {"nuclear medicine", {"123456", "A23456", "R201", "IN-PATIENT", "NU", "d1", "d2", "d3", "N-9", true},
         {"HOSP.No.\t: 123456 \tDATE REQUESTED " + six + ": d1", "ACCESSION NO.\t: A23456 \t\tDATE OF PROCEDURE : d2",
          "ROOM NO.\t: R201 \t\tDATE FINALIZED \t        : d3", "\t\t\t\tNucMed Number \t" + six + ": N-9", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(printing::requestBlock(c.r)), c.expected);
    }
}

// An empty result date means a draft: the notice is printed and the signed-out line is left out.
// With a date it is the other way round, and the draft notice shrinks to one blank paragraph
// instead of vanishing.
TEST(ResultBlocks, EndOfReportAndDraftNoticeFollowTheResultDate)
{
    EXPECT_EQ(lines(printing::endOfReportBlock("")), QStringList({"-END OF REPORT-", ""}));
    EXPECT_EQ(lines(printing::endOfReportBlock("Jan 15 2024 10:30AM")),
              QStringList({"-END OF REPORT-", "**REPORT ELECTRONICALLY SIGNED OUT**", ""}));
    EXPECT_EQ(lines(printing::draftNoticeBlock("")),
              QStringList({"*Unofficial Result: This is a Draft Report and will not be used for diagnostic study. ", ""}));
    EXPECT_EQ(lines(printing::draftNoticeBlock("Jan 15 2024 10:30AM")), QStringList({"", ""}));
    EXPECT_EQ(lineFormat(printing::draftNoticeBlock(""), "*Unofficial"), "Courier 9 regular centre");
}

// Missing people leave blank lines in most cases, so the lines below keep their place. In block 1
// the second name comes first for XR, as the resident, is left out for NU, and follows the reader
// for P4.
TEST(ResultBlocks, SignatureBlocksBySectionAndReader)
{
    struct Case
    {
        int block;
        const char *revenue, *name, *second, *title;
        QStringList expected;
    };
    // In block 2 the title picks the suffix for XR: NURSE in any letter case gives RN, Radiologic
    // technologist gives RRT, and FPCR gives none. NU and P4 print a fixed title instead of the
    // one passed in. For NU a reader of one space counts as empty, so name and title both go; for
    // XR the title FPCR stays.
    const Case cases[] = {
        {1, "XR", "ANA LIM", "BEN GO", "FPCR", {"BEN GO", "RESIDENT/FELLOW", "ANA LIM, M.D.", "FPCR", ""}},
        {1, "XR", "ANA LIM", "", "FPCR", {"", "", "ANA LIM, M.D.", "FPCR", ""}},
        {1, "XR", "", "BEN GO", "FPCR", {"BEN GO", "RESIDENT/FELLOW", "", "", ""}},
        {1, "NU", "ANA LIM", "BEN GO", "FPCR", {"ANA LIM, M.D.", "FPCR", "", ""}},
        {1, "NU", "", "BEN GO", "FPCR", {"", "", "", "", ""}},
        {1, "P4", "ANA LIM", "BEN GO", "FPCR",
         {"ANA LIM, M.D.", "FPCR", "BEN GO", "NUCLEAR MEDICINE PHYSICIAN", ""}},
        {1, "P4", "ANA LIM", "", "FPCR", {"ANA LIM, M.D.", "FPCR", "", "", ""}},
        {2, "XR", "ROSA DY", "BEN GO", "NURSE", {"ROSA DY, RN", "NURSE", "BEN GO", "CO-RADIOLOGIST", ""}},
        {2, "XR", "ROSA DY", "", "nurse", {"ROSA DY, RN", "nurse", "", "", ""}},
        {2, "XR", "ROSA DY", "", "Radiologic technologist", {"ROSA DY, RRT", "Radiologic technologist", "", "", ""}},
        {2, "XR", "ROSA DY", "", " FPCR ", {"ROSA DY", "FPCR", "", "", ""}},
        {2, "XR", "", "", "FPCR", {"", "", "", "", ""}},
        // Only an exactly empty reader leaves the pair out for these codes.
        {2, "XR", " ", "", "FPCR", {"", "FPCR", "", "", ""}},
        {2, "NU", " ROSA DY ", "BEN GO", "FPCR",
         {"ROSA DY, M.D.", "NUCLEAR MEDICINE PHYSICIAN", "BEN GO", "CO-RADIOLOGIST", ""}},
        {2, "NU", " ", "BEN GO", "FPCR", {"", "", "BEN GO", "CO-RADIOLOGIST", ""}},
        {2, "P4", "ROSA DY", "BEN GO", "FPCR", {"ROSA DY", "RADIOLOGIST", "BEN GO", "RADIOLOGIST", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + " " + c.revenue + " [" + c.name + "] [" + c.second + "] " + c.title);
        const QString rtf = c.block == 1 ? printing::signatureBlock(c.name, c.second, c.title, c.revenue)
                                         : printing::signatureBlock2(c.name, c.second, c.title, c.revenue);
        EXPECT_EQ(lines(rtf), c.expected);
    }
    // The name and the title below it share family and size and differ in weight, so the two
    // checks together catch a format that runs on from one line to the next.
    const QString rtf = printing::signatureBlock("ANA LIM", "BEN GO", "FPCR", "XR");
    EXPECT_EQ(lineFormat(rtf, "ANA LIM"), "Arial 9 bold centre");
    EXPECT_EQ(lineFormat(rtf, "FPCR"), "Arial 9 regular centre");
}

TEST(ResultBlocks, DisclaimerAndFooterLines)
{
    // The line breaks are part of the block's text, not the result of wrapping, so rewording the
    // disclaimer means choosing them anew.
    EXPECT_EQ(lines(printing::disclaimerBlock()),
              QStringList({"*The above mentioned report is subjective medical opinion only based on the objective "
                           "imaging findings",
                           "and should be correlated with the clinical, biochemical, microbiological and other "
                           "parameters before it can be",
                           "used as a basis for management.", ""}));
    EXPECT_EQ(lineFormat(printing::disclaimerBlock(), "and should"), "Arial 8.5 regular centre");
    EXPECT_EQ(lines(printing::footerBlock("Feb  3 2024  1:00PM", "DC-RAD-01")),
              QStringList({"PRINT DATE: Feb  3 2024  1:00PM \t\t\t\t\tDC-RAD-01 ", ""}));
}

// Braces and backslashes are syntax in RTF, and Ñ lies outside ASCII. A value put in without
// escaping would open a group, start a control word or come back as other characters.
TEST(ResultBlocks, ValuesPrintAsTyped)
{
    const QString odd = "O'NEIL {\"\\} ÑOÑO";
    const printing::PatientNames names{odd, odd, odd, odd};
    // The value has 16 characters, below the 28 that split a name, so it stays whole on the first
    // line and the physician remains the fourth.
    EXPECT_EQ(lines(printing::patientBlock(names, "1", "b", "MALE", odd)).value(0), "NAME\t      : " + odd);
    EXPECT_EQ(lines(printing::patientBlock(names, "1", "b", "MALE", odd)).value(3), "REQUESTING: " + odd);
    EXPECT_EQ(lines(printing::headerBlock({odd, odd}, "XR", true)).value(2), odd);
    // The second name is empty, which leaves two blank lines above the reader, so the reader is at
    // index 2.
    EXPECT_EQ(lines(printing::signatureBlock(odd, "", "T", "XR")).value(2), odd + ", M.D.");
    EXPECT_EQ(lines(printing::requestBlock({odd, "A", "R", "T", "XR", "", "", "", "", true})).value(0),
              "HOSP.No.\t: " + odd + " \tDATE REQUESTED       : ");
}

// Covers what the line checks pass over, such as the format of the remaining lines. Dates are
// passed in as fixed text, so the dumps do not depend on the day of the run.
TEST(ResultBlocks, BlocksMatchTheirReferences)
{
    const printing::PatientNames names{"CRUZ, ANA BAUTISTA", "CRUZ", "ANA", "BAUTISTA"};
    compare("Header_XR_print", printing::headerBlock(Site, "XR", true));
    compare("Header_P4_preview", printing::headerBlock(Site, "P4", false));
    compare("Patient", printing::patientBlock(names, "40", "03/09/1984", "FEMALE", "DR. REYES, M.D."));
    compare("Request_NU_preview",
            printing::requestBlock({"100101", "NU-24001", "R201", "IN-PATIENT", "NU", "Jan 14 2024 12:00AM",
                                    "Jan 15 2024", "Jan 16 2024  2:05PM", "N-9", false}));
    compare("EndOfReport_signed", printing::endOfReportBlock("Jan 16 2024  2:05PM"));
    compare("Signature_XR", printing::signatureBlock("ANA LIM", "BEN GO", "FPCR", "XR"));
    compare("Signature2_XR", printing::signatureBlock2("ROSA DY", "BEN GO", "Nurse", "XR"));
    compare("Disclaimer", printing::disclaimerBlock());
    compare("DraftNotice", printing::draftNoticeBlock(""));
    compare("Footer", printing::footerBlock("Feb  3 2024  1:00PM", "DC-RAD-01"));
}

TEST(ResultBlocks, LogosBySite)
{
    QTemporaryDir dir;
    // Logo files are looked up below the application path, so it has to point at the temporary
    // folder before the first lookup.
    const QString previous = ModFunc::setAppPath(dir.path());
    QDir(dir.path()).mkpath("reports/logos");
    for (const char *file : {"QOVA-1.png", "QOVA-2.png", "ZIVE-1.png"}) {
        // The picture measures 30 by 20 pixels, yet the expected sizes differ by site and
        // position. The shown size therefore comes from the logo's own settings and not from the
        // file.
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        picture.save(dir.filePath(QStringLiteral("reports/logos/") + QLatin1String(file)));
    }
    // The picture's shown size in twips, or "" for an empty box.
    const auto shown = [](const std::optional<printing::Logo> &logo) -> QString {
        // A site without a logo and a logo whose block comes out empty both give "", so the table
        // does not tell these two apart.
        const QString rtf = logo ? printing::logoBlock(*logo) : QString();
        if (rtf.isEmpty())
            return {};
        QTextDocument document;
        rtf::read(rtf, document);
        const QString dump = richtextdump::dump(document);
        const qsizetype at = dump.indexOf(QLatin1String("picture "));
        // Skips the 8 characters of "picture " and keeps the rest of that line, for example
        // 1065x1230.
        return at < 0 ? QStringLiteral("no picture") : dump.mid(at + 8).section(QLatin1Char('\n'), 0, 0);
    };
    struct Case { const char *site, *first, *second; };
    const Case cases[] = {
        {"QOVA", "1065x1230", "1440x1140"},
        {"ZIVE", "915x1365", ""},
        {"GIRPE", "", ""},  // the site has a logo, but its file is missing
        {"ABC", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(shown(printing::firstLogo(c.site)), c.first);
        EXPECT_EQ(shown(printing::secondLogo(c.site)), c.second);
    }
    // A failed EXPECT does not leave the test, so this line is reached and later tests get the
    // former path back.
    ModFunc::setAppPath(previous);
}

// Separate from the plain ResultBlocks tests so that just the lookup of names asks for a database.
class DbResultBlocks : public DbTest
{
};

TEST_F(DbResultBlocks, PatientNamesComeFromTheRequestLines)
{
    rows::addRequestLine(db(), {.requestNum = "R1", .hospNum = "H1",
                                .more = {{"LastName", "O`NEIL"}, {"FirstName", "ANA"}, {"MiddleName", "B"}}});
    // The stored backquote comes back as an apostrophe, and the spaces around H1 do not prevent
    // the match. The full name is put together as surname, comma, first name, middle name.
    const printing::PatientNames names = printing::patientNames(db(), "R1", " H1 ");
    EXPECT_EQ(QStringList({names.full, names.last, names.first, names.middle}),
              QStringList({"O'NEIL, ANA B", "O'NEIL", "ANA", "B"}));
    // An unknown request gives empty names and no error, which is the input of the last case in
    // the patient block test.
    EXPECT_EQ(printing::patientNames(db(), "R9", "H1").full, "");
}

} // namespace
