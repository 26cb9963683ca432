/*
 * Passes each change of the radiographer code on to m_radTech and opens the radiographer search
 * when Enter is pressed in the code box.
 */
#include "films/RadiographerBox.h"
#include "lookups/frmSearchRadTech.h"

#include "platform/ui/Guard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace films {

RadiographerBox::RadiographerBox(QString &radTech, const QString &indicator, QWidget *parent)
    : QWidget(parent), m_radTech(radTech), m_indicator(indicator)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    txtRadCode = new QLineEdit(this);
    lblRadTech = new QLabel(this);
    row->addWidget(txtRadCode);
    row->addWidget(lblRadTech, 1);
    // textChanged also fires when code sets the text, so a value filled in by the program is
    // passed on like a typed one.
    ui::connect(txtRadCode, &QLineEdit::textChanged, this, [this](const QString &text) { m_radTech = text; });
    txtRadCode->installEventFilter(this);
}

bool RadiographerBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRadCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] {
                auto &pickList = ui::form<frmSearchRadTech>();
                pickList.SearchText = txtRadCode->text().trimmed();
                pickList.lblIndicator->setText(m_indicator);
                ui::showModal(pickList);
            });
            // Consumes the key, so that Enter does not also trigger a surrounding dialog's default
            // button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace films
