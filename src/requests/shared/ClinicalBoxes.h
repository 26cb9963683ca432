#pragma once

#include <initializer_list>
#include <utility>

class QGridLayout;
class QTextEdit;
class QWidget;

// The clinical text boxes of a request window (reason, history, diagnosis, remarks): two to a
// line, each caption beside its box, each box two lines of text tall at least, so the window
// stays within the height of a screen. Returns the grid's next free row.
int addClinicalBoxes(QWidget &frame, QGridLayout &grid,
                     std::initializer_list<std::pair<const char *, QTextEdit **>> boxes);
