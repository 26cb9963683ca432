#pragma once
#include "pricing/PricingPorts.h"

#include <QHash>
#include <QPair>

// The pricing engine's ports answering from tables the test fills.
class FakePricingPorts final : public pricing::PatientFacts, public pricing::PriceSources,
                               public pricing::MarkupData
{
public:
    QString CheckIfSpecialHMO(const QString &patientNumber) override { return specialHMO.value(patientNumber); }
    Money GetSpecialHMORate(const QString &itemCode, const QString &special) override
    {
        return specialRates.value({itemCode, special});
    }

    std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) override
    {
        const auto found = setupRows.find(revenueId);
        return found == setupRows.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) override
    {
        const auto found = options.find(revenueId);
        return found == options.end() ? std::nullopt : std::optional(*found);
    }
    std::vector<QDate> fixedHolidays(bool inForceOnly) override
    {
        std::vector<QDate> dates;
        for (const Holiday &h : holidays) {
            if (h.inForce || !inForceOnly)
                dates.push_back(h.date);
        }
        return dates;
    }
    std::optional<pricing::WardRequestMarks> wardRequest(const QString &requestNum) override
    {
        const auto found = wardRequests.find(requestNum.trimmed());
        return found == wardRequests.end() ? std::nullopt : std::optional(*found);
    }
    QDateTime serverNow() override { return now; }

    pricing::PricingPorts ports() { return {this, this, this}; }

    struct Holiday
    {
        QDate date;
        bool inForce;
    };
    QHash<QString, QHash<QString, QString>> setupRows;      // department -> column -> text
    QHash<QString, std::pair<QString, QString>> options;    // department -> value, operator
    std::vector<Holiday> holidays;
    QHash<QString, pricing::WardRequestMarks> wardRequests;
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0));

    QHash<QString, QString> specialHMO;                       // patient number -> special HMO
    QHash<QPair<QString, QString>, Money> specialRates;       // (item, special HMO) -> rate
};
