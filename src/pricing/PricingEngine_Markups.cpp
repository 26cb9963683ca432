/*
 * Loads a department's surcharge settings and ticks the condition boxes that the server's clock,
 * the holiday list and the ward request call for. EvaluateMarkUps runs the opening sequence:
 * settings first, then the conditions, then a full repricing. The settings must come first because
 * ValidateTime reads its hours from m_settings. Box changes go through setBox, which updates the
 * window and then the engine, so a condition can reprice lines before the sequence is over.
 */
#include "pricing/PricingEngine.h"

#include "pricing/ConditionEvaluator.h"
#include "pricing/MarkupLoader.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"

#include <stdexcept>

// The surcharge settings of the department and the conditions set when a window opens.
namespace pricing {

namespace {

const QString SetupMissingMessage = QStringLiteral(
    "There was a problem loading markup values under revenue '%1' .Please contact IT Department for setting "
    "assistance.");
const QString TimeSetupMessage =
    QStringLiteral("Please provide setup for %1. Please contact IT department for details.");

} // namespace

MarkupData &PricingEngine::markupData() const
{
    if (!m_ports.markups)
        throw std::logic_error("mark-ups loaded without the mark-up data port");
    return *m_ports.markups;
}

// The window is changed first, so that whatever boxChanged runs can already read the new tick from
// it.
void PricingEngine::setBox(Box box, bool ticked)
{
    m_host.setBox(box, ticked);
    boxChanged(box);
}

void PricingEngine::LoadMarkUpOptions()
{
    const auto option = markupData().markUpOption(core::state().department.CurrentRevenueID);
    // Without an option record the value and operator loaded before stay in force.
    if (!option)
        return;
    m_settings.MarkUpOptionValue = MarkupLoader::value(option->first);
    m_settings.MarkUpOptionOperator = option->second;
}

void PricingEngine::GetMarkUps()
{
    loadMarkUps(false);
}

// Returns false only when the setup row is missing, the variant closes without it and the window
// is opening. A reload in the same case shows the message and returns true, with the old settings
// kept.
bool PricingEngine::loadMarkUps(bool opening)
{
    const ConditionVariant &variant = m_variant.conditions;
    const QString revenue = core::state().department.CurrentRevenueID;
    const auto row = markupData().setupRow(revenue);
    if (!row) {
        if (!variant.closesWithoutSetupRow)
            return true;
        m_host.ask({SetupMissingMessage.arg(revenue), core::Ok, {}});
        // Closing loses every line typed so far: only an opening window is closed.
        if (opening)
            m_host.closeWindow();
        return !opening;
    }
    // The option mark-up is loaded on its own and survives a new setup row.
    const Money optionValue = m_settings.MarkUpOptionValue;
    const QString optionOperator = m_settings.MarkUpOptionOperator;
    m_settings = MarkupLoader::read(*row, variant);
    m_settings.MarkUpOptionValue = optionValue;
    m_settings.MarkUpOptionOperator = optionOperator;
    // The window reads the department's settings again with its surcharges, all of them, and
    // takes those of its mark-ups from the record.
    if (m_ports.departments)
        m_ports.departments->ReloadDepartmentSetup(revenue);
    // Must follow the reload above, since it reads core::state().setup, and come before the zero
    // test below, which looks at the finished values.
    MarkupLoader::takeDepartmentSettings(m_settings, core::state().setup, variant);

    const std::pair<Box, Money> boxed[] = {{Box::Portable, m_settings.Portable.value},
                                            {Box::ERPatient, m_settings.ERPatient.value},
                                            {Box::Holiday, m_settings.Holiday.value},
                                            {Box::Stat, m_settings.Stat.value}};
    for (const auto &[box, value] : boxed) {
        // With Stat at 0 and Holiday at 30, only the Stat box is hidden or disabled.
        if (value != Money())
            continue;
        if (variant.hidesZeroBoxes)
            m_host.setBoxVisible(box, false);
        else
            m_host.setBoxEnabled(box, false);
    }
    return true;
}

// Only ticks the box and never clears it, so a holiday set by hand or by another check survives.
// The second test does not look at the weekday.
void PricingEngine::IsSunday()
{
    const QDateTime now = markupData().serverNow();
    if (now.date().dayOfWeek() == Qt::Sunday)
        setBox(Box::Holiday, true);
    if (m_variant.conditions.holidayMarkUpActiveOnSunday && core::state().handover.HolidayMarkUpActive)
        setBox(Box::Holiday, true);
}

void PricingEngine::ValidateHoliday()
{
    const QDate today = markupData().serverNow().date();
    const std::vector<QDate> holidays = markupData().fixedHolidays(m_variant.conditions.holidaysInForceOnly);
    // An empty holiday list ends the check before HolidayMarkUpActive is looked at.
    if (holidays.empty())
        return;
    if (ConditionEvaluator::isHoliday(today, holidays))
        setBox(Box::Holiday, true);
    if (core::state().handover.HolidayMarkUpActive)
        setBox(Box::Holiday, true);
}

void PricingEngine::ValidateTime()
{
    // Cleared first, so that leaving early for want of valid hours cannot keep an earlier result.
    BeyondRegHrsActive = false;
    const QTime now = markupData().serverNow().time();
    const QTime from = m_settings.BeyondRegHrsFrom;
    const QTime to = m_settings.BeyondRegHrsTo;
    if (!from.isValid() || !to.isValid()) {
        if (m_variant.conditions.timeFailureStopsEntry) {
            m_host.ask({TimeSetupMessage.arg(core::state().department.CurrentDepartmentForm),
                        core::Ok | core::Information, {}});
            m_host.disableEntry();
        }
        return;
    }
    // The server's time of day as it reads it, to the second.
    const QTime t(now.hour(), now.minute(), now.second());
    // A reading of 17:00:00.400 is compared as 17:00:00, and so equals a limit set at 17:00.
    BeyondRegHrsActive = ConditionEvaluator::beyondRegularHours(t, from, to);
}

void PricingEngine::ValidateStat()
{
    if (m_variant.conditions.stat == ConditionVariant::StatRule::None)
        return;
    const auto request = markupData().wardRequest(m_host.loadedRequestNum());
    if (!request)
        return;
    const auto marks = ConditionEvaluator::statMarks(m_variant.conditions.stat, core::state().hospital.SiteCode,
                                                     request->stat, request->stationId);
    // An unset mark leaves its box alone, while a set one may tick or untick it. As this runs
    // after the Sunday and holiday checks, its holiday mark has the last word over theirs.
    if (marks.stat)
        setBox(Box::Stat, *marks.stat);
    if (marks.holiday)
        setBox(Box::Holiday, *marks.holiday);
}

void PricingEngine::ValidateER()
{
    if (m_variant.conditions.er == ConditionVariant::ERRule::None)
        return;
    const auto request = markupData().wardRequest(m_host.loadedRequestNum());
    // A missing ward request leaves the box as it is, and so does a station that does not meet the
    // rule; nothing here unticks it.
    if (request && ConditionEvaluator::erPatient(m_variant.conditions.er, core::state().hospital.SiteCode,
                                                 request->stationId))
        setBox(Box::ERPatient, true);
}

void PricingEngine::EvaluateMarkUps()
{
    // On false the window has been told to close, so no condition is checked and no line is
    // priced.
    if (!loadMarkUps(true))
        return;
    IsSunday();
    ValidateHoliday();
    ValidateTime();
    if (m_variant.conditions.evaluateChecksStat)
        ValidateStat();
    // Boxes ticked above priced the lines before the beyond-hours flag was known: every line is
    // priced once more with all conditions in place.
    recomputeAll();
}

} // namespace pricing
