#pragma once
#include "platform/ui/PlaceholderWindow.h"

class QLineEdit;

// Result entry. Until it is built it holds what the radiographer pick list writes into it: the
// radiographer's code (txtRadTechID) and name (txtRadTech).
class frmResultEntry : public ui::PlaceholderWindow
{
public:
    frmResultEntry();

    QLineEdit *txtRadTechID = nullptr;
    QLineEdit *txtRadTech = nullptr;
};
