/*
 * Describes how the procedure, inventory and cardiology reports are launched from the date-range
 * window. procedureRows() stores one lambda per code, and a lambda turns the window's inputs into
 * a ReportLaunch when it is called. The helpers typed(), positional(), cathLab() and
 * heartStation() all end in launch(), and differ in the launch kind, the viewer flag and the
 * values they fill in. Two rows also look at the site code to choose between templates, and for
 * one of them the site decides whether a person must be picked first.
 */
#include "reports/ProcedureReportRows.h"

namespace reports {

namespace {

// The heart station's revenue code, which the cardiology reports pass whatever the department.
const QString HeartStation = QStringLiteral("HS");

// The viewer flag ends up in exportEnabled and is off unless asked for: typed() leaves the choice
// to its caller, while positional() always turns it on.
ReportLaunch launch(LaunchKind kind, const char *templateName, const char *title, QVariantList values,
                    bool viewer = false)
{
    return {.kind = kind,
            .templateName = QLatin1String(templateName),
            .values = std::move(values),
            .title = QLatin1String(title),
            .exportEnabled = viewer};
}

ReportLaunch typed(const char *templateName, const char *title, QVariantList values, bool viewer = false)
{
    return launch(LaunchKind::Typed, templateName, title, std::move(values), viewer);
}

// Every positional launch of these rows offers the viewer's setting.
ReportLaunch positional(const char *templateName, const char *title, QVariantList values)
{
    return launch(LaunchKind::Positional, templateName, title, std::move(values), true);
}

DateRangeRow row(const char *code, std::function<ReportLaunch(const DateRangeInputs &)> launch)
{
    return {QLatin1String(code), Ask::Nothing, {}, std::move(launch)};
}

QString formatted(const QDate &date)
{
    // The month comes first and both parts have two digits, so 5 April starts with "04/05/". An
    // invalid date gives an empty string. Rows that pass beginText and endText send the dates as
    // typed instead, so the two forms are not interchangeable.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The six values of the procedure and inventory reports: the revenue code twice.
QVariantList procedureValues(const DateRangeInputs &in)
{
    // Six places: the revenue code stands third and sixth, with the dates between. Several rows
    // share this list, so a change here reaches all of their templates.
    return {in.HospitalName, in.HospitalAddress, in.CurrentRevenueID, formatted(in.begin), formatted(in.end),
            in.CurrentRevenueID};
}

// The catheterisation laboratory's supplies: "1" those on its consignment list, "2" the others.
ReportLaunch cathLab(const char *templateName, const char *list, const DateRangeInputs &in)
{
    // The three empty strings hold the first three places, so that the dates come fourth and fifth
    // and the list number sixth.
    return typed(templateName, "CathLabReport",
                 {QString(), QString(), QString(), formatted(in.begin), formatted(in.end), QLatin1String(list)}, true);
}

// The heart station's reports: the dates as typed and its own revenue code.
ReportLaunch heartStation(const char *templateName, const DateRangeInputs &in)
{
    return positional(templateName, "Logbook Report", {in.beginText, in.endText, HeartStation});
}

} // namespace

std::vector<DateRangeRow> procedureRows()
{
    std::vector<DateRangeRow> rows;
    // Site PYV keeps its referral fees behind this button.
    rows.push_back(row("PORTABLE_EXAMS", [](const DateRangeInputs &in) {
        // Here the dates go as typed, while the general case below sends them formatted.
        // MONTHLYCARDIOREFFFEE uses the same template with the same three places, but passes the
        // heart station's code.
        if (in.SiteCode == QLatin1String("PYV"))
            return positional("RadRefFee.rpt", "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID});
        return typed("PortableRequests.rpt", "PORTABLE REQUESTS",
                     {in.HospitalName, in.HospitalAddress, in.CurrentRevenueID, formatted(in.begin), formatted(in.end)},
                     true);
    }));
    // Site BIRNOX shows a radiologist's fees there: the radiologist is picked first, and a
    // cancelled pick lists every reader.
    DateRangeRow outpatients = row("OUTPATIENTLIST", [](const DateRangeInputs &in) {
        // Calls launch() directly, not positional(), so exportEnabled stays false for this site.
        if (in.SiteCode == QLatin1String("BIRNOX"))
            return launch(LaunchKind::Positional, "RadioRadReport.rpt", "Professional Fee",
                          {in.SelectedCode, formatted(in.begin), formatted(in.end), in.CurrentRevenueID});
        return typed("OutpatientList.rpt", "OutpatientList",
                     {formatted(in.begin), formatted(in.end), in.CurrentRevenueID, in.HospitalName, in.HospitalAddress,
                      in.CurrentSectionName});
    });
    outpatients.askAt = [](const DateRangeInputs &in) {
        // This test must stay the same as the one in the lambda above: only that site's launch
        // reads SelectedCode, so only there is a pick needed.
        return in.SiteCode == QLatin1String("BIRNOX") ? Ask::RadiologistOrEveryone : Ask::Nothing;
    };
    rows.push_back(std::move(outpatients));
    rows.push_back(row("ALLPROCEDUREREPORT", [](const DateRangeInputs &in) {
        return typed("Report_Procedure_All.rpt", "Procedure Report", procedureValues(in));
    }));
    rows.push_back(row("INVENTORYSUMMARY", [](const DateRangeInputs &in) {
        return typed("InventoryReport.rpt", "Procedure Report", procedureValues(in));
    }));
    // The classes component opens it; its template is tested here first.
    rows.push_back(row("INVENTORYDETAILED", [](const DateRangeInputs &in) {
        // Puts false in front of the six shared values, making seven, so the revenue code moves to
        // the fourth and seventh places.
        return launch(LaunchKind::Classes, "InventoryReportWithPName.rpt", "Inventory Report",
                      QVariantList{false} + procedureValues(in));
    }));
    rows.push_back(row("PERCONSULTANT", [](const DateRangeInputs &in) {
        return typed("PerConsultant.rpt", "STATISCAL REPORT", procedureValues(in));
    }));
    // Nothing is tested: an absent template is the classes component's to report.
    rows.push_back(row("PETCTSCANREPORT", [](const DateRangeInputs &in) {
        ReportLaunch l =
            launch(LaunchKind::Classes, "ProcedureReportPet.rpt", "",
                   {QStringLiteral("RADIOLOGY"), formatted(in.begin), formatted(in.end), in.CurrentRevenueID});
        l.whenMissing = WhenMissing::NoTest;
        return l;
    }));
    rows.push_back(row("PROCEDUREREPORTDETAILED", [](const DateRangeInputs &in) {
        return typed("Report_Procedure_Detailed.rpt", "Procedure Report", procedureValues(in));
    }));
    // The last value is a number of minutes: 0 lists every line.
    rows.push_back(row("TURNAROUNDTIME", [](const DateRangeInputs &in) {
        // The revenue code is passed twice, first and fourth, around the two dates.
        return typed("TurnAroundTIme.rpt", "TurnAroundTime",
                     {in.CurrentRevenueID, formatted(in.begin), formatted(in.end), in.CurrentRevenueID, 0});
    }));
    rows.push_back(row("INVENTORYDETAILEDCONSIGN", [](const DateRangeInputs &in) {
        // The code ends in CONSIGN but opens the non-consignment template. That matches
        // browserButtons(), where the button "Non Consignment" carries this code and "Consignment"
        // carries INVENTORYDETAILED.
        return typed("InventoryReportNonConsignment.rpt", "Inventory Report", procedureValues(in));
    }));
    rows.push_back(row("CATHCONSIGN", [](const DateRangeInputs &in) {
        return cathLab("CathlabInventoryReportConsignment.rpt", "1", in);
    }));
    rows.push_back(row("CATHNONCONS", [](const DateRangeInputs &in) {
        return cathLab("CathlabInventoryReportNonConsignment.rpt", "2", in);
    }));
    // The site's own copy, kept under customised\.
    rows.push_back(row("INCOMESUMMARYYEARLY", [](const DateRangeInputs &in) {
        // The doubled backslash is one character in the path. The grouping choice goes as the text
        // "1" or "0", not as a bool.
        return positional("customised\\IncomeReport_Summary_Yearly.rpt", "Income  Report",
                          {in.HospitalName, in.HospitalAddress, in.CurrentRevenueID, in.beginText, in.endText,
                           in.groupBySection ? QStringLiteral("1") : QStringLiteral("0")});
    }));
    rows.push_back(row("REQUESTINGPHYSICIAN", [](const DateRangeInputs &in) {
        return positional("CensusReport_ByRequestingPhysician.rpt", "Income  Report",
                          {in.HospitalName, in.HospitalAddress, in.beginText, in.endText, in.CurrentRevenueID});
    }));
    rows.push_back(row("CARDIOLOGBOOK", [](const DateRangeInputs &in) {
        return positional("RadCardioLogbook.rpt", "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID});
    }));
    rows.push_back(row("CARDIOINCOME", [](const DateRangeInputs &in) {
        return positional("RadCardio_IncomeReport.rpt", "Income  Report",
                          {in.HospitalName, in.HospitalAddress, QStringLiteral("Cardio Report"), in.beginText,
                           in.endText, HeartStation});
    }));
    rows.push_back(row("ACCOUNTSRECIVABLEREPORTCARDIO", [](const DateRangeInputs &in) {
        // heartStation() ignores the window's revenue code, so this row and the two after it give
        // the same figures' scope in every department.
        return heartStation("Rad-CardioAccountsRecivable.rpt", in);
    }));
    rows.push_back(row("MONTHLYCARDIOREFFFEE", [](const DateRangeInputs &in) {
        return heartStation("RadRefFee.rpt", in);
    }));
    rows.push_back(row("CARDIOREFFFEEE", [](const DateRangeInputs &in) {
        return heartStation("Rad-CardioRefferal.rpt", in);
    }));
    return rows;
}

} // namespace reports
