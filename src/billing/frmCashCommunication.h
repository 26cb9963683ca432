#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Paid Assessment": the department's paid cash assessments for a typed name, one of whose
// receipts, with every item code it paid, is handed to the cash assessment window. Nothing in
// the program opens it yet.
class frmCashCommunication : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCashCommunication(QWidget *parent = nullptr);

    void Form_Load() override;
    void LoadPaidAssessments(const QString &searchText);
    void InitListingGrid();
    void cmdSearch_Click();
    void cmdProcess_Click();
    void cmdClose_Click();

    // The receipt of the row last processed.
    const QString &OrNumber() const { return m_orNumber; }

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdListing = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();

    QString m_orNumber;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
