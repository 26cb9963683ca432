#pragma once
#include <QString>

namespace core {

// The town and province of a patient's address as the header boxes show them on one line:
// "MALOLOS, BULACAN"; a part that is empty is left out with its comma.
QString townAndProvince(const QString &town, const QString &province);

} // namespace core
