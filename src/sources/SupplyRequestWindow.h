#pragma once
#include "platform/ui/Windows.h"
#include "sources/SupplyRequestGrid.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class FlexGrid;
class FlexGridEditor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class RecordPick; }

// What the medicine and the supply request windows share: the patient found by name (confined)
// or picked among the registered out-patients, the entry grid, and Save, Cancel and Delete. Save
// writes every complete line to the nursing stations' log book in one transaction.
class SupplyRequestWindow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    ~SupplyRequestWindow() override;
    void Form_Load() override;

    // Enter in the name box: the search the patient type chooses.
    void findPatient();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();

    // The patient found: the boxes, and whether he is an out-patient (supplies at out-patient
    // prices, "O" on the lines). Accepting one enables the grid and Save; a refusal empties the
    // boxes and disables them again; the lines stay. His age and sex as stored show as the
    // request windows show them ("45/Male").
    void acceptPatient(const QString &hospNum, const QString &idNum, const QString &name, const QString &room,
                       bool outPatient, const QString &age = {}, const QString &sex = {});
    void refusePatient();
    bool OutPatient = false;
    // The admission or visit number found, or nothing: a name typed after the search drops it
    // and empties the numbers until that name is looked up.
    std::optional<QString> pickedPatient() const;

    QGroupBox *fraPatient = nullptr;
    QLineEdit *txtPname = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtIdNum = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtAgeSex = nullptr;
    std::array<QRadioButton *, 3> optType{};   // 2 "&Confined Patients", 1 "&OPD Patients"
    QGroupBox *fmeItemList = nullptr;          // the supply window's frame around the grid
    FlexGrid *mshflexEntry = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};   // Save, Cancel, Delete
    std::unique_ptr<SupplyRequestGrid> Entry;

protected:
    SupplyRequestWindow(const SupplyRequestVariant &variant, const QString &name, const QString &title,
                        QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void connectSignals();
    bool FindConfinedPatient();
    bool FindOpdPatient();
    bool IsRegistrationActive(const QString &idNum) const;
    void setEntryEnabled(bool on);
    void log(const QString &text) const;
    QString exitText() const;

    // True, said and with the patient found shown again, while lines typed for him stand: they
    // were looked up and priced for him, so another patient is looked up only after their Delete.
    bool linesHoldThePatient();

    const SupplyRequestVariant &m_variant;
    // The admission or visit number found; a name typed after the search drops it.
    std::unique_ptr<ui::RecordPick> m_patient;
    // The patient the last look-up accepted, as acceptPatient showed him: the one the lines are for.
    struct Found
    {
        QString hospNum, idNum, name, room;
        bool outPatient = false;
        QString age, sex;
    };
    std::optional<Found> m_found;
};
