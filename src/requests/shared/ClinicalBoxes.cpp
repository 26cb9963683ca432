/*
 * Builds captioned text boxes in a four-column grid, captions in columns 0 and 2, and hands each
 * new box back through the caller's pointer.
 */
#include "requests/shared/ClinicalBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>

int addClinicalBoxes(QWidget &frame, QGridLayout &grid,
                     std::initializer_list<std::pair<const char *, QTextEdit **>> boxes)
{
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QTextEdit(&frame);
        (*box)->setMinimumHeight(2 * (*box)->fontMetrics().lineSpacing() + 2 * (*box)->frameWidth()
                                 + 2 * int((*box)->document()->documentMargin()));
        // The fourth box (at = 3) lands in row 1, its caption in column 2.
        grid.addWidget(new QLabel(QLatin1String(caption), &frame), at / 2, (at % 2) * 2);
        grid.addWidget(*box, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    for (const int column : {1, 3})
        grid.setColumnStretch(column, 1);
    // Rounds up, so three boxes take two rows.
    return (at + 1) / 2;
}
