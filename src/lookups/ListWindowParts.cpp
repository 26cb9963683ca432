/*
 * Builds the parts that list windows share: title band, search box with records grid, and button
 * row. Each add function appends to the end of the given layout, so the order of the calls is the
 * order on screen. The widgets belong to their Qt parents; the returned structs only point to
 * them.
 */
#include "lookups/ListWindowParts.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowCaption.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace lookups {

TitleBand addTitleBand(QWidget &window, QBoxLayout &layout, const QString &heading)
{
    TitleBand band;
    band.Shape2 = new QFrame(&window);
    band.Shape2->setFrameShape(QFrame::Box);
    band.Shape2->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(band.Shape2);
    band.Label6 = new QLabel(heading, band.Shape2);
    QFont large = band.Label6->font();
    large.setBold(true);
    // Relative to the label's own font: 9 points become 13.
    large.setPointSize(large.pointSize() + 4);
    band.Label6->setFont(large);
    row->addWidget(band.Label6, 1);
    layout.addWidget(band.Shape2);
    ui::setHeading(window, *band.Label6);
    return band;
}

SearchRecords addSearchRecords(QWidget &window, QBoxLayout &layout)
{
    SearchRecords made;
    auto *search = new QGroupBox(QStringLiteral("Search"), &window);
    auto *searchRow = new QHBoxLayout(search);
    made.txtSearch = new QLineEdit(search);
    made.cmdSearch = new QPushButton(search);
    made.cmdSearch->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    made.cmdSearch->setToolTip(QStringLiteral("Search"));
    made.cmdSearch->setAutoDefault(false);
    searchRow->addWidget(made.txtSearch, 1);
    searchRow->addWidget(made.cmdSearch);
    layout.addWidget(search);

    auto *records = new QGroupBox(QStringLiteral("Records List"), &window);
    auto *recordsLayout = new QVBoxLayout(records);
    made.grdSelect = new FlexGrid(records);
    made.grdSelect->setSelectionMode(FlexGrid::SelectionByRow);
    made.lblTotal = new QLabel(QStringLiteral("Total Records Listed :  0"), records);
    recordsLayout->addWidget(made.grdSelect, 1);
    recordsLayout->addWidget(made.lblTotal);
    // The stretch gives spare height to the records list, while the search box keeps its own.
    layout.addWidget(records, 1);
    return made;
}

SelectClose addSelectClose(QWidget &window, QBoxLayout &layout, const QString &closeCaption)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SelectClose made{new QPushButton(QStringLiteral("&Select"), &window), new QPushButton(closeCaption, &window)};
    for (QPushButton *button : {made.cmdSelect, made.cmdClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout.addLayout(buttons);
    return made;
}

// Double click and Enter both press the Select button, so they run the same code as a mouse click
// on it. The button is captured by reference and has to live as long as the window, whose end
// drops the connections.
void chooseFromGrid(QWidget &window, FlexGrid &grid, QPushButton &select)
{
    ui::connect(&grid, &FlexGrid::DblClick, &window, [&select] {
        if (select.isEnabled())
            select.click();
    });
    // 13 is the Enter key. Setting it to 0 marks the key as used, even when Select is disabled.
    ui::connect(&grid, &FlexGrid::KeyPress, &window, [&select](int *keyAscii) {
        if (*keyAscii != 13)
            return;
        *keyAscii = 0;
        if (select.isEnabled())
            select.click();
    });
}

// Expects last, first and middle name in three neighbouring columns starting at lastNameCol. An
// empty middle name leaves a space at the end, which the loop removes: "Doe, Ann " becomes "Doe,
// Ann". A row with no names gives a lone comma.
QString recordName(const FlexGrid &grid, int row, int lastNameCol)
{
    QString name = grid.TextMatrix(row, lastNameCol) + QStringLiteral(", ") + grid.TextMatrix(row, lastNameCol + 1)
                   + QLatin1Char(' ') + grid.TextMatrix(row, lastNameCol + 2);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

} // namespace lookups
