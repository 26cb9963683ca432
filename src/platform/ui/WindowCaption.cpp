/*
 * Fills in a blank window title from what was stored earlier as dynamic properties on the window
 * and its labels.
 */
#include "platform/ui/WindowCaption.h"
#include "platform/ui/AccessKeys.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char *const HeadingProperty = "ui_heading";
const char *const MadeCaptionProperty = "ui_madeCaption";

} // namespace

void setHeading(QWidget &window, QLabel &heading)
{
    Q_ASSERT(window.isAncestorOf(&heading));
    heading.setProperty(HeadingProperty, true);
}

// And its labels' captions, whose access keys each showing gives their boxes (AccessKeys.h).
void keepMadeCaption(QWidget &window)
{
    window.setProperty(MadeCaptionProperty, window.windowTitle());
    keepMadeAccessKeys(window);
}

void carryCaption(QWidget &window)
{
    if (!window.windowTitle().trimmed().isEmpty())
        return;
    // The first marked label with text wins; a marked one that is blank is passed over.
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->property(HeadingProperty).toBool() && !label->text().trimmed().isEmpty()) {
            // simplified() folds line breaks and runs of spaces, so a two-line heading gives a
            // one-line caption.
            window.setWindowTitle(label->text().simplified());
            return;
        }
    // If no caption was kept, the property reads as an empty string and the title is empty.
    window.setWindowTitle(window.property(MadeCaptionProperty).toString());
}

} // namespace ui
