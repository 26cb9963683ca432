#include "database/Database.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

static bool haveDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("No display: run it under a desktop session, or headless with "
                   "QT_QPA_PLATFORM=offscreen (or inside xvfb-run).\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imaging-client"));

    const db::Settings settings = db::Settings::load();
    std::unique_ptr<db::Connection> connection;
    try {
        connection = database::open(settings);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Vezarorizi Ruzader Azaduz"),
                              QStringLiteral("Cannot open the database.\n\n%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    frmMain window(settings.describe());
    window.show();
    return app.exec();
}
