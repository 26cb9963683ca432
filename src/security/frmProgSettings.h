#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class RecordPick; }

// "Add/ Edit Program Settings": the rights catalogue that the user rights editor offers, listed
// by a search text; an entry is added or edited and saved. Save after Add adds an entry; Save
// after Edit updates the entry chosen in the list: a code typed over the chosen one is no entry,
// and Save refuses it. Choosing an entry while adding ends the addition.
class frmProgSettings : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmProgSettings(QWidget *parent = nullptr);
    ~frmProgSettings() override;

    void Form_Load() override;
    void done(int result) override;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtSearchText = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdAccess = nullptr;
    QGroupBox *fmeProperties = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QCheckBox *chkStatus = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void search();
    void choose();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // Properties frame, Add, Edit and Save: the window's state.
    void setState(bool properties, bool addEdit, bool save);

    std::unique_ptr<ui::RecordPick> m_chosen;   // the code of the entry chosen in the list
    records::LoadedRecord m_loaded;     // the entries as the list shows them
    bool m_adding = false;                      // Add, not Edit, opened the properties
};
