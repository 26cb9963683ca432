#pragma once
#include "platform/types/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace Searchlet { class clsCodeSearch; }

namespace pricing {

// What the engine asks the database about a patient. The real one calls the shared look-ups;
// tests answer from tables.
class PatientFacts
{
public:
    virtual ~PatientFacts() = default;
    // The patient's special HMO code; empty when there is none.
    virtual QString CheckIfSpecialHMO(const QString &patientNumber) = 0;
};

// Where prices come from.
class PriceSources
{
public:
    virtual ~PriceSources() = default;
    // The price of an item agreed with a special HMO; 0 when there is none.
    virtual Money GetSpecialHMORate(const QString &itemCode, const QString &specialHMO) = 0;
};

// The marks of the ward request a window was opened with.
struct WardRequestMarks
{
    QString stat;
    QString stationId;
};

// Where the surcharge settings and conditions come from.
class MarkupData
{
public:
    virtual ~MarkupData() = default;
    // The department's setup row, column name to text (NULL as empty); none without a row.
    virtual std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) = 0;
    // The department's first mark-up option (value text and operator); none without a row.
    virtual std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) = 0;
    // The dates of the fixed holidays, only those in force when asked; rows without a date left out.
    virtual std::vector<QDate> fixedHolidays(bool inForceOnly) = 0;
    virtual std::optional<WardRequestMarks> wardRequest(const QString &requestNum) = 0;
    virtual QDateTime serverNow() = 0;
};

// The ports an engine is given; the real ones are DatabasePorts.
struct PricingPorts
{
    PatientFacts *patients = nullptr;
    PriceSources *prices = nullptr;
    MarkupData *markups = nullptr;
    Searchlet::clsCodeSearch *codeSearch = nullptr;
};

} // namespace pricing
