/*
 * Enters the result templates readers start from, with the data used beside them: exam links, a
 * kidney measurement table, result formats, reference values and sample measurements. The template
 * texts are RTF put together from small pieces: bullets builds a list, and body wraps the finished
 * paragraphs in a document header and closing brace. Templates are known by revenue and code, and
 * the links and the kidney table repeat those codes, so a renamed template has to be renamed there
 * too.
 */
#include "database/demo/Interpretations.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

namespace {

// A template body as the editor stores it: RTF with every apostrophe as a backtick.
QString body(const QString &paragraphs)
{
    // The paragraphs must already be valid RTF with balanced braces and with backticks in place;
    // nothing is converted here. The last paragraph needs no \par of its own, as the closing part
    // adds it. \fs22 counts half points, so the text is 11 point.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 ")
           + paragraphs + QStringLiteral("\\par}");
}

const char *const Bullet = "{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}\\fi-360\\li360 ";

// Each item becomes a paragraph of its own. The closing \pard resets the paragraph format; without
// it the text that follows would keep the list's indent. An empty list gives just that reset.
QString bullets(std::initializer_list<const char *> items)
{
    QString text;
    for (const char *item : items)
        text += QLatin1String(Bullet) + QLatin1String(item) + QStringLiteral("\\par ");
    return text + QStringLiteral("\\pard ");
}

} // namespace

void interpretations(db::Connection &c)
{
    // One template that uses bold, a list and a table, so that each kind of formatting is present.
    // Every table row repeats \trowd and its cell edges, at 3000 and 6000 twips, because RTF
    // defines them row by row, and \pard leaves the table before the impression. In \'bd the
    // apostrophe is part of the RTF escape for one half and must not become a backtick.
    const QString chestNormal =
        QStringLiteral("{\\b CHEST PA}\\par Both lung fields are clear. ")
        + bullets({"The heart isn`t enlarged; the cardiothoracic ratio is less than \\'bd.",
                   "The costophrenic sulci are sharp.", "The bony thorax is intact."})
        + QStringLiteral("\\trowd\\cellx3000\\cellx6000 Cardiothoracic ratio\\cell 0.45\\cell\\row "
                         "\\trowd\\cellx3000\\cellx6000 Trachea\\cell midline\\cell\\row \\pard "
                         "{\\b IMPRESSION:} Normal chest; don`t repeat the film.");
    // An empty reader leaves a template without one, and gender is N except on the two F
    // templates. XL01 has no exam here; its link to XR005 comes from the list below.
    const struct { const char *revenue, *code, *description, *section, *normal, *exam, *reader, *gender, *equipment;
                   QString text; } templates[] = {
        {"XR", "XN01", "CHEST PA - NORMAL", "CHE", "1", "XR001", "", "N", "DR ROOM", body(chestNormal)},
        {"XR", "XN02", "CHEST PA/LATERAL - NORMAL (VILLANUEVA)", "CHE", "1", "XR002", "D0001", "N", "", body(
             "{\\b CHEST PA/LATERAL}\\par The lungs are clear and the heart is of normal size.\\par "
             "{\\b IMPRESSION:} Normal chest.")},
        {"XR", "XC01", "CHEST PA - PNEUMONIA (VILLANUEVA)", "CHE", "0", "XR001", "D0001", "N", "", body(
             "{\\b CHEST PA}\\par Patchy opacities in the right lower lung field.\\par "
             "{\\b IMPRESSION:} {\\i Pneumonia, right lower lobe.}")},
        {"XR", "XC02", "CHEST PA - PNEUMONIA (CASTILLO)", "CHE", "0", "XR001", "D0002", "N", "", body(
             "{\\b CHEST PA}\\par Hazy densities over both lower lung zones.\\par "
             "{\\b IMPRESSION:} Bilateral pneumonia; the patient`s follow-up film in a week.")},
        {"XR", "XF01", "CHEST PA - BREAST SHADOWS", "CHE", "0", "XR001", "", "F", "DR ROOM", body(
             "{\\b CHEST PA}\\par Breast shadows overlie both lower lung zones; no focal lesion.")},
        {"XR", "XL01", "SPINE - DEGENERATIVE CHANGES", "SPI", "0", "", "", "N", "", body(
             "{\\b LUMBOSACRAL SPINE}\\par Marginal osteophytes at L3 to L5.\\par "
             "{\\b IMPRESSION:} Lumbar spondylosis.")},
        {"US", "UN01", "WHOLE ABDOMEN - NORMAL", "ABD", "1", "US001", "", "N", "", body(
             "{\\b WHOLE ABDOMEN ULTRASOUND}\\par The liver, gallbladder, pancreas and spleen are normal.\\par "
             "Both kidneys are of normal size, with good cortical thickness.")},
        {"US", "UC01", "GALLSTONES (DOMINGO)", "ABD", "0", "US001", "D0003", "N", "", body(
             "{\\b WHOLE ABDOMEN ULTRASOUND}\\par Several echogenic foci with posterior shadowing in the gallbladder, "
             "the largest \\'bd cm.\\par {\\b IMPRESSION:} Cholelithiasis.")},
        {"US", "UF01", "PELVIS - UTERINE MYOMA", "PEL", "0", "US002", "", "F", "", body(
             "{\\b PELVIC ULTRASOUND}\\par A hypoechoic mass in the uterine fundus.\\par "
             "{\\b IMPRESSION:} Uterine myoma.")},
    };
    for (const auto &t : templates)
        insertRow(c, "radiology.tbRadInterpretations",
                  {{"RevenueID", t.revenue}, {"Code", t.code}, {"Description", t.description}, {"SectionID", t.section},
                   {"Normal", t.normal}, {"ExamCode", t.exam}, {"RadCode", t.reader}, {"Gender", t.gender},
                   {"Equipment", t.equipment}, {"Interpretation", t.text}});

    // The spine template is offered for the lumbosacral film; the normal chest also for the
    // portable one.
    const struct { const char *item, *description, *code; } links[] = {
        {"XR005", "LUMBOSACRAL SPINE APL", "XL01"}, {"XR004", "PORTABLE CHEST AP", "XN01"}};
    for (const auto &l : links)
        insertRow(c, "radiology.tbBuildInterpretExamCode",
                  {{"ItemID", l.item}, {"Description", l.description}, {"InterpretCode", l.code}, {"RevenueID", "XR"}});

    // One wide row for the normal abdomen template UN01: 13 headings and 16 values are added to it
    // as numbered columns before it is inserted.
    Row table{{"RevenueID", "US"}, {"Code", "UN01"}, {"EncodedBy", "1001"}};
    const char *const texts[] = {"LEFT KIDNEY", "RIGHT KIDNEY", "Patient (mm)", "Normal Value", "Patient (mm)",
                                 "Normal Value", "Length", "Width", "Thickness", "Cort. Thickness", "", "", ""};
    // Headings are numbered from 1, FieldName1 to FieldName13. The bound is written out, so it
    // must change with the array: too high a bound would read past its end.
    for (int i = 0; i < 13; ++i)
        table.emplace_back(QStringLiteral("FieldName%1").arg(i + 1), QLatin1String(texts[i]));
    // Four values to a measure, in the order of the headings: left kidney and its normal range,
    // then right kidney and its range. Length is 102 and 105, both within 90-120.
    const char *const values[] = {"102", "90-120", "105", "90-120", "48", "40-60", "50", "40-60",
                                  "41", "35-50", "43", "35-50", "14", "10-20", "15", "10-20"};
    // Unlike the headings, the values are numbered from 0, so Value0 to Value3 hold the length and
    // Value12 to Value15 the cortical thickness.
    for (int i = 0; i < 16; ++i)
        table.emplace_back(QStringLiteral("Value%1").arg(i), QLatin1String(values[i]));
    insertRow(c, "radiology.tbInterpretationTables", table);

    // The result formats' pick list, the thyroid scan's reference values (the uptake by sex) and
    // two rows of quantitative measurements.
    const char *const formats[][2] = {{"1", "PLAIN NARRATIVE RESULT"}, {"2", "RESULT WITH MEASUREMENT TABLE"},
                                      {"3", "STRUCTURED REPORT"}};
    for (const auto &f : formats)
        insertRow(c, "radiology.tbRadioResultFormat", {{"Format", f[0]}, {"Description", f[1]}});
    // The limits are stored twice, as min and max and again inside the normal text, so change them
    // together. The row without a gender is the general one, 10 to 30; the F row narrows it to 8
    // to 25.
    const struct { int number; const char *min, *max, *normal, *units, *gender, *guide; } references[] = {
        {0, "10", "30", "10 - 30 % at 24 hours", "%", "", "24-hour iodine uptake"},
        {1, "8", "25", "8 - 25 % at 24 hours", "%", "F", "24-hour iodine uptake, women"},
    };
    for (const auto &r : references)
        insertRow(c, "radiology.tbNucBuild",
                  {{"NucCode", r.number}, {"ItemID", "NU001"}, {"MinValue", r.min}, {"MaxValue", r.max},
                   {"NormalValue", r.normal}, {"Units", r.units}, {"Gender", r.gender}, {"Guide", r.guide}});
    // Each row holds two measurements side by side, as caption, value and normal range twice over;
    // entries 3 to 5 go to the second set of columns.
    const char *const measurements[][6] = {{"Liver span", "14", "< 16 cm", "Spleen length", "10", "< 12 cm"},
                                           {"Portal vein", "11", "< 13 mm", "CBD", "4", "< 6 mm"}};
    for (const auto &m : measurements)
        insertRow(c, "radiology.tbResultQuantitativeMeasurements",
                  {{"ResultCaption", m[0]}, {"Val", m[1]}, {"Normal", m[2]}, {"RESULtCAPTION2", m[3]},
                   {"Values2", m[4]}, {"Normal2", m[5]}});
}

} // namespace demo
