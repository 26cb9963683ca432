#include "platform/ui/BuiltState.h"

#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <algorithm>

namespace {

// A control whose inner widgets are its own business: it is noted, what lies inside it is not.
bool builtStateKeepsInside(const QWidget &widget)
{
    return qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget)
           || qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QAbstractScrollArea *>(&widget);
}

// The views inside a grid or a list draw what their owner holds; their scroll bars and
// viewports show and hide by themselves.
bool builtStateSkips(const QWidget &widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(&widget);
    return widget.isWindow()
           || (area && !qobject_cast<const QTextEdit *>(area) && !qobject_cast<const QPlainTextEdit *>(area));
}

void builtStateWalk(QWidget &parent, std::vector<QWidget *> &found)
{
    for (QObject *child : parent.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || builtStateSkips(*widget))
            continue;
        found.push_back(widget);
        if (!builtStateKeepsInside(*widget))
            builtStateWalk(*widget, found);
    }
}

bool hiddenOnPurpose(const QWidget &widget)
{
    return widget.testAttribute(Qt::WA_WState_Hidden) && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// An option in an exclusive group keeps one option of it on: the group lets go while its ticks
// are set.
void setTickFreely(QAbstractButton &button, bool checked)
{
    QButtonGroup *group = button.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

} // namespace

namespace ui {

void BuiltState::capture(QWidget &window)
{
    m_controls.clear();
    std::vector<QWidget *> found;
    builtStateWalk(window, found);
    for (QWidget *widget : found) {
        Control c;
        c.widget = widget;
        // Only a control turned off itself: one off because its frame is off follows the frame.
        c.enabled = !widget->testAttribute(Qt::WA_ForceDisabled);
        c.hidden = hiddenOnPurpose(*widget);
        if (const auto *box = qobject_cast<QLineEdit *>(widget))
            c.text = box->text();
        else if (const auto *text = qobject_cast<QTextEdit *>(widget))
            c.text = text->toHtml();
        else if (const auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            c.text = plain->toPlainText();
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            c.checked = button->isChecked();
        else if (const auto *label = qobject_cast<QLabel *>(widget))
            c.text = label->text();
        else if (const auto *list = qobject_cast<QComboBox *>(widget)) {
            c.index = list->currentIndex();
            c.text = list->currentText();
        } else if (const auto *grid = qobject_cast<FlexGrid *>(widget)) {
            c.rows = grid->Rows();
            c.cols = grid->Cols();
            c.fixedRows = grid->FixedRows();
            c.fixedCols = grid->FixedCols();
            for (int row = 0; row < c.rows; ++row)
                for (int col = 0; col < c.cols; ++col)
                    c.cells << grid->TextMatrix(row, col);
        }
        m_controls.push_back(std::move(c));
    }
}

void BuiltState::restore() const
{
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(m_controls.size());
    for (const Control &c : m_controls)
        if (c.widget)
            quiet.emplace_back(c.widget.data());
    // Every tick goes off before the built ones come back on, so an exclusive pair never
    // holds two.
    for (const Control &c : m_controls)
        if (auto *button = qobject_cast<QAbstractButton *>(c.widget.data()); button && button->isCheckable())
            setTickFreely(*button, false);
    for (const Control &c : m_controls) {
        QWidget *widget = c.widget.data();
        if (!widget)
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(widget)) {
            box->setText(c.text);
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            text->setHtml(c.text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            plain->setPlainText(c.text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->isCheckable() && c.checked)
                setTickFreely(*button, true);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->clear();   // a picture shown since goes too: the same text alone would keep it
            label->setText(c.text);
        } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
            // A list filled after it was built starts on its first item, as it did the first time.
            const int index = c.index >= 0 ? c.index : (list->count() > 0 && !list->isEditable() ? 0 : -1);
            if (index < list->count())
                list->setCurrentIndex(index);
            if (list->isEditable())
                list->setEditText(c.text);
        } else if (auto *grid = qobject_cast<FlexGrid *>(widget)) {
            grid->Clear();
            grid->setCols(std::max(c.cols, grid->Cols()));
            grid->setRows(std::max(c.rows, grid->Rows()));
            grid->setFixedCols(c.fixedCols);
            grid->setFixedRows(c.fixedRows);
            grid->setCols(c.cols);
            grid->setRows(c.rows);
            for (int row = 0; row < c.rows; ++row)
                for (int col = 0; col < c.cols; ++col)
                    if (const QString &cell = c.cells.at(row * c.cols + col); !cell.isEmpty())
                        grid->setTextMatrix(row, col, cell);
        }
        widget->setEnabled(c.enabled);
        if (c.hidden)
            widget->hide();
        else if (hiddenOnPurpose(*widget))
            widget->show();
    }
}

} // namespace ui
