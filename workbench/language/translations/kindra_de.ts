<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
</context>
<context>
    <name>kindra::TColourDialog</name>
    <message>
        <source>Basic colors</source>
        <translation>Grundfarben</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>Rot %1, Grün %2, Blau %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Basic colors:</source>
        <translation>Grundfarben:</translation>
    </message>
</context>
<context>
    <name>kindra::TErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many links in the file&apos;s path</source>
        <translation>Zu viele Verknüpfungen im Pfad der Datei</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Es ist zurzeit kein Standarddrucker ausgewählt</translation>
    </message>
    <message>
        <source>The printer could not start the print job</source>
        <translation>Der Drucker konnte den Druckauftrag nicht beginnen</translation>
    </message>
    <message>
        <source>The print job could not be completed</source>
        <translation>Der Druckauftrag konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>Not enough memory to open the file</source>
        <translation>Nicht genug Arbeitsspeicher, um die Datei zu öffnen</translation>
    </message>
    <message>
        <source>Not enough memory to save the program</source>
        <translation>Nicht genug Arbeitsspeicher, um das Programm zu speichern</translation>
    </message>
    <message>
        <source>Not enough memory to save the log</source>
        <translation>Nicht genug Arbeitsspeicher, um das Protokoll zu speichern</translation>
    </message>
    <message>
        <source>Not enough memory to read the help text</source>
        <translation>Nicht genug Arbeitsspeicher, um den Hilfetext zu lesen</translation>
    </message>
    <message>
        <source>Not enough memory to print the program</source>
        <translation>Nicht genug Arbeitsspeicher, um das Programm zu drucken</translation>
    </message>
    <message>
        <source>Not enough memory to print the log</source>
        <translation>Nicht genug Arbeitsspeicher, um das Protokoll zu drucken</translation>
    </message>
    <message>
        <source>Not enough memory to normalize the program</source>
        <translation>Nicht genug Arbeitsspeicher, um das Programm zu normalisieren</translation>
    </message>
    <message>
        <source>Not enough memory to save the trace</source>
        <translation>Nicht genug Arbeitsspeicher, um die Ablaufverfolgung zu speichern</translation>
    </message>
    <message>
        <source>Not enough memory for a PNG picture of the drawing</source>
        <translation>Nicht genug Arbeitsspeicher für ein PNG-Bild der Zeichnung</translation>
    </message>
    <message>
        <source>Not enough memory to save the program as PDF</source>
        <translation>Nicht genug Arbeitsspeicher, um das Programm als PDF zu speichern</translation>
    </message>
    <message>
        <source>Not enough memory to save the log as PDF</source>
        <translation>Nicht genug Arbeitsspeicher, um das Protokoll als PDF zu speichern</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG</source>
        <translation>Die Zeichnung ist für ein PNG-Bild zu groß (%1 x %2 Pixel); speichern Sie sie als SVG</translation>
    </message>
</context>
<context>
    <name>kindra::TExplainPopup</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kindra::TFindBar</name>
    <message>
        <source>Match case</source>
        <translation>Groß/klein beachten</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Im Protokoll suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The text to find in the log. Enter finds the next line, Shift+Enter the one before.</source>
        <translation>Der Text, der im Protokoll gesucht wird. Enter findet die nächste Zeile, Umschalt+Enter die vorige.</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Vorherige Fundstelle</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Nächste Fundstelle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>line %1 of %2</source>
        <translation>Zeile %1 von %2</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartOverview</name>
    <message>
        <source>Overview of the flowchart</source>
        <translation>Übersicht über das Flussdiagramm</translation>
    </message>
    <message>
        <source>The whole flowchart: click or drag to move the view</source>
        <translation>Das ganze Flussdiagramm: Klicken oder Ziehen verschiebt die Ansicht</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartView</name>
    <message>
        <source>Flowchart</source>
        <translation>Flussdiagramm</translation>
    </message>
    <message>
        <source>A box for each line the run reads: the arrow keys walk them, Enter selects the line.</source>
        <translation>Ein Kasten für jede Zeile, die der Lauf liest: Die Pfeiltasten gehen sie durch, Eingabe wählt die Zeile aus.</translation>
    </message>
    <message>
        <source>start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>end</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>declarations</source>
        <translation>Deklarationen</translation>
    </message>
    <message>
        <source>declaration</source>
        <translation>Deklaration</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>Anweisung</translation>
    </message>
    <message>
        <source>loop start</source>
        <translation>Schleifenbeginn</translation>
    </message>
    <message>
        <source>decision</source>
        <translation>Verzweigung</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>out of its construction</source>
        <translation>außerhalb seiner Konstruktion</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Zeile %1, %2: %3</translation>
    </message>
    <message>
        <source>Marked: %1</source>
        <translation>Markiert: %1</translation>
    </message>
    <message>
        <source>The walk&apos;s current line</source>
        <translation>Die aktuelle Zeile des Schrittlaufs</translation>
    </message>
    <message>
        <source>Passed %L1 times</source>
        <translation>%L1-mal durchlaufen</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartWindow</name>
    <message>
        <source>Flowchart</source>
        <translation>Flussdiagramm</translation>
    </message>
    <message>
        <source>Save SVG...</source>
        <translation>Als SVG speichern...</translation>
    </message>
    <message>
        <source>Save the drawing as SVG</source>
        <translation>Die Zeichnung als SVG speichern</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Als PNG speichern...</translation>
    </message>
    <message>
        <source>Save the drawing as PNG</source>
        <translation>Die Zeichnung als PNG speichern</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Verkleinern (Strg+Minus)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Vergrößern (Strg+Plus)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>The whole drawing in the window (Ctrl+9)</source>
        <translation>Die ganze Zeichnung im Fenster (Strg+9)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Draw each straight run of statements as one box listing them</source>
        <translation>Jede Folge von Anweisungen ohne Sprung als einen Kasten zeichnen, der sie auflistet</translation>
    </message>
    <message>
        <source>No &quot;begin&quot; line below line 0 and above the first empty line: nothing to draw.</source>
        <translation>Keine Zeile „begin“ unterhalb von Zeile 0 und oberhalb der ersten leeren Zeile: nichts zu zeichnen.</translation>
    </message>
    <message>
        <source>No &quot;end.&quot; line above the first empty line: nothing to draw.</source>
        <translation>Keine Zeile „end.“ oberhalb der ersten leeren Zeile: nichts zu zeichnen.</translation>
    </message>
</context>
<context>
    <name>kindra::TFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>AaBbYyZz</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>Schrifts&amp;til:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
</context>
<context>
    <name>kindra::TInputPane</name>
    <message>
        <source>No command reads this line: the program ends at the empty line %1.</source>
        <translation>Kein Befehl liest diese Zeile: Das Programm endet an der leeren Zeile %1.</translation>
    </message>
    <message>
        <source>The program ends at this empty line: no command reads the lines below it.</source>
        <translation>Das Programm endet an dieser leeren Zeile: Kein Befehl liest die Zeilen darunter.</translation>
    </message>
</context>
<context>
    <name>kindra::TLearnerView</name>
    <message>
        <source>The explanation of %1 is in the help text &quot;%2&quot;, which could not be read: %3.</source>
        <translation>Die Erklärung zu %1 steht im Hilfetext „%2“, der nicht gelesen werden konnte: %3.</translation>
    </message>
    <message>
        <source>%1: the help text &quot;%2&quot; has no entry for this code.</source>
        <translation>%1: Der Hilfetext „%2“ hat keinen Eintrag zu diesem Code.</translation>
    </message>
    <message>
        <source>Explanation of %1</source>
        <translation>Erklärung von %1</translation>
    </message>
    <message>
        <source>Nothing to explain</source>
        <translation>Nichts zu erklären</translation>
    </message>
    <message>
        <source>Line %1 of the program has no finding to explain.</source>
        <translation>Zeile %1 des Programms hat keinen Befund, der zu erklären wäre.</translation>
    </message>
    <message>
        <source>No line of the log is chosen: the arrow keys move to one.</source>
        <translation>Keine Zeile des Protokolls ist gewählt: Die Pfeiltasten gehen zu einer.</translation>
    </message>
    <message>
        <source>Line %1 of the log names no finding to explain.</source>
        <translation>Zeile %1 des Protokolls nennt keinen Befund, der zu erklären wäre.</translation>
    </message>
</context>
<context>
    <name>kindra::TLongRun</name>
    <message>
        <source>the Escape key</source>
        <translation>durch die Escape-Taste</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>durch „Schrittweise beenden“</translation>
    </message>
    <message>
        <source>The run was stopped by %1. The log&apos;s line &quot;%2&quot; names the line that would have run next.</source>
        <translation>Der Lauf wurde %1 angehalten. Die Protokollzeile „%2“ nennt die Zeile, die als Nächstes gelaufen wäre.</translation>
    </message>
    <message>
        <source>The output pane could not write its lines to its temporary file (%1), so the run was stopped. The pane keeps the %L2 lines it holds; clear it to go on.</source>
        <translation>Das Ausgabefeld konnte seine Zeilen nicht in seine temporäre Datei schreiben (%1), deshalb wurde der Lauf angehalten. Das Feld behält die %L2 Zeilen, die es enthält; leeren Sie es, um weiterzumachen.</translation>
    </message>
    <message>
        <source>The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. Clear the output pane to make room.</source>
        <translation>Das Ausgabefeld ist voll: Es enthält %L1 Zeilen (%L2 MB), deshalb wurde der Lauf angehalten. Leeren Sie das Ausgabefeld, um Platz zu schaffen.</translation>
    </message>
</context>
<context>
    <name>kindra::TMainForm</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Tastenkürzel: %1</translation>
    </message>
    <message>
        <source>Input Memo</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Zeilennummern</translation>
    </message>
    <message>
        <source>Output Memo</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Syntaxprüfung</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Step-by-step</source>
        <translation>Schrittweise</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>Schrittweise beenden</translation>
    </message>
    <message>
        <source>Flowchart</source>
        <translation>Flussdiagramm</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Ablaufverfolgung</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Kindra</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Protokolloptionen</translation>
    </message>
    <message>
        <source>Headers</source>
        <translation>Kopfzeilen</translation>
    </message>
    <message>
        <source>VAR-Section</source>
        <translation>VAR-Abschnitt</translation>
    </message>
    <message>
        <source>Appropriations</source>
        <translation>Zuweisungen</translation>
    </message>
    <message>
        <source>Structrures</source>
        <translation>Strukturen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Change logo</source>
        <translation>Logo wechseln</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Überwachen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>The program: one keyword, declaration, condition or statement on each line.</source>
        <translation>Das Programm: ein Schlüsselwort, eine Deklaration, eine Bedingung oder eine Anweisung pro Zeile.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>The log the commands write; read-only. Ctrl+F finds a text in it.</source>
        <translation>Das Protokoll, das die Befehle schreiben; schreibgeschützt. Strg+F sucht darin einen Text.</translation>
    </message>
    <message>
        <source>The kinds of log lines a run writes.</source>
        <translation>Die Arten von Protokollzeilen, die ein Lauf schreibt.</translation>
    </message>
    <message>
        <source>Whether a run shows its variables in the grid.</source>
        <translation>Ob ein Lauf seine Variablen in der Tabelle zeigt.</translation>
    </message>
    <message>
        <source>The declared variables of the last run: name, type and value.</source>
        <translation>Die deklarierten Variablen des letzten Laufs: Name, Typ und Wert.</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Symbolleisten</translation>
    </message>
    <message>
        <source>Ctrl+Tab and Ctrl+Shift+Tab turn the pages.</source>
        <translation>Strg+Tab und Strg+Umschalt+Tab blättern durch die Seiten.</translation>
    </message>
    <message>
        <source>Shows the next picture.</source>
        <translation>Zeigt das nächste Bild.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save Flowchart</source>
        <translation>Flussdiagramm speichern</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Save program as PDF...</source>
        <translation>Programm als PDF speichern...</translation>
    </message>
    <message>
        <source>Save log as PDF...</source>
        <translation>Protokoll als PDF speichern...</translation>
    </message>
    <message>
        <source>&amp;Reset all settings...</source>
        <translation>Alle Einstellungen zu&amp;rücksetzen...</translation>
    </message>
    <message>
        <source>Kindra will speak %1 from its next start.</source>
        <translation>Ab dem nächsten Start spricht Kindra %1.</translation>
    </message>
    <message>
        <source>Save Trace</source>
        <translation>Ablaufverfolgung speichern</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Haltepunkt setzen/entfernen</translation>
    </message>
    <message>
        <source>Continue to breakpoint</source>
        <translation>Bis zum Haltepunkt fortsetzen</translation>
    </message>
    <message>
        <source>Run to the cursor</source>
        <translation>Bis zum Cursor ausführen</translation>
    </message>
    <message>
        <source>Memory ran out, so the run was stopped where it stood: the log&apos;s line &quot;%1&quot; names the line it had reached. Clear the output pane or close other programs to make room.</source>
        <translation>Der Arbeitsspeicher ist ausgegangen, deshalb wurde der Lauf dort angehalten, wo er stand: Die Protokollzeile „%1“ nennt die Zeile, die er erreicht hatte. Leeren Sie das Ausgabefeld oder schließen Sie andere Programme, um Platz zu schaffen.</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Langsam ausführen</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>The walk has ended.</source>
        <translation>Der schrittweise Lauf ist zu Ende.</translation>
    </message>
    <message>
        <source>The walk stands below its last line.</source>
        <translation>Der schrittweise Lauf steht unter seiner letzten Zeile.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Keyword colours</source>
        <translation>Schlüsselwortfarben</translation>
    </message>
    <message>
        <source>Help while typing</source>
        <translation>Hilfe beim Tippen</translation>
    </message>
    <message>
        <source>Explain the finding</source>
        <translation>Befund erklären</translation>
    </message>
    <message>
        <source>Predict the next step</source>
        <translation>Nächsten Schritt vorhersagen</translation>
    </message>
    <message>
        <source>Reset the tally</source>
        <translation>Zählung zurücksetzen</translation>
    </message>
    <message>
        <source>Insert a structure</source>
        <translation>Struktur einfügen</translation>
    </message>
    <message>
        <source>Reset every setting to the window as Kindra is laid out?
The fonts, colours, text sizes, log options, watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly&apos;s speed, the Trace and Flowchart windows&apos; places and the recent files go back to how a first start has them.</source>
        <translation>Alle Einstellungen zurücksetzen, sodass das Fenster wieder so ist, wie Kindra es vorsieht?
Schriften, Farben, Textgrößen, Protokolloptionen, Überwachung, Zeilennummern, Schlüsselwortfarben, Hilfe beim Tippen, Schlüsselwortergänzung, Sprache, das Tempo von „Langsam ausführen“, die Plätze der Fenster „Ablaufverfolgung“ und „Flussdiagramm“ und die zuletzt geöffneten Dateien werden wieder wie beim ersten Start.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>Tool bars: %1</source>
        <translation>Symbolleisten: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TOutputView</name>
    <message>
        <source>The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.</source>
        <translation>Die Auswahl umfasst %L1 Zeilen (%L2 MB), zu viel, um sie auf einmal zu kopieren. Wählen Sie höchstens %L3 MB aus.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>%L1 lines came.</source>
        <translation>%L1 Zeilen kamen hinzu.</translation>
    </message>
</context>
<context>
    <name>kindra::TPredictBar</name>
    <message>
        <source>line, or a=5</source>
        <translation>Zeile oder a=5</translation>
    </message>
    <message>
        <source>Your guess for the next press: the line it will stand on (or click that line), or the value a letter will hold, as a=5</source>
        <translation>Ihre Vorhersage für den nächsten Klick: die Zeile, auf der er stehen wird (oder klicken Sie diese Zeile an), oder der Wert, den ein Buchstabe haben wird, als a=5</translation>
    </message>
    <message>
        <source>Guess for the next press</source>
        <translation>Vorhersage für den nächsten Klick</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Start the tally again (%1)</source>
        <translation>Zählung neu beginnen (%1)</translation>
    </message>
    <message>
        <source>Not a guess: a line number, or a letter and its value, as a=5</source>
        <translation>Keine Vorhersage: eine Zeilennummer oder ein Buchstabe mit seinem Wert, als a=5</translation>
    </message>
    <message>
        <source>Right: line %1</source>
        <translation>Richtig: Zeile %1</translation>
    </message>
    <message>
        <source>Wrong: the walk ended, not line %1</source>
        <translation>Falsch: der Durchlauf endete, nicht Zeile %1</translation>
    </message>
    <message>
        <source>Wrong: line %1, not %2</source>
        <translation>Falsch: Zeile %1, nicht %2</translation>
    </message>
    <message>
        <source>Right: %1 = %2</source>
        <translation>Richtig: %1 = %2</translation>
    </message>
    <message>
        <source>Wrong: %1 is not declared</source>
        <translation>Falsch: %1 ist nicht deklariert</translation>
    </message>
    <message>
        <source>Wrong: %1 = %2, not %3</source>
        <translation>Falsch: %1 = %2, nicht %3</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 von %2 richtig</translation>
    </message>
</context>
<context>
    <name>kindra::TProgramFile</name>
    <message>
        <source>Save the program?</source>
        <translation>Das Programm speichern?</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program.
Reload it? The program in the input pane is replaced, and Undo brings it back.</source>
        <translation>%1 wurde von einem anderen Programm auf der Festplatte geändert.
Neu laden? Das Programm im Eingabefeld wird ersetzt, und Rückgängig holt es zurück.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Keep my text</source>
        <translation>&amp;Meinen Text behalten</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program since it was opened or saved here.
Replace it with the program in the input pane?</source>
        <translation>%1 wurde von einem anderen Programm auf der Festplatte geändert, seit es hier geöffnet oder gespeichert wurde.
Durch das Programm im Eingabefeld ersetzen?</translation>
    </message>
</context>
<context>
    <name>kindra::TRecoveryKeeper</name>
    <message>
        <source>Restore the unsaved program?</source>
        <translation>Das nicht gespeicherte Programm wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Kindra ended without closing its window, and the program in it was not saved.</source>
        <translation>Kindra wurde beendet, ohne sein Fenster zu schließen, und das Programm darin war nicht gespeichert.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds 1 line.</source>
        <translation>Die Kopie vom %1 enthält 1 Zeile.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds %L2 lines.</source>
        <translation>Die Kopie vom %1 enthält %L2 Zeilen.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsFile</name>
    <message>
        <source>it cannot be reached: %1</source>
        <translation>sie ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsKeeper</name>
    <message>
        <source>Kindra&apos;s settings file %1 was not read: %2. The window starts as it is laid out, and the file is left as it is.</source>
        <translation>Die Einstellungsdatei %1 von Kindra wurde nicht gelesen: %2. Das Fenster startet mit seinen ursprünglichen Einstellungen, und die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Kindra&apos;s settings file %1 holds lines that are no settings; they were passed over.</source>
        <translation>Die Einstellungsdatei %1 von Kindra enthält Zeilen, die keine Einstellungen sind; sie wurden übergangen.</translation>
    </message>
    <message>
        <source>Some values in Kindra&apos;s settings file %1 could not be used, and the window keeps its laid-out settings for them: %2.</source>
        <translation>Einige Werte in der Einstellungsdatei %1 von Kindra konnten nicht verwendet werden; für sie behält das Fenster seine ursprünglichen Einstellungen: %2.</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsMenu</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>The desktop&apos;s language (%1)</source>
        <translation>Systemsprache (%1)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Farben</translation>
    </message>
    <message>
        <source>&amp;Laid-out colours</source>
        <translation>&amp;Standardfarben</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Hoher Kontrast</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>Complete &amp;keywords while typing</source>
        <translation>&amp;Schlüsselwörter beim Tippen ergänzen</translation>
    </message>
</context>
<context>
    <name>kindra::TSpeedBar</name>
    <message>
        <source>Speed of Run slowly</source>
        <translation>Tempo von „Langsam ausführen“</translation>
    </message>
    <message>
        <source>Presses a second: %1</source>
        <translation>Schritte pro Sekunde: %1</translation>
    </message>
    <message>
        <source>Faster: %1, slower: %2</source>
        <translation>Schneller: %1, langsamer: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TStructurePalette</name>
    <message>
        <source>&amp;var: a program with a declaration</source>
        <translation>&amp;var: ein Programm mit einer Deklaration</translation>
    </message>
    <message>
        <source>&amp;if, condition, then, statement, else, statement</source>
        <translation>&amp;if, Bedingung, then, Anweisung, else, Anweisung</translation>
    </message>
    <message>
        <source>&amp;repeat, statement, until, condition</source>
        <translation>&amp;repeat, Anweisung, until, Bedingung</translation>
    </message>
    <message>
        <source>&amp;assignment</source>
        <translation>&amp;Zuweisung</translation>
    </message>
    <message>
        <source>Inserts these lines:
%1</source>
        <translation>Fügt diese Zeilen ein:
%1</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskCommands</name>
    <message>
        <source>Open task...</source>
        <translation>Aufgabe öffnen...</translation>
    </message>
    <message>
        <source>Check my solution</source>
        <translation>Meine Lösung prüfen</translation>
    </message>
    <message>
        <source>Open Task</source>
        <translation>Aufgabe öffnen</translation>
    </message>
    <message>
        <source>Replace the program in the input pane with the task&apos;s starter program?</source>
        <translation>Das Programm im Eingabefeld durch das Startprogramm der Aufgabe ersetzen?</translation>
    </message>
    <message>
        <source>Not enough memory to check the program.</source>
        <translation>Nicht genug Arbeitsspeicher, um das Programm zu prüfen.</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskWindow</name>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>%1: expected %2, got %3</source>
        <translation>%1: erwartet %2, erhalten %3</translation>
    </message>
    <message>
        <source>%L1 steps</source>
        <translation>%L1 Schritte</translation>
    </message>
    <message>
        <source>stopped by an error at line %1</source>
        <translation>durch einen Fehler in Zeile %1 angehalten</translation>
    </message>
    <message>
        <source>still running after %L1 steps (stopped at line %2)</source>
        <translation>nach %L1 Schritten noch nicht fertig (angehalten in Zeile %2)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>Die Aufgabe</translation>
    </message>
    <message>
        <source>Open a task (%1) to see it here.</source>
        <translation>Öffnen Sie eine Aufgabe (%1), um sie hier zu sehen.</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Fall</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message numerus="yes">
        <source>%n case(s) to pass.</source>
        <translation>
            <numerusform>%n Fall zu bestehen.</numerusform>
            <numerusform>%n Fälle zu bestehen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>nicht bestanden</translation>
    </message>
    <message>
        <source>hidden case</source>
        <translation>verdeckter Fall</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Syntaxprüfung</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message numerus="yes">
        <source>; %n rule(s) broken</source>
        <translation>
            <numerusform>; %n Regel verletzt</numerusform>
            <numerusform>; %n Regeln verletzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kindra::TTraceModel</name>
    <message>
        <source>%1 (line %2 changed %3)</source>
        <translation>%1 (Zeile %2 hat %3 geändert)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>kindra::TTraceWindow</name>
    <message>
        <source>Trace</source>
        <translation>Ablaufverfolgung</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Als CSV speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save the table as CSV</source>
        <translation>Die Tabelle als CSV speichern</translation>
    </message>
    <message>
        <source>press %1 of %2, step %3</source>
        <translation>Klick %1 von %2, Schritt %3</translation>
    </message>
    <message>
        <source>%1 (a look back)</source>
        <translation>%1 (Blick zurück)</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Every step recorded, the last one now: move it to see the line and the values at a step</source>
        <translation>Jeder aufgezeichnete Schritt, der letzte ist jetzt: verschieben Sie ihn, um die Zeile und die Werte bei einem Schritt zu sehen</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to</source>
        <translation>Der Buchstabe, zu dessen Änderungen Alt+Home, Alt+Left, Alt+Right und Alt+End springen</translation>
    </message>
    <message>
        <source>First change</source>
        <translation>Erste Änderung</translation>
    </message>
    <message>
        <source>Previous change</source>
        <translation>Vorige Änderung</translation>
    </message>
    <message>
        <source>Next change</source>
        <translation>Nächste Änderung</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>step %1 of %2, line %3</source>
        <translation>Schritt %1 von %2, Zeile %3</translation>
    </message>
    <message>
        <source>step %1 of the %2 recorded, line %3</source>
        <translation>Schritt %1 der %2 aufgezeichneten, Zeile %3</translation>
    </message>
</context>
<context>
    <name>kindra::TTypingHelp</name>
    <message>
        <source>%1 lines are more than are checked while typing: Syntax check checks them.</source>
        <translation>%1 Zeilen sind mehr, als beim Tippen geprüft werden: Die Syntaxprüfung prüft sie.</translation>
    </message>
    <message>
        <source>No findings: the Syntax check passes.</source>
        <translation>Keine Befunde: Die Syntaxprüfung besteht.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TWatchModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
</TS>
