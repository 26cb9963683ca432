#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// "Inpatient Census": the hospital's admitted patients of the server's day, by nursing station
// or in one alphabetical list. View has the census prepared on the server, then previews it; the
// window stays open behind the report.
class frmCensus : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCensus(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdView_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QRadioButton *, 2> optCensus{};
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    bool ShowCensus();
};
