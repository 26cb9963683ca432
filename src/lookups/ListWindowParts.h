#pragma once
#include <QString>

class FlexGrid;
class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the department's list windows are built of.
namespace lookups {

// The coloured title band across the top of a window (Shape2) with its heading (Label6) in
// large bold letters; the colour scheme paints both.
struct TitleBand
{
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
};
TitleBand addTitleBand(QWidget &window, QBoxLayout &layout, const QString &heading);

// The "Search" frame (a box and a search button) over the "Records List" frame (the grid, chosen
// by rows, and its count "Total Records Listed :  0"); the list takes the height.
struct SearchRecords
{
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdSelect = nullptr;
    QLabel *lblTotal = nullptr;
};
SearchRecords addSearchRecords(QWidget &window, QBoxLayout &layout);

// Select and Close at the bottom right. Enter belongs to the search box and the grid, so neither
// is a default button.
struct SelectClose
{
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
};
SelectClose addSelectClose(QWidget &window, QBoxLayout &layout, const QString &closeCaption = QStringLiteral("&Close"));

// A double click on the grid and Enter in it choose, while Select is enabled.
void chooseFromGrid(QWidget &window, FlexGrid &grid, QPushButton &select);

// The patient's name of a grid row whose last, first and middle names stand in three columns
// from `lastNameCol` on: "LAST, FIRST MIDDLE" without trailing blanks.
QString recordName(const FlexGrid &grid, int row, int lastNameCol);

} // namespace lookups
