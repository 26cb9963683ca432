/*
 * Makes the access keys in a window's label captions work by giving each eligible label a buddy,
 * the box its key moves to. The box is sought from the label's place in its layout, or from
 * geometry when no layout holds it; where none is found the key mark is taken out of the caption.
 * A property on the label remembers the caption it was made with, and a label whose text has
 * changed since is left alone. For that, keepMadeAccessKeys has to run before the window puts
 * other text into its labels.
 */
#include "platform/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>
#include <map>
#include <optional>

namespace ui {

namespace {

// A control the keyboard can be taken to that is no button (a button answers its own key): a
// box, a list, a grid.
bool isBox(const QWidget &w)
{
    // A focus policy of click only does not count, since Tab could not reach such a control.
    return !w.isWindow() && (w.focusPolicy() & Qt::TabFocus) && !qobject_cast<const QAbstractButton *>(&w)
           && !qobject_cast<const QLabel *>(&w);
}

// The first box in a control (the control itself when it is one), in the order its parts were made.
QWidget *firstBox(QWidget &w)
{
    if (w.isWindow())
        return nullptr;
    // Tested before the children, so a list or grid that takes the focus is returned itself, not a
    // part inside it.
    if (isBox(w))
        return &w;
    for (QObject *child : w.children())
        if (child->isWidgetType())
            if (QWidget *box = firstBox(*static_cast<QWidget *>(child)))
                return box;
    return nullptr;
}

QWidget *firstBox(QLayoutItem &item)
{
    if (QWidget *w = item.widget())
        return firstBox(*w);
    if (QLayout *layout = item.layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget *box = firstBox(*layout->itemAt(i)))
                return box;
    return nullptr;
}

bool isCaption(const QLayoutItem &item)
{
    return qobject_cast<const QLabel *>(item.widget());
}

bool isSpace(QLayoutItem &item)
{
    return item.spacerItem() != nullptr;
}

// Where a control lies in a layout (its own or one inside it).
struct Place
{
    QLayout *layout = nullptr;
    int index = -1;
};

// Searches nested layouts depth first and returns the innermost one that holds the control, so the
// box is then sought only among that layout's own items.
std::optional<Place> placeIn(QLayout &layout, const QWidget &w)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (item->widget() == &w)
            return Place{&layout, i};
        if (QLayout *inner = item->layout())
            if (const auto place = placeIn(*inner, w))
                return place;
    }
    return std::nullopt;
}

// The nearest item to the right on the label's row, else the nearest below it when nothing is
// to its right; another caption there begins the boxes of that caption.
QWidget *besideInGrid(QGridLayout &grid, int index)
{
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid.getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    // Keyed by column and by row, so the first entry is the nearest; of two items with the same
    // key the one added to the grid first stays.
    std::map<int, QLayoutItem *> right;
    std::map<int, QLayoutItem *> below;
    for (int i = 0; i < grid.count(); ++i) {
        QLayoutItem *item = grid.itemAt(i);
        if (i == index || isSpace(*item))
            continue;
        int r = 0, c = 0, rs = 0, cs = 0;
        grid.getItemPosition(i, &r, &c, &rs, &cs);
        // An item spanning several rows counts when it covers the label's first row. For a label
        // in row 0, column 0, boxes at columns 1 and 3 both qualify and column 1 wins.
        if (r <= row && row < r + rs && c >= col + colSpan)
            right.emplace(c, item);
        else if (r >= row + rowSpan && c <= col && col < c + cs)
            below.emplace(r, item);
    }
    const std::map<int, QLayoutItem *> &next = right.empty() ? below : right;
    // Only the nearest item is looked at: if it is a caption or holds no box, the search ends
    // without trying the next one.
    if (next.empty() || isCaption(*next.begin()->second))
        return nullptr;
    return firstBox(*next.begin()->second);
}

QWidget *besideInForm(QFormLayout &form, int index)
{
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    form.getItemPosition(index, &row, &role);
    // A label in the label column belongs to the field on its own row; one in the field column or
    // across the whole row belongs to the row under it.
    QLayoutItem *field = role == QFormLayout::LabelRole ? form.itemAt(row, QFormLayout::FieldRole)
                                                       : form.itemAt(row + 1, QFormLayout::FieldRole);
    if (role == QFormLayout::SpanningRole && !field)
        field = form.itemAt(row + 1, QFormLayout::SpanningRole);
    return field && !isCaption(*field) ? firstBox(*field) : nullptr;
}

QWidget *besideInBox(QLayout &layout, int index)
{
    // Goes by the order of the items, passing over spacers, and the first real item decides.
    for (int i = index + 1; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (isSpace(*item))
            continue;
        return isCaption(*item) ? nullptr : firstBox(*item);
    }
    return nullptr;
}

// A label placed by hand: the nearest box among its neighbours to its right on its line, else
// just below it, with no other caption between them.
QWidget *besidePlaced(const QLabel &label)
{
    const QWidget *parent = label.parentWidget();
    if (!parent)
        return nullptr;
    const QRect at = label.geometry();
    const auto onLine = [&at](const QRect &r) { return r.top() < at.bottom() && r.bottom() > at.top(); };
    const auto inColumn = [&at](const QRect &r) { return r.left() < at.right() && r.right() > at.left(); };
    QWidget *right = nullptr;
    QWidget *below = nullptr;
    int rightGap = 0;
    int belowGap = 0;
    std::vector<QRect> captions;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // isHidden() is true only for a control hidden explicitly, so this also works before the
        // window is first shown.
        if (!w || w == &label || w->isWindow() || w->isHidden())
            continue;
        const QRect r = w->geometry();
        if (qobject_cast<QLabel *>(w)) {
            captions.push_back(r);
            continue;
        }
        QWidget *box = firstBox(*w);
        if (!box)
            continue;
        // Measured from the label's centre because a label is often wider than its text and may
        // overlap its box; the gap can then be negative.
        if (onLine(r) && r.left() >= at.center().x()) {
            const int gap = r.left() - at.right();
            // The gap is measured to the direct child, while the box kept may lie deeper inside
            // it.
            if (!right || gap < rightGap)
                right = box, rightGap = gap;
        } else if (inColumn(r) && r.top() >= at.center().y() && r.top() - at.bottom() <= 2 * at.height()) {
            // A box below counts only within twice the label's height: under a label 20 high, its
            // top may be at most 40 past the label's bottom.
            const int gap = r.top() - at.bottom();
            if (!below || gap < belowGap)
                below = box, belowGap = gap;
        }
    }
    // A second pass, because the final gaps are known only once all the neighbours have been seen.
    // With the label ending at x 89 and the box starting at 100, a caption starting at 95 on that
    // line takes the box away, and the one below may serve instead.
    for (const QRect &caption : captions) {
        if (right && onLine(caption) && caption.left() > at.right() && caption.left() < at.right() + rightGap)
            right = nullptr;
        if (below && inColumn(caption) && caption.top() > at.bottom() && caption.top() < at.bottom() + belowGap)
            below = nullptr;
    }
    return right ? right : below;
}

QWidget *boxBeside(QLabel &label)
{
    QWidget *parent = label.parentWidget();
    if (parent && parent->layout())
        if (const auto place = placeIn(*parent->layout(), label)) {
            if (auto *grid = qobject_cast<QGridLayout *>(place->layout))
                return besideInGrid(*grid, place->index);
            if (auto *form = qobject_cast<QFormLayout *>(place->layout))
                return besideInForm(*form, place->index);
            // Once the label is found in a layout that answer is final, even when it is no box;
            // geometry is not tried after it.
            return besideInBox(*place->layout, place->index);
        }
    return besidePlaced(label);
}

const char *const MadeCaptionProperty = "ui_madeCaption";

// The caption as it reads without an access key.
QString withoutAccessKey(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A doubled mark shows as one: "&Name" becomes "Name" and "A && B" becomes "A & B", while
        // the mark in "R & D" stands before a blank and is kept.
        const bool mark = caption[i] == QLatin1Char('&') && i + 1 < caption.size()
                          && (caption[i + 1] == QLatin1Char('&') || caption[i + 1].isLetterOrNumber());
        if (mark)
            ++i;
        plain += caption[i];
    }
    return plain;
}

} // namespace

bool hasAccessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1].isLetterOrNumber())
                return true;
            // Steps over the second mark of a pair, or "A&&B" would seem to have B as its key.
            ++i;
        }
    return false;
}

// Records the present text of the labels below the window, replacing any earlier record.
void keepMadeAccessKeys(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>())
        label->setProperty(MadeCaptionProperty, label->text());
}

void giveAccessKeysTheirBoxes(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QString caption = label->text();
        const QVariant made = label->property(MadeCaptionProperty);
        // A label not recorded before is taken as still having its made caption.
        if (!made.isValid())
            label->setProperty(MadeCaptionProperty, caption);
        else if (made.toString() != caption)
            continue;
        // window() gives the top-level widget, so the window passed in must be one itself, and
        // labels in dialogs under it are passed over. A buddy already set is kept. In rich text a
        // "&" can begin an entity such as "&nbsp;", which would look like a key.
        if (label->window() != &window || label->buddy() || !hasAccessKey(caption)
            || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(caption)))
            continue;
        if (QWidget *box = boxBeside(*label))
            label->setBuddy(box);
        else {
            // Without a buddy QLabel draws the "&" as a plain character, so the mark has to go.
            label->setText(withoutAccessKey(caption));
            // Recorded anew, so that a later call does not take this change for text filled in by
            // the window.
            label->setProperty(MadeCaptionProperty, label->text());
        }
    }
}

} // namespace ui
