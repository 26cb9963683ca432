#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class FlexGrid;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Requests Master File": the pick list of the current department's patients with requests, the
// first step of the result and request picks. The opener writes SearchCriteria (put into the
// search box; no search runs until the user asks) and reads Valid and, when true, ResultCode
// (the patient's hospital number), RecordName, RequestCode and RadCode (the radiologist filter).
// The list narrows by patient type, by a radiologist (the user's own doctor record, or one picked
// in "Search Radiologist") and to verified results. With unified sections the user's departments
// are buttons; choosing one switches the program's department, and it stays switched. The
// window keeps its size and place per user.
class frmRequestMaster : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRequestMaster(QWidget *parent = nullptr);

    static const QString PositionSection;

    QString RequestCode;
    QString ResultCode;
    bool Valid = false;
    QString RadCode;
    QString RecordName;
    QString SearchCriteria;

    void Form_Load() override;
    void done(int result) override;

    void SearchPatients();
    void LoadLoggedInRadiologist();
    void OpenRadiologistPickList(const QString &searchText);
    void ChkAll_Click();
    void cmdSelect_Click();
    void optDepartment_Click(int index);

    // Buttons 1 to 10 for the user's departments; button 0 exists and is never used.
    std::array<QRadioButton *, 11> optDepartment{};
    QCheckBox *ChkAll = nullptr;
    QCheckBox *chkVerified = nullptr;
    QRadioButton *rbInOutpatients = nullptr;
    QRadioButton *rbInpatients = nullptr;
    QRadioButton *rbChargePatients = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtRadsCode = nullptr;
    QLineEdit *txtRadsName = nullptr;
    QPushButton *cmdSearchRad = nullptr;
    FlexGrid *grdTable = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void Form_Activate();
    void setColumnWidths();
    void showEmptyList();
    void setRadiologistBoxes(bool filtering);
    void txtRadsCode_Change();
    bool hasChoice() const;

    QButtonGroup *m_departments = nullptr;
    bool m_noticeDue = false;      // the user's missing doctor record was passed over once already
    bool m_found = false;          // the list holds the rows of a search that found some
};
