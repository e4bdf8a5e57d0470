#pragma once

#include <string>
#include <vector>

class QMimeData;

// The files a drop carries, as the names' bytes, when it carries only files of this machine that
// are not folders; empty for anything else (text, remote addresses, folders, a mix), which the
// main window refuses.
std::vector<std::string> DroppedFiles(const QMimeData* data);
