#include "ExportPicture.h"

#include "MapRenderer.h"
#include "PictureColors.h"
#include "PictureSource.h"
#include "PngWriter.h"
#include "io/File.h"
#include "map/MapGrid.h"

#include <new>

std::string WhyNoPicture(const CMapRenderer& renderer, const std::string& mapName)
{
    const CMapGrid* grid = renderer.GetGrid();
    if (!grid || !grid->HasCells()) {
        return "no picture: " + mapName + " holds no cells.";
    }
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    if (size.width <= 0 || size.height <= 0) {
        return "no picture: view mode " + std::to_string(renderer.GetViewMode()) +
               " draws nothing.";
    }
    return std::string();
}

std::string ExportPictureGoal(const std::string& mapName, const std::string& path)
{
    return "draw " + mapName + " into " + CFileReplacement::DisplayName(path);
}

bool ExportPicture(const CMapRenderer& renderer, const std::string& mapName, CWorkerPool& pool,
                   const std::string& path, std::string& failure)
{
    failure = WhyNoPicture(renderer, mapName);
    if (!failure.empty()) {
        return false;
    }
    try {
        CFileException error;
        CFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace, &error)) {
            failure = error.GetErrorMessage();
            return false;
        }
        WritePng(CMapPicture(renderer), GetPictureColors(renderer), pool, file);
        file.Close();
    } catch (const CFileException& error) {
        // A write error after the file opened; the file, never closed, is discarded.
        failure = error.GetErrorMessage();
        return false;
    } catch (const std::bad_alloc&) {
        failure =
            "not enough memory to " + ExportPictureGoal(mapName, path) + "; nothing was written";
        return false;
    }
    return true;
}
