<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Lumenfold</source>
        <translation>Über Lumenfold</translation>
    </message>
    <message>
        <source>Lumenfold Tool</source>
        <translation>Lumenfold-Werkzeug</translation>
    </message>
    <message>
        <source>Version 0.1</source>
        <translation>Version 0.1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCopyCommands</name>
    <message>
        <source>%1 shows no picture to copy.</source>
        <translation>%1 zeigt kein Bild, das kopiert werden könnte.</translation>
    </message>
    <message>
        <source>The picture of %1 is %2 x %3 pixels, too large for the clipboard, which takes at most %4 million. Export Picture writes it to a file.</source>
        <translation>Das Bild von %1 hat %2 x %3 Pixel, zu viele für die Zwischenablage, die höchstens %4 Millionen aufnimmt. „Bild exportieren“ schreibt es in eine Datei.</translation>
    </message>
    <message>
        <source>There is not enough memory to copy the picture of %1.</source>
        <translation>Der Speicher reicht nicht, um das Bild von %1 zu kopieren.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>There is not enough memory to open %1.</source>
        <translation>Der Speicher reicht nicht, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>CFileException</name>
    <message>
        <source>No error occurred.</source>
        <translation>Es ist kein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 enthält einen ungültigen Pfad.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>%1 konnte nicht geöffnet werden, weil zu viele Dateien geöffnet sind.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Der Zugriff auf %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Beim Zugriff auf %1 wurde ein Hardware-E/A-Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The disk is full while accessing %1.</source>
        <translation>Der Datenträger ist beim Zugriff auf %1 voll.</translation>
    </message>
    <message>
        <source>The file %1 is too large.</source>
        <translation>Die Datei %1 ist zu groß.</translation>
    </message>
    <message>
        <source>No one reads the FIFO %1.</source>
        <translation>Niemand liest den FIFO %1.</translation>
    </message>
    <message>
        <source>No one reads %1 any more.</source>
        <translation>Niemand liest %1 mehr.</translation>
    </message>
    <message>
        <source>The device %1 is not there.</source>
        <translation>Das Gerät %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>%1 is busy.</source>
        <translation>%1 ist belegt.</translation>
    </message>
    <message>
        <source>%1 is not open for writing.</source>
        <translation>%1 ist nicht zum Schreiben geöffnet.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced, as its folder takes no new file.</source>
        <translation>%1 kann nicht ersetzt werden, da sein Ordner keine neue Datei aufnimmt.</translation>
    </message>
    <message>
        <source>An unexpected error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unerwarteter Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>CFileReplacement</name>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
</context>
<context>
    <name>CFindBar</name>
    <message>
        <source>Find Value</source>
        <translation>Wert suchen</translation>
    </message>
    <message>
        <source>Find &amp;value:</source>
        <translation>&amp;Wert suchen:</translation>
    </message>
    <message>
        <source>hexadecimal, or a range such as a0-af</source>
        <translation>hexadezimal, oder ein Bereich wie a0-af</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriger</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Type a value in hexadecimal, such as 1f, or a range, such as a0-af.</source>
        <translation>Geben Sie einen Wert hexadezimal ein, etwa 1f, oder einen Bereich, etwa a0-af.</translation>
    </message>
    <message>
        <source>No cell holds %1.</source>
        <translation>Keine Zelle enthält %1.</translation>
    </message>
    <message>
        <source>1 cell holds %1.</source>
        <translation>1 Zelle enthält %1.</translation>
    </message>
    <message>
        <source>%1 cells hold %2.</source>
        <translation>%1 Zellen enthalten %2.</translation>
    </message>
</context>
<context>
    <name>CGoToCellDialog</name>
    <message>
        <source>Go to Cell</source>
        <translation>Gehe zu Zelle</translation>
    </message>
    <message>
        <source>&amp;Column:</source>
        <translation>&amp;Spalte:</translation>
    </message>
    <message>
        <source>&amp;Row:</source>
        <translation>&amp;Zeile:</translation>
    </message>
    <message>
        <source>The map has %1 x %2 cells.</source>
        <translation>Die Karte hat %1 x %2 Zellen.</translation>
    </message>
    <message>
        <source>There is no such cell: the map has %1 x %2 cells,</source>
        <translation>Diese Zelle gibt es nicht: Die Karte hat %1 x %2 Zellen,</translation>
    </message>
    <message>
        <source>There is no such cell: the map has %1 x %2 cells, columns 0 to %3 and rows 0 to %4.</source>
        <translation>Diese Zelle gibt es nicht: Die Karte hat %1 x %2 Zellen, Spalten 0 bis %3 und Zeilen 0 bis %4.</translation>
    </message>
</context>
<context>
    <name>CInputDlg</name>
    <message>
        <source>Input Value</source>
        <translation>Wert eingeben</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CLegendDock</name>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Colour of %1</source>
        <translation>Farbe von %1</translation>
    </message>
</context>
<context>
    <name>CLegendModel</name>
    <message>
        <source>colour %1</source>
        <translation>Farbe %1</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Zellen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>CLockKeyPanes</name>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num-Taste</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen-Taste</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>No cell to copy: point at one, or move the cell cursor.</source>
        <translation>Keine Zelle zum Kopieren: Zeigen Sie auf eine, oder bewegen Sie den Zellcursor.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Cell under the pointer</source>
        <translation>Zelle unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>Fa&amp;rben</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;ViewMode</source>
        <translation>&amp;Ansichtsmodus</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
</context>
<context>
    <name>CMapCommands</name>
    <message>
        <source>Zoom</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>&amp;Scale in per cent:</source>
        <translation>&amp;Maßstab in Prozent:</translation>
    </message>
</context>
<context>
    <name>CMapWnd</name>
    <message>
        <source>There is not enough memory to draw all of the map; the rest shows the background.</source>
        <translation>Der Speicher reicht nicht, um die ganze Karte zu zeichnen; der Rest zeigt den Hintergrund.</translation>
    </message>
</context>
<context>
    <name>COverviewDock</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
</context>
<context>
    <name>COverviewPanel</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
</context>
<context>
    <name>CPlatformStart</name>
    <message>
        <source>an X display (DISPLAY is not set)</source>
        <translation>eine X-Anzeige (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>the display %1</source>
        <translation>die Anzeige %1</translation>
    </message>
    <message>
        <source>the Wayland display %1</source>
        <translation>die Wayland-Anzeige %1</translation>
    </message>
    <message>
        <source>Qt&apos;s platform &quot;%1&quot;</source>
        <translation>die Qt-Plattform &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>cannot open %1; try vellum --help for the commands that need none</source>
        <translation>Kann %1 nicht öffnen; vellum --help nennt die Befehle, die keine brauchen</translation>
    </message>
</context>
<context>
    <name>CProfile</name>
    <message>
        <source>Settings not read, defaults in use: %1</source>
        <translation>Einstellungen nicht gelesen, Vorgaben gelten: %1</translation>
    </message>
    <message>
        <source>Settings not saved: %1</source>
        <translation>Einstellungen nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>There is not enough memory to read %1.</source>
        <translation>Der Speicher reicht nicht, um %1 zu lesen.</translation>
    </message>
    <message>
        <source>There is not enough memory to write %1.</source>
        <translation>Der Speicher reicht nicht, um %1 zu schreiben.</translation>
    </message>
</context>
<context>
    <name>CVellumApp</name>
    <message>
        <source>There is not enough memory to create a new document.</source>
        <translation>Der Speicher reicht nicht, um ein neues Dokument anzulegen.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>There is not enough memory to open another window for %1.</source>
        <translation>Der Speicher reicht nicht, um ein weiteres Fenster für %1 zu öffnen.</translation>
    </message>
</context>
<context>
    <name>CVellumDoc</name>
    <message>
        <source>Save NYI</source>
        <translation>Speichern ist noch nicht eingebaut</translation>
    </message>
    <message>
        <source>There is not enough memory to read %1 again.</source>
        <translation>Der Speicher reicht nicht, um %1 erneut zu lesen.</translation>
    </message>
    <message>
        <source>%1 is a folder now.</source>
        <translation>%1 ist jetzt ein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a complete map.</source>
        <translation>%1 ist keine vollständige Karte.</translation>
    </message>
    <message>
        <source>Reloaded %1</source>
        <translation>%1 neu geladen</translation>
    </message>
    <message>
        <source>%1 has no file to read again.</source>
        <translation>%1 hat keine Datei, die erneut gelesen werden könnte.</translation>
    </message>
    <message>
        <source>%1 The map shown is the one read before.</source>
        <translation>%1 Gezeigt wird die zuvor gelesene Karte.</translation>
    </message>
</context>
<context>
    <name>CVellumView</name>
    <message>
        <source>%1 holds no map, so there is no picture to export.</source>
        <translation>%1 enthält keine Karte, also gibt es kein Bild zu exportieren.</translation>
    </message>
    <message>
        <source>The view mode %1 draws no cells, so there is no picture to export.</source>
        <translation>Der Ansichtsmodus %1 zeichnet keine Zellen, also gibt es kein Bild zu exportieren.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Color ini files (*.ini)</source>
        <translation>Farb-INI-Dateien (*.ini)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>Farbe setzen</translation>
    </message>
    <message>
        <source>Index (hex)</source>
        <translation>Index (hex)</translation>
    </message>
    <message>
        <source>Color (hex)</source>
        <translation>Farbe (hex)</translation>
    </message>
    <message>
        <source>There is not enough memory to write %1; it was left as it was.</source>
        <translation>Der Speicher reicht nicht, um %1 zu schreiben; die Datei blieb, wie sie war.</translation>
    </message>
    <message>
        <source>There is not enough memory to read %1; the colours stay as they were.</source>
        <translation>Der Speicher reicht nicht, um %1 zu lesen; die Farben bleiben, wie sie waren.</translation>
    </message>
</context>
<context>
    <name>CWindowListMenu</name>
    <message>
        <source>Select Window</source>
        <translation>Fenster wählen</translation>
    </message>
    <message>
        <source>&amp;Select window:</source>
        <translation>&amp;Fenster wählen:</translation>
    </message>
    <message>
        <source>&amp;More Windows...</source>
        <translation>&amp;Weitere Fenster...</translation>
    </message>
</context>
<context>
    <name>CZoomPane</name>
    <message>
        <source>Double-click to type a scale</source>
        <translation>Doppelklicken, um einen Maßstab einzugeben</translation>
    </message>
    <message>
        <source>Mode and scale</source>
        <translation>Modus und Maßstab</translation>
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
        <translation>Aufruf: vellum [QT-OPTION]... [--] [KARTE]...
       vellum --info KARTE
       vellum --export AUS.png [--mode N] [--colors EIN.ini] [--set-color INDEX=FARBE]...
              [--save-colors AUS.ini] KARTE
       vellum --save-colors AUS.ini [--colors EIN.ini] [--set-color INDEX=FARBE]...
       vellum --help | --version

  KARTE...                 jede Karte in einem Fenster öffnen; Optionen von Qt wie -style gelten
  --info KARTE             die Größe der Karte ausgeben, wie die Kopfzeile ihres Fensters
                           sie zeigt
  --export AUS.png         die Karte zeichnen, wie ihr Fenster es täte, und als PNG schreiben
                           (&quot;-&quot; für die Standardausgabe)
  --mode N                 Ansichtsmodus 0..14 (Vorgabe 1, &quot;2x2&quot;)
  --colors EIN.ini         eine Palettendatei laden
  --set-color INDEX=FARBE  einen Paletteneintrag setzen, beides hexadezimal, FARBE als RRGGBB
  --save-colors AUS.ini    die Palette nach den Optionen davor speichern
  -h, --help               diesen Text zeigen
  -V, --version            die Version des Programms zeigen
Optionen nehmen ihren Wert als nächstes Argument oder nach &quot;=&quot;; &quot;--&quot; beendet die Optionen.
</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>%1 holds %2 x %3 = %4 cells; the largest map has %5; nothing was read</source>
        <translation>%1 hat %2 x %3 = %4 Zellen; die größte Karte hat %5; nichts wurde gelesen</translation>
    </message>
    <message>
        <source>%1 is not a map file; nothing was read</source>
        <translation>%1 ist keine Kartendatei; nichts wurde gelesen</translation>
    </message>
    <message>
        <source>%1 ends early or lacks its end tag; the cells before the end were read</source>
        <translation>%1 endet zu früh oder ihm fehlt die Endmarke; die Zellen vor dem Ende wurden gelesen</translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>not enough memory to %1; nothing was written</source>
        <translation>Der Speicher reicht nicht, um %1; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>read %1</source>
        <translation>%1 zu lesen</translation>
    </message>
    <message>
        <source>%1 has no index and changes nothing</source>
        <translation>%1 hat keinen Index und ändert nichts</translation>
    </message>
    <message>
        <source>%1 is read as %2</source>
        <translation>%1 wird als %2 gelesen</translation>
    </message>
    <message>
        <source>standard output is a terminal; redirect it to a file</source>
        <translation>Die Standardausgabe ist ein Terminal; leiten Sie sie in eine Datei um</translation>
    </message>
    <message>
        <source>save the colours to %1</source>
        <translation>die Farben in %1 zu speichern</translation>
    </message>
    <message>
        <source>print this</source>
        <translation>dies auszugeben</translation>
    </message>
    <message>
        <source>Try &apos;vellum --help&apos;.</source>
        <translation>&apos;vellum --help&apos; zeigt mehr.</translation>
    </message>
    <message>
        <source>not enough memory to %1</source>
        <translation>Der Speicher reicht nicht, um %1</translation>
    </message>
    <message>
        <source>unexpected value after &apos;%1&apos;</source>
        <translation>Unerwarteter Wert nach &apos;%1&apos;</translation>
    </message>
    <message>
        <source>missing value after &apos;%1&apos;</source>
        <translation>Nach &apos;%1&apos; fehlt der Wert</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>Unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>an empty map file name</source>
        <translation>Ein leerer Kartendateiname</translation>
    </message>
    <message>
        <source>--%1 needs a file name</source>
        <translation>--%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>%1 takes nothing else</source>
        <translation>%1 nimmt nichts weiter</translation>
    </message>
    <message>
        <source>--mode takes a view mode from 0 to 14, not &apos;%1&apos;</source>
        <translation>--mode erwartet einen Ansichtsmodus von 0 bis 14, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--set-color takes INDEX=COLOR, not &apos;%1&apos;</source>
        <translation>--set-color erwartet INDEX=FARBE, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--info takes one map file and no other option</source>
        <translation>--info nimmt eine Kartendatei und keine andere Option</translation>
    </message>
    <message>
        <source>--export needs exactly one map file</source>
        <translation>--export braucht genau eine Kartendatei</translation>
    </message>
    <message>
        <source>--save-colors without --export takes no map file</source>
        <translation>--save-colors ohne --export nimmt keine Kartendatei</translation>
    </message>
    <message>
        <source>--mode, --colors and --set-color need --export or --save-colors</source>
        <translation>--mode, --colors und --set-color brauchen --export oder --save-colors</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Ein neues Dokument anlegen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing document</source>
        <translation>Ein vorhandenes Dokument öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Das aktive Dokument schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>Read the active document&apos;s file again</source>
        <translation>Die Datei des aktiven Dokuments erneut lesen</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation>Bild &amp;exportieren...</translation>
    </message>
    <message>
        <source>Write the active window&apos;s map as a PNG picture</source>
        <translation>Die Karte des aktiven Fensters als PNG-Bild schreiben</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Die Anwendung beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Das aktive Dokument speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy C&amp;ell</source>
        <translation>&amp;Zelle kopieren</translation>
    </message>
    <message>
        <source>Copy the text of the cell under the pointer, or of the cell cursor</source>
        <translation>Den Text der Zelle unter dem Mauszeiger oder unter dem Zellcursor kopieren</translation>
    </message>
    <message>
        <source>Copy Cell</source>
        <translation>Zelle kopieren</translation>
    </message>
    <message>
        <source>&amp;Find Value...</source>
        <translation>Wert &amp;suchen...</translation>
    </message>
    <message>
        <source>Mark the cells of a value, or of a range of values</source>
        <translation>Die Zellen eines Werts oder eines Wertebereichs markieren</translation>
    </message>
    <message>
        <source>Find Value</source>
        <translation>Wert suchen</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Go to the next cell of the value marked</source>
        <translation>Zur nächsten Zelle des markierten Werts gehen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Vorheriges suchen</translation>
    </message>
    <message>
        <source>Go to the previous cell of the value marked</source>
        <translation>Zur vorherigen Zelle des markierten Werts gehen</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Vorheriges suchen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Den Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Show the map in the next larger mode of its kind, then magnified</source>
        <translation>Die Karte im nächstgrößeren Modus ihrer Art zeigen, danach vergrößert</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Show the map in the next smaller mode of its kind, then reduced</source>
        <translation>Die Karte im nächstkleineren Modus ihrer Art zeigen, danach verkleinert</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>&amp;Zoom...</source>
        <translation>&amp;Maßstab...</translation>
    </message>
    <message>
        <source>Show the map at a scale typed in per cent</source>
        <translation>Die Karte in einem Maßstab zeigen, der in Prozent eingegeben wird</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>An &amp;Fenster anpassen</translation>
    </message>
    <message>
        <source>Show the whole map in the window</source>
        <translation>Die ganze Karte im Fenster zeigen</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>&amp;Normal Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Show the map at 100 % in its mode</source>
        <translation>Die Karte in ihrem Modus mit 100 % zeigen</translation>
    </message>
    <message>
        <source>Normal Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Go to Cell...</source>
        <translation>Gehe zu &amp;Zelle...</translation>
    </message>
    <message>
        <source>Scroll to a cell given by its column and row</source>
        <translation>Zu einer Zelle blättern, die durch Spalte und Zeile gegeben ist</translation>
    </message>
    <message>
        <source>Go to Cell</source>
        <translation>Gehe zu Zelle</translation>
    </message>
    <message>
        <source>Show Gri&amp;d</source>
        <translation>&amp;Gitternetz zeigen</translation>
    </message>
    <message>
        <source>Show or hide the lines between the cells</source>
        <translation>Die Linien zwischen den Zellen zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation>Gitternetz zeigen</translation>
    </message>
    <message>
        <source>&amp;Cell Cursor</source>
        <translation>Zell&amp;cursor</translation>
    </message>
    <message>
        <source>Show or hide a cell cursor that the arrow keys move</source>
        <translation>Einen Zellcursor zeigen oder verbergen, den die Pfeiltasten bewegen</translation>
    </message>
    <message>
        <source>Cell Cursor</source>
        <translation>Zellcursor</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Die Symbolleiste zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Toggle ToolBar</source>
        <translation>Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Die Statusleiste zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Toggle StatusBar</source>
        <translation>Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>Voll&amp;bild</translation>
    </message>
    <message>
        <source>Show the main window over the whole screen</source>
        <translation>Das Hauptfenster über den ganzen Bildschirm zeigen</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Ove&amp;rview</source>
        <translation>Übersic&amp;ht</translation>
    </message>
    <message>
        <source>Show or hide the overview of the whole map</source>
        <translation>Die Übersicht über die ganze Karte zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>Legend&amp;e</translation>
    </message>
    <message>
        <source>Show or hide the legend of the values in the map</source>
        <translation>Die Legende der Werte in der Karte zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Set Color...</source>
        <translation>Farbe setzen...</translation>
    </message>
    <message>
        <source>Load Colors...</source>
        <translation>Farben laden...</translation>
    </message>
    <message>
        <source>Save Colors...</source>
        <translation>Farben speichern...</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>Neues &amp;Fenster</translation>
    </message>
    <message>
        <source>Open another window for the active document</source>
        <translation>Ein weiteres Fenster für das aktive Dokument öffnen</translation>
    </message>
    <message>
        <source>New Window</source>
        <translation>Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap</source>
        <translation>Die Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>Cascade Windows</source>
        <translation>Fenster überlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles</source>
        <translation>Die Fenster nebeneinander anordnen, ohne dass sie sich überlappen</translation>
    </message>
    <message>
        <source>Tile Windows</source>
        <translation>Fenster nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window</source>
        <translation>Die Symbole am unteren Rand des Fensters anordnen</translation>
    </message>
    <message>
        <source>Arrange Icons</source>
        <translation>Symbole anordnen</translation>
    </message>
    <message>
        <source>View Help.txt</source>
        <translation>Help.txt anzeigen</translation>
    </message>
    <message>
        <source>View MapFileFormat.txt</source>
        <translation>MapFileFormat.txt anzeigen</translation>
    </message>
    <message>
        <source>&amp;About Vellum...</source>
        <translation>&amp;Info über Vellum...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>ExportPicture</name>
    <message>
        <source>no picture: %1 holds no cells.</source>
        <translation>Kein Bild: %1 enthält keine Zellen.</translation>
    </message>
    <message>
        <source>no picture: view mode %1 draws nothing.</source>
        <translation>Kein Bild: Ansichtsmodus %1 zeichnet nichts.</translation>
    </message>
    <message>
        <source>draw %1 into %2</source>
        <translation>%1 in %2 zu zeichnen</translation>
    </message>
    <message>
        <source>not enough memory to %1; nothing was written</source>
        <translation>Der Speicher reicht nicht, um %1; nichts wurde geschrieben</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Map Files (*.map)</source>
        <translation>Kartendateien (*.map)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>MapSizeText</name>
    <message>
        <source>No map loaded</source>
        <translation>Keine Karte geladen</translation>
    </message>
    <message>
        <source>MapSize=%1 x %2</source>
        <translation>Kartengröße=%1 x %2</translation>
    </message>
</context>
<context>
    <name>PictureFileDialog</name>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 gibt es schon.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>There is not enough memory to go on.</source>
        <translation>Der Speicher reicht nicht, um weiterzumachen.</translation>
    </message>
    <message>
        <source>There is not enough memory to open the main window.</source>
        <translation>Der Speicher reicht nicht, um das Hauptfenster zu öffnen.</translation>
    </message>
    <message>
        <source>no display to show a window on; try vellum --help for the commands that need none</source>
        <translation>Keine Anzeige, auf der ein Fenster erscheinen könnte; vellum --help nennt die Befehle, die keine brauchen</translation>
    </message>
    <message>
        <source>the window cannot be opened: %1</source>
        <translation>Das Fenster kann nicht geöffnet werden: %1</translation>
    </message>
</context>
</TS>
