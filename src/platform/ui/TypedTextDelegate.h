#pragma once
#include <QStyledItemDelegate>

namespace ui {

// The lists' cells show a stored text as it was typed: the backtick a stored name holds for an
// apostrophe is drawn as the apostrophe, while the cell keeps the stored form for the code that
// reads it. The flex grids draw through it, and the window frame gives it to every other list
// of a window as the window is shown (ui::show, ui::showModal).
class TypedTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

} // namespace ui
