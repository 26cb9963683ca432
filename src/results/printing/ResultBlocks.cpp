/*
 * Writes the blocks of a printed result as complete RTF documents. A builder starts from a
 * preamble with fonts and colours, appends its lines as text and ends with the shared closing, so
 * the paragraph marks it adds decide how tall the block is. Values passed in go through rtfText
 * before they meet control words; the fixed captions are written as they are. The builders keep no
 * state between calls; only patientNames queries the database, and only logoBlock reads a file.
 */
#include "results/printing/ResultBlocks.h"

#include "platform/db/Connection.h"
#include "platform/rtf/StoredForm.h"
#include "platform/rtf/Writer.h"
#include "reports/ReportLauncher.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace printing {

namespace {

// Arial in the two forms the blocks' font table names, black as colour 1.
const QLatin1String StandardPreamble("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss Arial;}}\r\n"
                                     "{\\colortbl ;\\red0\\green0\\blue0;}\r\n\\viewkind4\\uc1");
// There is no colour table here, so text under this preamble has no \cf1 to ask for;
// disclaimerBlock sets only alignment, font and size.
const QLatin1String DisclaimerPreamble("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang13321"
                                       "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\viewkind4\\uc1");
// Colour 1 is a grey here (102 in each channel), so the same \cf1 that gives black under
// StandardPreamble prints the draft notice in grey.
const QLatin1String DraftPreamble("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang13321"
                                  "{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}\r\n"
                                  "{\\colortbl ;\\red102\\green102\\blue102;}\r\n\\viewkind4\\uc1");
// Every block ends with a paragraph mark of its own before the closing brace: one empty line.
const QLatin1String Closing("\\par\r\n\\par\r\n}\r\n");

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The blank after \tab ends the control word and does not print. Without it, a following letter
// would be read as part of the word.
QString tabs(int n)
{
    return QStringLiteral("\\tab ").repeated(n);
}

// The label is inserted as it stands, so a value must go through rtfText before it comes here. The
// blanks after \b and \b0 are delimiters and add no space to the printed line.
QString bold(const QString &label)
{
    return QStringLiteral("\\b ") + label + QStringLiteral("\\b0 ");
}

bool is(const QString &revenueId, const char *code)
{
    return revenueId == QLatin1String(code);
}

QString telephoneLine(const HeaderSite &site, const QString &revenueId)
{
    if (is(revenueId, "P4"))
        return QStringLiteral("Tel. No: ") + site.telephones + QStringLiteral(" local ") + site.petCtExtension;
    if (is(revenueId, "NU"))
        return QStringLiteral("Tel. No: ") + site.telephones + QStringLiteral(" local ") + site.nuclearExtension1
               + QStringLiteral(" / ") + site.nuclearExtension2;
    return QStringLiteral("Tel # ") + site.telephones;
}

// Returns the title as lines, one for each printed line. P4 is the only code with two; headerBlock
// relies on that when it leaves out its filler line. A code that is not in the table gets the
// general department title.
QStringList sectionTitle(const QString &revenueId)
{
    static const struct
    {
        const char *code;
        const char *title;
    } titles[] = {
        {"NU", "NUCLEAR MEDICINE DIVISION"},
        {"C1", "CARDIOVASCULAR CATHETERIZATION AND RADIOLOGY UNIT"},
        {"XR", "DIAGNOSTIC X-RAY SECTION"},
        {"CT", "C.T. SCAN SECTION"},
        {"RI", "MAGNETIC RESONANCE IMAGING SECTION"},
        {"US", "ULTRASOUND SECTION"},
    };
    if (is(revenueId, "P4"))
        return {QStringLiteral("POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY"), QStringLiteral("(PET/CT) UNIT")};
    for (const auto &t : titles)
        if (is(revenueId, t.code))
            return {QLatin1String(t.title)};
    return {QStringLiteral("RADIOLOGY DEPARTMENT")};
}

// Four lines in pairs of a bold name over a regular title; a pair whose name is left out is two
// empty lines.
struct Pair
{
    bool shown;
    QString name, title;
};

// The four lines are there whether or not a pair is shown, so a missing signer does not move the
// other pair up or down. The names and titles are escaped here, and callers pass them raw.
QString signatureLines(const Pair &a, const Pair &b)
{
    QString out = StandardPreamble + QStringLiteral("\\pard\\qc\\cf1\\f0\\fs18 ");
    for (const Pair &p : {a, b}) {
        out += p.shown ? bold(rtfText(p.name)) : QString();
        out += QStringLiteral("\\par\r\n");
        out += p.shown ? rtfText(p.title) : QString();
        out += QStringLiteral("\\par\r\n");
    }
    // "\par" with its carriage return and line feed is six characters. Closing begins with the
    // same mark, so leaving this one in would make the block a line taller.
    out.chop(6);  // the last line's mark is the closing one
    return out + Closing;
}

} // namespace

QString rtfText(const QString &value)
{
    return rtf::escape(value);
}

QString headerBlock(const HeaderSite &site, const QString &revenueId, bool forPrint)
{
    QString out = StandardPreamble + QStringLiteral("\\pard\\qc\\cf1\\b\\f0\\fs24 ");
    // Sizes are in half-points: the name prints at 12 points, the \fs4 paragraph is a 2-point gap
    // below it, and the address and telephone lines print at 9 points.
    out += rtfText(site.name) + QStringLiteral("\\par\r\n\\fs4\\par\r\n\\fs18 ");
    out += rtfText(site.address) + QStringLiteral("\\par\r\n");
    out += rtfText(telephoneLine(site, revenueId)) + QStringLiteral("\\par\r\n");
    // \plain clears the character formatting, so bold, colour, font and size all have to be set
    // again after it.
    out += QStringLiteral("\\plain\\cf1\\b\\f0\\fs20 ");
    for (const QString &line : sectionTitle(revenueId))
        out += line + QStringLiteral("\\par\r\n");
    out += QStringLiteral("MEDICAL IMAGING REPORT\\par\r\n");
    // Every section's header has the same number of lines: the two-line PET/CT title takes
    // the place of this empty one.
    if (!is(revenueId, "P4"))
        out += QStringLiteral("\\par\r\n");
    out += QStringLiteral("\\ul ") + QString(104, QLatin1Char('_')) + QStringLiteral("\\ulnone\\par\r\n");
    // This is the empty space between the two rules. The print gets one line less than the
    // preview, and its lower rule is 99 underscores instead of 104, so a change to either number
    // belongs to one mode only.
    out += QStringLiteral("\\par\r\n").repeated(forPrint ? 4 : 5);
    out += QStringLiteral("\\ul ") + QString(forPrint ? 99 : 104, QLatin1Char('_')) + QStringLiteral("\\ulnone");
    return out + Closing;
}

// The hospital number is trimmed for the lookup but the request number is compared as given. The
// full name is built as "Last, First Middle", and its final trim removes the blank that a missing
// middle name leaves at the end.
PatientNames patientNames(db::Connection &db, const QString &request, const QString &hospNum)
{
    const db::Recordset rs = db.query("SELECT LastName, FirstName, MiddleName FROM radiology.tbRadiologyRequests "
                                      "WHERE RequestNum = :request AND HospNum = :hosp LIMIT 1",
                                      {{":request", request}, {":hosp", hospNum.trimmed()}});
    if (rs.empty())
        return {};
    PatientNames names{QString(), rtf::fromStored(rs.text(0, "LastName")), rtf::fromStored(rs.text(0, "FirstName")),
                       rtf::fromStored(rs.text(0, "MiddleName"))};
    // The request lines keep the name in its parts; the full name is the one the hospital prints.
    names.full = (names.last + QStringLiteral(", ") + names.first + QLatin1Char(' ') + names.middle).trimmed();
    return names;
}

// Where the requesting physician's name stands, in twips: past "REQUESTING: " in the block's bold
// 8-point letters, where his name's later lines begin.
constexpr int PhysicianIndent = 1440;

QString patientBlock(const PatientNames &names, const QString &age, const QString &birthDate, const QString &sex,
                     const QString &physician)
{
    // A name of 28 characters or more no longer fits its line: the middle name goes below.
    const bool longName = names.full.size() >= 28;
    // Six blanks and ": " put eight characters between the tab and the value. The middle name's
    // own line uses one tab and eight blanks for the same reason, to start about where the name
    // above it starts.
    const QString colon = tabs(1) + spaces(6) + QStringLiteral(": ");
    QString out = StandardPreamble + QStringLiteral("\\pard\\qj\\cf1\\f0\\fs16 ");
    out += bold(QStringLiteral("NAME")) + colon
           + rtfText(longName ? names.last + QStringLiteral(", ") + names.first : names.full) + QStringLiteral("\\par\r\n");
    if (longName)
        out += tabs(1) + spaces(8) + rtfText(names.middle) + QStringLiteral("\\par\r\n");
    out += bold(QStringLiteral("DOB")) + colon + rtfText(birthDate) + spaces(2) + bold(QStringLiteral("AGE:"))
           + rtfText(age) + QStringLiteral("\\par\r\n");
    out += bold(QStringLiteral("SEX")) + colon + rtfText(sex) + QStringLiteral("\\par\r\n");
    // A physician too long for the line goes on under his own name, never under the captions.
    out += QStringLiteral("\\pard\\qj\\li%1\\fi-%1 ").arg(PhysicianIndent) + bold(QStringLiteral("REQUESTING"))
           + QStringLiteral(": ") + rtfText(physician) + QStringLiteral("\\par\r\n\\pard\\qj ");
    // The \pard just before this ended the hanging indent, so the second half of the caption
    // starts at the left edge again.
    out += bold(QStringLiteral("PHYSICIAN"));
    // A long name has already used one more line for the middle name. Leaving out this mark
    // balances it: both forms write five paragraph marks before the closing, so the block keeps
    // its height.
    if (!longName)
        out += QStringLiteral("\\par\r\n");
    return out + Closing;
}

QString requestBlock(const RequestLines &r)
{
    const QString colon = tabs(1) + QStringLiteral(": ");
    QString out = StandardPreamble + QStringLiteral("\\pard\\qj\\cf1\\f0\\fs16 ");
    // The tabs depend on the mode and, in the preview, on the length of the number: "1234567" is
    // followed by one tab and "123456" by two, since a longer text has already used up more of the
    // line. The print takes one tab whatever the length and has no tab after the caption.
    const QString requestedGap = r.forPrint ? tabs(1) + bold(QStringLiteral("DATE REQUESTED ")) + spaces(6)
                                 : r.hospNum.size() > 6
                                     ? tabs(1) + bold(QStringLiteral("DATE REQUESTED ")) + tabs(1) + spaces(6)
                                     : tabs(2) + bold(QStringLiteral("DATE REQUESTED ")) + tabs(1) + spaces(6);
    out += bold(QStringLiteral("HOSP.No.")) + colon + rtfText(r.hospNum) + QLatin1Char(' ') + requestedGap
           + QStringLiteral(": ") + rtfText(r.requested) + QStringLiteral("\\par\r\n");
    // The accession number uses the same limit of six characters, but in both modes: seven or more
    // take one tab, six or fewer take two.
    out += bold(QStringLiteral("ACCESSION NO.")) + colon + rtfText(r.accession) + QLatin1Char(' ')
           + tabs(r.accession.size() > 6 ? 1 : 2) + bold(QStringLiteral("DATE OF PROCEDURE ")) + QStringLiteral(": ")
           + rtfText(r.procedure) + QStringLiteral("\\par\r\n");
    out += bold(QStringLiteral("ROOM NO.")) + colon + rtfText(r.room) + QLatin1Char(' ') + tabs(2)
           + bold(QStringLiteral("DATE FINALIZED ")) + tabs(1) + spaces(r.forPrint ? 8 : 6) + QStringLiteral(": ")
           + rtfText(r.finalized) + QStringLiteral("\\par\r\n");
    // The last line holds one of two things: for NU the number set four tabs in, and for other
    // codes the patient type in the left column. The patient type is therefore not printed for NU.
    if (is(r.revenueId, "NU"))
        out += tabs(4) + bold(QStringLiteral("NucMed Number ")) + tabs(1) + spaces(6) + QStringLiteral(": ")
               + rtfText(r.nucMedNumber);
    else
        out += bold(QStringLiteral("PATIENT TYPE")) + colon + rtfText(r.patientType);
    return out + Closing;
}

// An empty result date leaves out the signed-out line. draftNoticeBlock tests the same value the
// other way round, so with the same date given to both, a result shows either the signature line
// or the draft text, not both.
QString endOfReportBlock(const QString &resultDate)
{
    QString out = StandardPreamble + QStringLiteral("\\pard\\qc\\cf1\\b\\f0\\fs18 -END OF REPORT-");
    if (!resultDate.isEmpty())
        out += QStringLiteral("\\par\r\n**REPORT ELECTRONICALLY SIGNED OUT**");
    return out + Closing;
}

QString signatureBlock(const QString &name, const QString &second, const QString &title, const QString &revenueId)
{
    // The suffix is added even to an empty name, so whether a reader is shown has to be decided
    // from name; reader is never empty.
    const QString reader = name + QStringLiteral(", M.D.");
    if (is(revenueId, "NU")) {
        // The co-reader is not shown here: a named reader gives three lines, none four empty ones.
        QString out = StandardPreamble + QStringLiteral("\\pard\\qc\\cf1\\f0\\fs18 ");
        out += name.isEmpty() ? QStringLiteral("\\par\r\n\\par\r\n\\par\r\n")
                              : bold(rtfText(reader)) + QStringLiteral("\\par\r\n") + rtfText(title) + QStringLiteral("\\par\r\n");
        return out + Closing;
    }
    // P4 puts the reader above the second name. The remaining codes put the second name, as
    // resident or fellow, above the reader.
    if (is(revenueId, "P4"))
        return signatureLines({!name.isEmpty(), reader, title},
                              {!second.isEmpty(), second, QStringLiteral("NUCLEAR MEDICINE PHYSICIAN")});
    return signatureLines({!second.isEmpty(), second, QStringLiteral("RESIDENT/FELLOW")}, {!name.isEmpty(), reader, title});
}

// Unlike signatureBlock, this one trims the names and adds "M.D." only for NU. The title passed in
// is used only for codes other than NU and P4, which print fixed titles instead.
QString signatureBlock2(const QString &name, const QString &second, const QString &title, const QString &revenueId)
{
    const QString reader = name.trimmed();
    const Pair coReader{!second.isEmpty(), second.trimmed(), QStringLiteral("CO-RADIOLOGIST")};
    if (is(revenueId, "NU"))
        return signatureLines({!reader.isEmpty(), reader + QStringLiteral(", M.D."), QStringLiteral("NUCLEAR MEDICINE PHYSICIAN")},
                              coReader);
    if (is(revenueId, "P4"))
        return signatureLines({!reader.isEmpty(), reader, QStringLiteral("RADIOLOGIST")},
                              {!second.isEmpty(), second.trimmed(), QStringLiteral("RADIOLOGIST")});
    // The title decides the letters after the name, whatever its case: "nurse" gives ", RN" and
    // still prints below as "nurse". A title that matches neither text adds nothing.
    const QString kind = title.trimmed();
    const QString suffix = kind.compare(QLatin1String("Nurse"), Qt::CaseInsensitive) == 0 ? QStringLiteral(", RN")
                           : kind.compare(QLatin1String("Radiologic Technologist"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral(", RRT")
                               : QString();
    return signatureLines({!name.isEmpty(), reader + suffix, kind}, coReader);
}

QString disclaimerBlock()
{
    return DisclaimerPreamble
           + QStringLiteral("\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective medical opinion only based on "
                            "the objective imaging findings\\par\r\nand should be correlated with the clinical, "
                            "biochemical, microbiological and other parameters before it can be\\par\r\nused as a basis "
                            "for management.")
           + Closing;
}

QString draftNoticeBlock(const QString &resultDate)
{
    // \sl276 with \slmult1 is a multiple of 240 to the line, so the spacing is 276 / 240 = 1.15
    // lines, and \sa200 adds 10 points after the paragraph.
    QString out = DraftPreamble + QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 ");
    // With a result date the block is still a whole document, only without text, so its box is
    // filled with empty lines.
    if (resultDate.isEmpty())
        out += QStringLiteral("*Unofficial Result: This is a Draft Report and will not be used for diagnostic study. ");
    return out + Closing;
}

QString footerBlock(const QString &printDate, const QString &documentControlCode)
{
    return StandardPreamble + QStringLiteral("\\pard\\ql\\cf1\\f0\\fs18 PRINT DATE: ") + rtfText(printDate)
           + QLatin1Char(' ') + tabs(5) + bold(rtfText(documentControlCode) + QLatin1Char(' ')) + Closing;
}

std::optional<Logo> firstLogo(const QString &siteCode)
{
    // The sizes are the printed ones in twips, whatever the picture's pixels: 1065 by 1230 is
    // about 0.74 by 0.85 inch. A site that is not listed has no logo.
    static const struct
    {
        const char *site, *file;
        int width, height;
    } logos[] = {
        {"QOVA", "QOVA-1.png", 1065, 1230},
        {"GIRPE", "GIRPE-1.png", 1215, 1200},
        {"OXLA", "OXLA-1.png", 1140, 1109},
        {"ZIVE", "ZIVE-1.png", 915, 1365},
    };
    for (const auto &l : logos)
        if (siteCode == QLatin1String(l.site))
            return Logo{ModFunc::AppPath() + QStringLiteral("/reports/logos/") + QLatin1String(l.file), l.width, l.height};
    return std::nullopt;
}

std::optional<Logo> secondLogo(const QString &siteCode)
{
    if (siteCode == QLatin1String("QOVA"))
        return Logo{ModFunc::AppPath() + QStringLiteral("/reports/logos/QOVA-2.png"), 1440, 1140};
    return std::nullopt;
}

QString logoBlock(const Logo &logo)
{
    QImage image;
    if (!image.load(logo.file) || image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format the file had, the picture is encoded again as PNG, because the \pngblip
    // below declares that format.
    image.save(&buffer, "PNG");
    // \picw and \pich carry the pixel size, while the two goal values carry the size in twips at
    // which the logo is shown. The picture follows as hexadecimal text, two characters for each
    // byte.
    return StandardPreamble
           + QStringLiteral("\\pard{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n%5}")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(logo.width)
                 .arg(logo.height)
                 .arg(QString::fromLatin1(png.toHex()))
           + Closing;
}

} // namespace printing
