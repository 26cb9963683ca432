#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLineEdit;
class QPushButton;

// "List of Cash Patient": the department's paid cash items, one row per item under its O.R.
// number. A double click takes the row's patient to the cash patient window, which enters the
// paid examinations as an out-patient request. It reads only.
class frmCashList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCashList(QWidget *parent = nullptr);
    void Form_Load() override;

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdClose = nullptr;
    FlexGrid *grdResult = nullptr;

    void cmdSearch_Click();
    void grdResult_DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void showDesignedHeadings();
    // Lists the department's paid items matching the text; false (after the warning) on failure.
    bool list(const QString &text, bool bindEmpty);

    bool m_loaded = false;
};
