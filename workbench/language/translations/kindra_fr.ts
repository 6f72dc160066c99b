<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Fichier %1</translation>
    </message>
</context>
<context>
    <name>kindra::TColourDialog</name>
    <message>
        <source>Basic colors</source>
        <translation>Couleurs de base</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>rouge %1, vert %2, bleu %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Basic colors:</source>
        <translation>Couleurs de base :</translation>
    </message>
</context>
<context>
    <name>kindra::TErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>Too many links in the file&apos;s path</source>
        <translation>Trop de liens dans le chemin du fichier</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Aucune imprimante par défaut n&apos;est sélectionnée</translation>
    </message>
    <message>
        <source>The printer could not start the print job</source>
        <translation>L&apos;imprimante n&apos;a pas pu lancer l&apos;impression</translation>
    </message>
    <message>
        <source>The print job could not be completed</source>
        <translation>L&apos;impression n&apos;a pas pu être terminée</translation>
    </message>
    <message>
        <source>Not enough memory to open the file</source>
        <translation>Mémoire insuffisante pour ouvrir le fichier</translation>
    </message>
    <message>
        <source>Not enough memory to save the program</source>
        <translation>Mémoire insuffisante pour enregistrer le programme</translation>
    </message>
    <message>
        <source>Not enough memory to save the log</source>
        <translation>Mémoire insuffisante pour enregistrer le journal</translation>
    </message>
    <message>
        <source>Not enough memory to read the help text</source>
        <translation>Mémoire insuffisante pour lire le texte d&apos;aide</translation>
    </message>
    <message>
        <source>Not enough memory to print the program</source>
        <translation>Mémoire insuffisante pour imprimer le programme</translation>
    </message>
    <message>
        <source>Not enough memory to print the log</source>
        <translation>Mémoire insuffisante pour imprimer le journal</translation>
    </message>
    <message>
        <source>Not enough memory to normalize the program</source>
        <translation>Mémoire insuffisante pour normaliser le programme</translation>
    </message>
    <message>
        <source>Not enough memory to save the trace</source>
        <translation>Mémoire insuffisante pour enregistrer la trace</translation>
    </message>
    <message>
        <source>Not enough memory for a PNG picture of the drawing</source>
        <translation>Mémoire insuffisante pour une image PNG du dessin</translation>
    </message>
    <message>
        <source>Not enough memory to save the program as PDF</source>
        <translation>Mémoire insuffisante pour enregistrer le programme en PDF</translation>
    </message>
    <message>
        <source>Not enough memory to save the log as PDF</source>
        <translation>Mémoire insuffisante pour enregistrer le journal en PDF</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;entrée-sortie %1</translation>
    </message>
    <message>
        <source>The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG</source>
        <translation>Le dessin est trop grand pour une image PNG (%1 x %2 pixels) ; enregistrez-le en SVG</translation>
    </message>
</context>
<context>
    <name>kindra::TExplainPopup</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>kindra::TFindBar</name>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Rechercher dans le journal</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>The text to find in the log. Enter finds the next line, Shift+Enter the one before.</source>
        <translation>Le texte à rechercher dans le journal. Entrée trouve la ligne suivante, Maj+Entrée la précédente.</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Résultat de la recherche</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Occurrence précédente</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Occurrence suivante</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>line %1 of %2</source>
        <translation>ligne %1 sur %2</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartOverview</name>
    <message>
        <source>Overview of the flowchart</source>
        <translation>Vue d&apos;ensemble de l&apos;organigramme</translation>
    </message>
    <message>
        <source>The whole flowchart: click or drag to move the view</source>
        <translation>L&apos;organigramme entier : cliquez ou faites glisser pour déplacer la vue</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartView</name>
    <message>
        <source>Flowchart</source>
        <translation>Organigramme</translation>
    </message>
    <message>
        <source>A box for each line the run reads: the arrow keys walk them, Enter selects the line.</source>
        <translation>Une case pour chaque ligne que l&apos;exécution lit : les flèches les parcourent, Entrée sélectionne la ligne.</translation>
    </message>
    <message>
        <source>start</source>
        <translation>début</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>declarations</source>
        <translation>déclarations</translation>
    </message>
    <message>
        <source>declaration</source>
        <translation>déclaration</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>instruction</translation>
    </message>
    <message>
        <source>loop start</source>
        <translation>début de boucle</translation>
    </message>
    <message>
        <source>decision</source>
        <translation>décision</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>sautée</translation>
    </message>
    <message>
        <source>out of its construction</source>
        <translation>hors de sa construction</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Ligne %1, %2 : %3</translation>
    </message>
    <message>
        <source>Marked: %1</source>
        <translation>Marquée : %1</translation>
    </message>
    <message>
        <source>The walk&apos;s current line</source>
        <translation>La ligne courante du pas à pas</translation>
    </message>
    <message>
        <source>Passed %L1 times</source>
        <translation>Parcourue %L1 fois</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartWindow</name>
    <message>
        <source>Flowchart</source>
        <translation>Organigramme</translation>
    </message>
    <message>
        <source>Save SVG...</source>
        <translation>Enregistrer en SVG...</translation>
    </message>
    <message>
        <source>Save the drawing as SVG</source>
        <translation>Enregistrer le dessin en SVG</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Enregistrer en PNG...</translation>
    </message>
    <message>
        <source>Save the drawing as PNG</source>
        <translation>Enregistrer le dessin en PNG</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Zoom arrière (Ctrl+Moins)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Zoom avant (Ctrl+Plus)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>The whole drawing in the window (Ctrl+9)</source>
        <translation>Le dessin entier dans la fenêtre (Ctrl+9)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grouper</translation>
    </message>
    <message>
        <source>Draw each straight run of statements as one box listing them</source>
        <translation>Dessiner chaque suite d&apos;instructions sans saut comme une seule boîte qui les énumère</translation>
    </message>
    <message>
        <source>No &quot;begin&quot; line below line 0 and above the first empty line: nothing to draw.</source>
        <translation>Aucune ligne « begin » sous la ligne 0 et au-dessus de la première ligne vide : rien à dessiner.</translation>
    </message>
    <message>
        <source>No &quot;end.&quot; line above the first empty line: nothing to draw.</source>
        <translation>Aucune ligne « end. » au-dessus de la première ligne vide : rien à dessiner.</translation>
    </message>
</context>
<context>
    <name>kindra::TFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Vert citron</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>AaBbYyZz</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Gras italique</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Police :</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>St&amp;yle :</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Taille :</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Couleur :</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>kindra::TInputPane</name>
    <message>
        <source>No command reads this line: the program ends at the empty line %1.</source>
        <translation>Aucune commande ne lit cette ligne : le programme s&apos;arrête à la ligne vide %1.</translation>
    </message>
    <message>
        <source>The program ends at this empty line: no command reads the lines below it.</source>
        <translation>Le programme s&apos;arrête à cette ligne vide : aucune commande ne lit les lignes en dessous.</translation>
    </message>
</context>
<context>
    <name>kindra::TLearnerView</name>
    <message>
        <source>The explanation of %1 is in the help text &quot;%2&quot;, which could not be read: %3.</source>
        <translation>L&apos;explication de %1 se trouve dans le texte d&apos;aide « %2 », qui n&apos;a pas pu être lu : %3.</translation>
    </message>
    <message>
        <source>%1: the help text &quot;%2&quot; has no entry for this code.</source>
        <translation>%1 : le texte d&apos;aide « %2 » n&apos;a pas d&apos;entrée pour ce code.</translation>
    </message>
    <message>
        <source>Explanation of %1</source>
        <translation>Explication de %1</translation>
    </message>
    <message>
        <source>Nothing to explain</source>
        <translation>Rien à expliquer</translation>
    </message>
    <message>
        <source>Line %1 of the program has no finding to explain.</source>
        <translation>La ligne %1 du programme n&apos;a aucun constat à expliquer.</translation>
    </message>
    <message>
        <source>No line of the log is chosen: the arrow keys move to one.</source>
        <translation>Aucune ligne du journal n&apos;est choisie : les flèches mènent à une ligne.</translation>
    </message>
    <message>
        <source>Line %1 of the log names no finding to explain.</source>
        <translation>La ligne %1 du journal ne nomme aucun constat à expliquer.</translation>
    </message>
</context>
<context>
    <name>kindra::TLongRun</name>
    <message>
        <source>the Escape key</source>
        <translation>par la touche Échap</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>par « Arrêter le pas à pas »</translation>
    </message>
    <message>
        <source>The run was stopped by %1. The log&apos;s line &quot;%2&quot; names the line that would have run next.</source>
        <translation>L&apos;exécution a été arrêtée %1. La ligne « %2 » du journal indique la ligne qui aurait été exécutée ensuite.</translation>
    </message>
    <message>
        <source>The output pane could not write its lines to its temporary file (%1), so the run was stopped. The pane keeps the %L2 lines it holds; clear it to go on.</source>
        <translation>La zone de sortie n&apos;a pas pu écrire ses lignes dans son fichier temporaire (%1) ; l&apos;exécution a donc été arrêtée. La zone garde les %L2 lignes qu&apos;elle contient ; videz-la pour continuer.</translation>
    </message>
    <message>
        <source>The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. Clear the output pane to make room.</source>
        <translation>La zone de sortie est pleine : elle contient %L1 lignes (%L2 Mo) ; l&apos;exécution a donc été arrêtée. Videz la zone de sortie pour faire de la place.</translation>
    </message>
</context>
<context>
    <name>kindra::TMainForm</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Raccourci : %1</translation>
    </message>
    <message>
        <source>Input Memo</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Numéros de ligne</translation>
    </message>
    <message>
        <source>Output Memo</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normaliser</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Vérifier la syntaxe</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Step-by-step</source>
        <translation>Pas à pas</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>Arrêter le pas à pas</translation>
    </message>
    <message>
        <source>Flowchart</source>
        <translation>Organigramme</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Options du journal</translation>
    </message>
    <message>
        <source>Headers</source>
        <translation>En-têtes</translation>
    </message>
    <message>
        <source>VAR-Section</source>
        <translation>Section VAR</translation>
    </message>
    <message>
        <source>Appropriations</source>
        <translation>Affectations</translation>
    </message>
    <message>
        <source>Structrures</source>
        <translation>Structures</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Change logo</source>
        <translation>Changer de logo</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Surveillance</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>The program: one keyword, declaration, condition or statement on each line.</source>
        <translation>Le programme : un mot-clé, une déclaration, une condition ou une instruction par ligne.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>The log the commands write; read-only. Ctrl+F finds a text in it.</source>
        <translation>Le journal qu&apos;écrivent les commandes ; en lecture seule. Ctrl+F y recherche un texte.</translation>
    </message>
    <message>
        <source>The kinds of log lines a run writes.</source>
        <translation>Les sortes de lignes de journal qu&apos;écrit une exécution.</translation>
    </message>
    <message>
        <source>Whether a run shows its variables in the grid.</source>
        <translation>Si une exécution montre ses variables dans la grille.</translation>
    </message>
    <message>
        <source>The declared variables of the last run: name, type and value.</source>
        <translation>Les variables déclarées de la dernière exécution : nom, type et valeur.</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Barres d&apos;outils</translation>
    </message>
    <message>
        <source>Ctrl+Tab and Ctrl+Shift+Tab turn the pages.</source>
        <translation>Ctrl+Tab et Ctrl+Maj+Tab changent de page.</translation>
    </message>
    <message>
        <source>Shows the next picture.</source>
        <translation>Affiche l&apos;image suivante.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save Flowchart</source>
        <translation>Enregistrer l&apos;organigramme</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Save program as PDF...</source>
        <translation>Enregistrer le programme en PDF...</translation>
    </message>
    <message>
        <source>Save log as PDF...</source>
        <translation>Enregistrer le journal en PDF...</translation>
    </message>
    <message>
        <source>&amp;Reset all settings...</source>
        <translation>&amp;Réinitialiser tous les réglages...</translation>
    </message>
    <message>
        <source>Kindra will speak %1 from its next start.</source>
        <translation>Kindra parlera %1 à partir du prochain démarrage.</translation>
    </message>
    <message>
        <source>Save Trace</source>
        <translation>Enregistrer la trace</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Placer/retirer un point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Continue to breakpoint</source>
        <translation>Continuer jusqu&apos;au point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Run to the cursor</source>
        <translation>Exécuter jusqu&apos;au curseur</translation>
    </message>
    <message>
        <source>Memory ran out, so the run was stopped where it stood: the log&apos;s line &quot;%1&quot; names the line it had reached. Clear the output pane or close other programs to make room.</source>
        <translation>La mémoire est épuisée ; l&apos;exécution a donc été arrêtée là où elle en était : la ligne « %1 » du journal indique la ligne qu&apos;elle avait atteinte. Videz la zone de sortie ou fermez d&apos;autres programmes pour faire de la place.</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Exécuter lentement</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus vite</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Plus lentement</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>The walk has ended.</source>
        <translation>Le pas à pas est terminé.</translation>
    </message>
    <message>
        <source>The walk stands below its last line.</source>
        <translation>Le pas à pas se trouve après sa dernière ligne.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>Keyword colours</source>
        <translation>Couleurs des mots-clés</translation>
    </message>
    <message>
        <source>Help while typing</source>
        <translation>Aide pendant la saisie</translation>
    </message>
    <message>
        <source>Explain the finding</source>
        <translation>Expliquer le constat</translation>
    </message>
    <message>
        <source>Predict the next step</source>
        <translation>Prédire le pas suivant</translation>
    </message>
    <message>
        <source>Reset the tally</source>
        <translation>Remettre le score à zéro</translation>
    </message>
    <message>
        <source>Insert a structure</source>
        <translation>Insérer une structure</translation>
    </message>
    <message>
        <source>Reset every setting to the window as Kindra is laid out?
The fonts, colours, text sizes, log options, watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly&apos;s speed, the Trace and Flowchart windows&apos; places and the recent files go back to how a first start has them.</source>
        <translation>Remettre tous les réglages comme Kindra les présente au départ ?
Les polices, les couleurs, les tailles de texte, les options du journal, la surveillance, les numéros de ligne, les couleurs des mots-clés, l’aide pendant la saisie, la complétion des mots-clés, la langue, la vitesse de « Exécuter lentement », la place des fenêtres Trace et Organigramme et les fichiers récents redeviennent comme au premier démarrage.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Tool bars: %1</source>
        <translation>Barres d&apos;outils : %1</translation>
    </message>
</context>
<context>
    <name>kindra::TOutputView</name>
    <message>
        <source>The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.</source>
        <translation>La sélection contient %L1 lignes (%L2 Mo), c&apos;est trop pour la copier en une fois. Sélectionnez au plus %L3 Mo.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>%L1 lines came.</source>
        <translation>%L1 lignes sont arrivées.</translation>
    </message>
</context>
<context>
    <name>kindra::TPredictBar</name>
    <message>
        <source>line, or a=5</source>
        <translation>ligne, ou a=5</translation>
    </message>
    <message>
        <source>Your guess for the next press: the line it will stand on (or click that line), or the value a letter will hold, as a=5</source>
        <translation>Votre prédiction pour le prochain appui : la ligne où il s&apos;arrêtera (ou cliquez sur cette ligne), ou la valeur que prendra une lettre, comme a=5</translation>
    </message>
    <message>
        <source>Guess for the next press</source>
        <translation>Prédiction pour le prochain appui</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Remettre à zéro</translation>
    </message>
    <message>
        <source>Start the tally again (%1)</source>
        <translation>Recommencer le score (%1)</translation>
    </message>
    <message>
        <source>Not a guess: a line number, or a letter and its value, as a=5</source>
        <translation>Pas une prédiction : un numéro de ligne, ou une lettre et sa valeur, comme a=5</translation>
    </message>
    <message>
        <source>Right: line %1</source>
        <translation>Juste : ligne %1</translation>
    </message>
    <message>
        <source>Wrong: the walk ended, not line %1</source>
        <translation>Faux : le pas à pas s&apos;est terminé, pas ligne %1</translation>
    </message>
    <message>
        <source>Wrong: line %1, not %2</source>
        <translation>Faux : ligne %1, pas %2</translation>
    </message>
    <message>
        <source>Right: %1 = %2</source>
        <translation>Juste : %1 = %2</translation>
    </message>
    <message>
        <source>Wrong: %1 is not declared</source>
        <translation>Faux : %1 n&apos;est pas déclarée</translation>
    </message>
    <message>
        <source>Wrong: %1 = %2, not %3</source>
        <translation>Faux : %1 = %2, pas %3</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 sur %2 justes</translation>
    </message>
</context>
<context>
    <name>kindra::TProgramFile</name>
    <message>
        <source>Save the program?</source>
        <translation>Enregistrer le programme ?</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program.
Reload it? The program in the input pane is replaced, and Undo brings it back.</source>
        <translation>%1 a été modifié sur le disque par un autre programme.
Le recharger ? Le programme du champ de saisie est remplacé, et Annuler le rétablit.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>&amp;Keep my text</source>
        <translation>&amp;Garder mon texte</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program since it was opened or saved here.
Replace it with the program in the input pane?</source>
        <translation>%1 a été modifié sur le disque par un autre programme depuis qu’il a été ouvert ou enregistré ici.
Le remplacer par le programme du champ de saisie ?</translation>
    </message>
</context>
<context>
    <name>kindra::TRecoveryKeeper</name>
    <message>
        <source>Restore the unsaved program?</source>
        <translation>Restaurer le programme non enregistré ?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Kindra ended without closing its window, and the program in it was not saved.</source>
        <translation>Kindra s&apos;est arrêté sans fermer sa fenêtre, et le programme qu&apos;elle contenait n&apos;était pas enregistré.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds 1 line.</source>
        <translation>Sa copie du %1 contient 1 ligne.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds %L2 lines.</source>
        <translation>Sa copie du %1 contient %L2 lignes.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Fichier : %1</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsFile</name>
    <message>
        <source>it cannot be reached: %1</source>
        <translation>il est inaccessible : %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>il ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>il dépasse %1 Mo</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>il ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsKeeper</name>
    <message>
        <source>Kindra&apos;s settings file %1 was not read: %2. The window starts as it is laid out, and the file is left as it is.</source>
        <translation>Le fichier de réglages %1 de Kindra n&apos;a pas été lu : %2. La fenêtre démarre avec ses réglages d&apos;origine, et le fichier reste tel quel.</translation>
    </message>
    <message>
        <source>Kindra&apos;s settings file %1 holds lines that are no settings; they were passed over.</source>
        <translation>Le fichier de réglages %1 de Kindra contient des lignes qui ne sont pas des réglages ; elles ont été ignorées.</translation>
    </message>
    <message>
        <source>Some values in Kindra&apos;s settings file %1 could not be used, and the window keeps its laid-out settings for them: %2.</source>
        <translation>Certaines valeurs du fichier de réglages %1 de Kindra n&apos;ont pas pu être utilisées ; pour elles, la fenêtre garde ses réglages d&apos;origine : %2.</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsMenu</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>Fichiers ré&amp;cents</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>The desktop&apos;s language (%1)</source>
        <translation>Langue du système (%1)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Couleurs</translation>
    </message>
    <message>
        <source>&amp;Laid-out colours</source>
        <translation>Couleurs par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Contraste élevé</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>Complete &amp;keywords while typing</source>
        <translation>Compléter les &amp;mots-clés pendant la saisie</translation>
    </message>
</context>
<context>
    <name>kindra::TSpeedBar</name>
    <message>
        <source>Speed of Run slowly</source>
        <translation>Vitesse de « Exécuter lentement »</translation>
    </message>
    <message>
        <source>Presses a second: %1</source>
        <translation>Pas par seconde : %1</translation>
    </message>
    <message>
        <source>Faster: %1, slower: %2</source>
        <translation>Plus vite : %1, plus lentement : %2</translation>
    </message>
</context>
<context>
    <name>kindra::TStructurePalette</name>
    <message>
        <source>&amp;var: a program with a declaration</source>
        <translation>&amp;var : un programme avec une déclaration</translation>
    </message>
    <message>
        <source>&amp;if, condition, then, statement, else, statement</source>
        <translation>&amp;if, condition, then, instruction, else, instruction</translation>
    </message>
    <message>
        <source>&amp;repeat, statement, until, condition</source>
        <translation>&amp;repeat, instruction, until, condition</translation>
    </message>
    <message>
        <source>&amp;assignment</source>
        <translation>&amp;affectation</translation>
    </message>
    <message>
        <source>Inserts these lines:
%1</source>
        <translation>Insère ces lignes :
%1</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskCommands</name>
    <message>
        <source>Open task...</source>
        <translation>Ouvrir un exercice...</translation>
    </message>
    <message>
        <source>Check my solution</source>
        <translation>Vérifier ma solution</translation>
    </message>
    <message>
        <source>Open Task</source>
        <translation>Ouvrir un exercice</translation>
    </message>
    <message>
        <source>Replace the program in the input pane with the task&apos;s starter program?</source>
        <translation>Remplacer le programme de la zone d&apos;entrée par le programme de départ de l&apos;exercice ?</translation>
    </message>
    <message>
        <source>Not enough memory to check the program.</source>
        <translation>Mémoire insuffisante pour vérifier le programme.</translation>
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
        <translation>%1 : attendu %2, obtenu %3</translation>
    </message>
    <message>
        <source>%L1 steps</source>
        <translation>%L1 pas</translation>
    </message>
    <message>
        <source>stopped by an error at line %1</source>
        <translation>arrêté par une erreur à la ligne %1</translation>
    </message>
    <message>
        <source>still running after %L1 steps (stopped at line %2)</source>
        <translation>toujours en cours après %L1 pas (arrêté à la ligne %2)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Exercice</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>L&apos;exercice</translation>
    </message>
    <message>
        <source>Open a task (%1) to see it here.</source>
        <translation>Ouvrez un exercice (%1) pour l&apos;afficher ici.</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message numerus="yes">
        <source>%n case(s) to pass.</source>
        <translation>
            <numerusform>%n cas à réussir.</numerusform>
            <numerusform>%n cas à réussir.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>réussi</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échoué</translation>
    </message>
    <message>
        <source>hidden case</source>
        <translation>cas caché</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Vérification de la syntaxe</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Règle</translation>
    </message>
    <message numerus="yes">
        <source>; %n rule(s) broken</source>
        <translation>
            <numerusform>; %n règle enfreinte</numerusform>
            <numerusform>; %n règles enfreintes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kindra::TTraceModel</name>
    <message>
        <source>%1 (line %2 changed %3)</source>
        <translation>%1 (la ligne %2 a changé %3)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
</context>
<context>
    <name>kindra::TTraceWindow</name>
    <message>
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Pas précédent</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Pas suivant</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Enregistrer en CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save the table as CSV</source>
        <translation>Enregistrer le tableau en CSV</translation>
    </message>
    <message>
        <source>press %1 of %2, step %3</source>
        <translation>appui %1 sur %2, pas %3</translation>
    </message>
    <message>
        <source>%1 (a look back)</source>
        <translation>%1 (retour en arrière)</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Frise des pas</translation>
    </message>
    <message>
        <source>Every step recorded, the last one now: move it to see the line and the values at a step</source>
        <translation>Chaque pas enregistré, le dernier étant maintenant : déplacez-la pour voir la ligne et les valeurs à un pas</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre</translation>
    </message>
    <message>
        <source>The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to</source>
        <translation>La lettre dont Alt+Home, Alt+Left, Alt+Right et Alt+End atteignent les changements</translation>
    </message>
    <message>
        <source>First change</source>
        <translation>Premier changement</translation>
    </message>
    <message>
        <source>Previous change</source>
        <translation>Changement précédent</translation>
    </message>
    <message>
        <source>Next change</source>
        <translation>Changement suivant</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Dernier changement</translation>
    </message>
    <message>
        <source>step %1 of %2, line %3</source>
        <translation>pas %1 sur %2, ligne %3</translation>
    </message>
    <message>
        <source>step %1 of the %2 recorded, line %3</source>
        <translation>pas %1 des %2 enregistrés, ligne %3</translation>
    </message>
</context>
<context>
    <name>kindra::TTypingHelp</name>
    <message>
        <source>%1 lines are more than are checked while typing: Syntax check checks them.</source>
        <translation>%1 lignes, c’est plus que ce qui est vérifié pendant la saisie : la vérification de la syntaxe les vérifie.</translation>
    </message>
    <message>
        <source>No findings: the Syntax check passes.</source>
        <translation>Aucune erreur : la vérification de la syntaxe réussit.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
</context>
<context>
    <name>kindra::TWatchModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
</context>
</TS>
