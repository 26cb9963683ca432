#pragma once
#include "lookups/ListQuery.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class FlexGrid;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The request search dialog, which the request search opens when its key finds nothing. The user
// searches the department's request lines by last name or charge-slip number, marks lines of one
// charge slip and confirms one of them. The opener writes CancelMode, FormTitle, Criteria, Query
// and SP and reads Valid and, after a Select, ResultCode (the confirmed request number),
// RequestNumbers (every marked request number, "|"-joined) and strRevenueID (the department
// chosen in the dialog, empty when none was). With unified sections the user's departments are
// buttons; choosing one switches the program's department, and it stays switched.
class frmSearchRequest : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchRequest(QWidget *parent = nullptr);

    // The place of Query that takes the search field: "1" last name, "2" charge-slip number.
    static const QString SearchField;

    bool CancelMode = false;       // refuses the references of paid transactions
    QString FormTitle;
    QString Criteria;              // put into the search box when it opens
    lookups::ListQuery Query;      // with the SearchField and ListQuery::Criteria places
    QString SP;                    // the procedure searched with unified sections

    bool Valid = false;
    QString ResultCode;
    QString RequestNumbers;
    QString strRevenueID;

    void Form_Load() override;
    void reject() override;

    void SearchRequests();
    void cmdSearch_Click();
    void cmdSelect_Click();
    void grdTable_Click();
    void grdTable_MouseUp(Qt::MouseButton button);
    void optDepartment_Click(int index);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdTable = nullptr;
    QLineEdit *txtRefnum = nullptr;
    QLineEdit *txtAccession = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
    // Buttons 1 to 11 for the user's departments; button 0 exists and is never used.
    std::array<QRadioButton *, 12> optDepartment{};

    // The texts of column 0 for a marked and an unmarked line.
    static const QString MarkedPicture;
    static const QString UnmarkedPicture;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void applyColorScheme();
    void loadDepartments();
    void InitRequestGrid();
    void setMark(int row, bool marked);
    void clearBoxes();
    bool hasDataRows() const;

    QButtonGroup *m_departments = nullptr;
};
