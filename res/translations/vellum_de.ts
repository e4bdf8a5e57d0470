<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CFileException</name>
    <message>
        <source>No error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full while accessing %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No one reads the FIFO %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No one reads %1 any more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device %1 is not there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not open for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced, as its folder takes no new file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unexpected error occurred while accessing %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFindBar</name>
    <message>
        <source>Find Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hexadecimal, or a range such as a0-af</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a value in hexadecimal, such as 1f, or a range, such as a0-af.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cell holds %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cell holds %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cells hold %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGoToCellDialog</name>
    <message>
        <source>Go to Cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Column:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map has %1 x %2 cells.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such cell: the map has %1 x %2 cells,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such cell: the map has %1 x %2 cells, columns 0 to %3 and rows 0 to %4.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLegendDock</name>
    <message>
        <source>Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLegendModel</name>
    <message>
        <source>colour %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>No cell to copy: point at one, or move the cell cursor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMapWnd</name>
    <message>
        <source>There is not enough memory to draw all of the map; the rest shows the background.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COverviewDock</name>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COverviewPanel</name>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProfile</name>
    <message>
        <source>Settings not read, defaults in use: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to read %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to write %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVellumView</name>
    <message>
        <source>%1 holds no map, so there is no picture to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view mode %1 draws no cells, so there is no picture to export.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CZoomPane</name>
    <message>
        <source>Double-click to type a scale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>usage: vellum [QT-OPTION]... [--] [MAP]...
       vellum --info MAP
       vellum --export OUT.png [--mode N] [--colors IN.ini] [--set-color INDEX=COLOR]...
              [--save-colors OUT.ini] MAP
       vellum --save-colors OUT.ini [--colors IN.ini] [--set-color INDEX=COLOR]...
       vellum --help | --version

  MAP...                   open each map in a window; Qt&apos;s options such as -style apply
  --info MAP               print the size of the map as its window&apos;s header shows it
  --export OUT.png         draw the map as its window would and write it as a PNG
                           (&quot;-&quot; for the standard output)
  --mode N                 view mode 0..14 (default 1, &quot;2x2&quot;)
  --colors IN.ini          load a palette file
  --set-color INDEX=COLOR  set one palette entry, both in hexadecimal, COLOR as RRGGBB
  --save-colors OUT.ini    save the palette after the options above
  -h, --help               show this text
  -V, --version            show the program&apos;s version
Options take their value as the next argument or after &quot;=&quot;; &quot;--&quot; ends the options.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 x %3 = %4 cells; the largest map has %5; nothing was read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a map file; nothing was read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ends early or lacks its end tag; the cells before the end were read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory to %1; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no index and changes nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is read as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output is a terminal; redirect it to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save the colours to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;vellum --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportPicture</name>
    <message>
        <source>no picture: %1 holds no cells.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no picture: view mode %1 draws nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>draw %1 into %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory to %1; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapSizeText</name>
    <message>
        <source>No map loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MapSize=%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1 shows no picture to copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture of %1 is %2 x %3 pixels, too large for the clipboard, which takes at most %4 million. Export Picture writes it to a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to copy the picture of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Scale in per cent:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
