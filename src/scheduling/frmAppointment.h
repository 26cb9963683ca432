#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <optional>

class QDateEdit;
class QFocusEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "New Appointment": records one appointment in the current department's book. It opens with
// its boxes and Save disabled until New (today, now) or the list's Edit (an appointment's
// values, its number in txtNo) enables them; Save after Edit corrects that appointment.
class frmAppointment : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmAppointment(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtNo = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QDateEdit *dtpDate = nullptr;
    QLineEdit *txtTime = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtContact = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdSave = nullptr;

    // The time as the box shows it, "hh:mm AM/PM"; empty when nothing was typed.
    QString timeText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void connectSignals();
    // Back to how a new showing finds the window: boxes empty, entry and Save disabled.
    void reset();
    // What the time box says of a time that cannot exist; none for a time or no time at all (an
    // appointment of the day). Leaving the box and the save both ask it.
    std::optional<QString> timeRefusal() const;
    // Left for another box of the entry with a time that cannot exist: said, and the box keeps
    // the focus. Cancel and the window's own going are not held up.
    void txtTime_Validate(const QFocusEvent &event);
    bool m_sayingTime = false;
};
