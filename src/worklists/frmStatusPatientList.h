#pragma once
#include "platform/ui/Windows.h"
#include "worklists/WorklistColours.h"

#include <QDialog>
#include <vector>

class FlexGrid;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace worklist { struct WorklistQuery; }

// The request monitoring worklist ("Patients Requests Monitoring "), open beside the main
// window: the search over every section's request lines, their states in colour, and the poll
// of ward requests not taken up yet.
class frmStatusPatientList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmStatusPatientList(QWidget *parent = nullptr);
    void Form_Load() override;

    // Lists the lines the filters ask for. Does nothing while a search runs; a failing search
    // says so and leaves the window usable.
    void Search();

    // The preferences the search and the colouring read.
    QString strSelectAll = QStringLiteral("A");
    bool regEnableWithImageColorCoding = false;
    bool regEnableEmailColorCoding = false;
    QString strcolor = QString::number(worklist::DefaultRowColour);
    QString strImagecolor = QString::number(worklist::DefaultRowColour);

    // Filters.
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtResidentID = nullptr;
    QLineEdit *txtAccession = nullptr;
    QLineEdit *txtExams = nullptr;
    QLineEdit *txtReportBody = nullptr;
    QLineEdit *txtSearchRadID = nullptr;
    QLineEdit *txtSearchRadID2 = nullptr;
    QDateEdit *dtSearchStartDate = nullptr;
    QDateEdit *dtSearchEndDate = nullptr;
    QCheckBox *chkAllDates = nullptr;
    QCheckBox *chkAllExams = nullptr;
    QCheckBox *optPending = nullptr;
    QCheckBox *optDrafts = nullptr;
    QCheckBox *optVerified = nullptr;
    QCheckBox *optCancelled = nullptr;
    QCheckBox *optReleased = nullptr;
    QCheckBox *optOngoingExam = nullptr;
    QCheckBox *chkPEME = nullptr;
    QCheckBox *chkStatExams = nullptr;
    QCheckBox *chkRoutine = nullptr;
    QCheckBox *chkForEmail = nullptr;
    QCheckBox *chkExamCode = nullptr;
    QCheckBox *CheckByInterpretation = nullptr;
    std::vector<QCheckBox *> chkRevenues;          // index 0 unused, as the section strip counts from 1
    QRadioButton *optOrderByFieldName[2] = {};     // 0 transaction date, 1 " Lastname, FirstName, Middlename "
    QRadioButton *optOrderBy[2] = {};              // 0 ascending, 1 descending

    FlexGrid *grdRequest = nullptr;
    QFrame *Frame2 = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdSearchPatients = nullptr;
    QPushButton *cmdResultEntryPR = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    void SetRowColors();
    void Timer1_Timer();
    void Timer2_Timer();
    void grdRequest_DblClick();

protected:
    // The poll ends with the window.
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void LoadSectionBoxes();
    worklist::WorklistQuery readQuery() const;
    void endSearch();

    bool blnQryOngoing = false;
};
