#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"
#include "requests/shared/RequestFormDiag.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Printing of Request": the department's clinic requests whose request form waits to be
// printed. Printed lines are hidden unless asked for, and coloured; a search by last name,
// admission or hospital number lists every matching line plainly. "&Print" previews the form of
// the chosen line and marks the line printed when the preview closes.
class frmRequestPrinting : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRequestPrinting(QWidget *parent = nullptr);

    void Form_Load() override;
    void chkShow_Click();
    void txtSearch_Change();
    void cmdPrint_Click();
    void cmdClose_Click();
    void lblOpenAddInfo_Click();
    void lblCloseAddInfo_Click();
    void Label12_Click();

    // Whether printed lines are shown; the close box keeps it for the next opening, "&Close"
    // clears it.
    bool ShowPrinted = false;
    // The colour of a printed line's cells (light orange).
    static const QColor PrintedColor;

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QComboBox *cboSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdRequest = nullptr;
    QCheckBox *chkShow = nullptr;
    QFrame *Shape4 = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QGroupBox *frmAddInfo = nullptr;
    QLineEdit *txtMedia = nullptr;
    QLineEdit *txtCreatinine = nullptr;
    QLineEdit *txtEKG = nullptr;
    QLineEdit *txtOximeter = nullptr;
    QLineEdit *txtParticular = nullptr;
    QLineEdit *txtRelevant = nullptr;
    QLineEdit *txtPrecaution = nullptr;
    QLineEdit *txtContactNum = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QPushButton *Label12 = nullptr;

private:
    void buildUi();
    void connectSignals();
    void loadWindow();
    void InitGrid();
    void LoadQueue();
    void LoadAdditionalInfo();
    requestform::DiagBoxes diagBoxes() const;
    // Fills the grid's lines from the queue procedure's rows; printed ones hidden and coloured
    // when `asQueue`.
    void fillLines(const QString &mode, const QString &text, bool asQueue);
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
