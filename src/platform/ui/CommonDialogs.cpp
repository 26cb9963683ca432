/*
 * Runs the colour, file and font dialogs and hands back the user's choice, or no value on cancel.
 * Each public function passes the active window as parent to the current DialogService, which is
 * the installed one or else the Qt one built on first use. Functions taking a request send the
 * answer through answered(), which turns a cancel into an exception if the request wants that.
 * File filters go through qtFilter on the way to Qt, and a saved name gets its default extension
 * on the way back.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/types/RuntimeError.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace ui {

namespace {

QString selectedFilter(const FileRequest &request)
{
    const QStringList filters = qtFilter(request.filter).split(QStringLiteral(";;"));
    // filterIndex 0 and 1 both give the first filter, and 2 of "A|*.a|B|*.b" gives "B (*.b)". An
    // index past the end gives an empty string, as value() does not fail.
    return filters.value(std::max(0, request.filterIndex - 1));
}

QString startPath(const FileRequest &request)
{
    if (request.fileName.isEmpty())
        return request.directory;
    if (request.directory.isEmpty())
        return request.fileName;
    return request.directory + '/' + request.fileName;
}

class QtDialogService final : public DialogService
{
public:
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        // Qt reports a cancelled colour dialog as an invalid colour.
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

    std::optional<QString> chooseOpenFile(QWidget *parent, const FileRequest &request) override
    {
        // Qt reads the filter to preselect from this variable and writes the user's pick back into
        // it; only the path is answered.
        QString filter = selectedFilter(request);
        const QString path = QFileDialog::getOpenFileName(parent, request.title, startPath(request),
                                                          qtFilter(request.filter), &filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> chooseSaveFile(QWidget *parent, const FileRequest &request) override
    {
        QString filter = selectedFilter(request);
        // Without 0x2 the old dialog overwrote silently.
        const QFileDialog::Options options = (request.flags & 0x2) ? QFileDialog::Options()
                                                                   : QFileDialog::DontConfirmOverwrite;
        const QString path = QFileDialog::getSaveFileName(parent, request.title, startPath(request),
                                                          qtFilter(request.filter), &filter, options);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<FontChoice> chooseFont(QWidget *parent, const FontRequest &request) override
    {
        QFont initial(request.initial.name);
        // Qt refuses point sizes of 0 or less, so an unset size keeps the font's default.
        if (request.initial.size > 0)
            initial.setPointSizeF(request.initial.size);
        initial.setBold(request.initial.bold);
        initial.setItalic(request.initial.italic);
        initial.setUnderline(request.initial.underline);
        initial.setStrikeOut(request.initial.strikethru);
        QFontDialog dialog(initial, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont f = dialog.selectedFont();
        // Qt's dialog has no colour: the effects keep the colour the selection had.
        return FontChoice{f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline(), f.strikeOut(),
                          request.initial.color};
    }
};

// Not owned: whoever installs a service keeps it alive until another, or nullptr, takes its place.
DialogService *installedDialogs = nullptr;

DialogService &service()
{
    static QtDialogService real;
    return installedDialogs ? *installedDialogs : real;
}

template <class T> std::optional<T> answered(std::optional<T> answer, bool cancelError)
{
    if (!answer && cancelError)
        throw rt::RuntimeError(rt::CancelError);
    return answer;
}

QString withDefaultExt(const QString &path, const QString &defaultExt)
{
    // "report" with "doc" becomes "report.doc"; whatever follows the last dot counts as an
    // extension, so "v1.2" stays as it is.
    if (defaultExt.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + defaultExt;
}

} // namespace

DialogService *setDialogService(DialogService *service)
{
    DialogService *previous = installedDialogs;
    installedDialogs = service;
    return previous;
}

QString qtFilter(const QString &filter)
{
    if (!filter.contains('|'))
        return filter;
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Parts go in pairs, and a last description without a pattern is dropped. "JPEG|*.jpg;*.jpeg"
    // becomes "JPEG (*.jpg *.jpeg)", as Qt separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(';', ' ') + ')';
    return filters.join(QStringLiteral(";;"));
}

std::optional<QColor> colorDialog(const QColor &initial)
{
    return service().chooseColor(QApplication::activeWindow(), initial);
}

std::optional<QColor> colorDialog(const ColorRequest &request)
{
    return answered(colorDialog(request.initial), request.cancelError);
}

std::optional<QString> openFileDialog(const FileRequest &request)
{
    return answered(service().chooseOpenFile(QApplication::activeWindow(), request), request.cancelError);
}

std::optional<QString> saveFileDialog(const FileRequest &request)
{
    const std::optional<QString> path =
        answered(service().chooseSaveFile(QApplication::activeWindow(), request), request.cancelError);
    if (!path)
        return path;
    // Added after the service has answered, so an installed service's names get the extension as
    // well.
    return withDefaultExt(*path, request.defaultExt);
}

std::optional<FontChoice> fontDialog(const FontRequest &request)
{
    return answered(service().chooseFont(QApplication::activeWindow(), request), request.cancelError);
}

} // namespace ui
