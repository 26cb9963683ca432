#include "platform/ui/BuiltState.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Options.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A control whose inner widgets are its own business: it is noted, what lies inside it is not.
bool builtStateKeepsInside(const QWidget &widget)
{
    // A tab bar shows and hides its own scroll arrows.
    return qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget)
           || qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QAbstractScrollArea *>(&widget)
           || qobject_cast<const QTabBar *>(&widget);
}

// A list of items the window fills or ticks, as a user sees it.
bool isItemList(const QWidget &widget)
{
    return qobject_cast<const QListWidget *>(&widget) || qobject_cast<const QTreeWidget *>(&widget);
}

// The views inside a grid draw what their owner holds; scroll bars and viewports show and hide
// by themselves.
bool builtStateSkips(const QWidget &widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(&widget);
    return widget.isWindow()
           || (area && !qobject_cast<const QTextEdit *>(area) && !qobject_cast<const QPlainTextEdit *>(area)
               && !isItemList(*area));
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

} // namespace

namespace ui {

void BuiltState::capture(QWidget &window)
{
    m_controls.clear();
    m_window = &window;
    m_focus = window.focusWidget();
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
        else if (const auto *when = qobject_cast<QDateTimeEdit *>(widget))
            c.when = when->dateTime();
        else if (const auto *spin = qobject_cast<QSpinBox *>(widget))
            c.number = spin->value();
        else if (const auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
            c.number = spin->value();
        else if (const auto *slider = qobject_cast<QAbstractSlider *>(widget))
            c.number = slider->value();
        else if (const auto *list = qobject_cast<QListWidget *>(widget)) {
            c.index = list->currentRow();
            for (int i = 0; i < list->count(); ++i)
                c.listItems.emplace_back(list->item(i)->clone());
        } else if (const auto *tree = qobject_cast<QTreeWidget *>(widget)) {
            c.index = tree->currentItem() ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                c.treeItems.emplace_back(tree->topLevelItem(i)->clone());
        }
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
            ui::setTickFreely(*button, false);
    for (const Control &c : m_controls) {
        QWidget *widget = c.widget.data();
        if (!widget)
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(widget)) {
            box->setText(c.text);
        } else if (auto *when = qobject_cast<QDateTimeEdit *>(widget)) {
            when->setDateTime(c.when);
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            spin->setValue(int(c.number));
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
            spin->setValue(c.number);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
            slider->setValue(int(c.number));
        } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
            list->clear();
            for (const auto &item : c.listItems)
                list->addItem(item->clone());
            list->setCurrentRow(c.index);
        } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
            tree->clear();
            for (const auto &item : c.treeItems)
                tree->addTopLevelItem(item->clone());
            tree->setCurrentItem(tree->topLevelItem(c.index));
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            text->setHtml(c.text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            plain->setPlainText(c.text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->isCheckable() && c.checked)
                ui::setTickFreely(*button, true);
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
    // The keyboard goes where it went at the first showing: to the control the constructor gave
    // it, else, as then, to the first control in the tab order when the window comes up.
    if (m_window && m_window->isWindow() && !m_window->isVisible()) {
        if (m_focus)
            m_focus->setFocus();
        else if (QWidget *remembered = m_window->focusWidget())
            remembered->clearFocus();
    }
}

} // namespace ui
