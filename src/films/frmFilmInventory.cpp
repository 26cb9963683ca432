#include "films/frmFilmInventory.h"
#include "films/RadiographerBox.h"

#include <QVBoxLayout>

frmFilmInventory::frmFilmInventory()
    : PlaceholderWindow(QStringLiteral("frmFilmInventory"))
{
    auto *box = new films::RadiographerBox(RadTech, QString(), this);
    txtRadCode = box->txtRadCode;
    lblRadTech = box->lblRadTech;
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, box);
}
