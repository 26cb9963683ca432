#pragma once
#include "lookups/ListQuery.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Search List": the pick list of every look-up. The look-up writes SearchCaption, Criteria and
// Query, shows it modally and reads Valid and, when true, ResultCode (column 2 of the row the user
// chose). The list runs again with the search box's text after every key that changes it.
class frmSearch : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearch(QWidget *parent = nullptr);

    QString SearchCaption;
    lookups::ListQuery Query;        // its ListQuery::Criteria place takes the search text
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    void Form_Load() override;

    QFrame *Shape2 = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblHospital = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    FlexGrid *grdDispWindow = nullptr;
    QLabel *lblTotalCap = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdRegister = nullptr;

    void cmdSelect_Click();
    void cmdRegister_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void applyColorScheme();
    void runListQuery();
    void txtSearchStr_KeyDown(int key);
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void grdDispWindow_KeyPress(int *keyAscii);
    void grdDispWindow_DblClick();
    bool hasResultRows() const;

    bool m_typing = false;
};
