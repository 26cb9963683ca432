#include "films/frmFilmsReleased.h"
#include "films/RadiographerBox.h"
#include "lookups/frmSearchRadTech.h"

#include <QVBoxLayout>

frmFilmsReleased::frmFilmsReleased()
    : PlaceholderWindow(QStringLiteral("frmFilmsReleased"))
{
    auto *box = new films::RadiographerBox(RadTech, frmSearchRadTech::FilmsReleased, this);
    txtRadCode = box->txtRadCode;
    lblRadTech = box->lblRadTech;
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, box);
}
