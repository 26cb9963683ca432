#pragma once
#include "films/CountGridSlots.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class QPushButton;

// "Films Entry": the film counts of one request line by the department's film sizes (at most
// seven, by code). The opener writes Film1 to Film7 (Film[0] to Film[6]) from the line, shows
// the window and writes them back: every closing hands back the counts the grid holds, Cancel
// included; when the department has no film size the opener's own counts come back. Film8 is the
// count of row 8, which carries no size.
class frmFilms : public QDialog, public ui::Form, public films::CountGridSlots
{
    Q_OBJECT
public:
    explicit frmFilms(QWidget *parent = nullptr);

    std::array<qint16, 8> Film{};   // Film1 to Film8

    void Form_Load() override;
    void done(int result) override;
    void cmdSave_Click();
    void cmdClose_Click();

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
};
