#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QLabel;

// The splash window with the hospital's name. The start-up closes it when it is open.
class frmSplash : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    void Form_Load() override;

    QLabel *lblHospName = nullptr;
};
