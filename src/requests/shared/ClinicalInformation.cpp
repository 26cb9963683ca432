/*
 * Fills a request's diagnosis, reason and brief from the patient's stored history, with the
 * variant choosing the columns and the steps. The texts already in the passed structure go out as
 * parameters first, then the answer overwrites them in place.
 */
#include "requests/shared/ClinicalInformation.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"

namespace {

QString backticked(const QString &text)
{
    return QString(text).replace(QLatin1Char('\''), QLatin1Char('`'));
}

void lookUp(const ClinicalVariant &variant, ClinicalInformation &info)
{
    db::Connection &c = core::db();
    if (variant.readsWardLineReason) {
        const db::Recordset ward = c.query("SELECT COALESCE(Reason, '') AS Remarks FROM station.tbNurseCommunicationFile "
                                           "WHERE RevenueID = :revenue AND IDNum = :idnum AND ItemID = :item",
                                           {{":revenue", info.revenueID}, {":idnum", info.number},
                                            {":item", info.itemID}});
        // Read before the history because it stands in below when the history has no reason;
        // without a row the earlier value stays.
        if (!ward.empty())
            info.wardLineReason = backticked(ward.text(0, "Remarks"));
    }
    const QString number = info.number.isEmpty() && variant.fallsBackToHandedNumber ? info.handedNumber : info.number;
    // The call runs even for a variant that fills no boxes; only the use of its answer depends on
    // fillsBoxes.
    const db::Recordset rs =
        c.call(QStringLiteral("radiology.Radio_BriefHistory"),
               {QStringLiteral("0"), number, backticked(info.reason).trimmed(), backticked(info.brief).trimmed()});
    if (rs.empty() || !variant.fillsBoxes)
        return;
    // The diagnosis is replaced even by an empty text, unlike the reason and the brief, which keep
    // their present text then.
    info.diagnosis = backticked(rs.text(0, QLatin1String(variant.diagnosisColumn)));
    QString reason = backticked(rs.text(0, QLatin1String(variant.reasonColumn)));
    // Only a nursing request takes the ward line's reason, and only when the history's is blank.
    if (variant.readsWardLineReason && info.nursingRequest && reason.trimmed().isEmpty())
        reason = info.wardLineReason;
    if (!reason.isEmpty())
        info.reason = reason;
    const QString surgical = backticked(rs.text(0, "SurgicalReason"));
    if (!surgical.isEmpty())
        info.brief = surgical;
}

} // namespace

const ClinicalVariant &ClinicalVariant::inPatient()
{
    static const ClinicalVariant v{true, true, "AdmDiagnosis", "ImagingReason"};
    return v;
}

const ClinicalVariant &ClinicalVariant::outPatient()
{
    static const ClinicalVariant v{false, false, "ChiefComplaint", "Reason"};
    return v;
}

const ClinicalVariant &ClinicalVariant::chargeAccount()
{
    static const ClinicalVariant v{false, false, "AdmDiagnosis", "ImagingReason", false};
    return v;
}

void GetDiagnosis(const ClinicalVariant &variant, ClinicalInformation &info)
{
    // lookUp writes straight into info, so fields set before a failure keep their new values.
    errors::ignoringFailure(QStringLiteral("GetDiagnosis"), [&] { lookUp(variant, info); });
}
