#pragma once
#include <memory>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui { class LookedUpCodes; }

// The technologist ("RadTech", at one site "Performed by") of a request window: the technologists
// whose names hold the typed text, listed in a small panel to pick one from.
class RadTechList
{
public:
    struct Controls
    {
        QLineEdit *txtRadTech = nullptr;
        QLineEdit *txtRadTechID = nullptr;
        QPushButton *cmdRadCode = nullptr;
        QWidget *pctDoctors = nullptr;
        QLabel *lblDoctors = nullptr;
        FlexGrid *grdDoctors = nullptr;
    };
    // A list shorter than this (its heading included) picks on one click.
    static constexpr int SingleClickRows = 8;

    // placeUnderBox: the panel opens just under the name box, right-aligned with the button (the
    // in-patient window's panel floats; the others stay where their windows put them).
    RadTechList(Controls controls, bool placeUnderBox);
    ~RadTechList();

    void cmdRadCode_Click();
    void Init_DoctorsGrid();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void Image7_Click();

private:
    void place();

    Controls m_c;
    bool m_placeUnderBox;
    std::unique_ptr<ui::LookedUpCodes> m_pick;   // the name with the code its pick brings
};
