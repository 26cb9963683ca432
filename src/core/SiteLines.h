#pragma once
#include <QString>

namespace core {

// The site's own lines of a printed result: the header's telephone numbers and the footer's
// document-control code, read at start-up with the hospital information.
struct SiteLines
{
    QString MainTelephones;
    QString PetCtExtension;
    QString NuclearExtension1;
    QString NuclearExtension2;
    QString DocumentControlCode;
};

SiteLines &siteLines();

} // namespace core
