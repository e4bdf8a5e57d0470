#pragma once

#include <QStringList>

class QFileDialog;

// Sizes a file dialog about to open so that its list shows whole columns: room for long names,
// and the size, kind and date as wide as what they hold; within the screen it opens on.
void FitFileDialog(QFileDialog& dialog);

// The choices of the file dialogs that open and save maps: map files, then all files.
QStringList MapFileFilters();
