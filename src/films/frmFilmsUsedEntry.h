#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The films-used window of one request. Until it is built it keeps its opener's contract:
// RequestNum is written before it is shown, every showing starts with Valid false, and a save
// leaves Valid true and the films used per film size position, Film1 to Film8, readable.
class frmFilmsUsedEntry : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmFilmsUsedEntry() : PlaceholderWindow(QStringLiteral("frmFilmsUsedEntry")) {}
    void Form_Load() override { Valid = false; }

    QString RequestNum;
    bool Valid = false;
    qint16 Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;
};
