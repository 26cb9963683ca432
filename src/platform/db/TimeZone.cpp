#include "platform/db/TimeZone.h"

#include <QFileInfo>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace db {

void pinProcessTimeZone()
{
    if (!std::getenv("TZ")) {
        // A zone whose id has no file of its own is read from the system's zone file itself,
        // which the C library then also reads once.
        const QByteArray id = QTimeZone::systemTimeZoneId();
        const bool known = !id.isEmpty() && QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromUtf8(id));
        setenv("TZ", known ? id.constData() : ":/etc/localtime", 1);
    }
    tzset();
}

} // namespace db
