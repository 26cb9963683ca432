#pragma once
#include "pricing/PricingPorts.h"

#include <QHash>
#include <QPair>

// The pricing engine's ports answering from tables the test fills.
class FakePricingPorts final : public pricing::PatientFacts, public pricing::PriceSources
{
public:
    QString CheckIfSpecialHMO(const QString &patientNumber) override { return specialHMO.value(patientNumber); }
    Money GetSpecialHMORate(const QString &itemCode, const QString &special) override
    {
        return specialRates.value({itemCode, special});
    }

    pricing::PricingPorts ports() { return {this, this}; }

    QHash<QString, QString> specialHMO;                       // patient number -> special HMO
    QHash<QPair<QString, QString>, Money> specialRates;       // (item, special HMO) -> rate
};
