#include "masters/ExamRates.h"

#include "platform/db/Connection.h"
#include "pricing/CellText.h"

#include <QStringList>
#include <limits>
#include <stdexcept>

namespace examrates {

namespace {

QString family(RateSet set)
{
    switch (set) {
    case RateSet::Exam: return QStringLiteral("Rate");
    case RateSet::ReaderFee: return QStringLiteral("ReaderFee");
    case RateSet::HmoRate: return QStringLiteral("HMORate");
    case RateSet::HmoReaderFee: return QStringLiteral("HMOReaderFee");
    }
    return {};
}

QString column(const QString &family, int letter)
{
    return family + QLatin1Char(char('A' + letter));
}

// The columns of a family, A to the last letter given, from a fixed list of our own names.
db::Recordset readFamily(db::Connection &c, const QString &revenueId, const QString &examCode, const QString &name,
                         int letters)
{
    QStringList columns;
    for (int letter = 0; letter < letters; ++letter)
        columns << column(name, letter);
    return c.query(QStringLiteral("SELECT %1 FROM radiology.tbBillExamListing WHERE RevenueID = :revenue "
                                  "AND ItemID = :code LIMIT 1")
                       .arg(columns.join(QStringLiteral(", "))),
                   {{":revenue", revenueId}, {":code", examCode}});
}

// The boxes of the first `letters` columns of a family read, each amount as `shown` makes it;
// NULL amounts and the letters past them "0".
template <typename Shown>
std::optional<Boxes> boxesOf(const db::Recordset &rs, const QString &name, int letters, Shown shown)
{
    if (rs.empty())
        return std::nullopt;
    Boxes boxes = zeros();
    for (int letter = 0; letter < letters; ++letter) {
        const QString col = column(name, letter);
        if (!rs.isNull(0, col))
            boxes[size_t(letter)] = boxText(shown(rs.money(0, col)));
    }
    return boxes;
}

} // namespace

Boxes zeros()
{
    Boxes boxes;
    boxes.fill(QStringLiteral("0"));
    return boxes;
}

QString boxText(const Money &amount)
{
    return pricing::cell::plain(amount);
}

namespace {

int lettersOf(RateSet set, bool ratesAToHOnly)
{
    return set == RateSet::Exam && ratesAToHOnly ? 8 : Letters;
}

} // namespace

db::Recordset read(db::Connection &c, const QString &revenueId, const QString &examCode, RateSet set,
                   bool ratesAToHOnly)
{
    return readFamily(c, revenueId, examCode, family(set), lettersOf(set, ratesAToHOnly));
}

std::optional<Boxes> fill(const db::Recordset &row, RateSet set, bool ratesAToHOnly)
{
    return boxesOf(row, family(set), lettersOf(set, ratesAToHOnly), [](const Money &amount) { return amount; });
}

std::optional<Boxes> load(db::Connection &c, const QString &revenueId, const QString &examCode, RateSet set,
                          bool ratesAToHOnly)
{
    return fill(read(c, revenueId, examCode, set, ratesAToHOnly), set, ratesAToHOnly);
}

std::optional<Money> percentage(const QString &typed)
{
    return Money::parse(typed);
}

namespace {

// The percentage of a rate, rounded once to cents half away from zero as every charged amount
// is: 12.5 % of 1001.00 is 125.13. Both hold ten-thousandths, so the exact product counts
// hundred-millionths of a cent.
Money percentOfRate(const Money &rate, const Money &percent)
{
    constexpr __int128 PerCent = __int128(Money::Scale) * Money::Scale;
    const __int128 product = __int128(rate.raw()) * percent.raw();
    const __int128 half = product < 0 ? -PerCent / 2 : PerCent / 2;
    const __int128 cents = (product + half) / PerCent;
    if (cents > std::numeric_limits<qint64>::max() / 100 || cents < std::numeric_limits<qint64>::min() / 100)
        throw std::overflow_error("reader's fee out of range");
    return Money::fromCents(qint64(cents));
}

} // namespace

std::optional<Boxes> readerFeesFromRates(db::Connection &c, const QString &revenueId, const QString &examCode,
                                         const Money &percent)
{
    const QString name = family(RateSet::Exam);
    return boxesOf(readFamily(c, revenueId, examCode, name, Letters), name, Letters,
                   [&percent](const Money &rate) { return percentOfRate(rate, percent); });
}

} // namespace examrates
