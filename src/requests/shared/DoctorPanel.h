#pragma once
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QWidget;
namespace Searchlet { struct DoctorRecord; }
namespace ui { class LookedUpCodes; }

// How one request window's requesting-doctor boxes behave where the windows differ.
struct DoctorPanelVariant
{
    bool inertAtBazno = false;              // the look-up button does nothing at site BAZNO
    bool gridAfterMiss = false;             // the grid takes the focus found or not (else only when found)
    bool enableGridOnFind = false;          // a found doctor opens the grid to typing
    bool schedPerExamLocksBoxes = false;    // SetupSchedPerExam closes both boxes to typing
    bool reasonAfterLookUp = false;         // with SetupImagingReason, Enter ends in the reason box
    bool settleEventsOnEnter = false;       // pending window events run before and after Enter's work
    bool gridClickAfterName = false;        // Enter in the name box acts as a click on the grid
    bool titledName = false;                // the name box shows titledDoctorName (else the listed name)
    bool nameAfterFind = false;             // a found doctor leaves the focus in the name box
    bool listsEveryDoctor = false;          // the look-up button searches an empty text (the whole list)

    static const DoctorPanelVariant &inPatient();
    static const DoctorPanelVariant &outPatient();
    static const DoctorPanelVariant &assessment();
    static const DoctorPanelVariant &chargeAccount();
};

// "LAST, FIRST MIDDLE", as the name box shows a doctor the code search found.
// "DR. LAST,FIRST MIDDLE", as a cash assessment writes its requesting doctor.
QString titledDoctorName(const Searchlet::DoctorRecord &doctor);

// The requesting doctor of a request window: the code box, the name box and the look-up through
// the code search. "0" is an outside doctor, typed by name where the department allows it.
class DoctorPanel
{
public:
    struct Controls
    {
        QLineEdit *txtDoctorID = nullptr;
        QLineEdit *txtDoctor = nullptr;
        QWidget *grid = nullptr;
        QWidget *txtReason = nullptr;
        std::function<void()> gridClick;    // the grid's own Click behaviour
    };

    DoctorPanel(const DoctorPanelVariant &variant, Controls controls);
    ~DoctorPanel();

    void cmdDoctor_Click();
    // False, said and with the cursor on the code, while a code typed over the doctor looked up
    // stands without its name ("0", no doctor of the hospital, is never looked up): every
    // command that writes the doctor asks it first.
    bool codeLookedUp() const;
    // A key typed in a box; true when the panel took it (the box must not see it).
    bool txtDoctorID_KeyPress(int keyAscii);
    bool txtDoctor_KeyPress(int keyAscii);

private:
    bool lookUp();
    void focusGrid();

    const DoctorPanelVariant &m_variant;
    Controls m_c;
    std::unique_ptr<ui::LookedUpCodes> m_code;
};
