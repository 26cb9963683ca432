#include "platform/ui/CommonDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace ui {

namespace {

class QtDialogService final : public DialogService
{
public:
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

    std::optional<QString> chooseOpenFile(QWidget *parent, const OpenFileRequest &request) override
    {
        const QString path = QFileDialog::getOpenFileName(parent, request.title, request.directory, request.filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

DialogService *installed = nullptr;

DialogService &service()
{
    static QtDialogService real;
    return installed ? *installed : real;
}

} // namespace

DialogService *setDialogService(DialogService *service)
{
    DialogService *previous = installed;
    installed = service;
    return previous;
}

std::optional<QColor> colorDialog(const QColor &initial)
{
    return service().chooseColor(QApplication::activeWindow(), initial);
}

std::optional<QString> openFileDialog(const OpenFileRequest &request)
{
    return service().chooseOpenFile(QApplication::activeWindow(), request);
}

} // namespace ui
