#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QVariantList>
#include <array>
#include <memory>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ResultEditor;
class RichTextBox;
namespace ui { class LookedUpCodes; }
namespace shell { class DepartmentOptions; }

// "<section> Interpretation Maintenance": the department's coded interpretations (result
// templates) listed with a live search, one opened or a new one started in the rich-text editor
// with its code, description, section, exam, reader, sex and classification, saved, deleted or
// printed as a list. A template's exam links and its measurement table are kept here too. With
// unified sections the department options switch the program's department.
class frmInterpretBuild : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmInterpretBuild(QWidget *parent = nullptr);
    ~frmInterpretBuild() override;

    enum Tab { Listing, AddEdit };

    void Form_Load() override;

    // "NEW" after New, "EDIT" after Edit; cleared after Save, Cancel and Delete.
    QString EntryMode;
    bool SearchTyped = false;

    void LoadInterpretationList();
    void LoadInterpretation(const QString &code);
    void ClearEntry();
    void ClearResultTableFields();
    // Opens the template from reports/ with the parameters by position, each cut to 1000
    // characters, as the report launcher's current report.
    void OpenMainReport1(const QString &reportFileName, QVariantList parameters);
    // The result template of reports/ in a new report window captioned "Result: " and the text,
    // its parameters set by their names: the section as its title, the hospital, its address,
    // the user and the admission whose print copy of his the page shows. Nothing in the window
    // offers it.
    void PreviewResultReport(const QString &text, const QString &admNum);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdRefresh_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdSection_Click();
    // The department's own exam list; Enter in the exam box searches the X-ray exams.
    void cmdExam_Click();
    void txtExamID_Enter();
    void cmdRadio_Click();
    void cmdSaveExam_Click();
    void cmdExamDel_Click();
    void cmdResultTable_Click();
    void lblUpdate_Click();
    void lblCancelNoResult_Click();
    void Command1_Click();
    void txtCode_LostFocus();
    void tabBuild_Click();
    void txtInterpretation_Change();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QRadioButton *, 12> optDepartment{};     // 1 to 11; 0 is not used
    QGroupBox *Frame1 = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdResultTable = nullptr;
    QPushButton *Command1 = nullptr;       // "ResultEntry"
    QTabWidget *tabBuild = nullptr;

    QLineEdit *txtSearch = nullptr;
    FlexGrid *grdTable = nullptr;

    QGroupBox *Frame3 = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtSectionID = nullptr;
    QPushButton *cmdSection = nullptr;
    QLineEdit *txtSection = nullptr;
    QLineEdit *txtExamID = nullptr;
    QPushButton *cmdExam = nullptr;
    QLineEdit *txtExamName = nullptr;
    QLineEdit *txtEquipment = nullptr;
    QLabel *Label62 = nullptr;              // the reader's label
    QLineEdit *txtRadioID = nullptr;
    QPushButton *cmdRadio = nullptr;
    QLineEdit *txtRadio = nullptr;
    QRadioButton *optMale = nullptr;
    QRadioButton *optFemale = nullptr;
    QRadioButton *optNoData = nullptr;
    QPushButton *cmdSaveExam = nullptr;
    QPushButton *cmdExamDel = nullptr;
    QGroupBox *Frame8 = nullptr;
    std::array<QRadioButton *, 2> optClassification{};     // Normal, Complicated
    ResultEditor *editor = nullptr;
    RichTextBox *txtInterpretation = nullptr;
    QFrame *Frame5 = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    QFrame *fraResultTable = nullptr;
    QLineEdit *txtHead1 = nullptr;
    QLineEdit *txtHead2 = nullptr;
    std::array<QLineEdit *, 4> txtSubHead{};       // txtSubHead1 to txtSubHead4
    std::array<QLineEdit *, 7> txtFieldRow{};      // txtFieldRow1 to txtFieldRow7
    std::array<QLineEdit *, 28> txtResultGrid{};   // row r, column c at 4 x (r - 1) + (c - 1)
    QPushButton *lblUpdate = nullptr;
    QPushButton *lblCancelNoResult = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The section, exam and reader codes, each with the name its look-up fills beside it.
    std::unique_ptr<ui::LookedUpCodes> m_codes;
    records::LoadedRecord m_loaded;     // the coded result as Edit loaded it
    void buildUi();
    QWidget *buildListing();
    QWidget *buildEntry();
    void buildResultTable();
    void connectSignals();
    void log(const QString &text) const;
    void showTab(Tab tab);
    void departmentSwitched();
    void setTitle();
    void pickExam(int mode);
    void setResultTableTexts(const std::array<QString, 13> &texts);
    bool keyPressed(QObject *watched, int key, int keyAscii);
    // Enter in a box of the table panel moves on as Tab does; false for any other box.
    bool tableEnter(QObject *watched);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
