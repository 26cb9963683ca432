#pragma once
#include "worklists/WorklistColours.h"

#include <QString>
#include <array>

// The monitoring worklist's preferences in the per-user settings store: which search fields it
// shows, the row limit of an all-dates search, the order after loading, the row colours, auto
// search, and which grid columns are shown. Everyone logging in under one operating-system account
// shares them. No widget: the window reads a Preferences value into its controls and back.
//
// A stored value the worklist cannot read (the store edited outside the program) reads as its
// key's default, so an odd key never stops the window from opening.
namespace worklist {

inline constexpr char SettingsApp[] = "RURUVORIRUZERAD";
inline constexpr char SettingsSection[] = "FRMSTATUSPATIENTLIST";
inline constexpr char ColumnsApp[] = "RADIOLOGY";
inline constexpr char ColumnsSection[] = "RADIOLOGYMONITORINGCOLUMNS";
inline constexpr char WindowPlaceSection[] = "frmMonitoringSettings";

// What the preferences panel edits and "x" stores.
struct Preferences
{
    // Search fields shown ("vbChecked" under their keys).
    bool hospNum = false;
    bool resident = false;
    bool accession = false;
    bool grouping = false;
    bool searchByExam = false;
    // The row limit the search applies ("A" all, "B" 50, "C" 100) and the option the panel
    // shows: without a stored key the search limits to 100 while "Top 50" shows, until the panel
    // is first closed.
    QString selectAll = QStringLiteral("C");
    QString selectAllShown = QStringLiteral("B");
    int orderField = 1;            // 0 the transaction date, 1 the patient's names
    bool orderDescending = true;
    bool emailColouring = false;
    bool imageColouring = false;
    quint32 emailColour = DefaultRowColour;
    quint32 imageColour = DefaultRowColour;
};

Preferences loadPreferences();
// Stores every key the panel's "x" stores (the column boxes apart: saveColumnBoxes).
void savePreferences(const Preferences &preferences);

// The fifteen column choices, in the order of their flags.
enum class Column {
    TransDate, Hospital, Admission, LastName, Procedure, RoomId, Age, Sex, RequestNum, Section, RadTech,
    VerifiedBy, TimeVerified, RefNum, Classification, Count
};
inline constexpr int ColumnCount = int(Column::Count);

struct ColumnChoice
{
    const char *key;       // under ColumnsApp/ColumnsSection
    const char *box;       // the panel's box
    const char *caption;
    int gridColumn;        // "Encoded By" governs the next column too
    bool shownByDefault;
};
const ColumnChoice &columnChoice(Column column);

using ColumnFlags = std::array<bool, ColumnCount>;
// The flags the grid follows: the stored "1"/"0", or the column's default.
ColumnFlags loadColumnFlags();

// The panel's seventeen boxes: the fifteen columns, "Interpretation" and "Pending Req". Each is
// ticked unless its key holds "0", so with nothing stored every box shows ticked while four
// columns stay hidden.
struct ColumnBoxes
{
    ColumnFlags columns{};
    bool interpretation = true;
    bool pendingRequests = true;
};
ColumnBoxes loadColumnBoxes();
void saveColumnBoxes(const ColumnBoxes &boxes);

// The grid's 30 headers and widths (twips); a hidden column has width 0.
QString columnHeader(int gridColumn);
int columnWidth(int gridColumn, const ColumnFlags &flags);

// "Enable auto search and refresh": the window searches on opening and after a result is saved.
bool autoSearch();
void setAutoSearch(bool on);

// The two boxes stored at their click, and the start date stored when its picker is left.
bool storedMyPatient();
bool storedExcludeTaggedSupply();
void storeMyPatient(bool on);
bool storedSearchByExamCode();
void storeSearchByExamCode(bool on);
QString storedStartDate();
void storeStartDate(const QString &text);

} // namespace worklist
