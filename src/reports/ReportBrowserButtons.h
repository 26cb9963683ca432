#pragma once
#include <vector>

// The report browser's vocabulary as data: its panels, and every report button with its caption,
// panel, place, design state and what its click does. The window builds itself from these tables.
namespace reports {

enum class BrowserAction {
    DateRange,        // frmDateRange with the code and the properties of the row
    Daily,            // DailyReportCode, then frmDaily
    Procedure,        // frmDateRangeProcedure with the code
    SidePanel,        // a side panel of the browser (the window's own rules)
    Window,           // the window named by `code`, modally, with nothing set
    ExamList,         // the list of exams, run by the browser itself
    FilmConsumption,  // the X-ray film consumption rule
    Nothing,
};

enum class DesignState { Shown, Hidden, Disabled, HiddenDisabled };

struct BrowserPanel
{
    const char *name;
    const char *heading;
    int left, top;          // where the load step places it, in twips inside the content area
    int width, height;      // at design
    bool main;              // a main panel (one of the menu's); the others are side panels
};

struct BrowserButton
{
    const char *control;    // "cmdRadReport(7)"
    const char *caption;    // as stored: "&" marks the access key, "&&" is one "&"
    const char *panel;
    int left, top, width, height;
    DesignState design;
    BrowserAction action;
    const char *code = nullptr;         // report code, side panel or window
    const char *subCode = nullptr;      // ReportSubCode
    const char *revID = nullptr;        // RevID; CurrentRevenueID names the current department's
    const char *patientType = nullptr;  // PatientType
    bool company = false;               // enableSearchingByCompany
};

inline constexpr char CurrentRevenueID[] = "CurrentRevenueID";

const std::vector<BrowserPanel> &browserPanels();
const std::vector<BrowserButton> &browserButtons();

} // namespace reports
