<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Archivo %1</translation>
    </message>
</context>
<context>
    <name>kindra::TColourDialog</name>
    <message>
        <source>Basic colors</source>
        <translation>Colores básicos</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>rojo %1, verde %2, azul %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Basic colors:</source>
        <translation>Colores básicos:</translation>
    </message>
</context>
<context>
    <name>kindra::TErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>No se encontró el archivo</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>No se encontró la ruta</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>Too many links in the file&apos;s path</source>
        <translation>Demasiados enlaces en la ruta del archivo</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>No hay ninguna impresora predeterminada seleccionada</translation>
    </message>
    <message>
        <source>The printer could not start the print job</source>
        <translation>La impresora no pudo iniciar el trabajo de impresión</translation>
    </message>
    <message>
        <source>The print job could not be completed</source>
        <translation>No se pudo completar el trabajo de impresión</translation>
    </message>
    <message>
        <source>Not enough memory to open the file</source>
        <translation>No hay memoria suficiente para abrir el archivo</translation>
    </message>
    <message>
        <source>Not enough memory to save the program</source>
        <translation>No hay memoria suficiente para guardar el programa</translation>
    </message>
    <message>
        <source>Not enough memory to save the log</source>
        <translation>No hay memoria suficiente para guardar el registro</translation>
    </message>
    <message>
        <source>Not enough memory to read the help text</source>
        <translation>No hay memoria suficiente para leer el texto de ayuda</translation>
    </message>
    <message>
        <source>Not enough memory to print the program</source>
        <translation>No hay memoria suficiente para imprimir el programa</translation>
    </message>
    <message>
        <source>Not enough memory to print the log</source>
        <translation>No hay memoria suficiente para imprimir el registro</translation>
    </message>
    <message>
        <source>Not enough memory to normalize the program</source>
        <translation>No hay memoria suficiente para normalizar el programa</translation>
    </message>
    <message>
        <source>Not enough memory to save the trace</source>
        <translation>No hay memoria suficiente para guardar la traza</translation>
    </message>
    <message>
        <source>Not enough memory for a PNG picture of the drawing</source>
        <translation>No hay memoria suficiente para una imagen PNG del dibujo</translation>
    </message>
    <message>
        <source>Not enough memory to save the program as PDF</source>
        <translation>No hay memoria suficiente para guardar el programa como PDF</translation>
    </message>
    <message>
        <source>Not enough memory to save the log as PDF</source>
        <translation>No hay memoria suficiente para guardar el registro como PDF</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Error de E/S %1</translation>
    </message>
    <message>
        <source>The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG</source>
        <translation>El dibujo es demasiado grande para una imagen PNG (%1 x %2 píxeles); guárdelo como SVG</translation>
    </message>
</context>
<context>
    <name>kindra::TExplainPopup</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>kindra::TFindBar</name>
    <message>
        <source>Match case</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Buscar en el registro</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>The text to find in the log. Enter finds the next line, Shift+Enter the one before.</source>
        <translation>El texto que se busca en el registro. Intro busca la línea siguiente y Mayús+Intro, la anterior.</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Resultado de la búsqueda</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>no encontrado</translation>
    </message>
    <message>
        <source>line %1 of %2</source>
        <translation>línea %1 de %2</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartOverview</name>
    <message>
        <source>Overview of the flowchart</source>
        <translation>Vista general del diagrama de flujo</translation>
    </message>
    <message>
        <source>The whole flowchart: click or drag to move the view</source>
        <translation>El diagrama de flujo completo: haga clic o arrastre para mover la vista</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartView</name>
    <message>
        <source>Flowchart</source>
        <translation>Diagrama de flujo</translation>
    </message>
    <message>
        <source>A box for each line the run reads: the arrow keys walk them, Enter selects the line.</source>
        <translation>Un cuadro por cada línea que lee la ejecución: las flechas los recorren, Intro selecciona la línea.</translation>
    </message>
    <message>
        <source>start</source>
        <translation>inicio</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>declarations</source>
        <translation>declaraciones</translation>
    </message>
    <message>
        <source>declaration</source>
        <translation>declaración</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>instrucción</translation>
    </message>
    <message>
        <source>loop start</source>
        <translation>inicio de bucle</translation>
    </message>
    <message>
        <source>decision</source>
        <translation>decisión</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>saltada</translation>
    </message>
    <message>
        <source>out of its construction</source>
        <translation>fuera de su construcción</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Línea %1, %2: %3</translation>
    </message>
    <message>
        <source>Marked: %1</source>
        <translation>Marcada: %1</translation>
    </message>
    <message>
        <source>The walk&apos;s current line</source>
        <translation>La línea actual del paso a paso</translation>
    </message>
    <message>
        <source>Passed %L1 times</source>
        <translation>Recorrida %L1 veces</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartWindow</name>
    <message>
        <source>Flowchart</source>
        <translation>Diagrama de flujo</translation>
    </message>
    <message>
        <source>Save SVG...</source>
        <translation>Guardar SVG...</translation>
    </message>
    <message>
        <source>Save the drawing as SVG</source>
        <translation>Guardar el dibujo como SVG</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Guardar PNG...</translation>
    </message>
    <message>
        <source>Save the drawing as PNG</source>
        <translation>Guardar el dibujo como PNG</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Alejar (Ctrl+Menos)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Acercar (Ctrl+Más)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>The whole drawing in the window (Ctrl+9)</source>
        <translation>El dibujo completo en la ventana (Ctrl+9)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Draw each straight run of statements as one box listing them</source>
        <translation>Dibujar cada secuencia de instrucciones sin saltos como una sola caja que las enumera</translation>
    </message>
    <message>
        <source>No &quot;begin&quot; line below line 0 and above the first empty line: nothing to draw.</source>
        <translation>No hay ninguna línea «begin» debajo de la línea 0 y encima de la primera línea vacía: no hay nada que dibujar.</translation>
    </message>
    <message>
        <source>No &quot;end.&quot; line above the first empty line: nothing to draw.</source>
        <translation>No hay ninguna línea «end.» encima de la primera línea vacía: no hay nada que dibujar.</translation>
    </message>
</context>
<context>
    <name>kindra::TFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Subrayado</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>Tac&amp;hado</translation>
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
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Negrita cursiva</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Fuente:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Estilo:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Tamaño:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Muestra</translation>
    </message>
</context>
<context>
    <name>kindra::TInputPane</name>
    <message>
        <source>No command reads this line: the program ends at the empty line %1.</source>
        <translation>Ningún comando lee esta línea: el programa termina en la línea vacía %1.</translation>
    </message>
    <message>
        <source>The program ends at this empty line: no command reads the lines below it.</source>
        <translation>El programa termina en esta línea vacía: ningún comando lee las líneas de debajo.</translation>
    </message>
</context>
<context>
    <name>kindra::TLearnerView</name>
    <message>
        <source>The explanation of %1 is in the help text &quot;%2&quot;, which could not be read: %3.</source>
        <translation>La explicación de %1 está en el texto de ayuda «%2», que no se pudo leer: %3.</translation>
    </message>
    <message>
        <source>%1: the help text &quot;%2&quot; has no entry for this code.</source>
        <translation>%1: el texto de ayuda «%2» no tiene ninguna entrada para este código.</translation>
    </message>
    <message>
        <source>Explanation of %1</source>
        <translation>Explicación de %1</translation>
    </message>
    <message>
        <source>Nothing to explain</source>
        <translation>Nada que explicar</translation>
    </message>
    <message>
        <source>Line %1 of the program has no finding to explain.</source>
        <translation>La línea %1 del programa no tiene ningún hallazgo que explicar.</translation>
    </message>
    <message>
        <source>No line of the log is chosen: the arrow keys move to one.</source>
        <translation>No hay ninguna línea del registro elegida: las flechas llevan a una.</translation>
    </message>
    <message>
        <source>Line %1 of the log names no finding to explain.</source>
        <translation>La línea %1 del registro no nombra ningún hallazgo que explicar.</translation>
    </message>
</context>
<context>
    <name>kindra::TLongRun</name>
    <message>
        <source>the Escape key</source>
        <translation>con la tecla Esc</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>con «Detener paso a paso»</translation>
    </message>
    <message>
        <source>The run was stopped by %1. The log&apos;s line &quot;%2&quot; names the line that would have run next.</source>
        <translation>La ejecución se detuvo %1. La línea «%2» del registro indica la línea que se habría ejecutado a continuación.</translation>
    </message>
    <message>
        <source>The output pane could not write its lines to its temporary file (%1), so the run was stopped. The pane keeps the %L2 lines it holds; clear it to go on.</source>
        <translation>El panel de salida no pudo escribir sus líneas en su archivo temporal (%1), así que la ejecución se detuvo. El panel conserva las %L2 líneas que contiene; vacíelo para continuar.</translation>
    </message>
    <message>
        <source>The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. Clear the output pane to make room.</source>
        <translation>El panel de salida está lleno: contiene %L1 líneas (%L2 MB), así que la ejecución se detuvo. Vacíe el panel de salida para hacer sitio.</translation>
    </message>
</context>
<context>
    <name>kindra::TMainForm</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Atajo: %1</translation>
    </message>
    <message>
        <source>Input Memo</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Números de línea</translation>
    </message>
    <message>
        <source>Output Memo</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normalizar</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Comprobar la sintaxis</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Step-by-step</source>
        <translation>Paso a paso</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>Detener paso a paso</translation>
    </message>
    <message>
        <source>Flowchart</source>
        <translation>Diagrama de flujo</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Traza</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Comandos</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Opciones del registro</translation>
    </message>
    <message>
        <source>Headers</source>
        <translation>Encabezados</translation>
    </message>
    <message>
        <source>VAR-Section</source>
        <translation>Sección VAR</translation>
    </message>
    <message>
        <source>Appropriations</source>
        <translation>Asignaciones</translation>
    </message>
    <message>
        <source>Structrures</source>
        <translation>Estructuras</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>Change logo</source>
        <translation>Cambiar el logotipo</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Inspección</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Var</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>The program: one keyword, declaration, condition or statement on each line.</source>
        <translation>El programa: una palabra clave, declaración, condición o instrucción en cada línea.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>The log the commands write; read-only. Ctrl+F finds a text in it.</source>
        <translation>El registro que escriben los comandos; de solo lectura. Ctrl+F busca un texto en él.</translation>
    </message>
    <message>
        <source>The kinds of log lines a run writes.</source>
        <translation>Los tipos de líneas de registro que escribe una ejecución.</translation>
    </message>
    <message>
        <source>Whether a run shows its variables in the grid.</source>
        <translation>Si una ejecución muestra sus variables en la tabla.</translation>
    </message>
    <message>
        <source>The declared variables of the last run: name, type and value.</source>
        <translation>Las variables declaradas de la última ejecución: nombre, tipo y valor.</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Barras de herramientas</translation>
    </message>
    <message>
        <source>Ctrl+Tab and Ctrl+Shift+Tab turn the pages.</source>
        <translation>Ctrl+Tab y Ctrl+Mayús+Tab cambian de página.</translation>
    </message>
    <message>
        <source>Shows the next picture.</source>
        <translation>Muestra la imagen siguiente.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save Flowchart</source>
        <translation>Guardar el diagrama de flujo</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Save program as PDF...</source>
        <translation>Guardar el programa como PDF...</translation>
    </message>
    <message>
        <source>Save log as PDF...</source>
        <translation>Guardar el registro como PDF...</translation>
    </message>
    <message>
        <source>&amp;Reset all settings...</source>
        <translation>Restablecer &amp;todos los ajustes...</translation>
    </message>
    <message>
        <source>Kindra will speak %1 from its next start.</source>
        <translation>Kindra hablará %1 a partir del próximo inicio.</translation>
    </message>
    <message>
        <source>Save Trace</source>
        <translation>Guardar la traza</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Poner/quitar punto de interrupción</translation>
    </message>
    <message>
        <source>Continue to breakpoint</source>
        <translation>Continuar hasta el punto de interrupción</translation>
    </message>
    <message>
        <source>Run to the cursor</source>
        <translation>Ejecutar hasta el cursor</translation>
    </message>
    <message>
        <source>Memory ran out, so the run was stopped where it stood: the log&apos;s line &quot;%1&quot; names the line it had reached. Clear the output pane or close other programs to make room.</source>
        <translation>Se agotó la memoria, así que la ejecución se detuvo donde estaba: la línea «%1» del registro indica la línea a la que había llegado. Vacíe el panel de salida o cierre otros programas para hacer sitio.</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Ejecutar despacio</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Más rápido</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Más despacio</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>The walk has ended.</source>
        <translation>El paso a paso ha terminado.</translation>
    </message>
    <message>
        <source>The walk stands below its last line.</source>
        <translation>El paso a paso está después de su última línea.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>Keyword colours</source>
        <translation>Colores de las palabras clave</translation>
    </message>
    <message>
        <source>Help while typing</source>
        <translation>Ayuda al escribir</translation>
    </message>
    <message>
        <source>Explain the finding</source>
        <translation>Explicar el hallazgo</translation>
    </message>
    <message>
        <source>Predict the next step</source>
        <translation>Predecir el paso siguiente</translation>
    </message>
    <message>
        <source>Reset the tally</source>
        <translation>Poner a cero el recuento</translation>
    </message>
    <message>
        <source>Insert a structure</source>
        <translation>Insertar una estructura</translation>
    </message>
    <message>
        <source>Reset every setting to the window as Kindra is laid out?
The fonts, colours, text sizes, log options, watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly&apos;s speed, the Trace and Flowchart windows&apos; places and the recent files go back to how a first start has them.</source>
        <translation>¿Restablecer todos los ajustes para que la ventana vuelva a estar como Kindra la presenta?
Las fuentes, los colores, los tamaños de texto, las opciones del registro, la inspección, los números de línea, los colores de las palabras clave, la ayuda al escribir, el completado de palabras clave, el idioma, la velocidad de «Ejecutar despacio», la posición de las ventanas Traza y Diagrama de flujo y los archivos recientes vuelven a estar como en el primer inicio.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Tool bars: %1</source>
        <translation>Barras de herramientas: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TOutputView</name>
    <message>
        <source>The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.</source>
        <translation>La selección tiene %L1 líneas (%L2 MB), demasiado para copiarla de una vez. Seleccione como máximo %L3 MB.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>%L1 lines came.</source>
        <translation>Llegaron %L1 líneas.</translation>
    </message>
</context>
<context>
    <name>kindra::TPredictBar</name>
    <message>
        <source>line, or a=5</source>
        <translation>línea, o a=5</translation>
    </message>
    <message>
        <source>Your guess for the next press: the line it will stand on (or click that line), or the value a letter will hold, as a=5</source>
        <translation>Su predicción para la próxima pulsación: la línea en la que quedará (o haga clic en esa línea), o el valor que tendrá una letra, como a=5</translation>
    </message>
    <message>
        <source>Guess for the next press</source>
        <translation>Predicción para la próxima pulsación</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Poner a cero</translation>
    </message>
    <message>
        <source>Start the tally again (%1)</source>
        <translation>Empezar de nuevo el recuento (%1)</translation>
    </message>
    <message>
        <source>Not a guess: a line number, or a letter and its value, as a=5</source>
        <translation>No es una predicción: un número de línea, o una letra y su valor, como a=5</translation>
    </message>
    <message>
        <source>Right: line %1</source>
        <translation>Correcto: línea %1</translation>
    </message>
    <message>
        <source>Wrong: the walk ended, not line %1</source>
        <translation>Incorrecto: el paso a paso terminó, no línea %1</translation>
    </message>
    <message>
        <source>Wrong: line %1, not %2</source>
        <translation>Incorrecto: línea %1, no %2</translation>
    </message>
    <message>
        <source>Right: %1 = %2</source>
        <translation>Correcto: %1 = %2</translation>
    </message>
    <message>
        <source>Wrong: %1 is not declared</source>
        <translation>Incorrecto: %1 no está declarada</translation>
    </message>
    <message>
        <source>Wrong: %1 = %2, not %3</source>
        <translation>Incorrecto: %1 = %2, no %3</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 de %2 correctas</translation>
    </message>
</context>
<context>
    <name>kindra::TProgramFile</name>
    <message>
        <source>Save the program?</source>
        <translation>¿Guardar el programa?</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program.
Reload it? The program in the input pane is replaced, and Undo brings it back.</source>
        <translation>Otro programa ha modificado %1 en el disco.
¿Volver a cargarlo? El programa del panel de entrada se sustituye, y Deshacer lo recupera.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Volver a cargar</translation>
    </message>
    <message>
        <source>&amp;Keep my text</source>
        <translation>&amp;Conservar mi texto</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program since it was opened or saved here.
Replace it with the program in the input pane?</source>
        <translation>Otro programa ha modificado %1 en el disco desde que se abrió o se guardó aquí.
¿Sustituirlo por el programa del panel de entrada?</translation>
    </message>
</context>
<context>
    <name>kindra::TRecoveryKeeper</name>
    <message>
        <source>Restore the unsaved program?</source>
        <translation>¿Restaurar el programa no guardado?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Kindra ended without closing its window, and the program in it was not saved.</source>
        <translation>Kindra terminó sin cerrar su ventana, y el programa que había en ella no estaba guardado.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds 1 line.</source>
        <translation>Su copia del %1 contiene 1 línea.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds %L2 lines.</source>
        <translation>Su copia del %1 contiene %L2 líneas.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Archivo: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsFile</name>
    <message>
        <source>it cannot be reached: %1</source>
        <translation>no se puede acceder a él: %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>ocupa más de %1 MB</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsKeeper</name>
    <message>
        <source>Kindra&apos;s settings file %1 was not read: %2. The window starts as it is laid out, and the file is left as it is.</source>
        <translation>No se leyó el archivo de ajustes %1 de Kindra: %2. La ventana se abre con sus ajustes de origen y el archivo se queda como está.</translation>
    </message>
    <message>
        <source>Kindra&apos;s settings file %1 holds lines that are no settings; they were passed over.</source>
        <translation>El archivo de ajustes %1 de Kindra contiene líneas que no son ajustes; se han pasado por alto.</translation>
    </message>
    <message>
        <source>Some values in Kindra&apos;s settings file %1 could not be used, and the window keeps its laid-out settings for them: %2.</source>
        <translation>Algunos valores del archivo de ajustes %1 de Kindra no se pudieron usar, y la ventana mantiene para ellos sus ajustes de origen: %2.</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsMenu</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>Abrir &amp;recientes</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>The desktop&apos;s language (%1)</source>
        <translation>Idioma del sistema (%1)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Colores</translation>
    </message>
    <message>
        <source>&amp;Laid-out colours</source>
        <translation>Colores &amp;predeterminados</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Alto contraste</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>Complete &amp;keywords while typing</source>
        <translation>Completar las &amp;palabras clave al escribir</translation>
    </message>
</context>
<context>
    <name>kindra::TSpeedBar</name>
    <message>
        <source>Speed of Run slowly</source>
        <translation>Velocidad de «Ejecutar despacio»</translation>
    </message>
    <message>
        <source>Presses a second: %1</source>
        <translation>Pasos por segundo: %1</translation>
    </message>
    <message>
        <source>Faster: %1, slower: %2</source>
        <translation>Más rápido: %1, más despacio: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TStructurePalette</name>
    <message>
        <source>&amp;var: a program with a declaration</source>
        <translation>&amp;var: un programa con una declaración</translation>
    </message>
    <message>
        <source>&amp;if, condition, then, statement, else, statement</source>
        <translation>&amp;if, condición, then, instrucción, else, instrucción</translation>
    </message>
    <message>
        <source>&amp;repeat, statement, until, condition</source>
        <translation>&amp;repeat, instrucción, until, condición</translation>
    </message>
    <message>
        <source>&amp;assignment</source>
        <translation>&amp;asignación</translation>
    </message>
    <message>
        <source>Inserts these lines:
%1</source>
        <translation>Inserta estas líneas:
%1</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskCommands</name>
    <message>
        <source>Open task...</source>
        <translation>Abrir una tarea...</translation>
    </message>
    <message>
        <source>Check my solution</source>
        <translation>Comprobar mi solución</translation>
    </message>
    <message>
        <source>Open Task</source>
        <translation>Abrir una tarea</translation>
    </message>
    <message>
        <source>Replace the program in the input pane with the task&apos;s starter program?</source>
        <translation>¿Reemplazar el programa del panel de entrada por el programa inicial de la tarea?</translation>
    </message>
    <message>
        <source>Not enough memory to check the program.</source>
        <translation>No hay memoria suficiente para comprobar el programa.</translation>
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
        <translation>%1: se esperaba %2, se obtuvo %3</translation>
    </message>
    <message>
        <source>%L1 steps</source>
        <translation>%L1 pasos</translation>
    </message>
    <message>
        <source>stopped by an error at line %1</source>
        <translation>detenido por un error en la línea %1</translation>
    </message>
    <message>
        <source>still running after %L1 steps (stopped at line %2)</source>
        <translation>aún en ejecución tras %L1 pasos (detenido en la línea %2)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>La tarea</translation>
    </message>
    <message>
        <source>Open a task (%1) to see it here.</source>
        <translation>Abra una tarea (%1) para verla aquí.</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Caso</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message numerus="yes">
        <source>%n case(s) to pass.</source>
        <translation>
            <numerusform>%n caso que superar.</numerusform>
            <numerusform>%n casos que superar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>superado</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>no superado</translation>
    </message>
    <message>
        <source>hidden case</source>
        <translation>caso oculto</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Comprobación de la sintaxis</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regla</translation>
    </message>
    <message numerus="yes">
        <source>; %n rule(s) broken</source>
        <translation>
            <numerusform>; %n regla incumplida</numerusform>
            <numerusform>; %n reglas incumplidas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kindra::TTraceModel</name>
    <message>
        <source>%1 (line %2 changed %3)</source>
        <translation>%1 (la línea %2 cambió %3)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
</context>
<context>
    <name>kindra::TTraceWindow</name>
    <message>
        <source>Trace</source>
        <translation>Traza</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Paso atrás</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Paso adelante</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Guardar CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save the table as CSV</source>
        <translation>Guardar la tabla como CSV</translation>
    </message>
    <message>
        <source>press %1 of %2, step %3</source>
        <translation>pulsación %1 de %2, paso %3</translation>
    </message>
    <message>
        <source>%1 (a look back)</source>
        <translation>%1 (vista atrás)</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>Every step recorded, the last one now: move it to see the line and the values at a step</source>
        <translation>Cada paso registrado, el último es ahora: muévala para ver la línea y los valores en un paso</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letra</translation>
    </message>
    <message>
        <source>The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to</source>
        <translation>La letra a cuyos cambios van Alt+Home, Alt+Left, Alt+Right y Alt+End</translation>
    </message>
    <message>
        <source>First change</source>
        <translation>Primer cambio</translation>
    </message>
    <message>
        <source>Previous change</source>
        <translation>Cambio anterior</translation>
    </message>
    <message>
        <source>Next change</source>
        <translation>Cambio siguiente</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Último cambio</translation>
    </message>
    <message>
        <source>step %1 of %2, line %3</source>
        <translation>paso %1 de %2, línea %3</translation>
    </message>
    <message>
        <source>step %1 of the %2 recorded, line %3</source>
        <translation>paso %1 de los %2 registrados, línea %3</translation>
    </message>
</context>
<context>
    <name>kindra::TTypingHelp</name>
    <message>
        <source>%1 lines are more than are checked while typing: Syntax check checks them.</source>
        <translation>%1 líneas son más de las que se comprueban al escribir: la comprobación de sintaxis las comprueba.</translation>
    </message>
    <message>
        <source>No findings: the Syntax check passes.</source>
        <translation>Sin hallazgos: la comprobación de sintaxis se supera.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TWatchModel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
</context>
</TS>
