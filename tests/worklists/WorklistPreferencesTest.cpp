/*
 * Checks how the worklist's search preferences and column choices pass through the settings store,
 * in both directions. Raw text is put under a key and read through the load functions, or a
 * structure is saved and the raw text under its keys is compared, so both the stored forms and the
 * parsed values are pinned down. The settings store is the state that the saves and loads share,
 * so what is already in it decides what a load returns. Search preferences and column choices live
 * under separate application and section names.
 */
#include "worklists/WorklistPreferences.h"

#include "platform/settings/UserSettings.h"
#include "support/TestFrame.h"

#include <functional>

namespace {

using worklist::Column;

// A null value writes nothing, which leaves the key as absent as the caller made it; it doesn't
// remove a value stored earlier.
void store(const char *key, const char *value)
{
    if (value)
        settings::SaveSetting(worklist::SettingsApp, worklist::SettingsSection, key, value);
}

// Each key read as the worklist reads it: absent, the forms it writes, and text edited outside
// the program, which reads as the key's default.
TEST(WorklistPreferences, StoredKeysReadAsTheirValuesAndAnythingElseAsTheDefault)
{
    // One row stores a single key and checks a single field. The reader turns the field into text,
    // so flags, numbers and strings fit the same table and compare the same way.
    struct Case
    {
        const char *note;
        const char *key;
        const char *value;   // nullptr: absent
        std::function<QString(const worklist::Preferences &)> read;
        QString expected;
    };
    // The pointer to member picks the field when the row is built, and the inner lambda applies it
    // to the preferences loaded later. A bool prints as "0" or "1", hence those expected values.
    const auto flag = [](bool worklist::Preferences::*member) {
        return [member](const worklist::Preferences &p) { return QString::number(p.*member); };
    };
    const auto text = [](QString worklist::Preferences::*member) {
        return [member](const worklist::Preferences &p) { return p.*member; };
    };
    // The auto in the parameter lets one helper take numeric fields of differing types, such as
    // the order field and the colours.
    const auto number = [](auto worklist::Preferences::*member) {
        return [member](const worklist::Preferences &p) { return QString::number(p.*member); };
    };
    // Flags come in two stored forms: SEARCHBYHOSPNUM3 and GROUPBY use "vbChecked", while the
    // e-mail colouring accepts "1" or "True". SELECTALL feeds two fields that differ only when the
    // key is absent: selectAll is then "C" but selectAllShown "B", whereas the unknown "Z" gives
    // "C" for both. Key spellings must match the loader's letter for letter, or a row would merely
    // read the default.
    const Case cases[] = {
        {"hosp num absent", "SEARCHBYHOSPNUM3", nullptr, flag(&worklist::Preferences::hospNum), "0"},
        {"hosp num checked", "SEARCHBYHOSPNUM3", "vbChecked", flag(&worklist::Preferences::hospNum), "1"},
        {"hosp num as 1 is no 'vbChecked'", "SEARCHBYHOSPNUM3", "1", flag(&worklist::Preferences::hospNum), "0"},
        {"grouping", "GROUPBY", "vbChecked", flag(&worklist::Preferences::grouping), "1"},
        {"row limit absent: 100", "SELECTALL", nullptr, text(&worklist::Preferences::selectAll), "C"},
        {"row limit absent: Top 50 shown", "SELECTALL", nullptr, text(&worklist::Preferences::selectAllShown), "B"},
        {"row limit all", "SELECTALL", "A", text(&worklist::Preferences::selectAll), "A"},
        {"row limit 50 shown", "SELECTALL", "B", text(&worklist::Preferences::selectAllShown), "B"},
        {"row limit garbage", "SELECTALL", "Z", text(&worklist::Preferences::selectAll), "C"},
        {"row limit garbage shown", "SELECTALL", "Z", text(&worklist::Preferences::selectAllShown), "C"},
        {"order field absent", "ORDERFIELDS", nullptr, number(&worklist::Preferences::orderField), "1"},
        {"order field 0", "ORDERFIELDS", "0", number(&worklist::Preferences::orderField), "0"},
        {"order field out of range", "ORDERFIELDS", "7", number(&worklist::Preferences::orderField), "1"},
        {"order field garbage", "ORDERFIELDS", "x", number(&worklist::Preferences::orderField), "1"},
        {"descending absent", "ORDERBY", nullptr, flag(&worklist::Preferences::orderDescending), "1"},
        {"ascending", "ORDERBY", "0", flag(&worklist::Preferences::orderDescending), "0"},
        {"e-mail colouring", "EnableEmailColorCoding", "1", flag(&worklist::Preferences::emailColouring), "1"},
        {"e-mail colouring as True", "EnableEmailColorCoding", "True", flag(&worklist::Preferences::emailColouring), "1"},
        {"e-mail colouring garbage", "EnableEmailColorCoding", "yes", flag(&worklist::Preferences::emailColouring), "0"},
        {"e-mail colour absent", "EmaiColorCoding", nullptr, number(&worklist::Preferences::emailColour), "12648447"},
        {"e-mail colour", "EmaiColorCoding", "255", number(&worklist::Preferences::emailColour), "255"},
        {"e-mail colour garbage", "EmaiColorCoding", "red", number(&worklist::Preferences::emailColour), "12648447"},
        {"image colour beyond 24 bits", "WithImageColorCoding", "-5", number(&worklist::Preferences::imageColour), "12648447"},
        {"by exam", "SEARCHBYEXAM", "1", flag(&worklist::Preferences::searchByExam), "1"},
        {"by exam garbage", "SEARCHBYEXAM", "?", flag(&worklist::Preferences::searchByExam), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        // Clearing the section first keeps one row's value from reaching the next; rows with a
        // null value depend on it.
        settings::DeleteSetting(worklist::SettingsApp, worklist::SettingsSection);
        store(c.key, c.value);
        EXPECT_EQ(c.read(worklist::loadPreferences()), c.expected);
    }
}

// What the panel's "x" stores reads back the same.
TEST(WorklistPreferences, SavedPreferencesReadBackInTheStoredForms)
{
    // Fields not set here keep their initial values, and the expectations on SEARCHBYRESIDENT3 and
    // EnableEmailColorCoding rely on those being off.
    worklist::Preferences p;
    p.hospNum = true;
    p.grouping = true;
    p.selectAll = "A";
    p.orderField = 0;
    p.orderDescending = false;
    p.imageColouring = true;
    p.imageColour = 0x00112233;
    p.searchByExam = true;
    worklist::savePreferences(p);
    const auto value = [](const char *key) {
        return settings::GetSetting(worklist::SettingsApp, worklist::SettingsSection, key);
    };
    EXPECT_EQ(value("SEARCHBYHOSPNUM3"), "vbChecked");
    EXPECT_EQ(value("SEARCHBYRESIDENT3"), "vbUnchecked");
    EXPECT_EQ(value("SELECTALL"), "A");
    EXPECT_EQ(value("ORDERFIELDS"), "0");
    EXPECT_EQ(value("ORDERBY"), "0");
    EXPECT_EQ(value("EnableEmailColorCoding"), "0");
    // The colour is stored as decimal text: 0x00112233 becomes "1122867".
    EXPECT_EQ(value("WithImageColorCoding"), QString::number(0x00112233));
    EXPECT_EQ(value("SEARCHBYEXAM"), "1");
    const worklist::Preferences back = worklist::loadPreferences();
    EXPECT_TRUE(back.hospNum && back.grouping && !back.resident && back.imageColouring && back.searchByExam);
    EXPECT_EQ(back.selectAllShown, "A");
    EXPECT_EQ(back.orderField, 0);
    EXPECT_EQ(back.imageColour, 0x00112233u);
}

// With nothing stored every box shows ticked while four columns stay hidden; "Encoded By" governs
// "Edited By"; three keys differ from their boxes' names.
TEST(WorklistPreferences, ColumnFlagsBoxesAndWidths)
{
    // These first loads must find no stored column choices, since the expectations below are the
    // defaults.
    const worklist::ColumnFlags flags = worklist::loadColumnFlags();
    const worklist::ColumnBoxes boxes = worklist::loadColumnBoxes();
    // The column's number serves as the index into both the flags and the boxes, so the
    // enumeration has to run from 0 without gaps.
    for (int i = 0; i < worklist::ColumnCount; ++i) {
        const worklist::ColumnChoice &choice = worklist::columnChoice(Column(i));
        SCOPED_TRACE(choice.box);
        EXPECT_EQ(flags[size_t(i)], choice.shownByDefault);
        EXPECT_TRUE(boxes.columns[size_t(i)]);
    }
    EXPECT_TRUE(boxes.interpretation && boxes.pendingRequests);
    struct Width
    {
        int col;
        int width;
    };
    // Naming Width on the first element gives the list its type; the bare braces after it couldn't
    // be deduced alone. The first number is a grid column, not a Column value.
    for (const Width w : {Width{2, 2000}, {3, 2400}, {10, 0}, {16, 0}, {17, 0}, {18, 3000}, {19, 3000}, {25, 0}, {28, 0}}) {
        SCOPED_TRACE(w.col);
        EXPECT_EQ(worklist::columnWidth(w.col, flags), w.width);
    }
    EXPECT_EQ(worklist::columnHeader(3), "Trans Date");
    EXPECT_EQ(worklist::columnHeader(21), "");

    worklist::ColumnBoxes changed = boxes;
    changed.columns[size_t(Column::RadTech)] = false;
    // This box is already ticked by default while its column is hidden. Saving it writes "1", and
    // that stored value is what takes column 25 from width 0 to 1500.
    changed.columns[size_t(Column::TimeVerified)] = true;
    changed.columns[size_t(Column::TransDate)] = false;
    changed.pendingRequests = false;
    worklist::saveColumnBoxes(changed);
    const auto stored = [](const char *key) { return settings::GetSetting(worklist::ColumnsApp, worklist::ColumnsSection, key); };
    EXPECT_EQ(stored("chkRadtech"), "0");
    EXPECT_EQ(stored("chkTimeVerified"), "1");
    EXPECT_EQ(stored("chkTransdate"), "0");
    // This box was left as loaded, so the save writes unchanged boxes too.
    EXPECT_EQ(stored("chkVerfiedBy"), "1");
    EXPECT_EQ(stored("checkBoxPendingReq"), "0");
    const worklist::ColumnFlags after = worklist::loadColumnFlags();
    // Two boxes were unticked, yet three columns, 3, 18 and 19, drop to width 0.
    EXPECT_EQ(worklist::columnWidth(18, after), 0);
    EXPECT_EQ(worklist::columnWidth(19, after), 0);
    EXPECT_EQ(worklist::columnWidth(25, after), 1500);
    EXPECT_EQ(worklist::columnWidth(3, after), 0);
    EXPECT_FALSE(worklist::loadColumnBoxes().pendingRequests);

    // A flag edited outside the program reads as its default; its box stays ticked.
    settings::SaveSetting(worklist::ColumnsApp, worklist::ColumnsSection, "chkSection", "maybe");
    // Section is hidden by default, so the unreadable text gives false here.
    EXPECT_FALSE(worklist::loadColumnFlags()[size_t(Column::Section)]);
    EXPECT_TRUE(worklist::loadColumnBoxes().columns[size_t(Column::Section)]);
}

} // namespace
