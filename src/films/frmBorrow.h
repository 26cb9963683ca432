#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// "Borrowed Films": lends a request's films, or the marked exams of the patient's folder, and
// takes them back. The opener writes RequestNum and shows the window; whether it lends or takes
// back is decided on opening by the request's open loan. One save per opening.
class frmBorrow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBorrow(QWidget *parent = nullptr);

    QString RequestNum;
    bool ReturnMode = false;

    // The folder grid's columns: the mark picture, then the folder procedure's columns.
    enum Column { MarkPicture = 0, ExamRequest = 1, ExamFlag = 6 };

    void Form_Load() override;
    void Form_Activate();
    void LoadFolderExams();
    void FormatExamGrid();
    void MarkFolderRows();
    void ShowLentRows();
    void grdExams_Click();
    bool PickBorrowerDoctor(const QString &code);
    bool PickReturnerDoctor(const QString &code);
    void cmdSearchA_Click();
    void cmdSearchB_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void done(int result) override;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    FlexGrid *grdExams = nullptr;
    QCheckBox *chkAll = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLabel *lblFileNum = nullptr;
    QLineEdit *txtFileNum = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLabel *lblBirthDate = nullptr;
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtRequestDate = nullptr;
    QLineEdit *txtRequestTime = nullptr;
    QLineEdit *txtRequestNum = nullptr;
    QGroupBox *fraBorrow = nullptr;
    QLineEdit *txtBorrowedBy = nullptr;
    QLineEdit *txtBorrowerCode = nullptr;
    QPushButton *cmdSearchA = nullptr;
    QLineEdit *txtBorrowedDate = nullptr;
    QLineEdit *txtBorrowedTime = nullptr;
    QLineEdit *txtLocation = nullptr;
    QGroupBox *fraReturn = nullptr;
    QLineEdit *txtReturnedBy = nullptr;
    QLineEdit *txtReturnedByCode = nullptr;
    QPushButton *cmdSearchB = nullptr;
    QLineEdit *txtReturnedDate = nullptr;
    QLineEdit *txtReturnedTime = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QStatusBar *sbar = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void log(const QString &text) const;
    void clearEntry();
    void showRequest();
    void showOpenLoan(const QDateTime &serverNow);
    void setMark(int row, bool marked);
    bool pickDoctor(const QString &code, QLineEdit *codeBox, QLineEdit *nameBox);
    void pickFromList(QLineEdit *nameBox, int key);

    bool m_requestFound = false;
    bool m_firstActivation = false;
};
