/*
 * Turns the result of a code search into one common shape, whatever kind of exam was listed, and
 * reads its rates. foundExam picks the record for the listing kind, recordRate picks one of that
 * record's lettered columns, and rateValue turns the column into money or into nothing.
 */
#include "pricing/FoundExam.h"

#include "platform/components/clsCodeSearch.h"

namespace pricing {

std::optional<Money> rateValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The code search keeps a record's rates as money.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    // A backtick is turned into an apostrophe before parsing; text that Money cannot parse then
    // gives no rate.
    QString text = value.toString();
    text.replace(QLatin1Char('`'), QLatin1Char('\''));
    return Money::parse(QStringView(text).trimmed());
}

const QVariant &recordRate(const Searchlet::Rates &rates, QChar letter)
{
    // The position in this table is the letter's distance from 'A': 'A' gives 0, 'C' gives 2 and
    // 'O' gives 14. The letter must be an upper-case A to O, and the columns must stay in
    // alphabetical order.
    const QVariant *columns[] = {&rates.RateA, &rates.RateB, &rates.RateC, &rates.RateD, &rates.RateE,
                                 &rates.RateF, &rates.RateG, &rates.RateH, &rates.RateI, &rates.RateJ,
                                 &rates.RateK, &rates.RateL, &rates.RateM, &rates.RateN, &rates.RateO};
    return *columns[letter.unicode() - 'A'];
}

// The rates pointer refers into the search object and is not a copy, so the result must not be
// used after that object is gone.
FoundExam foundExam(const Searchlet::clsCodeSearch &search, int kind)
{
    switch (kind) {
    case Searchlet::clsCodeSearch::CTExams:
        return {search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam, search.CTExamRecord.Classification,
                &search.CTExamRecord};
    case Searchlet::clsCodeSearch::XRayExams:
        return {search.XRayExamRecord.ResultCode, search.XRayExamRecord.XRAYExam,
                search.XRayExamRecord.Classification, &search.XRayExamRecord};
    case Searchlet::clsCodeSearch::UltraSoundExams:
        return {search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.ULTRAExam,
                search.UltraSoundRecord.Classification, &search.UltraSoundRecord};
    case Searchlet::clsCodeSearch::NuclearExams:
        return {search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam, {},
                &search.NuclearExamRecord};
    default:
        return {search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.otherrevenue, {},
                &search.OtherRevenueRecord};
    }
}

} // namespace pricing
