#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The options window of a lending report: the user picks the order of the report and views it.
// The borrowed-films and the returned-films windows are this one design with their own
// captions, template and parameters.
class LendingReportWindow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    struct Design
    {
        const char *name;                  // the window's object name
        const char *caption;
        const char *banner;
        const char *templatePath;          // under the program folder, as the launcher takes it
        const char *title;                 // the report window's caption
        std::vector<const char *> orders;  // the options' captions; option i stands for letter 'A' + i
        bool letterTwice;                  // the template takes the letter as parameters 2 and 3
    };

    void Form_Load() override;
    void cmdView_Click();
    // The letter of the first chosen option ("A" when, oddly, none is).
    QString SortLetter() const;
    // Opens the report in the chosen order: a missing template is told and nothing else happens.
    void ShowReport(const QString &letter);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::vector<QRadioButton *> optSort;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    LendingReportWindow(const Design &design, QWidget *parent);

private:
    const Design &m_design;
};
