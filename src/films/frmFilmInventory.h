#pragma once
#include "core/LoadedRecord.h"
#include "films/CountGridSlots.h"
#include "films/FilmCounts.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
namespace db { class Recordset; }

// "Film Inventory ": the films one request used and spoiled per film size, the cause of the
// spoilage, where the films are, the technologist and when the examination was done. Save
// records them (used counts and spoilage together) and leaves them readable: the opener writes
// RequestNum, shows the window and, when Valid is true, reads Film1 to Film8, WasteFilm1 to
// WasteFilm8, Remarks, Code, RadTech, Location and XrayDateTime. Nothing is left to send. A save
// over films another workstation saved after the window loaded them is refused, naming who and
// when, and the window keeps what was typed.
class frmFilmInventory : public QDialog, public ui::Form, public films::CountGridSlots
{
    Q_OBJECT
public:
    explicit frmFilmInventory(QWidget *parent = nullptr);
    ~frmFilmInventory() override;

    QString RequestNum;
    bool Valid = false;
    qint16 Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;
    qint16 WasteFilm1 = 0, WasteFilm2 = 0, WasteFilm3 = 0, WasteFilm4 = 0, WasteFilm5 = 0, WasteFilm6 = 0,
           WasteFilm7 = 0, WasteFilm8 = 0;
    QString Code;                  // the examination
    QString RadTech;               // the technologist's code, as the code box holds it
    QString Location;
    QString Remarks;               // the cause of the spoilage
    QString XrayDateTime;

    void Form_Load() override;
    void done(int result) override;
    void cmdSave_Click();
    void cmdClose_Click();
    void optLocation_Click(int index);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLabel *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblAdmission = nullptr;
    QLabel *lblExamID = nullptr;
    QLabel *lblExam = nullptr;
    QLabel *lblFileNum = nullptr;
    QLineEdit *txtRemarks = nullptr;
    std::array<QRadioButton *, 4> optLocation{};
    QLineEdit *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
    QLabel *lblChargeSlip = nullptr;
    QDateEdit *dtDateDone = nullptr;
    QTimeEdit *dtTimeDone = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void connectSignals();
    void log(const QString &text) const;
    void clearEntry();
    void showUsedCounts();
    void showRequest();
    void setCounts(const films::FilmCounts &used, const films::FilmCounts &spoiled);

    bool m_ct = false;
    std::unique_ptr<db::Recordset> m_request;
    // The request's used films and spoilage record as the window loaded them.
    records::LoadedRecord m_used;
    records::LoadedRecord m_wasted;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
