#include "shell/frmMain.h"

#include <QLabel>

frmMain::frmMain(const QString &databaseDescription, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Diagnostic Imaging - %1").arg(QStringLiteral(APP_VERSION)));
    auto *label = new QLabel(QStringLiteral("Connected to the %1.").arg(databaseDescription), this);
    label->setMargin(24);
    setCentralWidget(label);
    resize(800, 500);
}
