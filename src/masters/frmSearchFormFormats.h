#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Search List": the current department's result form formats, or the film sizes of its section
// type, filtered by the code the caller passed, under a band naming the list and the hospital and
// over the count of the rows listed. The caller sets Criteria ("FILMS" for films, any
// other value formats), FormatID and FormatName, shows the window modally and reads FormatID and
// FormatName back: a chosen row replaces both, Cancel leaves them as they were. The shared
// instance keeps the three between openings.
class frmSearchFormFormats : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchFormFormats(QWidget *parent = nullptr);

    QString FormatID;
    QString FormatName;
    QString Criteria;

    void Form_Load() override;
    void LoadList();
    void cmdSelect_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QCheckBox *chkAutoSearch = nullptr;
    FlexGrid *grdDispWindow = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    bool listsFilms() const;
    void buildUi();
    void connectSignals();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
