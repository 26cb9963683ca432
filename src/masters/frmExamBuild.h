#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class FlexGrid;
class FlexGridEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class SuppliesGrid;
namespace examsave { struct ExamEntry; struct SupplyRow; }
namespace ui { class RecordPick; class LookedUpCodes; }
namespace shell { class DepartmentOptions; }

// "Examination/Charge Maintenance": the current department's exams listed with a live search,
// one opened for editing or a new one started, with its section, status, build type and the
// rate panel of that type, result format, open-quantity rule, standard supplies and default
// film. With unified sections the department options switch the program's department. The
// per-user setting that enables price changes gates New, Edit, Save and opening from the list.
class frmExamBuild : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmExamBuild(QWidget *parent = nullptr);
    ~frmExamBuild() override;

    enum Tab { Listings, AddEdit, Supplies };
    static constexpr int RateLetters = 14;

    void Form_Load() override;
    void done(int result) override;

    void LoadExamList();
    void OpenExam(const QString &code);
    void ClearEntry();
    bool ValidateRevenue(const QString &code);
    void InitSuppliesGrid();
    void LoadSupplies();
    void NextSupplyCell();
    bool supplyQuantityEntered();
    void LookUpSupplyCell(const QString &text, const QString &department);
    bool SearchSupply(const QString &text, const QString &location);
    // The rate boxes from the exam's row, the set of the chosen build type; false after a
    // failure it has shown.
    bool loadRates();
    // The boxes as the percentage of the exam's rates; false for a percentage that is no number
    // or a failure, each shown.
    bool loadRFRates();

    void cmdSave_Click();
    // The supplies grid's rows as the save writes them.
    std::vector<examsave::SupplyRow> SaveSupplies() const;
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdSection_Click();
    void cmdFormat_Click();
    void cmdSupplies_Click();
    void cmdRevenueID_Click();
    void txtRevenueID_GotFocus();
    void chkQuantity_Click();
    void tabBuild_Click();
    void optClass_Click(int index);
    void optClass_DblClick(int index);
    void setRFpercentage_Click();
    void grdSupplies_EnterCell();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int *keyAscii);
    // Sets the option on and runs its click, as choosing it from code does.
    void selectClass(int index);
    // The build type letter of the selected option ("A" to "D"), empty with none.
    QString buildType() const;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QRadioButton *, 12> optDepartment{};     // 1 to 11; 0 is not used
    QGroupBox *fraOptions = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    QTabWidget *tabBuild = nullptr;

    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkInActive = nullptr;
    FlexGrid *grdTable = nullptr;

    QLineEdit *txtExamID = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtSectionID = nullptr;
    QLineEdit *txtSection = nullptr;
    QPushButton *cmdSection = nullptr;
    QComboBox *cmbMachines = nullptr;
    QCheckBox *chkIsSupply = nullptr;
    QCheckBox *chkActive = nullptr;
    QGroupBox *Frame7 = nullptr;
    std::array<QRadioButton *, 4> optClass{};
    QFrame *Frame6 = nullptr;
    std::array<QLineEdit *, RateLetters> txtRate{};     // txtRateA to txtRateN
    QLineEdit *RFratepercentage = nullptr;
    QPushButton *setRFpercentage = nullptr;
    QCheckBox *chkQuantity = nullptr;
    QGroupBox *fraMaxQuantity = nullptr;
    QLineEdit *txtMaxQty = nullptr;
    QWidget *picFormat = nullptr;
    QLineEdit *txtFormatID = nullptr;
    QLineEdit *txtFormat = nullptr;
    QPushButton *cmdFormat = nullptr;
    QLineEdit *txtLocationID = nullptr;
    QLineEdit *txtInventoryCode = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    QGroupBox *fraSupplies = nullptr;
    FlexGrid *grdSupplies = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QLineEdit *txtRevenueID = nullptr;
    QLineEdit *txtRevenue = nullptr;
    QPushButton *cmdRevenueID = nullptr;
    QLineEdit *txtSupplyID = nullptr;
    QLineEdit *txtSupplyDesc = nullptr;
    QPushButton *cmdSupplies = nullptr;

    // Whether the per-user setting lets this user change exams and prices.
    bool priceChangesEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildListings();
    QWidget *buildEntry();
    QWidget *buildSupplies();
    QFrame *buildRatePanel(QWidget *parent);
    void connectSignals();
    void log(const QString &text) const;
    void showTab(Tab tab);
    void showSupplyLine(int row);
    // Whether the entry's format may be saved with it, asking before a stored one is taken away.
    bool formatKept(const examsave::ExamEntry &entry);
    // Save's checks, reads and write; false when a check stopped it. A failure passes to Save,
    // which tells it as the exam not saved.
    bool savedEntry();
    void setRateBoxes(const std::array<QString, RateLetters> &texts);
    void zeroRateBoxes();
    void rateLoadFailed(const QString &head, const QString &error, const QString &tail);
    void revenueLookUp();
    void enterSupplyCell();
    // A command of the window takes a supply cell typed over as its Enter would.
    bool supplyCellEnded();
    bool percentageKey(int keyAscii) const;
    bool listKey(QObject *watched, int key);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    std::unique_ptr<SuppliesGrid> m_supplies;
    records::LoadedRecord m_loaded;             // the exam as Edit opened it
    std::unique_ptr<ui::RecordPick> m_exam;     // the exam Save writes for: opened, or "NEW"
    std::unique_ptr<ui::LookedUpCodes> m_codes; // section, format, film and revenue codes with their names
    bool m_searchTyped = false;
    // The supply cell the editor was placed over, and the text it was given there.
    int m_placedRow = -1;
    int m_placedCol = -1;
    QString m_placedText;
    bool m_enabled = false;
    bool m_setRFShown = true;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
