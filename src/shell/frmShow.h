#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QTimer;

// A window that closes itself a second after it is loaded.
class frmShow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmShow(QWidget *parent = nullptr);

    void Form_Load() override;
    void Timer1_Timer();

    QTimer *Timer1 = nullptr;
};
