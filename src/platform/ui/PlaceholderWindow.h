#pragma once
#include <QDialog>

namespace ui {

// Stands in for a window that is not built yet, so that its callers can already open it by its
// name and write the public properties they pass:
//
//     class frmSearch : public ui::PlaceholderWindow
//     {
//     public:
//         frmSearch() : PlaceholderWindow(QStringLiteral("frmSearch")) {}
//         QString Criteria;       // what callers write
//         bool Valid = false;     // what they read; a placeholder never makes it true
//     };
//
// It shows its name and a Close button, and closes as rejected. Its own issue replaces the class.
class PlaceholderWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PlaceholderWindow(const QString &name, QWidget *parent = nullptr);

    QString name() const { return objectName(); }
};

} // namespace ui
