#pragma once
#include <QString>

// Whether a charge-slip number is still free: no charge stands under it (the number as typed,
// blanks around it ignored).
bool chargeSlipAvailable(const QString &number);
