#pragma once

#include <string>

class CMapRenderer;
class CWorkerPool;

// Why the renderer's map makes no picture at all, whatever its memory: the map holds no cells, or
// its view mode draws nothing. Empty when it makes one. mapName names the map in the message.
std::string WhyNoPicture(const CMapRenderer& renderer, const std::string& mapName);

// Writes the renderer's picture of its map into a PNG at path, by the write rule (replaced whole,
// or left as it was), with the picture's own colours, drawing it band by band as it goes. The
// command line and the window both export through here, so they write the same file and give the
// same messages: false with the reason in failure when there is no picture, the file cannot be
// opened or written, or memory runs out while drawing or writing.
bool ExportPicture(const CMapRenderer& renderer, const std::string& mapName, CWorkerPool& pool,
                   const std::string& path, std::string& failure);

// "draw MAP into PATH": what an export is about, for the message when memory runs out.
std::string ExportPictureGoal(const std::string& mapName, const std::string& path);
