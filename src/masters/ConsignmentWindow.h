#pragma once
#include "masters/ConsignmentLists.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The window of one consignment list: the list in a grid, and one item added at a time with
// "ADD ITEM". The department's window and the catheterisation laboratory's are this one design
// (frmInvConsign, frmCathLabCon); what differs is told by the Design each hands over.
class ConsignmentWindow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    struct Design
    {
        QString name;               // the window's name
        QString caption;
        QString secondLabel;        // the label of Text2
        consignment::List list;
        std::vector<int> widths;    // twips, from grid column 0 on
        bool emptyAfterAdd;         // both boxes are emptied after an add
    };

    void Form_Load() override;
    void cmdSave_Click();

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *cmdSave = nullptr;
    FlexGrid *grdDetails = nullptr;

protected:
    explicit ConsignmentWindow(Design design, QWidget *parent = nullptr);

private:
    void buildUi();
    void LoadConsignmentList();
    bool ItemCodeExists() const;

    const Design m_design;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
