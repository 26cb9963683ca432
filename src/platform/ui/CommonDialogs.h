#pragma once
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace ui {

// What the open-file dialog is asked: a filter in Qt's form ("JPEG Files (*.jpg)"), a title
// (empty: the toolkit's own) and the folder it starts in (empty: the last one used).
struct OpenFileRequest
{
    QString filter;
    QString title;
    QString directory;
};

// The toolkit's common dialogs, as message boxes are: the real ones are Qt's modal dialogs, tests
// script them. A cancelled dialog answers nullopt.
class DialogService
{
public:
    virtual ~DialogService() = default;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // The full path of the chosen file.
    virtual std::optional<QString> chooseOpenFile(QWidget *parent, const OpenFileRequest &request) = 0;
};

// The colour dialog, starting from `initial`.
std::optional<QColor> colorDialog(const QColor &initial);
// The open-file dialog; only an existing file can be chosen.
std::optional<QString> openFileDialog(const OpenFileRequest &request);

// Installs the service the two use; nullptr goes back to the real dialogs. Returns the one it
// replaces. The caller keeps ownership.
DialogService *setDialogService(DialogService *service);

} // namespace ui
