/*
 * Checks ChargeLineLayout, the column plan of a charge grid, for the in-patient, out-patient,
 * assessment and charge-account windows. A layout is built from a variant's layout data and a
 * LayoutSettings; the tests then read back where a field sits, how a column is headed and sized,
 * and the flags the grid starts with. The first test leaves the settings at their defaults, and
 * the second switches the film, reader and professional-fee options and looks at the columns they
 * open or close. Expected values are literal tables, so moving a column means changing them here
 * too.
 */
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingVariant.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

TEST(ChargeLineLayout, EachWindowHasItsColumnsFieldsAndFirstFlags)
{
    // What one grid column must look like: its heading and width come from plan(), the lock,
    // look-up and key-filter values from initialFlags().
    struct Column
    {
        int col;
        const char *header;
        int width;
        bool locked, lookup;
        int keys;
    };
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        int cols;
        // A field the window has no column for must give -1, as Discount does for the in-patient
        // window. Two fields may share a column: in the assessment window CanEdit and FixedRate
        // are both at 10.
        std::vector<std::pair<F, int>> fields;
        std::vector<Column> columns;
    };
    const Case cases[] = {
        {"in-patient", &inPatientVariant, 41,
         {{F::Quantity, 5}, {F::LimitMarkup, 22}, {F::StatFlag, 28}, {F::RequestNum, 29}, {F::RequestType, 40},
          {F::Discount, -1}},
         {{0, "", 200, true, false, 0},
          {1, "Department", 1000, false, true, 1},
          {2, "Code", 900, false, true, 1},
          {4, "Price", 1000, true, false, 3},
          {5, "Quantity", 1000, false, false, 3},
          {7, "", 0, true, false, 0},
          {40, "Routine", 0, true, false, 0}}},
        {"out-patient", &outPatientVariant, 43,
         {{F::LimitMarkup, 23}, {F::HolidayMarkup, 28}, {F::StatFlag, 29}, {F::RequestNum, 22}, {F::Discount, 41},
          {F::NetAmount, 42}},
         {{1, "Department", -1, false, true, 1},
          {2, "Code", 1000, false, true, 1},
          {7, "Classifiction", 0, true, false, 0},
          {22, "", 0, true, false, 0},
          {23, "Highest Mark-up Limit", 0, true, false, 0},
          {40, "Routine", 750, true, false, 0}}},
        {"assessment", &assessmentVariant, 29,
         {{F::Classification, 9}, {F::CanEdit, 10}, {F::FixedRate, 10}, {F::Location, 11}, {F::FilmEntry, 12},
          {F::LimitMarkup, 20}, {F::InventoryCode, -1}, {F::StatFlag, -1}, {F::PFCode, -1}, {F::RequestType, -1}},
         {{3, "Particular", 4000, true, false, 0},
          {4, "Price", 1000, true, false, 0},
          {5, "Quantity", 1000, false, false, 2},
          {11, "FixedPrice", 0, true, false, 0}}},
        {"charge account", &chargeAccountVariant, 34,
         {{F::LimitMarkup, 23}, {F::StatFlag, 29}, {F::ReaderCode, -1}, {F::PFFee, -1}, {F::RequestType, -1},
          {F::NetAmount, -1}},
         {{1, "Department", -1, false, true, 1},
          {5, "Quantity", 1000, false, false, 3},
          {28, "Holiday", 0, true, false, 0},
          {33, "", 0, true, false, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The empty braces leave the settings at their defaults, so the expected widths and locks
        // are those of a window with no option switched on.
        const ChargeLineLayout layout(c.variant().layout, {});
        EXPECT_EQ(layout.cols(), c.cols);
        for (const auto &[field, col] : c.fields)
            EXPECT_EQ(layout.column(field), col) << int(field);
        const EntryFlags flags = layout.initialFlags();
        // An assertion, not an expectation, because the loop below indexes the flags by column
        // number and must not run on a shorter list. The count includes column 0, so 41 columns
        // end at 40.
        ASSERT_EQ(int(flags.ColumnLocked.size()), c.cols);
        for (const Column &col : c.columns) {
            SCOPED_TRACE(col.col);
            EXPECT_EQ(layout.plan(col.col).header, col.header);
            EXPECT_EQ(layout.plan(col.col).width, col.width);
            EXPECT_EQ(flags.ColumnLocked[col.col], col.locked);
            EXPECT_EQ(flags.ColumnLookup[col.col], col.lookup);
            EXPECT_EQ(flags.ColumnKeyFilter[col.col], col.keys);
        }
    }
}

TEST(ChargeLineLayout, SettingsSwitchTheFilmAndDoctorColumns)
{
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        LayoutSettings settings;
        int col;
        const char *header;
        int width;
        bool locked, lookup;
    };
    // A column that is switched off has width 0, is locked and has no look-up. Film needs its
    // setting on and filmStockCard off: with both on, column 8 is closed again. Readers and
    // professional fees switch separately, so itemPF alone leaves column 34 closed and itemReader
    // alone leaves 39 closed. Doctor name columns stay locked even when shown. A closed in-patient
    // reader column loses its heading, while the assessment one keeps "ReaderID".
    const Case cases[] = {
        {"film on", &inPatientVariant, {.film = true}, 8, "Enter Film", 500, false, false},
        {"film by stock card", &inPatientVariant, {.film = true, .filmStockCard = true}, 8, "Enter Film", 0, true, false},
        {"film off", &inPatientVariant, {}, 8, "Enter Film", 0, true, false},
        {"out film on", &outPatientVariant, {.film = true}, 8, "Film?", 500, false, false},
        {"assess film on", &assessmentVariant, {.film = true}, 12, "Film?", 500, false, false},
        {"reader on", &inPatientVariant, {.itemReader = true}, 34, "Reader", 1000, false, true},
        {"reader name on", &inPatientVariant, {.itemReader = true}, 35, "Reader Name", 2500, true, false},
        {"reader fee on", &inPatientVariant, {.itemReader = true}, 36, "ReaderFee", 1000, false, false},
        {"reader off", &inPatientVariant, {.itemPF = true}, 34, "", 0, true, false},
        {"reader fee off", &inPatientVariant, {}, 36, "", 0, true, false},
        {"PF on", &inPatientVariant, {.itemPF = true}, 37, "PF", 1000, false, true},
        {"PF fee off", &inPatientVariant, {.itemReader = true}, 39, "", 0, true, false},
        {"out reader name on", &outPatientVariant, {.itemReader = true}, 35, "Reader Name", 3000, true, false},
        {"out PF off", &outPatientVariant, {}, 37, "", 0, true, false},
        // The assessment reader columns follow the department's own radiologist-fee option.
        {"assess reader on", &assessmentVariant, {.enableRadioPF = true}, 26, "ReaderID", 1000, false, true},
        {"assess reader name", &assessmentVariant, {.enableRadioPF = true}, 27, "Reader", 3500, true, false},
        {"assess reader by item setting", &assessmentVariant, {.itemReader = true}, 26, "ReaderID", 0, true, false},
        {"assess fee off", &assessmentVariant, {}, 28, "Reader's Fee", 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings go in through the constructor, so each case needs a layout of its own.
        const ChargeLineLayout layout(c.variant().layout, c.settings);
        const EntryFlags flags = layout.initialFlags();
        EXPECT_EQ(layout.plan(c.col).header, c.header);
        EXPECT_EQ(layout.plan(c.col).width, c.width);
        EXPECT_EQ(flags.ColumnLocked[c.col], c.locked);
        EXPECT_EQ(flags.ColumnLookup[c.col], c.lookup);
    }
}
