/*
 * Moves a visit's note between the request window's boxes and the database, with one stored
 * procedure to load it and another to save it.
 */
#include "requests/shared/RequestFormDiag.h"

#include "core/State.h"
#include "platform/db/Connection.h"

#include <QLineEdit>

namespace requestform {

bool loadDiagnosis(const DiagBoxes &b, const QString &hospNum, const QString &admNum, const QString &revenueId,
                   bool admission)
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_LoadRequestFormDiag"),
                        {hospNum, admNum, revenueId, admission ? QStringLiteral("I") : QStringLiteral("O")});
    // Leaves before the first setText, which is what keeps the boxes untouched when false is
    // returned.
    if (rs.empty())
        return false;
    const auto value = [&rs](const char *field) { return rs.text(0, QLatin1String(field)); };
    b.media->setText(value("Media"));
    b.ekg->setText(value("EKG"));
    b.oximeter->setText(value("Oximeter"));
    b.creatinine->setText(value("Creatinine"));
    // Only a lone "|" brings in the complaint: "|" with the complaint "Cough" shows "Cough", while
    // an empty note stays empty.
    b.particular->setText(value("Particular") == QLatin1String("|") ? value("ChiefComplaint") : value("Particular"));
    b.precaution->setText(value("Precaution"));
    b.relevant->setText(value("Relevant") == QLatin1String("|") ? value("BriefHistory") : value("Relevant"));
    b.contact->setText(value("TelNum"));
    return true;
}

void saveDiagnosis(const DiagBoxes &b, const QString &hospNum, const QString &admNum, const QString &revenueId)
{
    // The arguments go by position, with relevant before precaution, the reverse of DiagBoxes. A
    // complaint or history shown in place of "|" is saved as that text, so the "|" is gone
    // afterwards.
    core::db().call(QStringLiteral("radiology.spRadio_RequestFormDiag"),
                    {hospNum, admNum, revenueId, b.media->text(), b.creatinine->text(), b.ekg->text(),
                     b.oximeter->text(), b.particular->text(), b.relevant->text(), b.precaution->text(),
                     b.contact->text()});
}

} // namespace requestform
