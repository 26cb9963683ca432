/*
 * Lists the commission and doctors' contribution reports as rows of a report code and a function
 * that builds a positional launch from the window's inputs. Three helpers fix the value list of
 * each family, so a row in a family supplies little more than its code and template. All three go
 * through row(), which stores the pieces and puts the launch together when the row is used. The
 * women centre's report is written out by hand because its title depends on the inputs.
 */
#include "reports/CommissionReportRows.h"

namespace reports {

namespace {

const char *const CensusOfDoctors = "Monthly Commission Census of Doctors";

// `values` is a function, not a finished list, because the inputs are unknown while the table is
// built. It is called once for every launch, so each launch gets a fresh list.
DateRangeRow row(const char *code, const char *templateName, const char *database, const char *title,
                 std::function<QVariantList(const DateRangeInputs &)> values)
{
    // The three texts are captured as bare pointers and read only at launch. They must outlive the
    // rows, as string literals do; a pointer into a temporary string would dangle by then.
    return {QLatin1String(code), Ask::Nothing, {},
            [templateName, database, title, values = std::move(values)](const DateRangeInputs &in) {
                return ReportLaunch{.kind = LaunchKind::Positional,
                                    .templateName = QLatin1String(templateName),
                                    .database = QLatin1String(database),
                                    .values = values(in),
                                    .title = QLatin1String(title)};
            }};
}

// The ultrasound commissions: the period, the hospital and the department word.
DateRangeRow ultrasound(const char *code, const char *templateName)
{
    // The last value is DepartmentWord, which is not read from the inputs, so the section chosen
    // in the window doesn't alter what these reports receive.
    return row(code, templateName, "Radiology", CensusOfDoctors, [](const DateRangeInputs &in) {
        return QVariantList{in.beginText, in.endText, in.HospitalName, DepartmentWord};
    });
}

// The commission census: the period, the department, the hospital and who prints it.
DateRangeRow census(const char *code, const char *templateName)
{
    // Shared by COMMISSION_TD and COMMISSION_PD, which differ only in template. A change to this
    // order must suit both templates.
    return row(code, templateName, "RADIOLOGY", CensusOfDoctors, [](const DateRangeInputs &in) {
        return QVariantList{in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName, in.HospitalAddress,
                            in.employeeName};
    });
}

// The doctors' contribution: the hospital, the period and the department.
DateRangeRow contribution(const char *code, const char *templateName, const char *title)
{
    // Here the hospital comes before the period, the reverse of census(), so a template can't be
    // moved between the two helpers without reordering its parameters. The title is a parameter
    // because some of the contribution rows have their own.
    return row(code, templateName, "RADIOLOGY", title, [](const DateRangeInputs &in) {
        return QVariantList{in.HospitalName, in.HospitalAddress, in.beginText, in.endText, in.CurrentRevenueID};
    });
}

} // namespace

std::vector<DateRangeRow> commissionRows()
{
    std::vector<DateRangeRow> rows;
    // The women centre's commission has no beginning date: it covers the ending date's month.
    rows.push_back({QStringLiteral("WOMEN_COMMISSION"), Ask::Nothing, {}, [](const DateRangeInputs &in) {
                        // The address comes before the name here. The title is joined at launch
                        // from the current section, which row() can't do with its fixed title: a
                        // section "Ultrasound" gives "Ultrasound Commission Report".
                        return ReportLaunch{.kind = LaunchKind::Positional,
                                            .templateName = QStringLiteral("UltrasoundProfessionalFeeReportWomenCentre.rpt"),
                                            .database = QStringLiteral("Radiology"),
                                            .values = {in.endText, in.CurrentRevenueID, in.HospitalAddress,
                                                       in.HospitalName},
                                            .title = in.CurrentSectionName + QStringLiteral(" Commission Report")};
                    }});
    rows.push_back(ultrasound("US_PAIDCOMMISSION", "UltrasoundProfessionalFeeReportPaid.rpt"));
    rows.push_back(ultrasound("US_UNPAIDCOMMISSION", "UltrasoundProfessionalFeeReportUnpaid.rpt"));
    // No window sends it; it runs for a caller that does.
    rows.push_back(ultrasound("US_COMMISSION", "UltrasoundProfessionalFeeReport.rpt"));
    rows.push_back(census("COMMISSION_TD", "DoctorsCommisionReport.rpt"));
    rows.push_back(census("COMMISSION_PD", "DoctorsCommisionPaid.rpt"));
    // The six contribution rows from here on pass identical values; grouping by procedure, gender,
    // date or specialty is expressed by the choice of template alone.
    rows.push_back(contribution("DOCCONTRIBUTION", "Report_DoctorsContribution.rpt", "Doctors Contribution"));
    rows.push_back(contribution("DOCCONTRIBUTIONBYPROC", "Report_DoctorsContribution_ByProcedure.rpt",
                                "Doctors Contribution"));
    rows.push_back(contribution("DOCCONTRIBUTIONBYGENDER", "Report_DoctorsContribution_ByGender.rpt",
                                "Doctors Contribution By Gender"));
    rows.push_back(contribution("DOCCONTRIBUTIONBYDATE", "Report_DoctorsContribution_ByDate.rpt",
                                "Doctors Contribution By Date"));
    rows.push_back(contribution("BYSPECIALTY", "Report_DoctorsContribution_Specialty.rpt",
                                "Doctors Contribution By Specialty"));
    rows.push_back(contribution("SUMMARY", "Report_DoctorsContribution_SUMMARY.rpt", "Doctors Contribution"));
    return rows;
}

} // namespace reports
