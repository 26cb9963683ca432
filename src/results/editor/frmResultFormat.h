#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;

// The result formats as a pick list: a double click makes the row's format the selected one
// (SelectedResultFormat) and leaves the list open.
class frmResultFormat : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmResultFormat(QWidget *parent = nullptr);

    void Form_Load() override;
    void grdResultFormat_DblClick();

    QGroupBox *fraResultFormat = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    FlexGrid *grdResultFormat = nullptr;
};
