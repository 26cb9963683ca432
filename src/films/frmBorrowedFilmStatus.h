#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class Recordset; }
namespace ui { class ListView; }

// "Borrowed Film Status": the department's film loans, returned, still out, or out for more than
// two days, searched by borrower, patient or request; a double-click shows one loan and the exams
// of its folder. It writes nothing but the user-action log.
class frmBorrowedFilmStatus : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBorrowedFilmStatus(QWidget *parent = nullptr);

    // The folder grid's columns: the mark picture, then the folder procedure's columns.
    enum Column { MarkPicture = 0, ExamRequest = 1, ExamFlag = 6 };
    // The list's sub-items after the request number.
    enum SubItem { HospNum = 1, PatientName, Code, Exam, BorrowedBy, BorrowedDate, Location, ReturnedBy,
                   ReturnedDate, User };

    void Form_Load() override;
    void SearchBorrowedFilms();
    void lvwBorrowed_DblClick();
    void LoadFolderExams(const QString &requestNum);
    void FormatFolderGrid();
    void ShowLentRows();
    void cmdView_Click();
    void cmdBack_Click();
    void cmdClose_Click();
    void cmdCloseA_Click();
    void done(int result) override;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QGroupBox *frmList = nullptr;
    ui::ListView *lvwBorrowed = nullptr;
    QLabel *imgReturned = nullptr;
    QLabel *imgUnReturned = nullptr;
    QLabel *imgDue = nullptr;
    QPushButton *cmdCloseA = nullptr;

    QGroupBox *fmeBorrowedFilm = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtRequestNum = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QLabel *lblFileNumber = nullptr;
    QLineEdit *txtBorrowedBy = nullptr;
    QLineEdit *txtBorrowedDate = nullptr;
    QLineEdit *txtReturnedBy = nullptr;
    QLineEdit *txtReturnedDate = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

    QFrame *fmeFolder = nullptr;
    FlexGrid *grdFolder = nullptr;
    QPushButton *cmdBack = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void log(const QString &text) const;
    db::Recordset loans(const QString &kind, const QString &text) const;
    void fillList(const db::Recordset &rows, bool withUser);
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
