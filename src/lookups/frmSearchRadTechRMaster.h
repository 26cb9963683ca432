#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Search Radiologist": the request master's pick list of radiologists by name or code. The
// request master writes SearchText and shows it modally; Select writes the chosen name, then the
// code, into the request master's radiologist boxes, whose change handling goes on from there.
// It answers nothing through members of its own.
class frmSearchRadTechRMaster : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchRadTechRMaster(QWidget *parent = nullptr);

    QString SearchText;

    void Form_Load() override;
    void SearchRadiologists();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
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
    void setHeader(const QString &format);
};
