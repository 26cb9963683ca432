#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

#include <QLayout>
#include <QPushButton>

// The list of appointments; it reads the list mode from the hand-over value AppointmentListMode
// when it loads. Its callers switch its search, edit and present buttons before showing it, and
// its load leaves them as they were set.
class frmEditAppointment : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmEditAppointment() : PlaceholderWindow(QStringLiteral("frmEditAppointment"))
    {
        Command1 = new QPushButton(QStringLiteral("Search"), this);
        cmdEdit = new QPushButton(QStringLiteral("Edit"), this);
        cmdPresent = new QPushButton(QStringLiteral("Present"), this);
        for (QPushButton *button : {Command1, cmdEdit, cmdPresent})
            layout()->addWidget(button);
    }
    void Form_Load() override {}

    QPushButton *Command1 = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdPresent = nullptr;
};
