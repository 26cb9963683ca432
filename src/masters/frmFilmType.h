#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;

// The film type picker: the X-ray department's film sizes with a count per size (one digit typed
// in the count column); OK hands the sizes counted back as one text, "(2)8x10;(1)14x17". The
// caller shows it modally and reads Films after it closes; empty when nothing was counted or the
// picker was closed. Nothing in the program opens it yet.
class frmFilmType : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmFilmType(QWidget *parent = nullptr);
    void Form_Load() override;

    const QString &Films() const { return m_films; }

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Shape1 = nullptr;
    FlexGrid *grdFilms = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdOk_Click();

private:
    void grdFilms_KeyPress(int *keyAscii);

    QString m_films;
};
