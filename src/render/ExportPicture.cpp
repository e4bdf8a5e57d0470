/*
 * Exports a map as a PNG and turns each failure it handles into a text for the caller.
 * WhyNoPicture runs first, so a map that makes no picture is refused before any file is opened.
 * The pixels then go from the renderer through WritePng into the open file, and Close ends a
 * successful export. ExportPictureGoal supplies the phrase that the out-of-memory message is built
 * around.
 */
#include "ExportPicture.h"

#include "MapRenderer.h"
#include "PictureColors.h"
#include "PictureSource.h"
#include "PngWriter.h"
#include "io/File.h"
#include "map/MapGrid.h"

#include <new>

CText WhyNoPicture(const CMapRenderer& renderer, const std::string& mapName)
{
    const CMapGrid* grid = renderer.GetGrid();
    if (!grid || !grid->HasCells()) {
        return CText(VELLUM_TEXT("ExportPicture", "no picture: %1 holds no cells."),
                     {CText::Verbatim(mapName)});
    }
    // Checked after the grid, so an empty map is reported as such whatever its view mode.
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    if (size.width <= 0 || size.height <= 0) {
        // The mode's number, as the command line names it.
        return CText(VELLUM_TEXT("ExportPicture", "no picture: view mode %1 draws nothing."),
                     {CText::Verbatim(std::to_string(renderer.GetViewMode()))});
    }
    // The empty text means that there is a picture; ExportPicture tests for exactly that.
    return CText();
}

CText ExportPictureGoal(const std::string& mapName, const std::string& path)
{
    return CText(VELLUM_TEXT("ExportPicture", "draw %1 into %2"),
                 {CText::Verbatim(mapName), CFileReplacement::DisplayName(path)});
}

bool ExportPicture(const CMapRenderer& renderer, const std::string& mapName, CWorkerPool& pool,
                   const std::string& path, CText& failure)
{
    failure = WhyNoPicture(renderer, mapName);
    if (!failure.IsEmpty()) {
        return false;
    }
    try {
        CFileException error;
        CFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace, &error)) {
            failure = error.GetErrorText();
            return false;
        }
        WritePng(CMapPicture(renderer), GetPictureColors(renderer), pool, file);
        // Close stays inside the try so that a CFileException from it also becomes a failure text.
        file.Close();
    } catch (const CFileException& error) {
        // A write error after the file opened; the file, never closed, is discarded.
        failure = error.GetErrorText();
        return false;
    } catch (const std::bad_alloc&) {
        failure =
            CText(VELLUM_TEXT("ExportPicture", "not enough memory to %1; nothing was written"),
                  {ExportPictureGoal(mapName, path)});
        return false;
    }
    return true;
}
