#pragma once
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace ui {

// What a file dialog is asked, as the old common dialog control was told before it was shown.
// The filter is in Qt's form ("JPEG Files (*.jpg)") or in the old control's form of description
// and pattern pairs ("Text Files(*.txt)|*.txt|All Files(*.*)|*.*"); filterIndex counts its pairs
// from 1 (0: the first). A chosen name without an extension gets defaultExt. The flags are the
// old control's (0x2 ask before overwriting, 0x4 hide the read-only box, 0x800 the folder must
// exist, 0x1000 the file must exist); an open dialog always wants an existing file.
struct FileRequest
{
    QString filter;
    QString title;          // empty: the toolkit's own
    QString directory;      // empty: the last one used
    int filterIndex = 0;
    QString defaultExt;
    QString fileName;       // proposed
    unsigned flags = 0;
    // Cancel throws rt::RuntimeError(rt::CancelError) instead of answering nullopt.
    bool cancelError = false;
};
using OpenFileRequest = FileRequest;

// A font as the font dialog shows and answers it.
struct FontChoice
{
    QString name;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    QColor color;

    bool operator==(const FontChoice &) const = default;
};

// The old control's font flags: 0x1 screen fonts, 0x2 printer fonts, 0x100 the effects
// (strike-through, underline, colour), 0x200 an Apply button.
struct FontRequest
{
    FontChoice initial;
    unsigned flags = 0;
    bool cancelError = false;
};

struct ColorRequest
{
    QColor initial;
    unsigned flags = 0;
    bool cancelError = false;
};

// The toolkit's common dialogs, as message boxes are: the real ones are Qt's modal dialogs, tests
// script them. A cancelled dialog answers nullopt.
class DialogService
{
public:
    virtual ~DialogService() = default;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // The full path of the chosen file.
    virtual std::optional<QString> chooseOpenFile(QWidget *parent, const FileRequest &request) = 0;
    virtual std::optional<QString> chooseSaveFile(QWidget *parent, const FileRequest &request) = 0;
    virtual std::optional<FontChoice> chooseFont(QWidget *parent, const FontRequest &request) = 0;
};

// The colour dialog, starting from `initial`.
std::optional<QColor> colorDialog(const QColor &initial);
std::optional<QColor> colorDialog(const ColorRequest &request);
// The open-file dialog; only an existing file can be chosen.
std::optional<QString> openFileDialog(const FileRequest &request);
// The save dialog; the answer carries defaultExt when the user typed a name without one.
std::optional<QString> saveFileDialog(const FileRequest &request);
std::optional<FontChoice> fontDialog(const FontRequest &request);

// The old control's filter as Qt's ("Text(*.txt)|*.txt" -> "Text(*.txt) (*.txt)"); a filter
// in Qt's form comes back unchanged.
QString qtFilter(const QString &filter);

// Installs the service the dialogs use; nullptr goes back to the real dialogs. Returns the one it
// replaces. The caller keeps ownership.
DialogService *setDialogService(DialogService *service);

} // namespace ui
