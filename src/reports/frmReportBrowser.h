#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace shell { class DepartmentOptions; }

// The report browser: a column of menu buttons, each showing a panel of report buttons, some of
// which open a side panel; the description box repeats the name of the report button under the
// pointer. One shared instance, created once the hospital and the user's department are known
// and never unloaded: Close only hides it, so the next opening finds the same panel.
//
// The design measures in twips, fifteen to a pixel. Every panel has a fixed size and clips its
// buttons, so a button placed beyond its panel's height or width can be neither seen nor clicked.
// The controls that rights, settings and the site adjust are bound to their commands
// (frmReportBrowserCommands.h), and the window changes them through the command registry too.
class frmReportBrowser : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmReportBrowser(QWidget *parent = nullptr);
    ~frmReportBrowser() override;

    // The load step, once; later showings find the window as it was left.
    void Form_Load() override;
    void Form_Activate();
    void Form_Resize();

    // The menu button's mouse event: the window switches on a press.
    void btnMenu1_MouseDown(int index);
    void cmdClose_Click();
    void cmdRadReport_MouseMove(int index);
    void optDepartment_Click(int index);

    void HideAllPanels();
    void HideSubPanels();
    void HideSidePanels();
    void ShowExamListReport();

    // A report button or panel by its name ("cmdRadReport(7)", "mnuCensusDaily",
    // "pctFinancialReport"); nullptr for a name the window does not have.
    QPushButton *button(const QString &name) const;
    QFrame *panel(const QString &name) const;
    // Whether the button shows inside its panel (the panel itself may be hidden).
    bool isSeen(const QPushButton *button) const;

    qint16 SelectedMenu = -1;

    std::array<QLabel *, 16> lblLabel{};
    std::array<QLabel *, 15> Label1{};
    std::array<QToolButton *, 6> btnMenu1{};
    std::array<QRadioButton *, 12> optDepartment{};
    QPushButton *cmdClose = nullptr;
    QFrame *Shape6 = nullptr;
    QFrame *pctReports = nullptr;
    QFrame *Picture1 = nullptr;
    QPlainTextEdit *txtDescription = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void buildPanels();
    void buildButtons();
    void runButton(const QString &name);
    void cmdXrayFilmConsump_Click();
    void showSidePanel(const QString &name);
    void configureFifthMenu();
    void applySiteHeights();

    // Visibility, enabled state and captions go through the command registry for the controls
    // bound to a command, so a later rights pass and the window agree.
    void setShown(QWidget *control, bool visible);
    void setCaption(QWidget *control, const QString &caption);
    void setHeight(QFrame *frame, int twips);
    void bindCommand(const char *command, QWidget *control);

    std::map<QString, QPushButton *> m_buttons;
    std::map<QString, QFrame *> m_panels;
    std::map<const QWidget *, QString> m_commands;
    std::unique_ptr<shell::DepartmentOptions> m_departments;
    bool m_loaded = false;
};
