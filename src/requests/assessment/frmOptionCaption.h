#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The input box "Set option description :" in which a user renames a patient-type option of the
// assessment window. Answer is the text of an OK, empty after Cancel.
class frmOptionCaption : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmOptionCaption(QWidget *parent = nullptr);

    QString Answer;

    void Form_Load() override;

    QLineEdit *txtCaption = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
