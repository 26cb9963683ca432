#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }

// "Films Build File": the current department's film sizes, listed, added and changed. With
// unified sections the department options switch the program's department, which stays current
// after the window closes. Opened modally from the main window's build-file panel.
class frmBuildFilms : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBuildFilms(QWidget *parent = nullptr);
    ~frmBuildFilms() override;

    void Form_Load() override;
    void done(int result) override;
    void LoadFilmList();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();
    void grdFilms_Click();
    // Leaving the code box: a code the department has already is refused and emptied.
    void txtCode_Validate();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *fraDataEntry = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QCheckBox *chkActive = nullptr;
    QGroupBox *fraList = nullptr;
    FlexGrid *grdFilms = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdClose = nullptr;
    // Options 1 to 10, one per active department of the user; 0 is not used.
    std::array<QRadioButton *, 11> optDepartment{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void openingSteps();
    void log(const QString &text) const;
    // Runs a write; a failure is shown with its own text and false returned.
    bool written(const std::function<void()> &write);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    records::LoadedRecord m_loaded;     // the department's sizes as the list shows them
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
