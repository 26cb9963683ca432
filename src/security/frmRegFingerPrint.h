#pragma once
#include "platform/fingerprint/Readers.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class RecordPick; }

// "Finger Print Scanning": enrols one finger of an employee of the current department. The
// operator finds the employee, presses New, places the finger until the reader has its template,
// picks which finger it was, and saves; a finger enrolled before is replaced. Fingers already
// enrolled for the code in the box show in red. The finger is saved only for the employee picked
// from the list in this showing; changing the code drops the pick and any finished template, and
// an enrolment under way starts again.
class frmRegFingerPrint : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRegFingerPrint(QWidget *parent = nullptr);
    ~frmRegFingerPrint() override;

    // The ten fingers: option captions and the codes stored in Finger.
    static const std::array<std::pair<const char *, const char *>, 10> Fingers;

    void Form_Load() override;
    void done(int result) override;

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtRadioID = nullptr;
    QLineEdit *txtRadio = nullptr;
    QPushButton *cmdRadio = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label4 = nullptr;
    std::array<QRadioButton *, 10> optFinger{};
    QLineEdit *txtFinger = nullptr;
    QGroupBox *fmeUsers = nullptr;
    FlexGrid *grdUsers = nullptr;
    std::array<QLabel *, 4> picSample{};
    std::array<QFrame *, 4> dot{};
    QLabel *lblMessages = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblEvents = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblQuality = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblTemplateID = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

    // The good samples taken so far in this enrolment.
    int samples() const { return m_samples; }
    // Whether a finished template waits to be saved.
    bool holdsTemplate() const { return !m_template.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void cmdRadio_Click();
    void pickUser();
    void markEnrolledFingers();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void clearSamples();
    void stopReader();
    void sampleReady(const QImage &picture);
    void sampleQuality(int quality);
    void employeeChanged();

    int m_samples = 0;
    QByteArray m_template;
    fingerprint::ReaderHold m_reader;
    ui::BuiltState m_built;
    std::unique_ptr<ui::RecordPick> m_pick;
};
