#pragma once
#include "platform/components/clsCodeSearch.h"

#include <QString>

// Record rates from `base` up, a hundred a letter: RateA = base, RateB = base + 100, ...
inline void fillRates(Searchlet::Rates &r, int base)
{
    QVariant *columns[] = {&r.RateA, &r.RateB, &r.RateC, &r.RateD, &r.RateE, &r.RateF, &r.RateG, &r.RateH,
                           &r.RateI, &r.RateJ, &r.RateK, &r.RateL, &r.RateM, &r.RateN, &r.RateO};
    for (int i = 0; i < 15; ++i)
        *columns[i] = QString::number(base + 100 * i);
}
