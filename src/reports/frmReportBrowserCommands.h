#pragma once

// The report browser's commands that rights and settings switch, by their names in the command
// registry (ui::commands()). A control with a number in its name has a named alias where its
// meaning is known; the report buttons keep their numbers.
namespace frmReportBrowserCommand {

inline constexpr char btnMenu1_0[] = "frmReportBrowser.btnMenu1(0)";
inline constexpr char btnMenuCensus[] = "frmReportBrowser.btnMenu1(1)";
inline constexpr char btnMenu1_2[] = "frmReportBrowser.btnMenu1(2)";
inline constexpr char btnMenu1_3[] = "frmReportBrowser.btnMenu1(3)";
inline constexpr char btnMenuCardiology[] = "frmReportBrowser.btnMenu1(4)";
inline constexpr char cmdInDaily[] = "frmReportBrowser.cmdInDaily";
inline constexpr char cmdOutDaily[] = "frmReportBrowser.cmdOutDaily";
inline constexpr char cmdOutpatientCensus[] = "frmReportBrowser.cmdOutpatientCensus";
inline constexpr char cmdRadReport_0[] = "frmReportBrowser.cmdRadReport(0)";
inline constexpr char cmdRadReport_2[] = "frmReportBrowser.cmdRadReport(2)";
inline constexpr char cmdRadReport_3[] = "frmReportBrowser.cmdRadReport(3)";
inline constexpr char cmdRadReport_4[] = "frmReportBrowser.cmdRadReport(4)";
inline constexpr char cmdRadReport_5[] = "frmReportBrowser.cmdRadReport(5)";
inline constexpr char cmdRadReport_6[] = "frmReportBrowser.cmdRadReport(6)";
inline constexpr char cmdRadReport_7[] = "frmReportBrowser.cmdRadReport(7)";
inline constexpr char cmdRadReport_11[] = "frmReportBrowser.cmdRadReport(11)";
inline constexpr char cmdRadReport_17[] = "frmReportBrowser.cmdRadReport(17)";
inline constexpr char cmdRadReport_19[] = "frmReportBrowser.cmdRadReport(19)";
inline constexpr char cmdRadReport_21[] = "frmReportBrowser.cmdRadReport(21)";
inline constexpr char lblCardiologyReports[] = "frmReportBrowser.lblLabel(13)";
inline constexpr char mnuCen[] = "frmReportBrowser.mnuCen";
inline constexpr char mnuCenSec[] = "frmReportBrowser.mnuCenSec";
inline constexpr char mnuCensusDaily[] = "frmReportBrowser.mnuCensusDaily";
inline constexpr char mnuTopDoctorsHMO[] = "frmReportBrowser.mnuTopDoctorsHMO";
inline constexpr char pctRadiologyReport[] = "frmReportBrowser.pctRadiologyReport";

} // namespace frmReportBrowserCommand
