/*
 * Takes one date-range row from the click to the screen: the question if the row has one, then the
 * plan, the data, the template test and the opening. The doctor's answer goes into the inputs
 * before the plan is made, because the plan is computed from them. The title and month name reach
 * the window's fields only after the template test has passed, so a run that stops there leaves
 * the former ones in place.
 */
#include "reports/DateRangeDispatch.h"

#include "core/State.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"

namespace {

// The doctor the row asks for, or nothing when none was taken.
std::optional<QString> askDoctor(reports::Ask ask, const reports::DateRangeInputs &inputs)
{
    if (ask == reports::Ask::Doctor) {
        Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
        QString criteria;
        if (search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
            return search.DoctorRecord.ResultCode;
        ui::msgBox(QStringLiteral("Invalid Doctor Code."), ui::Ok | ui::Information);
        return std::nullopt;
    }
    // The look-up has said its own word when it finds nobody.
    clsRadiologist radiologist;
    // An empty code stands for every radiologist, so a refused look-up still gives a value and the
    // dispatch goes on; nullopt would end it.
    if (ask == reports::Ask::RadiologistOrEveryone)
        return radiologist.Validate(QString()) ? radiologist.DoctorID : QString();
    if (radiologist.Validate(inputs.radiologistCode))
        return radiologist.DoctorID;
    return std::nullopt;
}

} // namespace

namespace reports {

QString reportPath(const QString &templateName)
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + templateName;
}

void dispatch(const DateRangeRow &row, DateRangeInputs &inputs, DateRangeFields &fields, const BuilderRunner &builders)
{
    // askAt wins over ask even when it answers Nothing.
    const Ask ask = row.askAt ? row.askAt(inputs) : row.ask;
    if (ask != Ask::Nothing) {
        const std::optional<QString> doctor = askDoctor(ask, inputs);
        if (!doctor)
            return;
        fields.SelectedCode = *doctor;
        inputs.SelectedCode = *doctor;
    }
    const ReportLaunch planned = row.launch(inputs);
    if (!planned.PatientType.isEmpty())
        fields.PatientType = planned.PatientType;
    if (row.prepare)
        row.prepare(core::db(), inputs);
    // A builder that names no template skips both the path and the test, and ReportPath keeps its
    // former value; a Named plan with a template is tested like the others.
    if (planned.kind != LaunchKind::Named || !planned.templateName.isEmpty()) {
        fields.ReportPath = reportPath(planned.templateName);
        if (planned.whenMissing != WhenMissing::NoTest && !ModFunc::TemplateInReports(fields.ReportPath)) {
            if (planned.whenMissing == WhenMissing::Message)
                ModFunc::TellMissingTemplate(fields.ReportPath);
            return;
        }
    }
    if (!planned.ReportTitle.isEmpty())
        fields.ReportTitle = planned.ReportTitle;
    if (!planned.ReportMonthName.isEmpty())
        fields.ReportMonthName = planned.ReportMonthName;
    launch(planned, fields.ReportPath, builders);
}

void launch(const ReportLaunch &launch, const QString &path, const BuilderRunner &builders)
{
    switch (launch.kind) {
    case LaunchKind::Positional:
        ModFunc::OpenReport(path, launch.database, launch.values);
        // A template that did not open has no sub-reports to fill, and nothing is shown.
        if (!core::state().handover.ReportOpened)
            return;
        // The sub-reports belong to the report OpenReport has just opened, so they are filled
        // before ShowReport puts it on screen.
        for (const SubreportValues &sub : launch.subreports)
            ModFunc::OpenSubreport(sub.name, launch.database, sub.values);
        if (launch.beforeShowing) {
            try {
                launch.beforeShowing();
            } catch (...) {
                // Nothing is shown: the opened report goes with the failure.
                core::state().handover.CurrentReport.reset();
                throw;
            }
        }
        ModFunc::ShowReport(launch.exportEnabled, launch.title, 0, 1, {}, {}, {}, {}, {});
        return;
    case LaunchKind::Typed:
        // Only the positional way fills sub-reports and runs beforeShowing; a typed plan that sets
        // them has them ignored.
        ModFunc::PreviewReport(launch.database, path, launch.title, launch.exportEnabled, launch.values);
        return;
    case LaunchKind::Named:
        builders(launch.builder);
        return;
    case LaunchKind::Classes: {
        TAVEMOClasses::clsTAVEMO &classes = components::required(components::globals().SharedClasses);
        classes.UseDefaultDatabase = true;
        // path is const, so the call gets a local copy, and a change made to it does not reach the
        // caller's field.
        QString byReference = path;
        classes.OpenMainReport(byReference, launch.title, launch.values);
        return;
    }
    }
}

} // namespace reports
