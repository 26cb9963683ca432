/*
 * Reads and writes the worklist's settings as short texts in the settings store and turns them
 * into typed values. Small helpers fix the application and section and replace unreadable text by
 * a default; the load and save functions on top of them must agree on key and text form. Two
 * tables drive the columns: one ties a choice to its key and grid column, the other holds headers
 * and widths, and the width function joins them by grid column.
 */
#include "worklists/WorklistPreferences.h"

#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"

#include <utility>

namespace worklist {

namespace {

const QString Checked = QStringLiteral("vbChecked");
const QString Unchecked = QStringLiteral("vbUnchecked");

QString stored(const char *key, const QString &defaultValue = {})
{
    return settings::GetSetting(QLatin1String(SettingsApp), QLatin1String(SettingsSection), QLatin1String(key),
                                defaultValue);
}

void store(const char *key, const QString &value)
{
    settings::SaveSetting(QLatin1String(SettingsApp), QLatin1String(SettingsSection), QLatin1String(key), value);
}

QString one(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool storedBoolean(const char *key, bool defaultValue)
{
    // The default goes in as "1" or "0" for a missing key and comes back through value_or when the
    // stored text is no boolean.
    return rt::ToBoolean(stored(key, one(defaultValue))).value_or(defaultValue);
}

QString storedChoice(const char *key, const QString &defaultValue)
{
    // Blanks and case do not matter, so " b " reads as B. defaultValue serves a missing key only;
    // other text such as "Z" gives C, whatever default was passed.
    const QString value = stored(key, defaultValue).trimmed().toUpper();
    return value == u"A" || value == u"B" || value == u"C" ? value : QStringLiteral("C");
}

// A colour is a whole number of 24 bits; anything else is the default.
quint32 storedColour(const char *key)
{
    const std::optional<double> value = rt::ToNumber(stored(key, QString::number(DefaultRowColour)));
    // The range is tested before the cast, so the number fits the integer type. 12.5 casts to 12,
    // no longer equals the stored number and gives the default; 16777215 is the highest value
    // kept.
    if (!value || *value < 0 || *value > 0xFFFFFF || *value != double(qint64(*value)))
        return DefaultRowColour;
    return quint32(*value);
}

// The entries stand in the order of the Column enum, because columnChoice and the flag arrays
// index them by its value. The key is the stored name and may be spelled differently from the box,
// as for Verified By; changing it would lose sight of settings already saved.
const ColumnChoice Choices[ColumnCount] = {
    {"chkTransdate", "chkTransDate", "TransDate", 3, true},
    {"chkHospNum", "chkHospNum", "Hosp #", 5, true},
    {"chkRegNum", "chkRegNum", "Adm. #", 4, true},
    {"chkPatient", "chkPatient", "Patient", 6, true},
    {"chkProcedure", "chkProcedure", "Procedure", 8, true},
    {"chkRoomID", "chkRoomID", "RoomID", 10, false},
    {"chkAge", "chkAge", "Age", 13, true},
    {"chkSex", "chkSex", "Sex", 14, true},
    {"chkRequest", "chkRequest", "Request #", 16, false},
    {"chkSection", "chkSection", "Section", 17, false},
    {"chkRadtech", "chkRadtech", "Encoded By", 18, true},
    {"chkVerfiedBy", "chkVerifiedBy", "Verified By", 20, true},
    {"chkTimeVerified", "chkTimeVerfied", "Time Verified", 25, false},
    {"chkRefNum", "chkRefNum", "Reference Number", 15, true},
    {"chkClassification", "chkClassification", "Classification", 22, true},
};
constexpr int EditedByColumn = 19;   // follows "Encoded By"

const char InterpretationKey[] = "CheckByInterpretation";
const char PendingRequestsKey[] = "checkBoxPendingReq";

QString storedColumn(const char *key, const QString &defaultValue = {})
{
    return settings::GetSetting(QLatin1String(ColumnsApp), QLatin1String(ColumnsSection), QLatin1String(key),
                                defaultValue);
}

bool boxTicked(const char *key)
{
    return storedColumn(key).trimmed() != u"0";
}

// The grid's headers and shown widths; a column without a choice always has this width.
const std::pair<const char *, int> Grid[30] = {
    {"", 0},           {"Status", 0},        {"Status", 2000},        {"Trans Date", 2400},   {"Adm No", 1200},
    {"Hosp No", 1200}, {"Patient Name", 4100}, {"Item Code", 0},       {"Procedure Name", 4100},
    {"Transaction Date", 0}, {"RoomID", 1000}, {"RequestDoctorCode", 0}, {"Birthdate", 0},     {"Age", 600},
    {"Sex", 500},      {"RefNum", 1500},      {"Accession#", 1000},    {"Section", 1500},       {"Encoded By", 3000},
    {"Edited By", 3000}, {"Verified By", 3000}, {"", 0},               {"Classification", 1500}, {"Held By", 0},
    {"PROCEDURE DATE", 0}, {"Time Verified", 1500}, {"Time Drafted", 0}, {"Is Released", 0}, {"SortingDate", 0},
    {"Is Request Email", 0},
};

} // namespace

Preferences loadPreferences()
{
    Preferences p;
    // The comparison is exact, so a missing key or any text other than vbChecked leaves the field
    // off.
    p.hospNum = stored("SEARCHBYHOSPNUM3") == Checked;
    p.resident = stored("SEARCHBYRESIDENT3") == Checked;
    p.accession = stored("SEARCHBYACCESSION3") == Checked;
    p.grouping = stored("GROUPBY") == Checked;
    p.selectAll = storedChoice("SELECTALL", QStringLiteral("C"));
    p.selectAllShown = storedChoice("SELECTALL", QStringLiteral("B"));
    const std::optional<double> field = rt::ToNumber(stored("ORDERFIELDS", QStringLiteral("1")));
    // Only 0 and 1 are accepted: 7 or 0.5 falls back to 1.
    p.orderField = field && (*field == 0 || *field == 1) ? int(*field) : 1;
    p.orderDescending = stored("ORDERBY", QStringLiteral("1")).trimmed() != u"0";
    p.emailColouring = storedBoolean("EnableEmailColorCoding", false);
    p.imageColouring = storedBoolean("EnableWithImageColorCoding", false);
    p.emailColour = storedColour("EmaiColorCoding");
    p.imageColour = storedColour("WithImageColorCoding");
    p.searchByExam = storedBoolean("SEARCHBYEXAM", false);
    return p;
}

// selectAllShown is not written. Once SELECTALL holds a value, both fields load the same letter,
// since their defaults differ only for a missing key.
void savePreferences(const Preferences &p)
{
    store("SEARCHBYHOSPNUM3", p.hospNum ? Checked : Unchecked);
    store("SEARCHBYRESIDENT3", p.resident ? Checked : Unchecked);
    store("SEARCHBYACCESSION3", p.accession ? Checked : Unchecked);
    store("GROUPBY", p.grouping ? Checked : Unchecked);
    store("SELECTALL", p.selectAll);
    store("ORDERFIELDS", QString::number(p.orderField));
    store("ORDERBY", p.orderDescending ? QStringLiteral("1") : QStringLiteral("0"));
    store("EnableEmailColorCoding", one(p.emailColouring));
    store("EmaiColorCoding", QString::number(p.emailColour));
    store("EnableWithImageColorCoding", one(p.imageColouring));
    store("WithImageColorCoding", QString::number(p.imageColour));
    store("SEARCHBYEXAM", one(p.searchByExam));
}

const ColumnChoice &columnChoice(Column column)
{
    return Choices[int(column)];
}

ColumnFlags loadColumnFlags()
{
    ColumnFlags flags{};
    for (int i = 0; i < ColumnCount; ++i)
        flags[size_t(i)] = rt::ToBoolean(storedColumn(Choices[i].key, one(Choices[i].shownByDefault)))
                               .value_or(Choices[i].shownByDefault);
    return flags;
}

ColumnBoxes loadColumnBoxes()
{
    ColumnBoxes boxes;
    for (int i = 0; i < ColumnCount; ++i)
        boxes.columns[size_t(i)] = boxTicked(Choices[i].key);
    boxes.interpretation = boxTicked(InterpretationKey);
    boxes.pendingRequests = boxTicked(PendingRequestsKey);
    return boxes;
}

// Boxes are written whether ticked or not, so loadColumnFlags finds stored values afterwards. With
// nothing stored, RoomID is hidden while its box loads ticked; saving the boxes unchanged stores
// "1", and the column is shown from the next load of the flags.
void saveColumnBoxes(const ColumnBoxes &boxes)
{
    const auto save = [](const char *key, bool on) {
        settings::SaveSetting(QLatin1String(ColumnsApp), QLatin1String(ColumnsSection), QLatin1String(key), one(on));
    };
    for (int i = 0; i < ColumnCount; ++i)
        save(Choices[i].key, boxes.columns[size_t(i)]);
    save(InterpretationKey, boxes.interpretation);
    save(PendingRequestsKey, boxes.pendingRequests);
}

// gridColumn must lie between 0 and 29, as it indexes the table directly.
QString columnHeader(int gridColumn)
{
    return QLatin1String(Grid[gridColumn].first);
}

int columnWidth(int gridColumn, const ColumnFlags &flags)
{
    // Edited By has no choice of its own. For column 19 the loop looks for 18, and that flag
    // decides between 0 and column 19's own width of 3000.
    const int governing = gridColumn == EditedByColumn ? EditedByColumn - 1 : gridColumn;
    for (int i = 0; i < ColumnCount; ++i)
        if (Choices[i].gridColumn == governing)
            return flags[size_t(i)] ? Grid[gridColumn].second : 0;
    return Grid[gridColumn].second;
}

bool autoSearch()
{
    // Kept in a section of its own. A missing key means on, and stored text other than "1" means
    // off.
    return settings::GetSetting(QLatin1String(SettingsApp), QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"),
                                QStringLiteral("1"))
               .trimmed()
           == u"1";
}

void setAutoSearch(bool on)
{
    settings::SaveSetting(QLatin1String(SettingsApp), QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"), one(on));
}

bool storedMyPatient()
{
    return stored("MYPATIENT", QStringLiteral("0")).trimmed() == u"1";
}

bool storedExcludeTaggedSupply()
{
    return stored("EXCLUDETAGGEDSUPPLY", QStringLiteral("0")).trimmed() == u"1";
}

void storeMyPatient(bool on)
{
    store("MYPATIENT", one(on));
}

bool storedSearchByExamCode()
{
    // Unlike the two boxes above, this one is on while nothing is stored.
    return stored("SEARCHBYEXAM_CODE", QStringLiteral("1")).trimmed() == u"1";
}

void storeSearchByExamCode(bool on)
{
    store("SEARCHBYEXAM_CODE", one(on));
}

QString storedStartDate()
{
    // The text comes back as it was stored, neither parsed nor checked here, and is empty while
    // the key is missing.
    return stored("DEFAULTSTARTINGDATE");
}

void storeStartDate(const QString &text)
{
    store("DEFAULTSTARTINGDATE", text);
}

} // namespace worklist
