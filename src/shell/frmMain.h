#pragma once
#include <QMainWindow>

// The main window. Until the start-up lands it only shows which database it opened.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(const QString &databaseDescription, QWidget *parent = nullptr);
};
