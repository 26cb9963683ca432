#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Windows.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include <algorithm>

FlexGridEditor::FlexGridEditor(FlexGrid *grid)
    : QLineEdit(grid), m_grid(grid)
{
    hide();
    connect(this, &QLineEdit::textChanged, this, &FlexGridEditor::copyIntoCell);
    // The window's own steps may put the cell's text in again (the same text: no change, but the
    // selection gone).
    connect(this, &QLineEdit::selectionChanged, this, &FlexGridEditor::keepSelectedWhileUntouched);
    // A tick box or an option of its window changes only once the cell typed in is ended.
    ui::endOpenCellsBeforeStateChanges();
}

void FlexGridEditor::placeOverCurrentCell()
{
    setText(m_grid->Text());
    selectAll();
    m_placedUntouched = true;
    m_grid->ensureVisible(m_grid->Row(), m_grid->Col());
    setGeometry(m_grid->CellRect());
    show();
    raise();
}

void FlexGridEditor::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    m_windows = ui::Form::formsAround(*this);
}

bool FlexGridEditor::windowGoing() const
{
    return std::any_of(m_windows.begin(), m_windows.end(), [](const ui::Form *w) { return !ui::Form::formIsWhole(w); });
}

void FlexGridEditor::copyIntoCell(const QString &text)
{
    if (windowGoing())
        return;
    // What the window's own steps fill into a cell just entered (a quantity of 1, the department)
    // is offered as the text was: selected.
    keepSelectedWhileUntouched();
    // As the old box's Change event did, whether the box shows or not.
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (m_writesThrough && row < m_grid->Rows() && col < m_grid->Cols())
        m_grid->setText(text);
    Q_EMIT Change();
}

void FlexGridEditor::keepSelectedWhileUntouched()
{
    if (m_placedUntouched && !text().isEmpty() && selectedText() != text())
        selectAll();
}

int FlexGridEditor::filtered(int keyAscii) const
{
    if (keyAscii <= 32)
        return keyAscii;                         // blank, Backspace, Enter, Escape pass unfiltered
    QChar c(keyAscii);
    if (m_filter.upperCase)
        c = c.toUpper();
    if (!m_filter.allowedChars.isEmpty() && !m_filter.allowedChars.contains(c))
        return 0;
    return c.unicode();
}

void FlexGridEditor::keyPressEvent(QKeyEvent *event)
{
    m_selectsOnFocus = false;
    m_placedUntouched = false;
    Q_EMIT KeyDown(event->key(), event->modifiers());
    const int typed = FlexGrid::keyAscii(*event);
    if (typed == 0) {
        QLineEdit::keyPressEvent(event);         // cursor keys, Delete, shortcuts
        return;
    }
    int key = typed;
    Q_EMIT KeyPress(&key);
    key = filtered(key);
    event->accept();
    if (typed == 13 || typed == 27 || key == 0)
        return;
    if (key == typed)
        QLineEdit::keyPressEvent(event);
    else if (key == 8)
        backspace();
    else if (key >= 32)
        insert(QString(QChar(key)));
}

void FlexGridEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (windowGoing())
        return;
    Q_EMIT GotFocus();
    if ((std::exchange(m_selectsOnFocus, false) || m_placedUntouched) && !isHidden())
        selectAll();
}

void FlexGridEditor::mousePressEvent(QMouseEvent *event)
{
    // The clerk's click places the cursor where it falls.
    m_placedUntouched = false;
    QLineEdit::mousePressEvent(event);
}

void FlexGridEditor::hideEvent(QHideEvent *event)
{
    m_placedUntouched = false;
    QLineEdit::hideEvent(event);
}

void FlexGridEditor::selectWholeText()
{
    selectAll();
    m_selectsOnFocus = !hasFocus();
}

void FlexGridEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (windowGoing())
        return;
    Q_EMIT LostFocus();
    // A message box or a window opened over the box takes the keyboard for a while; the clerk's
    // Tab or click takes it elsewhere.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_selectsOnFocus = false;
    if (!isHidden()
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason))
        Q_EMIT LeftByUser();
}

bool FlexGridEditor::endForCommand()
{
    if (m_commandEnd)
        return m_commandEnd();
    if (!isHidden())
        Q_EMIT Left();
    return true;
}

bool FlexGridEditor::pressEnter()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(this, &enter);
    return isHidden() || m_grid->Row() != row || m_grid->Col() != col;
}
