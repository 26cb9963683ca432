/*
 * Table-driven checks of three functions that decide how the result form looks: which captions,
 * fields and toolbar buttons change for a section and site, whether the archive date note shows,
 * and which colours a findings status gets. Each test walks a local table, calls the function with
 * a row's inputs and compares the returned value, so no window is built. The variant table lists
 * only what changes, and the loop turns it into full arrays so that an unlisted entry must come
 * back unset. The tests share no state, and each row stands alone.
 */
#include "results/entry/ResultFormVariants.h"

#include <QPalette>
#include <gtest/gtest.h>

#include <vector>

using results::ReaderLabel;
using results::VariantField;
using editortoolbar::ButtonState;

namespace {

// The padding is part of the expected caption, since the comparison is exact: 30 blanks and
// "Sonologist" must give 40 characters.
const QString Blanks30(30, QLatin1Char(' '));
const QString Blanks29(29, QLatin1Char(' '));

// A row that leaves out its last members gets an empty toolbar list and no technologist position,
// so it also asserts that neither is changed.
struct Case
{
    const char *revenue, *site;
    std::vector<std::pair<ReaderLabel, QString>> captions;   // every changed caption, no other
    std::vector<std::pair<VariantField, bool>> fields;       // every field set, no other
    // Kept in the order the changes are made, because a button may appear twice and the later
    // entry then decides its state.
    std::vector<ButtonState> toolbar;
    std::optional<int> technologistTop;
};

} // namespace

TEST(ResultFormVariants, CaptionsAndFieldsBySectionAndSite)
{
    using F = VariantField;
    using L = ReaderLabel;
    // Shared by the two sites that expect the same twelve fields hidden. The order here is free,
    // as each pair is stored by its field's index before comparing.
    const std::vector<std::pair<F, bool>> loneReader = {
        {F::Label9_3, false}, {F::Label9_4, false}, {F::Label9_5, false}, {F::RadioID2, false},
        {F::Radio2, false},   {F::Radio3, false},   {F::RadioID3, false}, {F::RadioID4, false},
        {F::Radio4, false},   {F::cmdRadio2, false}, {F::cmdRadio3, false}, {F::cmdRadio4, false}};
    // Rows that combine a section with a site pin down which one wins. For WC at BIRNOX, Reader3
    // is "Encoder" and Technologist "Verifier ", replacing the section's captions, while Reader
    // and Reader4 keep the sonologist ones. For NU at QOVA it is the section's Technologist
    // caption that stays, yet the site's 1440 still applies.
    const Case cases[] = {
        {"XR", "", {}, {}},
        {"WC", "",
         {{L::Reader, Blanks30 + "Sonologist"}, {L::Reader3, "Co-Sonologist"}, {L::Reader4, "Co-Sonologist"},
          {L::Technologist, "Clinical Assistant"}},
         {}},
        {"P4", "",
         {{L::Reader, "NucMed Physician"}, {L::Technologist, "NucMed Physician"}, {L::Reader3, "Radiologist"},
          {L::Reader2, "Radiologist"}},
         {{F::Label9_4, false}, {F::Radio4, false}, {F::cmdRadio4, false}, {F::RadioID4, false},
          {F::RadioID3, false}}},
        {"MM", "", {{L::Reader, "Physician"}, {L::Technologist, "Technologist"}}, {}},
        {"NU", "",
         {{L::Reader, "NucMed Physician"}, {L::Technologist, "NucMed Physician"}, {L::Reader2, "NucTech"}},
         {{F::Label9_3, false}, {F::Radio3, false}, {F::cmdRadio3, false}, {F::Label9_4, false},
          {F::Radio4, false}, {F::cmdRadio4, false}, {F::RadioID4, false}, {F::RadioID3, false},
          {F::Label45, true}},
         {{editortoolbar::Font, true}}},
        {"C1", "",
         {{L::Reader, Blanks29 + "Cardiologist:"}, {L::Technologist, "Anesthesia:"}, {L::Reader3, "Cardiologist:"},
          {L::Reader4, "Vascular:"}, {L::CaseNumber, "Reffered By:"}},
         {{F::Label45, true}, {F::Numcase, true}}},
        {"XR", "GIRPE", {}, loneReader},
        {"XR", "JQ", {}, loneReader},
        {"XR", "QOVA",
         {{L::Technologist, "Assisted By"}},
         {},
         {{editortoolbar::Font, false}, {editortoolbar::Image, false}, {editortoolbar::Color, false},
          {editortoolbar::Bullets, false}},
         1440},
        // Font is disabled by the site's change and enabled again by the section's.
        {"NU", "QOVA",
         {{L::Reader, "NucMed Physician"}, {L::Technologist, "NucMed Physician"}, {L::Reader2, "NucTech"}},
         {{F::Label9_3, false}, {F::Radio3, false}, {F::cmdRadio3, false}, {F::Label9_4, false},
          {F::Radio4, false}, {F::cmdRadio4, false}, {F::RadioID4, false}, {F::RadioID3, false},
          {F::Label45, true}},
         {{editortoolbar::Font, false}, {editortoolbar::Image, false}, {editortoolbar::Color, false},
          {editortoolbar::Bullets, false}, {editortoolbar::Font, true}},
         1440},
        // The site's changes leave nuclear medicine's physicians alone.
        {"P4", "QOVA",
         {{L::Reader, "NucMed Physician"}, {L::Technologist, "NucMed Physician"}, {L::Reader3, "Radiologist"},
          {L::Reader2, "Radiologist"}},
         {{F::Label9_4, false}, {F::Radio4, false}, {F::cmdRadio4, false}, {F::RadioID4, false},
          {F::RadioID3, false}}},
        {"XR", "ZERBU", {{L::Reader2, "Quality Control"}}, {}},
        {"XR", "TYX", {}, {{F::Findings, true}}},
        {"XR", "BIRNOX",
         {{L::Technologist, "Verifier "}, {L::Reader3, "Encoder"}},
         {{F::cmdEncoder, true}, {F::cmdRadio3, false}}},
        {"WC", "BIRNOX",
         {{L::Reader, Blanks30 + "Sonologist"}, {L::Reader3, "Encoder"}, {L::Reader4, "Co-Sonologist"},
          {L::Technologist, "Verifier "}},
         {{F::cmdEncoder, true}, {F::cmdRadio3, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " at " + c.site);
        const results::FormVariants v = results::formVariants(c.revenue, c.site);
        // Every slot starts as nullopt, which differs from an empty caption: an unlisted label
        // must be left alone, not blanked.
        std::array<std::optional<QString>, results::ReaderLabelCount> captions{};
        for (const auto &[label, text] : c.captions)
            captions[size_t(label)] = text;
        for (int i = 0; i < results::ReaderLabelCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(v.captions[size_t(i)], captions[size_t(i)]);
        }
        // Three outcomes are told apart here: shown, hidden and not touched. A field wrongly
        // reported as false fails even if it would be hidden anyway.
        std::array<std::optional<bool>, results::VariantFieldCount> fields{};
        for (const auto &[field, shown] : c.fields)
            fields[size_t(field)] = shown;
        for (int i = 0; i < results::VariantFieldCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(v.visible[size_t(i)], fields[size_t(i)]);
        }
        // Compares length and order too, so NU at QOVA needs all five entries, with Font false
        // first and Font true last.
        EXPECT_EQ(v.toolbar, c.toolbar);
        EXPECT_EQ(v.technologistTopTwips, c.technologistTop);
    }
}

// The note needs both a true image status and differing dates: 03/09 against 03/10 shows it, the
// same pair with a false status does not, nor do two equal dates.
TEST(ResultFormVariants, TheArchiveDateNoteShowsOnlyForAnotherReportedDate)
{
    const struct
    {
        const char *procedureDate;
        bool imageStatus;
        const char *examDate;
        bool shown;
    } cases[] = {
        {"03/09/2026", true, "03/10/2026", true},
        {"03/10/2026", true, "03/10/2026", false},
        {"", true, "03/10/2026", false},
        {"03/09/2026", false, "03/10/2026", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedureDate);
        EXPECT_EQ(results::showsArchiveDateNote(c.procedureDate, c.imageStatus, c.examDate), c.shown);
    }
}

TEST(ResultFormVariants, TheFindingsStatusColoursItsLabel)
{
    // Each role gets its own unusual colour, so a match proves which role was read. Highlight is
    // set for the active group alone, whereas Base and Text are set for all groups.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    palette.setColor(QPalette::Text, QColor(5, 5, 5));
    const struct
    {
        const char *status;
        QColor back;
        // No value means the function must leave the text colour unset, as for the four recognised
        // statuses. Matching is case-sensitive: "FIT" falls through to the palette's Base and
        // Text.
        std::optional<QColor> fore;
    } cases[] = {
        {"Fit", QColor(1, 2, 3), std::nullopt},
        {"Unfit", QColor(255, 0, 0), std::nullopt},
        {"With Findings", QColor(128, 128, 0), std::nullopt},
        {"Pending", QColor(0, 255, 0), std::nullopt},
        {"", QColor(250, 250, 250), QColor(5, 5, 5)},
        {"FIT", QColor(250, 250, 250), QColor(5, 5, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        const results::FindingsColours colours = results::findingsColours(c.status, palette);
        EXPECT_EQ(colours.back, c.back);
        EXPECT_EQ(colours.fore, c.fore);
    }
}
