#pragma once
#include "database/LineMoves.h"
#include "platform/types/Money.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsPDAF;

namespace cancellation {

// A section request table and its cancel mark, as a cancelled slip marks them. The shared table
// is marked only for the department's own revenue code.
struct SectionMark
{
    QString table;
    QString mark;
    bool byRevenue = false;
};
// The tables of the department's revenue code (compared exactly): two for "RI", the shared one
// for a code of no section of its own.
std::vector<SectionMark> sectionMarks(const QString &revenueId);

} // namespace cancellation

// "Request Cancellation": the request the main window picked, its patient, its lines and the
// standard supplies of its exams, loaded from the hand-over values CancelRefNum and
// CancelRequestNums. Per charge slip or per item as the department is set up; "&Proceed Cancel"
// reverses what is loaded.
class frmCancellation : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCancellation(QWidget *parent = nullptr);
    ~frmCancellation() override;
    void Form_Load() override;

    QString RequestNum;
    QString chargeslip;            // the request's reference (charge-slip) number; stored only
    QString RequestNums;           // the request numbers chosen in the request pick list; stored only

    // True when the revenue code is on file without a department code.
    bool CheckDeptCodeisSet(const QString &revenueID) const;
    // True when the patient's charges may still be cancelled: billing has not closed the
    // admission or registration.
    bool CanCancelBilled(const QString &idNum) const;

    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    std::vector<QRadioButton *> optSex;      // 0 Male, 1 Female
    std::vector<QRadioButton *> optCivil;    // 0 Child to 5 Divorced
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QLineEdit *txtTransDate = nullptr;
    QLineEdit *txtCSlip = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtTransNo = nullptr;
    QGroupBox *Frame2 = nullptr;
    FlexGrid *grdExams = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Image2 = nullptr;
    QGroupBox *fraSupplies = nullptr;
    FlexGrid *grdSupplies = nullptr;
    QLineEdit *txtReason = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void Form_Activate();
    void txtSname_GotFocus();
    void cmdSave_Click();
    void cmdClose_Click();

    // True when postings of the item under the reference remain on the stock card.
    bool CheckInventoryCancelled(const QString &ItemID, const QString &RefNum) const;
    // Whether the line of the grid was cancelled by an earlier "&Proceed Cancel".
    bool lineCancelled(int line) const;

    // What the load found, for the cancellation that follows.
    bool billed() const { return m_billed; }
    int lineCount() const { return m_lineCount; }
    int suppliesRowCount() const { return m_suppliesRows; }
    QDate billingDate() const { return m_billingDate; }
    // The window's one company-fund object, made on first use and kept until the window closes.
    clsPDAF &fund();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void clearLoad();
    // Fills the header; false when the reference finds none.
    bool loadHeader();
    void loadLines();
    void loadSupplies();
    // Right 29 of the logged-in user, asked at every load: without it "&Proceed Cancel" is
    // disabled and the user is told why. With it, an account that billing has closed (the
    // billing check's refusal) may still be cancelled.
    void CheckCancelRight(bool accountClosed);
    void CheckCancelReason();
    void CancelRequests(const QString &actingUser);
    // A line another workstation moved meanwhile refuses; with `movedElsewhere` the refusal is
    // handed back there for one message of the whole slip, else told at once.
    bool CancelCharges(int line, const QString &actingUser, std::vector<linemoves::Refused> *movedElsewhere = nullptr);
    // The slip's lines other workstations moved first, in one message: the slip's cancellation
    // when they cancelled every line this press tried.
    void tellMovedElsewhere(const std::vector<linemoves::Refused> &refusals, bool cancelledHere);
    void CancelSupplies(const QString &refNum, const QString &examCode);
    void reverseFund(const QString &item, Money amount, const QString &revenue, const QString &actingUser);
    // The section's rows of the slip marked cancelled and its queue numbers deleted, once every
    // line is; false when that failed and must be tried again.
    bool closeSlip();
    void showCancelled(int line);
    QString GetUserSectionID(const QString &employee);
    void log(const QString &text);

    QDate m_billingDate;
    bool m_billed = false;
    int m_lineCount = 0;
    int m_suppliesRows = 0;
    // Header and at least one line came in: only then may anything enable "&Proceed Cancel".
    bool m_loadedLines = false;
    // The load found right 29 with the logged-in user.
    bool m_mayCancel = false;
    bool m_loaded = false;
    bool m_closing = false;
    std::vector<bool> m_cancelled;      // per grid row: committed by an earlier Proceed
    std::unique_ptr<clsPDAF> m_fund;
};
