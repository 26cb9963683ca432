#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class FlexGridEditor;

// The quantitative measurement rows as an editable grid: two caption, value and normal-value
// triples side by side. Edits stay in the grid; the table is not written.
class frmResultTables : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmResultTables(QWidget *parent = nullptr);

    void Form_Load() override;
    void grdTable_EnterCell();

    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
};
