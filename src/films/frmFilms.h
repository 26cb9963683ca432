#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class FlexGrid;
class FlexGridEditor;
class QPushButton;
namespace films { class CountGridEditor; }

// "Films Entry": the film counts of one request line by the department's film sizes (at most
// seven, by code). The opener writes Film1 to Film7 (Film[0] to Film[6]) from the line, shows
// the window and writes them back: every closing hands back the counts the grid holds, Cancel
// included; when the department has no film size the opener's own counts come back. Film8 is the
// count of row 8, which carries no size.
class frmFilms : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmFilms(QWidget *parent = nullptr);
    ~frmFilms() override;

    std::array<qint16, 8> Film{};   // Film1 to Film8

    void Form_Load() override;
    void done(int result) override;
    void cmdSave_Click();
    void cmdClose_Click();
    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change() {}      // the box writes every change into the cell itself
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int key);
    void txtEntry_KeyPress(int *keyAscii);

    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void connectSignals();
    // Whether the closing may go on; it takes the counts when it does.
    bool Form_Unload();
    QStringList countCells() const;
    bool countsEntered();

    bool m_loadFailed = false;
    std::unique_ptr<films::CountGridEditor> m_editor;
};
