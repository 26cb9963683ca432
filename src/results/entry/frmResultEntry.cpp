#include "results/entry/frmResultEntry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frmResultEntry::frmResultEntry()
    : PlaceholderWindow(QStringLiteral("frmResultEntry"))
{
    auto *row = new QHBoxLayout;
    txtRadTechID = new QLineEdit(this);
    txtRadTech = new QLineEdit(this);
    row->addWidget(txtRadTechID);
    row->addWidget(txtRadTech, 1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, row);
}
