#pragma once

class QLabel;
class QWidget;

// A window's caption: the task bar and the window list name a window by it, never by the
// program's file name.
namespace ui {

// Names the label that heads the window (its title band's heading).
void setHeading(QWidget &window, QLabel &heading);

// Keeps the caption a window was made with, for a showing that finds it blanked.
void keepMadeCaption(QWidget &window);

// A window whose own caption is blank carries its heading's text as it reads when the window is
// shown, or without one the caption it was made with. Every showing passes here.
void carryCaption(QWidget &window);

} // namespace ui
