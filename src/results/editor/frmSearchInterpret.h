#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QPointer>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmResultEntry;

// "Coded Interpretation": a pick list of the current department's templates of a reader, an
// exam and a sex, with a preview of the highlighted one. Select appends the template to the
// result window the opener named and writes its code there. The opener sets the reader, exam,
// sex and target boxes (lblIndicator "frmRetrieve" and ResultWindow) before showing it.
class frmSearchInterpret : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchInterpret(QWidget *parent = nullptr);

    void Form_Load() override;

    // The pick-list members every list window carries. Query and Criteria are stored but read
    // empty; ResultCode is never filled and Valid stays False: the choice goes to the result
    // window.
    QString SearchCaption;
    void setQuery(const QString &query) { m_query = query; }
    QString Query() const { return {}; }
    void setCriteria(const QString &criteria) { m_criteria = criteria; }
    QString Criteria() const { return {}; }
    QString ResultCode() const { return {}; }
    bool Valid() const { return m_valid; }
    // What Criteria was last set to, for the window's own use and its tests.
    const QString &storedCriteria() const { return m_criteria; }

    // The result window Select writes into.
    QPointer<frmResultEntry> ResultWindow;

    void Search();
    void ShowPreview();
    void FormatGrid();
    void Form_Activate();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdRadio_Click();
    void chkAutoSearch_Click();
    void chkViewAll_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *txtRadio = nullptr;
    QLineEdit *txtRadioID = nullptr;
    QPushButton *cmdRadio = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QCheckBox *chkAutoSearch = nullptr;
    QCheckBox *chkViewAll = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    FlexGrid *grdDispWindow = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblPrevInter = nullptr;
    QLabel *lblExamID = nullptr;
    QLabel *lblGender = nullptr;
    QLabel *lblIndicator = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool searchKey(int key);
    void rowChanged();

    QString m_query;
    QString m_criteria;
    bool m_valid = false;
    bool m_autoSearch = false;
    bool m_typed = false;
    bool m_activatedByShow = false;
};
