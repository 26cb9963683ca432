#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Search Radiographer": the pick list of radiographers, which writes its pick straight into
// the window that opened it. The opener writes SearchText and, after it, the caption of
// lblIndicator, which names that window: "frmResultEntry" (the code into txtRadTechID, the name
// into txtRadTech), "frmFilmsReleased", or anything else for the film inventory window (the code
// into txtRadCode, the name into lblRadTech). Closing forgets the indicator.
class frmSearchRadTech : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchRadTech(QWidget *parent = nullptr);

    static const QString ResultEntry;
    static const QString FilmsReleased;

    QString SearchText;

    void Form_Load() override;
    void done(int result) override;
    void SearchRadTech();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblIndicator = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdSelect = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
};
