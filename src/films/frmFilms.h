#pragma once
#include "platform/ui/PlaceholderWindow.h"

#include <array>

// "Films Entry": the film counts of one request line by the department's first seven film sizes.
// Until it is built it keeps the counts its opener writes, as its Cancel does.
class frmFilms : public ui::PlaceholderWindow
{
public:
    frmFilms() : PlaceholderWindow(QStringLiteral("frmFilms")) {}

    std::array<qint16, 8> Film{};   // Film1 to Film8
};
