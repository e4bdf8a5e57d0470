#pragma once

class QWidget;

// The program's main window (its top-level QMainWindow, the shown one if there are several),
// which owns the message boxes and other windows of the program; null before it exists.
QWidget* AfxGetMainWnd();
