#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <array>
#include <optional>

namespace db { class Connection; class Recordset; }

// The four sets of amounts an exam of a department carries in its price-list row, one amount
// per price class letter A to N, as the examination master's rate panel shows them: the
// statements that read them and the texts its fourteen boxes receive.
namespace examrates {

enum class RateSet { Exam, ReaderFee, HmoRate, HmoReaderFee };

constexpr int Letters = 14;
using Boxes = std::array<QString, Letters>;

// Fourteen "0": the boxes of an exam without a row, and before every load.
Boxes zeros();

// An amount as the boxes show it: no fixed decimals, no grouping ("1500", "1250.5",
// "33.3333").
QString boxText(const Money &amount);

// The set's columns of the exam's row (A to H of the exam set where `ratesAToHOnly`), and
// their boxes. Apart, so that a window tells a failing read from a failing amount.
db::Recordset read(db::Connection &c, const QString &revenueId, const QString &examCode, RateSet set,
                   bool ratesAToHOnly);
std::optional<Boxes> fill(const db::Recordset &row, RateSet set, bool ratesAToHOnly);

// The set's amounts of the exam's row, NULL shown as "0"; none when the department has no row
// of that code. At a site that keeps exam rates A to H only, the exam set fills boxes A to H
// and leaves I to N "0".
std::optional<Boxes> load(db::Connection &c, const QString &revenueId, const QString &examCode, RateSet set,
                          bool ratesAToHOnly);

// The percentage the reader's-fee box holds, or none when it is no number.
std::optional<Money> percentage(const QString &typed);

// The exam rates' `percent` percent each, as reader's fees (NULL rates "0"); not rounded to
// cents: 30 percent of 1250.50 is 375.15. None when the department has no row of that code.
std::optional<Boxes> readerFeesFromRates(db::Connection &c, const QString &revenueId, const QString &examCode,
                                         const Money &percent);

} // namespace examrates
