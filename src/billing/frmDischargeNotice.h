#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace billing { class NoticeWatch; }
namespace shell { class DepartmentOptions; }

// "Discharge Notice": the wards' discharge notices with whether the current department has
// cleared each patient, for picking the patient to clear. A patient with pending requests in the
// department is refused. Modal; after it closed, Valid says whether a patient was accepted and
// IdNum is that admission.
class frmDischargeNotice : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);
    ~frmDischargeNotice() override;
    void Form_Load() override;

    // The main window's announcements, quieted while the window is open.
    billing::NoticeWatch *watch = nullptr;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::vector<QRadioButton *> optDepartment;   // index 0 unused: the options count from 1
    QTreeWidget *lvwRequest = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *imgOpen = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

    // The admission of the patient last chosen; empty after a load and after Close.
    QString IdNum;
    // True only when the window closed on an accepted patient.
    bool Valid = false;

    void loadList();
    // Whether the admission has pending requests in the current department. The three names
    // are one check, whichever section asks.
    bool CheckPending(const QString &idNum);
    bool CheckPendingCT(const QString &idNum) { return CheckPending(idNum); }
    bool CheckPendingUL(const QString &idNum) { return CheckPending(idNum); }

    void cmdSelect_Click();
    void cmdClose_Click();
    void optDepartment_Click(int index);

    // The list's pictures by key, "open" (not cleared) and "clear".
    static QPixmap picture(const QString &key);

protected:
    void done(int result) override;

private:
    void buildUi();

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
