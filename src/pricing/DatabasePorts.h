#pragma once
#include "pricing/PricingPorts.h"

namespace pricing {

// The ports over the shared look-ups of the session's database, for the current department.
class DatabasePorts final : public PatientFacts, public PriceSources, public MarkupData
{
public:
    QString CheckIfSpecialHMO(const QString &patientNumber) override;
    Money GetSpecialHMORate(const QString &itemCode, const QString &specialHMO) override;

    std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) override;
    std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) override;
    std::vector<QDate> fixedHolidays(bool inForceOnly) override;
    std::optional<WardRequestMarks> wardRequest(const QString &requestNum) override;
    QDateTime serverNow() override;

    PricingPorts ports() { return {this, this, this}; }
};

} // namespace pricing
