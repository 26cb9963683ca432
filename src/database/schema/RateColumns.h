#pragma once
#include "platform/db/Catalog.h"

namespace schema {

// A family of amounts with one column per rate letter: RateA, RateB ... up to the last letter.
// The rate letter is the patient's room rate class, so every family spells its letters alike.
inline db::Table &moneyByLetter(db::Table &table, const QString &family, char last)
{
    for (char letter = 'A'; letter <= last; ++letter)
        table.money(family + QLatin1Char(letter));
    return table;
}

} // namespace schema
