#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace Searchlet { class clsCodeSearch; struct Rates; }

namespace pricing {

// What the code search found for a listing kind: the record's code, description, classification
// and rates.
struct FoundExam
{
    QString code;
    QString description;
    QString classification;
    const Searchlet::Rates *rates = nullptr;
};
FoundExam foundExam(const Searchlet::clsCodeSearch &search, int kind);

// A rate read as a number; none when it is NULL or holds no number, so the price stays as it was.
std::optional<Money> rateValue(const QVariant &value);
// The record's rate of a letter from A to O.
const QVariant &recordRate(const Searchlet::Rates &rates, QChar letter);

} // namespace pricing
