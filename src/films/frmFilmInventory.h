#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

class QLabel;
class QLineEdit;

// The film inventory window of one request. Until it is built it keeps its opener's contract:
// RequestNum is written before it is shown, every showing starts with Valid false, and a save
// leaves Valid true with the films used (Film1 to Film8) and spoiled (WasteFilm1 to WasteFilm8)
// per film size position, and the spoilage details, readable. Its radiographer code box
// (txtRadCode, Enter opens "Search Radiographer") keeps the code in RadTech, with the name in
// lblRadTech.
class frmFilmInventory : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmFilmInventory();
    void Form_Load() override { Valid = false; }

    QString RequestNum;
    bool Valid = false;
    qint16 Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;
    qint16 WasteFilm1 = 0, WasteFilm2 = 0, WasteFilm3 = 0, WasteFilm4 = 0, WasteFilm5 = 0, WasteFilm6 = 0,
           WasteFilm7 = 0, WasteFilm8 = 0;
    QString Code;                  // the examination
    QString RadTech;
    QString Location;
    QString Remarks;               // the cause of the spoilage
    QString XrayDateTime;

    QLineEdit *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
};
