/*
 * Asks for a table's size and writes the answers into the shared hand-over values. Form_Load marks
 * the table as cancelled and fills in the defaults; only OK takes that mark away. In between, one
 * event filter serves the three boxes: it sifts keys, selects the text of a box that gets the
 * focus, and on leaving a box checks a count or passes on the width.
 */
#include "results/editor/frmTables.h"

#include "core/TableHandOver.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The message in countLeft spells this limit out, so the two must change together.
constexpr int MaxCount = 22;

int whole(const QLineEdit *box)
{
    return rt::CInt(rt::Val(box->text()));
}

} // namespace

frmTables::frmTables(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmTables::buildUi()
{
    setWindowTitle(QStringLiteral("Create Table"));
    auto *frame = new QGroupBox(QStringLiteral("Set Table Dimensions (inches)"), this);
    txtRows = new QLineEdit(frame);
    txtCol = new QLineEdit(frame);
    txtWidth = new QLineEdit(frame);
    cmdSetWidth = new QPushButton(QStringLiteral("&Set Width"), frame);
    auto *grid = new QGridLayout(frame);
    const std::pair<const char *, QLineEdit *> rows[] = {{"&Rows:", txtRows}, {"Co&lumns:", txtCol}, {"Column &Width:", txtWidth}};
    for (int r = 0; r < 3; ++r) {
        auto *label = new QLabel(QLatin1String(rows[r].first), frame);
        // The buddy makes the label's Alt key move the focus to its box.
        label->setBuddy(rows[r].second);
        grid->addWidget(label, r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }
    grid->addWidget(cmdSetWidth, 2, 2);
    chkCenter = new QCheckBox(QStringLiteral("&Center table"), this);
    cmdOkay = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter in a box moves on instead of pressing a button.
    cmdOkay->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(chkCenter);
    layout->addLayout(buttons);
}

void frmTables::connectSignals()
{
    ui::connect(cmdOkay, &QPushButton::clicked, this, &frmTables::cmdOkay_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmTables::cmdCancel_Click);
    // "Set Width" has never done anything: one width serves every column.
    for (QLineEdit *box : {txtRows, txtCol, txtWidth})
        box->installEventFilter(this);
}

void frmTables::Form_Load()
{
    // Set before anything is answered, so closing the window by Escape or its title bar also
    // counts as cancelled.
    core::tableHandOver().TableCancelled = true;
    chkCenter->setChecked(true);
    txtRows->setText(QStringLiteral("2"));
    txtCol->setText(QStringLiteral("2"));
    txtWidth->setText(QStringLiteral("350"));
    txtRows->setFocus();
}

bool frmTables::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        bool dropped = false;
        ui::guarded(this, [&] { dropped = keyPressed(box, static_cast<QKeyEvent *>(event)->text()); });
        return dropped;
    }
    case QEvent::FocusIn:
        // After the click that gave the focus, or the click would place the caret again.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        // Another window becoming active or a popup opening is not leaving the box. Without this
        // test the "Numbers only!" message, which takes the activation, would set off the range
        // check while the user is still typing.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            ui::guarded(this, [&] { box == txtWidth ? widthLeft() : countLeft(box); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmTables::keyPressed(QLineEdit *box, const QString &text)
{
    if (text.isEmpty())
        return false;  // a key that types nothing (an arrow, Tab, Delete)
    const QChar c = text.front();
    if (c == '\r' || c == '\n') {
        // Enter walks from rows to columns to width to OK. Moving the focus this way also sends
        // FocusOut, so the box just left is still checked.
        QWidget *next = box == txtRows ? static_cast<QWidget *>(txtCol)
                        : box == txtCol ? static_cast<QWidget *>(txtWidth)
                                        : static_cast<QWidget *>(cmdOkay);
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Looks at one character, not at the number it makes: "-5" can be typed in a count box and is
    // refused by countLeft on leaving. Backspace arrives as a character and has to be let through
    // by name.
    if (c.isDigit() || c == '.' || c == '-' || c == '\b')
        return false;
    if (c == QChar(27))
        return false;  // Escape closes the dialog
    ui::msgBox(QStringLiteral("Numbers only!"), ui::Information, QStringLiteral("Enter a number"));
    return true;
}

// Checks the number before it is made whole: 22.5 is refused, while 2.5 passes and becomes a whole
// number when OK reads it. A refused count becomes 1 and the focus returns to its box.
void frmTables::countLeft(QLineEdit *box)
{
    const double value = rt::Val(box->text());
    if (value >= 1 && value <= MaxCount)
        return;
    ui::msgBox(QStringLiteral("Number must be between 1 and 22"), ui::Critical, QStringLiteral("Table Error"));
    box->setText(QStringLiteral("1"));
    box->setFocus(Qt::OtherFocusReason);
}

// Writes to the hand-over values at once, before OK. With 350 and 2 columns the first two widths
// become 3500 and the others keep what they held.
void frmTables::widthLeft()
{
    core::TableHandOver &h = core::tableHandOver();
    const double width = rt::Val(txtWidth->text()) * 10;
    const int columns = std::clamp(whole(txtCol), 0, int(h.TableColumnWidths.size()));
    for (int i = 0; i < columns; ++i)
        h.TableColumnWidths[size_t(i)] = width;
}

void frmTables::cmdOkay_Click()
{
    core::TableHandOver &h = core::tableHandOver();
    h.TableRows = qint16(whole(txtRows));
    h.TableColumns = qint16(whole(txtCol));
    // Worked out again because the column count may have changed since the width box was left. The
    // clamp keeps the loop inside the width array; TableColumns itself is handed over as read.
    const double width = rt::Val(txtWidth->text()) * 10;
    const int columns = std::clamp(int(h.TableColumns), 0, int(h.TableColumnWidths.size()));
    for (int i = 0; i < columns; ++i)
        h.TableColumnWidths[size_t(i)] = width;
    h.TableCentered = chkCenter->isChecked();
    // The mark that the values above count as an answer; it must be set before the window closes.
    h.TableCancelled = false;
    ui::unload(*this);
}

void frmTables::cmdCancel_Click()
{
    core::tableHandOver().TableCancelled = true;
    ui::unload(*this);
}
