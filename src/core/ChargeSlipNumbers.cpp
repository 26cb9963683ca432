/*
 * Chooses which counter numbers a charge slip, advances it and formats the number. The site with
 * its own slip setup comes first, then the section's table, then the per-revenue counter; a
 * missing row in the chosen one ends the attempt without trying the next. The core function works
 * only from the scheme and connection it is given, while the StoredProcs wrapper reads the current
 * state and leaves the result in the hand-over variables.
 */
#include "core/ChargeSlipNumbers.h"

#include "platform/db/Connection.h"

namespace core {

namespace {

// At this site every revenue code numbers in-patient and out-patient slips apart, and the
// number is the revenue code and the counter.
const QString SiteWithSlipSetup = QStringLiteral("ZERBU");

struct SectionCounter
{
    const char *form;                 // CurrentDepartmentForm, compared exactly
    const char *table;
    const char *column;
    char letter;
    QString HandOver::*variable;
};

// The table and column names go into the counter statement as text, so they must stay fixed names
// and never come from input.
const SectionCounter SectionCounters[] = {
    {"CTSCAN", "radiology.tbCTOpd", "CSlip", 'S', &HandOver::CTSlipNum},
    {"XRAY", "radiology.tbXROpd", "CSlip", 'X', &HandOver::XRSlipNum},
    {"ULTRA", "radiology.tbULOpd", "CSlip", 'U', &HandOver::ULSlipNum},
    {"MRI", "radiology.tbmriopd", "CSlip", 'N', &HandOver::MRISlipNum},
    {"MAMMO", "radiology.tbMammoSlip", "RefNum", 'M', &HandOver::MammoSlipNum},
    {"OBULTRA", "radiology.tbOBULOPD", "CSlip", 'W', &HandOver::OBULSlipNum},
    {"NUCLEAR", "radiology.tbNucSlip", "ChargeSlip", 'K', &HandOver::NucSlipNum},
};

const SectionCounter *sectionCounter(const QString &form)
{
    for (const SectionCounter &s : SectionCounters)
        if (form == QLatin1String(s.form))
            return &s;
    return nullptr;
}

} // namespace

ChargeSlipScheme ChargeSlipScheme::current()
{
    const State &s = state();
    return {s.hospital.SiteCode, s.ris.RisChargeSlipPerRevenue, s.department.CurrentRevenueID,
            s.department.CurrentDepartmentForm, s.department.CurrentRefNumSuffix};
}

std::optional<ChargeSlipNumber> takeChargeSlipNumber(db::Connection &c, const ChargeSlipScheme &scheme, bool inPatient)
{
    const db::Params revenue{{":revenue", scheme.CurrentRevenueID}};
    // Tested before the per-revenue setting, which therefore has no effect at this site.
    if (scheme.SiteCode == SiteWithSlipSetup) {
        // The kind of patient selects the column, and only here: the other two schemes ignore
        // inPatient. Revenue code CT at counter 500 gives CT500.
        const auto v = c.takeCounter("clinical_area.tbchargeslipsetup", inPatient ? "IPDSlip" : "OPDSlip",
                                     "Revenueid = :revenue", revenue);
        if (!v)
            return std::nullopt;
        // This site's numbers are all kept in the CT variable, whatever the section.
        return ChargeSlipNumber{scheme.CurrentRevenueID + QString::number(*v), *v, &HandOver::CTSlipNum};
    }
    // With the per-revenue setting on, the section list is skipped, so even an XRAY department
    // draws from its revenue row.
    if (const SectionCounter *s = scheme.RisChargeSlipPerRevenue ? nullptr : sectionCounter(scheme.CurrentDepartmentForm)) {
        // The section's table holds one counter row: its first.
        const auto v = c.takeCounter(s->table, s->column, QStringLiteral("ID = (SELECT MIN(ID) FROM %1)").arg(s->table));
        if (!v)
            return std::nullopt;
        // For CTSCAN, counter 41 gives C41S.
        return ChargeSlipNumber{QLatin1Char('C') + QString::number(*v) + QLatin1Char(s->letter), *v, s->variable};
    }
    // Also serves a department form that is not in the section list. Counter 12 with suffix B
    // gives C12B, and no section variable is named.
    const auto v = c.takeCounter("radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = :revenue", revenue);
    if (!v)
        return std::nullopt;
    return ChargeSlipNumber{QLatin1Char('C') + QString::number(*v) + scheme.CurrentRefNumSuffix, *v, nullptr};
}

} // namespace core

namespace StoredProcs {

QString GetNextChargeSlipNumber(bool inPatient)
{
    // The counter has advanced once this returns a number, so call it once per slip. On failure
    // the hand-over variables keep their earlier values.
    const auto taken = core::takeChargeSlipNumber(core::db(), core::ChargeSlipScheme::current(), inPatient);
    if (!taken)
        return {};
    core::HandOver &handover = core::state().handover;
    // This is the bare counter: for slip C41S it holds "41", while the section's variable holds
    // the full number.
    handover.ChargeSlipNo = QString::number(taken->counter);
    if (taken->sectionVariable)
        handover.*(taken->sectionVariable) = taken->number;
    return taken->number;
}

void ClearSectionSlipNumbers()
{
    // A section added to SectionCounters with a variable of its own needs it here too, or its last
    // number outlives the clearing.
    core::HandOver &h = core::state().handover;
    for (QString *variable : {&h.XRSlipNum, &h.CTSlipNum, &h.ULSlipNum, &h.MRISlipNum, &h.MammoSlipNum, &h.OBULSlipNum,
                              &h.NucSlipNum})
        variable->clear();
}

void DoNothing()
{
}

} // namespace StoredProcs
