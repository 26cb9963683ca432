#pragma once
#include <QString>

namespace core {

// The site's own lines of its printed forms, read at start-up with the hospital information: a
// result's header telephone numbers and footer document-control code, and the hospital's tax
// identification number (empty where the information has none).
struct SiteLines
{
    QString MainTelephones;
    QString PetCtExtension;
    QString NuclearExtension1;
    QString NuclearExtension2;
    QString DocumentControlCode;
    QString TaxNumber;
};

SiteLines &siteLines();

} // namespace core
