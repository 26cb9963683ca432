/*
 * Holds the layout and wiring of the report browser as two constant tables, one of panels and one
 * of buttons. A button names its panel by text, and its action says what a click is for, with the
 * strings after it as the details. Following a click therefore means reading across rows: in
 * pctFinancialReport, cmdRadReport(16) names the side panel pctDoctorsComm, whose cmdUltrasound
 * names pctUltrasound, whose cmdPaidPatient carries the date-range code us_paidcommission. Many
 * date-range codes are those of the rows built by operationsRows() and procedureRows().
 */
#include "reports/ReportBrowserButtons.h"

namespace reports {

namespace {
using A = BrowserAction;
using D = DesignState;
// A short alias that keeps the table rows narrow. It is constexpr, so it is a fixed text known at
// compile time and not the department's present code, which the report rows read from their inputs
// as in.CurrentRevenueID. The buttons for CENSUSV2 and STATREPORTPERCLASS carry it in the same
// place where the two turn-around time buttons carry "XR", so a reader of the table has to tell
// the marker from a literal code.
constexpr const char *Cur = CurrentRevenueID;
} // namespace

// The table is a local static: it is built on the first call, and C++ guarantees that this happens
// once even if several threads arrive together. Later calls return the same vector. The first
// string of each row is the key that buttons refer to, both as the panel they sit on and, for
// SidePanel actions, as the panel they open. Renaming a panel therefore means changing each of
// those strings in browserButtons() as well; the compiler will not notice one that was left
// behind. Two panels share the title "Statistical Reports", so a title cannot serve as the key.
const std::vector<BrowserPanel> &browserPanels()
{
    // The last value splits the table in two: the first seven rows have true and the last seven
    // false. Each panel named by a SidePanel button is in the false group, for example
    // pctAssessmentReport, which cmdRadReport(12) names. A new side panel should follow that
    // pattern. Several rows also share their first two numbers, such as pctInventory and pctCardio
    // with 120 and 4650, or pctTAT and pctDoctorsComm with 3720 and 2910, so those numbers do not
    // identify a panel either.
    static const std::vector<BrowserPanel> panels = {
        {"mnuOtherReports", "Radiology Reports", 90, 120, 3495, 3780, true},
        {"pctDailyCensus", "Census Reports", 120, 120, 3495, 4095, true},
        {"pctRadiologyReport", "Statistical Reports", 120, 120, 3495, 6255, true},
        {"pctFinancialReport", "Financial Reports", 120, 1500, 3495, 5355, true},
        {"pctInventory", "Inventory Report", 120, 4650, 3495, 2040, true},
        {"pctCardio", "CARDIO", 120, 4650, 6855, 2640, true},
        {"pctRadAndPet", "Reports", 120, 5060, 3465, 2730, true},
        {"pctStatisticalReports", "Statistical Reports", 3720, 3000, 6225, 3060, false},
        {"pctTAT", "Turn-Around Time", 3720, 2910, 3495, 1980, false},
        {"pctAssessmentReport", "Assessment Reports", 3720, 1600, 3495, 2040, false},
        {"pctDoctorsComm", "Doctors Commission Reports", 3720, 2910, 3495, 2580, false},
        {"pctDoctorsContri", "Doctors Contribution Reports", 3720, 2370, 3495, 3180, false},
        {"pctUltrasound", "ULTRASOUND Based on Result Entry", 7320, 3870, 3495, 2100, false},
        {"frmRadiologistsRep", "Weekly Radiologists  Reports", 3660, 4170, 3495, 3855, false},
    };
    // Returns a reference, not a copy, and it stays good until the program's statics are destroyed
    // at exit. Because the vector is const and never grows, pointers to its rows stay good for
    // just as long. A caller that stores the result in a plain auto variable gets a copy of the
    // whole table, whose rows have other addresses.
    return panels;
}

// Like the panels, this table is built once and then shared. The number in a name such as
// cmdRadReport(7) is part of the text and not a position: that button is the fourth row, and
// cmdRadReport(5) is the fifth. The numbers 0 to 11 sit on mnuOtherReports and 12 to 22 on
// pctFinancialReport, so one run of names spans two panels. Look a button up by its name, never by
// an index, and the rows can be regrouped without changing what they mean.
const std::vector<BrowserButton> &browserButtons()
{
    // Values are matched by position, so nullptr fills a place that must be skipped: each
    // WEEKLYRADS row skips two to reach its last string, which is all that sets its request apart
    // from the other four. Trailing values left out keep their defaults. Codes appear in mixed
    // case, "audit" here and AUDIT in operationsRows(), so matching them must ignore case. Rows
    // may share a spot: cmdInvDet and cmdInvSum have the same four numbers, one Shown and one
    // Hidden. In Qt button text & marks the shortcut key and && shows one ampersand.
    static const std::vector<BrowserButton> buttons = {
        // Radiology Reports
        {"cmdRadReport(0)", "List of Exams", "mnuOtherReports", 120, 720, 3255, 495, D::Shown, A::ExamList},
        {"cmdRadReport(1)", "Film Transactions", "mnuOtherReports", 120, 1320, 3255, 495, D::Shown, A::DateRange, "MONTH"},
        {"cmdRadReport(2)", "Logbook", "mnuOtherReports", 120, 1890, 3255, 495, D::Shown, A::DateRange, "RADLOGBOOK",
         nullptr, nullptr, nullptr, true},
        {"cmdRadReport(7)", "Radiologist Patient List", "mnuOtherReports", 120, 2490, 3255, 495, D::Shown, A::DateRange,
         "RadiologistPatientList"},
        {"cmdRadReport(5)", "Turn Around Time...", "mnuOtherReports", 120, 2490, 3255, 495, D::Hidden, A::DateRange,
         "TURNAROUNDTIME"},
        {"cmdRadReport(3)", "Adjustment/Cancellation Report", "mnuOtherReports", 120, 3090, 3255, 495, D::Shown,
         A::DateRange, "ADJUSTMENT"},
        {"cmdRadReport(9)", "Xray Film 24 Hours Report", "mnuOtherReports", 120, 4320, 3255, 495, D::Shown, A::Daily,
         "24HOURS"},
        {"cmdRadReport(11)", "Weekly Radiologists Reports...", "mnuOtherReports", 120, 4920, 3255, 495, D::Disabled,
         A::SidePanel, "frmRadiologistsRep"},
        {"cmdRadReport(10)", "Reports From Old Module", "mnuOtherReports", 120, 5520, 3255, 495, D::Hidden, A::Window,
         "frmMammoRep"},
        {"cmdRadReport(8)", "Radiology D.I.P.S Report", "mnuOtherReports", 120, 6630, 3255, 495, D::Hidden, A::Daily,
         "DIPS-REPORT"},
        {"cmdRadReport(6)", "Patients's SOA", "mnuOtherReports", 120, 7110, 3255, 495, D::Disabled, A::Nothing},
        {"cmdRadReport(4)", "Requests w/o Results", "mnuOtherReports", 120, 7260, 3255, 495, D::HiddenDisabled,
         A::DateRange, "REQNORES"},

        // Census Reports
        {"cmdInDaily", "In-Patient Daily Census", "pctDailyCensus", 120, 720, 3225, 495, D::Shown, A::Daily, "IN"},
        {"cmdOutDaily", "Out-Patient Daily Census", "pctDailyCensus", 120, 1320, 3225, 495, D::Shown, A::Daily, "OUT"},
        {"mnuCen", "Census Report", "pctDailyCensus", 120, 1890, 3225, 495, D::Shown, A::DateRange, "CENSUS"},
        {"cmdOutpatientCensus", "Inpatient && OutPatient Census Report", "pctDailyCensus", 120, 2475, 3225, 495,
         D::Shown, A::DateRange, "OutpatientList"},
        {"mnuCenSec", "Census Report with Demographics", "pctDailyCensus", 120, 3000, 3225, 495, D::Shown, A::DateRange,
         "CENSUSPERSECTION"},
        {"mnuCensusDaily", "Census Detailed", "pctDailyCensus", 120, 3510, 3225, 495, D::Shown, A::DateRange,
         "CENSUSV2", nullptr, Cur},

        // Statistical Reports
        {"cmdProcedureReport", "&Procedure Summary Report", "pctRadiologyReport", 720, 780, 2655, 495, D::Shown,
         A::DateRange, "PROCEDURE"},
        {"cmdMosProcReport", "Revenues Summary Report", "pctRadiologyReport", 720, 1380, 2655, 495, D::Shown,
         A::DateRange, "STATISTICALMODALITY"},
        {"cmdStatiscalReports", "Modality( Admission Type )", "pctRadiologyReport", 720, 2010, 2655, 495, D::Shown,
         A::DateRange, "STATISCALREPORTS", "1"},
        {"Command1", "Modality( Classification )", "pctRadiologyReport", 720, 2640, 2655, 495, D::Shown, A::DateRange,
         "STATISCALREPORTS", "2"},
        {"Command2", "Modality( Account Type )", "pctRadiologyReport", 720, 3270, 2655, 495, D::Shown, A::DateRange,
         "STATISCALREPORTS", "3"},
        {"cmdStatisticalbyDoc", "By Referring Doctor", "pctRadiologyReport", 720, 3900, 2655, 495, D::Shown,
         A::DateRange, "statdoc"},
        {"cmdStatistical", "Medicine and Supplies Report", "pctRadiologyReport", 720, 4440, 2655, 585, D::Shown,
         A::DateRange, "stat"},
        {"cmdTopTen", "Top 10 &Doctors", "pctRadiologyReport", 720, 5070, 2655, 495, D::Shown, A::DateRange, "SUMMARY"},
        {"cmdToptenDoc", "&Top 10 Doctors by Specialty", "pctRadiologyReport", 720, 5700, 2655, 495, D::Shown,
         A::DateRange, "BYSPECIALTY"},
        {"cmdStatisticalReports", "Other Statistical Reports >", "pctRadiologyReport", 690, 6330, 2655, 495, D::Shown,
         A::SidePanel, "pctStatisticalReports"},
        {"cmdXrayInventory", "X-Ray Inve&ntory Report", "pctRadiologyReport", 720, 7050, 2655, 495, D::Hidden,
         A::DateRange, "filminvent"},
        {"mnuTopDoctorsHMO", "Top Doctors by Section", "pctRadiologyReport", 660, 8760, 2655, 495, D::Hidden,
         A::DateRange, "TOPDOCHMO"},
        {"cmdBorrowedFilm", "&Borrow Film Report", "pctRadiologyReport", 660, 9330, 2655, 495, D::Hidden, A::Window,
         "frmBorrowReport"},
        {"cmdReturnedFilm", "&Returned Film Report", "pctRadiologyReport", 660, 9900, 2655, 495, D::Hidden, A::Window,
         "frmReturnReport"},
        {"cmdXrayFilmConsump", "&X-Ray Film Consumption Report", "pctRadiologyReport", 660, 10470, 2655, 495,
         D::Hidden, A::FilmConsumption, "XRAY-FILM"},
        {"cmdXrayFilmWastage", "X-R&ay Film Wastage Report ", "pctRadiologyReport", 660, 11040, 2655, 495, D::Shown,
         A::DateRange, "XRAY-WASTE"},

        // Financial Reports
        {"cmdRadReport(12)", "&Assessment Reports...", "pctFinancialReport", 720, 750, 2655, 495, D::Shown,
         A::SidePanel, "pctAssessmentReport"},
        {"cmdRadReport(13)", "&Audit Report", "pctFinancialReport", 720, 1290, 2655, 495, D::Shown, A::DateRange, "audit"},
        {"cmdRadReport(14)", "&Income Report", "pctFinancialReport", 720, 1830, 2655, 495, D::Shown, A::DateRange,
         "income"},
        {"cmdRadReport(18)", "Commission Report", "pctFinancialReport", 750, 2400, 2655, 495, D::Shown, A::DateRange,
         "WOMEN_COMMISSION"},
        {"cmdRadReport(17)", "Efficiency Report", "pctFinancialReport", 720, 3000, 2655, 495, D::Shown, A::DateRange,
         "EFFICIENCY"},
        {"cmdRadReport(21)", "Refferal Fee Report", "pctFinancialReport", 720, 3600, 2655, 495, D::Shown, A::DateRange,
         "CENSUSPERITEM"},
        {"cmdRadReport(22)", "Rebate Report", "pctFinancialReport", 720, 3600, 2655, 495, D::Hidden, A::DateRange,
         "REBATE"},
        {"cmdRadReport(19)", "Portable Exams", "pctFinancialReport", 720, 4200, 2655, 495, D::Shown, A::DateRange,
         "PORTABLE_EXAMS"},
        {"cmdRadReport(20)", "Referral Summary", "pctFinancialReport", 720, 4800, 2655, 495, D::Shown, A::DateRange,
         "REFERRAL SUMMARY"},
        {"cmdRadReport(16)", "Doctors Commision Reports...", "pctFinancialReport", 750, 6360, 2655, 495, D::Shown,
         A::SidePanel, "pctDoctorsComm"},
        {"cmdRadReport(15)", "", "pctFinancialReport", 3842, 1024, 750, 5760, D::Disabled, A::SidePanel,
         "pctDoctorsContri"},

        // Inventory Report
        {"cmdInvDet", "&Consignment", "pctInventory", 720, 870, 2655, 495, D::Shown, A::DateRange, "INVENTORYDETAILED",
         "4"},
        {"cmdInvSum", "&Summary", "pctInventory", 720, 870, 2655, 495, D::Hidden, A::DateRange, "INVENTORYSUMMARY", "4"},
        {"cmdNonConsign", "&Non Consignment", "pctInventory", 720, 1440, 2655, 495, D::Shown, A::DateRange,
         "INVENTORYDETAILEDCONSIGN", "4"},

        // CARDIO
        {"cmdCardioLogBook", "&Logbook Report", "pctCardio", 720, 870, 2655, 495, D::Shown, A::DateRange,
         "CARDIOLOGBOOK"},
        {"cmbCardioIncomeReport", "&Income Report", "pctCardio", 720, 1440, 2655, 495, D::Shown, A::DateRange,
         "CARDIOINCOME"},
        {"Command4", "&Accounts Recivable Report", "pctCardio", 3540, 870, 2655, 495, D::Shown, A::DateRange,
         "ACCOUNTSRECIVABLEREPORTCARDIO"},
        {"Command5", "Monthly Referral Fee", "pctCardio", 3510, 1440, 2655, 495, D::Shown, A::DateRange,
         "MONTHLYCARDIOREFFFEE"},
        {"Command6", "Referral Fee Report", "pctCardio", 3510, 1980, 2655, 495, D::Shown, A::DateRange,
         "CARDIOREFFFEEE"},

        // Pet CT and Rad Onco
        {"cmdRadOnco", "&Rad Onco Report   (InPatient)", "pctRadAndPet", 720, 840, 2655, 525, D::Shown, A::Procedure,
         "RADONCOREPORT"},
        {"cmdPetCT", "&Pet CT Report", "pctRadAndPet", 720, 870, 2655, 495, D::Shown, A::DateRange, "PETCTSCANREPORT"},
        {"cmbCathCon", "&Consignment", "pctRadAndPet", 720, 870, 2655, 495, D::Shown, A::DateRange, "CATHCONSIGN"},
        {"RadOncoReportOut", "&Rad Onco Report (OutPatient)", "pctRadAndPet", 720, 1440, 2655, 525, D::Shown,
         A::Procedure, "RADONCOREPORT_OUT"},
        {"cmbCathNonCon", "&Non Consignment", "pctRadAndPet", 720, 1440, 2655, 495, D::Shown, A::DateRange,
         "CATHNONCONS"},
        {"cmdRadOncoStat", "&Rad Onco Statistical", "pctRadAndPet", 720, 2010, 2655, 495, D::Shown, A::Procedure,
         "RADONCOREPORTSTATISTICAL"},

        // Side panel: Statistical Reports
        {"cmdReceptionist", "Receptionist", "pctStatisticalReports", 480, 750, 2655, 495, D::Shown, A::DateRange,
         "OTHERSTATISCALREPORTS", "1"},
        {"cmdReleased", "Result Releasing Staff", "pctStatisticalReports", 480, 1290, 2655, 495, D::Shown, A::DateRange,
         "RESULTRELEASING"},
        {"cmdTechnologist", "Technologist", "pctStatisticalReports", 480, 1830, 2655, 495, D::Shown, A::DateRange,
         "OTHERSTATISCALREPORTS", "2"},
        {"cmdResident", "Resident/Draft", "pctStatisticalReports", 480, 2370, 2655, 495, D::Shown, A::DateRange,
         "OTHERSTATISCALREPORTS", "3"},
        {"cmdConsultant", "Consultant/Radiologist", "pctStatisticalReports", 3210, 750, 2655, 495, D::Shown,
         A::DateRange, "OTHERSTATISCALREPORTS", "4"},
        {"Command3", "All Procedure Report", "pctStatisticalReports", 3210, 1290, 2655, 495, D::Shown, A::DateRange,
         "ALLPROCEDUREREPORT"},
        {"cmpPerCons", "Statistics Per Consultant", "pctStatisticalReports", 3210, 1830, 2655, 495, D::Shown,
         A::DateRange, "PERCONSULTANT"},
        {"cmdProcReportDetailed", "Procedure Report", "pctStatisticalReports", 3210, 2370, 2655, 495, D::Shown,
         A::DateRange, "PROCEDUREREPORTDETAILED"},
        {"mnuStatRep", "Statistical Report", "pctStatisticalReports", 480, 5220, 2655, 495, D::Hidden, A::DateRange,
         "STATREPORTPERCLASS", nullptr, Cur},
        {"mnuStatGroup", "Grouped", "pctStatisticalReports", 510, 5370, 2655, 495, D::Hidden, A::DateRange,
         "statgrouped"},
        {"mnuStatGroupExam", "Grouped by Exam", "pctStatisticalReports", 510, 5370, 2655, 495, D::Hidden, A::DateRange,
         "statgroupedexams"},
        {"mnuStatVelmora", "Velmora", "pctStatisticalReports", 510, 5970, 2655, 495, D::Hidden, A::DateRange,
         "statvelmora"},

        // Side panel: Turn-Around Time
        {"mnuTatSummary", "&Summary", "pctTAT", 720, 870, 2655, 495, D::Shown, A::DateRange,
         "TURN AROUND TIME - SUMMARY", nullptr, "XR", "I"},
        {"mnuTatDetailed", "&Detailed", "pctTAT", 720, 1410, 2655, 495, D::Shown, A::DateRange,
         "TURN AROUND TIME - DETAILED", nullptr, "XR", "I"},

        // Side panel: Assessment Reports
        {"cmdPaid", "&Paid Assessment Report", "pctAssessmentReport", 720, 720, 2655, 495, D::Shown, A::DateRange,
         "PAIDASSESSMENT"},
        {"cmdUnpaid", "&Unpaid Assessment Report", "pctAssessmentReport", 720, 1290, 2655, 495, D::Shown, A::DateRange,
         "UNPAIDASSESSMENT"},

        // Side panel: Doctors Commission Reports
        {"cmdBasedonTransDate", "&Based on Transaction Date", "pctDoctorsComm", 720, 870, 2655, 495, D::Shown,
         A::DateRange, "commission_TD"},
        {"cmdBasedonPaymentDate", "Based on &Payment Date", "pctDoctorsComm", 720, 1410, 2655, 495, D::Shown,
         A::DateRange, "commission_PD"},
        {"cmdUltrasound", "(ULTRASOUND) Based on the Result Entry...", "pctDoctorsComm", 720, 1950, 2655, 495,
         D::Shown, A::SidePanel, "pctUltrasound"},

        // Side panel: ULTRASOUND Based on Result Entry
        {"cmdPaidPatient", "&Paid Patient", "pctUltrasound", 720, 870, 2655, 495, D::Shown, A::DateRange,
         "us_paidcommission"},
        {"cmdUnpaidPatient", "&Unpaid Patient", "pctUltrasound", 720, 1410, 2655, 495, D::Shown, A::DateRange,
         "us_unpaidcommission"},

        // Side panel: Doctors Contribution Reports
        {"cmdByPhysician", "&By Physician", "pctDoctorsContri", 720, 870, 2655, 495, D::Shown, A::DateRange,
         "DocContribution"},
        {"cmdByProcedure", "By &Procedure", "pctDoctorsContri", 720, 1410, 2655, 495, D::Shown, A::DateRange,
         "DOCCONTRIBUTIONBYPROC"},
        {"cmdByGender", "By &Gender", "pctDoctorsContri", 720, 1950, 2655, 495, D::Shown, A::DateRange,
         "DOCCONTRIBUTIONBYGENDER"},
        {"cmdByDate", "By &Date", "pctDoctorsContri", 720, 2520, 2655, 495, D::Shown, A::DateRange,
         "DOCCONTRIBUTIONBYDATE"},

        // Side panel: Weekly Radiologists Reports
        {"cmdAdmitted", "Admitted Patients", "frmRadiologistsRep", 120, 840, 3225, 495, D::Shown, A::DateRange,
         "WEEKLYRADS", nullptr, nullptr, "I"},
        {"cmdHMO", "Charge Patients", "frmRadiologistsRep", 120, 1440, 3225, 495, D::Shown, A::DateRange, "WEEKLYRADS",
         nullptr, nullptr, "O"},
        {"cmdCHMO", "Cash Entry Charge Patients", "frmRadiologistsRep", 120, 2040, 3225, 495, D::Shown, A::DateRange,
         "WEEKLYRADS", nullptr, nullptr, "OC"},
        {"cmdIndustrial", "Industrial Patients", "frmRadiologistsRep", 120, 2640, 3225, 495, D::Shown, A::DateRange,
         "WEEKLYRADS", nullptr, nullptr, "N"},
        {"cmdCIndustrial", "Cash Entry Industrial Patients", "frmRadiologistsRep", 120, 3240, 3225, 495, D::Shown,
         A::DateRange, "WEEKLYRADS", nullptr, nullptr, "NC"},
    };
    // Rows marked Hidden or Disabled are returned along with the others, so a caller must look at
    // the design state itself. That state does not settle everything: on pctRadAndPet, cmdPetCT
    // and cmbCathCon have the same four numbers and both are Shown, so choosing between them
    // cannot rest on this table alone. The action needs checking too, since cmdRadReport(6) has
    // Nothing and no code after it, and cmdRadReport(0) has ExamList, also without a code.
    return buttons;
}

} // namespace reports
