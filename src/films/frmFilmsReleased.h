#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

class QLabel;
class QLineEdit;

// The films released to a patient. Until it is built it holds its radiographer: the code box
// txtRadCode (Enter opens "Search Radiographer" for this window) keeps the code in RadTech, with
// the name in lblRadTech.
class frmFilmsReleased : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmFilmsReleased();
    void Form_Load() override {}

    QString RadTech;
    QLineEdit *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
};
