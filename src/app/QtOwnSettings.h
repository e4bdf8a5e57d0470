#pragma once

// Qt's own dialogs keep what they remember (the file dialog its folders, sidebar and columns, the
// colour dialog its custom colours) in a settings file that every Qt program shares
// (~/.config/QtProject.conf), read and written by QSettings outside the program's write rule: a
// FIFO there held the program up for good at its first file dialog, and a read-only file was
// replaced and made writable. After this call no QSettings of the process reads or writes a
// file; the dialogs still remember their last folder for as long as the program runs. The
// program's own settings do not go through QSettings.
void KeepQtSettingsAside();
