#pragma once
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>

// A window holding unsaved work (a dialog or any other window, by its base): its Close asks
// whether to abandon the entry, and No keeps it open. Counts the times it asked.
template <class Base>
class AsksOnClose : public Base
{
public:
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        if (ui::msgBox(QStringLiteral("Abandon current entry?"), ui::YesNo | ui::Question) != ui::Answer::Yes)
            event->ignore();
    }
};
