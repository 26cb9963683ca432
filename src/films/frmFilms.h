#pragma once
#include "platform/ui/PlaceholderWindow.h"

#include <QtGlobal>

// The films of one request line, by film size. Until it is built it hands the counts back as it
// was given them.
class frmFilms : public ui::PlaceholderWindow
{
public:
    frmFilms() : PlaceholderWindow(QStringLiteral("frmFilms")) {}

    qint16 Film1 = 0;
    qint16 Film2 = 0;
    qint16 Film3 = 0;
    qint16 Film4 = 0;
    qint16 Film5 = 0;
    qint16 Film6 = 0;
    qint16 Film7 = 0;
    qint16 Film8 = 0;
};
