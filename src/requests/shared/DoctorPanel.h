#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;
namespace Searchlet { struct DoctorRecord; }
namespace ui { class RecordPick; }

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

    // The requesting doctor a save writes.
    struct Doctor
    {
        QString code;
        QString name;
    };

    DoctorPanel(const DoctorPanelVariant &variant, Controls controls);
    ~DoctorPanel();

    void cmdDoctor_Click();
    // A doctor the window read from a stored row (a ward request, the patient's attending
    // doctor): shown in both boxes and kept as the record a save writes.
    void show(const QString &code, const QString &name);
    // The patient's attending doctor, or "0" with no name for a patient without one.
    void showAttending(const QString &code, const QString &name);
    // The boxes as an opening of the window left them: no doctor is kept.
    void opened();
    // The doctor a save writes: the one looked up or shown, as shown; or, for no doctor of the
    // hospital (code "0" or none), the code with the name typed. Nothing, said and with the
    // cursor on the code, while a code stands that was not looked up: every command that writes
    // the doctor takes it from here.
    std::optional<Doctor> forSave() const;
    bool codeLookedUp() const { return forSave().has_value(); }
    // A key typed in a box; true when the panel took it (the box must not see it).
    bool txtDoctorID_KeyPress(int keyAscii);
    bool txtDoctor_KeyPress(int keyAscii);

private:
    bool lookUp();
    void focusGrid();
    bool outside() const;

    const DoctorPanelVariant &m_variant;
    Controls m_c;
    std::unique_ptr<ui::RecordPick> m_pick;   // the doctor of the hospital looked up or shown
};
