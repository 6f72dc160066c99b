<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Drive</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Файл %1</translation>
    </message>
</context>
<context>
    <name>kindra::TColourDialog</name>
    <message>
        <source>Basic colors</source>
        <translation>Основные цвета</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>красный %1, зелёный %2, синий %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Basic colors:</source>
        <translation>Основные цвета:</translation>
    </message>
</context>
<context>
    <name>kindra::TErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Путь не найден</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Доступ к файлу запрещён</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Диск заполнен</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Too many links in the file&apos;s path</source>
        <translation>Слишком много ссылок в пути к файлу</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Принтер по умолчанию не выбран</translation>
    </message>
    <message>
        <source>The printer could not start the print job</source>
        <translation>Принтеру не удалось начать задание печати</translation>
    </message>
    <message>
        <source>The print job could not be completed</source>
        <translation>Не удалось завершить задание печати</translation>
    </message>
    <message>
        <source>Not enough memory to open the file</source>
        <translation>Недостаточно памяти, чтобы открыть файл</translation>
    </message>
    <message>
        <source>Not enough memory to save the program</source>
        <translation>Недостаточно памяти, чтобы сохранить программу</translation>
    </message>
    <message>
        <source>Not enough memory to save the log</source>
        <translation>Недостаточно памяти, чтобы сохранить журнал</translation>
    </message>
    <message>
        <source>Not enough memory to read the help text</source>
        <translation>Недостаточно памяти, чтобы прочитать справку</translation>
    </message>
    <message>
        <source>Not enough memory to print the program</source>
        <translation>Недостаточно памяти, чтобы напечатать программу</translation>
    </message>
    <message>
        <source>Not enough memory to print the log</source>
        <translation>Недостаточно памяти, чтобы напечатать журнал</translation>
    </message>
    <message>
        <source>Not enough memory to normalize the program</source>
        <translation>Недостаточно памяти, чтобы нормализовать программу</translation>
    </message>
    <message>
        <source>Not enough memory to save the trace</source>
        <translation>Недостаточно памяти, чтобы сохранить трассировку</translation>
    </message>
    <message>
        <source>Not enough memory for a PNG picture of the drawing</source>
        <translation>Недостаточно памяти для PNG-изображения схемы</translation>
    </message>
    <message>
        <source>Not enough memory to save the program as PDF</source>
        <translation>Недостаточно памяти, чтобы сохранить программу в PDF</translation>
    </message>
    <message>
        <source>Not enough memory to save the log as PDF</source>
        <translation>Недостаточно памяти, чтобы сохранить журнал в PDF</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
    <message>
        <source>The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG</source>
        <translation>Схема слишком велика для PNG-изображения (%1 x %2 пикселей); сохраните её в SVG</translation>
    </message>
</context>
<context>
    <name>kindra::TExplainPopup</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>kindra::TFindBar</name>
    <message>
        <source>Match case</source>
        <translation>С учётом регистра</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Найти в журнале</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>The text to find in the log. Enter finds the next line, Shift+Enter the one before.</source>
        <translation>Текст для поиска в журнале. Enter находит следующую строку, Shift+Enter — предыдущую.</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Результат поиска</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Найти предыдущее</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти следующее</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>не найдено</translation>
    </message>
    <message>
        <source>line %1 of %2</source>
        <translation>строка %1 из %2</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartOverview</name>
    <message>
        <source>Overview of the flowchart</source>
        <translation>Обзор блок-схемы</translation>
    </message>
    <message>
        <source>The whole flowchart: click or drag to move the view</source>
        <translation>Вся блок-схема: щёлкните или перетащите, чтобы сдвинуть вид</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartView</name>
    <message>
        <source>Flowchart</source>
        <translation>Блок-схема</translation>
    </message>
    <message>
        <source>A box for each line the run reads: the arrow keys walk them, Enter selects the line.</source>
        <translation>Блок для каждой строки, которую читает выполнение: стрелки переходят по ним, Enter выделяет строку.</translation>
    </message>
    <message>
        <source>start</source>
        <translation>начало</translation>
    </message>
    <message>
        <source>end</source>
        <translation>конец</translation>
    </message>
    <message>
        <source>declarations</source>
        <translation>объявления</translation>
    </message>
    <message>
        <source>declaration</source>
        <translation>объявление</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>оператор</translation>
    </message>
    <message>
        <source>loop start</source>
        <translation>начало цикла</translation>
    </message>
    <message>
        <source>decision</source>
        <translation>условие</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>пропускается</translation>
    </message>
    <message>
        <source>out of its construction</source>
        <translation>вне своей конструкции</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Строка %1, %2: %3</translation>
    </message>
    <message>
        <source>Marked: %1</source>
        <translation>Отмечено: %1</translation>
    </message>
    <message>
        <source>The walk&apos;s current line</source>
        <translation>Текущая строка пошагового выполнения</translation>
    </message>
    <message>
        <source>Passed %L1 times</source>
        <translation>Пройдено раз: %L1</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartWindow</name>
    <message>
        <source>Flowchart</source>
        <translation>Блок-схема</translation>
    </message>
    <message>
        <source>Save SVG...</source>
        <translation>Сохранить SVG...</translation>
    </message>
    <message>
        <source>Save the drawing as SVG</source>
        <translation>Сохранить схему в SVG</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Сохранить PNG...</translation>
    </message>
    <message>
        <source>Save the drawing as PNG</source>
        <translation>Сохранить схему в PNG</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Уменьшить (Ctrl+Минус)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Увеличить (Ctrl+Плюс)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>The whole drawing in the window (Ctrl+9)</source>
        <translation>Вся схема в окне (Ctrl+9)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группировать</translation>
    </message>
    <message>
        <source>Draw each straight run of statements as one box listing them</source>
        <translation>Рисовать каждую последовательность операторов без переходов одним блоком со списком</translation>
    </message>
    <message>
        <source>No &quot;begin&quot; line below line 0 and above the first empty line: nothing to draw.</source>
        <translation>Нет строки «begin» ниже строки 0 и выше первой пустой строки: рисовать нечего.</translation>
    </message>
    <message>
        <source>No &quot;end.&quot; line above the first empty line: nothing to draw.</source>
        <translation>Нет строки «end.» выше первой пустой строки: рисовать нечего.</translation>
    </message>
</context>
<context>
    <name>kindra::TFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Бордовый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Оливковый</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Тёмно-синий</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Фиолетовый</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Сине-зелёный</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебристый</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Ярко-зелёный</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Фуксия</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Подчёркнутый</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Зачёркнутый</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>AaBbАаБбЯя</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Жирный курсив</translation>
    </message>
    <message>
        <source> px</source>
        <translation> пкс</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Шрифт:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Начертание:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Эффекты</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Цвет:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Образец</translation>
    </message>
</context>
<context>
    <name>kindra::TInputPane</name>
    <message>
        <source>No command reads this line: the program ends at the empty line %1.</source>
        <translation>Эту строку не читает ни одна команда: программа заканчивается на пустой строке %1.</translation>
    </message>
    <message>
        <source>The program ends at this empty line: no command reads the lines below it.</source>
        <translation>Программа заканчивается на этой пустой строке: строки ниже не читает ни одна команда.</translation>
    </message>
</context>
<context>
    <name>kindra::TLearnerView</name>
    <message>
        <source>The explanation of %1 is in the help text &quot;%2&quot;, which could not be read: %3.</source>
        <translation>Пояснение к %1 находится в справке «%2», которую не удалось прочитать: %3.</translation>
    </message>
    <message>
        <source>%1: the help text &quot;%2&quot; has no entry for this code.</source>
        <translation>%1: в справке «%2» нет статьи об этом коде.</translation>
    </message>
    <message>
        <source>Explanation of %1</source>
        <translation>Объяснение %1</translation>
    </message>
    <message>
        <source>Nothing to explain</source>
        <translation>Нечего объяснять</translation>
    </message>
    <message>
        <source>Line %1 of the program has no finding to explain.</source>
        <translation>В строке %1 программы нет замечания, которое нужно объяснить.</translation>
    </message>
    <message>
        <source>No line of the log is chosen: the arrow keys move to one.</source>
        <translation>Строка журнала не выбрана: стрелки переходят к строке.</translation>
    </message>
    <message>
        <source>Line %1 of the log names no finding to explain.</source>
        <translation>Строка %1 журнала не называет замечания, которое нужно объяснить.</translation>
    </message>
</context>
<context>
    <name>kindra::TLongRun</name>
    <message>
        <source>the Escape key</source>
        <translation>клавишей Esc</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>кнопкой «Остановить пошаговое выполнение»</translation>
    </message>
    <message>
        <source>The run was stopped by %1. The log&apos;s line &quot;%2&quot; names the line that would have run next.</source>
        <translation>Выполнение остановлено %1. Строка журнала «%2» указывает строку, которая выполнилась бы следующей.</translation>
    </message>
    <message>
        <source>The output pane could not write its lines to its temporary file (%1), so the run was stopped. The pane keeps the %L2 lines it holds; clear it to go on.</source>
        <translation>Панель вывода не смогла записать строки во временный файл (%1), поэтому выполнение остановлено. Панель сохраняет строки, которые в ней есть (%L2); очистите её, чтобы продолжить.</translation>
    </message>
    <message>
        <source>The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. Clear the output pane to make room.</source>
        <translation>Панель вывода заполнена: строк в ней — %L1 (%L2 МБ), поэтому выполнение остановлено. Очистите панель вывода, чтобы освободить место.</translation>
    </message>
</context>
<context>
    <name>kindra::TMainForm</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Сочетание клавиш: %1</translation>
    </message>
    <message>
        <source>Input Memo</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Номера строк</translation>
    </message>
    <message>
        <source>Output Memo</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Нормализовать</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Проверка синтаксиса</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Step-by-step</source>
        <translation>По шагам</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>Остановить пошаговое выполнение</translation>
    </message>
    <message>
        <source>Flowchart</source>
        <translation>Блок-схема</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трассировка</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Параметры журнала</translation>
    </message>
    <message>
        <source>Headers</source>
        <translation>Заголовки</translation>
    </message>
    <message>
        <source>VAR-Section</source>
        <translation>Раздел VAR</translation>
    </message>
    <message>
        <source>Appropriations</source>
        <translation>Присваивания</translation>
    </message>
    <message>
        <source>Structrures</source>
        <translation>Структуры</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>Change logo</source>
        <translation>Сменить логотип</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Наблюдение</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Знач.</translation>
    </message>
    <message>
        <source>The program: one keyword, declaration, condition or statement on each line.</source>
        <translation>Программа: по одному ключевому слову, объявлению, условию или оператору в строке.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>The log the commands write; read-only. Ctrl+F finds a text in it.</source>
        <translation>Журнал, который пишут команды; только для чтения. Ctrl+F ищет в нём текст.</translation>
    </message>
    <message>
        <source>The kinds of log lines a run writes.</source>
        <translation>Виды строк журнала, которые пишет выполнение.</translation>
    </message>
    <message>
        <source>Whether a run shows its variables in the grid.</source>
        <translation>Показывает ли выполнение свои переменные в таблице.</translation>
    </message>
    <message>
        <source>The declared variables of the last run: name, type and value.</source>
        <translation>Объявленные переменные последнего выполнения: имя, тип и значение.</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>Ctrl+Tab and Ctrl+Shift+Tab turn the pages.</source>
        <translation>Ctrl+Tab и Ctrl+Shift+Tab переключают страницы.</translation>
    </message>
    <message>
        <source>Shows the next picture.</source>
        <translation>Показывает следующую картинку.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Save Flowchart</source>
        <translation>Сохранить блок-схему</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>Save program as PDF...</source>
        <translation>Сохранить программу в PDF...</translation>
    </message>
    <message>
        <source>Save log as PDF...</source>
        <translation>Сохранить журнал в PDF...</translation>
    </message>
    <message>
        <source>&amp;Reset all settings...</source>
        <translation>&amp;Сбросить все настройки...</translation>
    </message>
    <message>
        <source>Kindra will speak %1 from its next start.</source>
        <translation>Со следующего запуска язык Kindra: %1.</translation>
    </message>
    <message>
        <source>Save Trace</source>
        <translation>Сохранить трассировку</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Поставить/снять точку останова</translation>
    </message>
    <message>
        <source>Continue to breakpoint</source>
        <translation>Продолжить до точки останова</translation>
    </message>
    <message>
        <source>Run to the cursor</source>
        <translation>Выполнить до курсора</translation>
    </message>
    <message>
        <source>Memory ran out, so the run was stopped where it stood: the log&apos;s line &quot;%1&quot; names the line it had reached. Clear the output pane or close other programs to make room.</source>
        <translation>Закончилась память, поэтому выполнение остановлено там, где оно было: строка журнала «%1» указывает строку, до которой оно дошло. Очистите панель вывода или закройте другие программы, чтобы освободить место.</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Медленное выполнение</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Быстрее</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Медленнее</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>The walk has ended.</source>
        <translation>Пошаговое выполнение завершено.</translation>
    </message>
    <message>
        <source>The walk stands below its last line.</source>
        <translation>Пошаговое выполнение ушло за последнюю строку.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>Keyword colours</source>
        <translation>Цвета ключевых слов</translation>
    </message>
    <message>
        <source>Help while typing</source>
        <translation>Помощь при наборе</translation>
    </message>
    <message>
        <source>Explain the finding</source>
        <translation>Объяснить замечание</translation>
    </message>
    <message>
        <source>Predict the next step</source>
        <translation>Предсказать следующий шаг</translation>
    </message>
    <message>
        <source>Reset the tally</source>
        <translation>Сбросить счёт</translation>
    </message>
    <message>
        <source>Insert a structure</source>
        <translation>Вставить конструкцию</translation>
    </message>
    <message>
        <source>Reset every setting to the window as Kindra is laid out?
The fonts, colours, text sizes, log options, watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly&apos;s speed, the Trace and Flowchart windows&apos; places and the recent files go back to how a first start has them.</source>
        <translation>Сбросить все настройки, чтобы окно стало таким, каким его задумал Kindra?
Шрифты, цвета, размеры текста, параметры журнала, наблюдение, номера строк, цвета ключевых слов, помощь при наборе, дополнение ключевых слов, язык, скорость медленного выполнения, положение окон «Трассировка» и «Блок-схема» и список недавних файлов станут такими, как при первом запуске.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Переменные</translation>
    </message>
    <message>
        <source>Tool bars: %1</source>
        <translation>Панели инструментов: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TOutputView</name>
    <message>
        <source>The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.</source>
        <translation>В выделении строк: %L1 (%L2 МБ) — слишком много, чтобы скопировать сразу. Выделите не более %L3 МБ.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>%L1 lines came.</source>
        <translation>Добавлено строк: %L1.</translation>
    </message>
</context>
<context>
    <name>kindra::TPredictBar</name>
    <message>
        <source>line, or a=5</source>
        <translation>строка или a=5</translation>
    </message>
    <message>
        <source>Your guess for the next press: the line it will stand on (or click that line), or the value a letter will hold, as a=5</source>
        <translation>Ваш прогноз для следующего нажатия: строка, на которой оно остановится (или щёлкните эту строку), или значение, которое получит буква, например a=5</translation>
    </message>
    <message>
        <source>Guess for the next press</source>
        <translation>Прогноз для следующего нажатия</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Start the tally again (%1)</source>
        <translation>Начать счёт заново (%1)</translation>
    </message>
    <message>
        <source>Not a guess: a line number, or a letter and its value, as a=5</source>
        <translation>Это не прогноз: номер строки или буква и её значение, например a=5</translation>
    </message>
    <message>
        <source>Right: line %1</source>
        <translation>Верно: строка %1</translation>
    </message>
    <message>
        <source>Wrong: the walk ended, not line %1</source>
        <translation>Неверно: пошаговый проход закончился, а не строка %1</translation>
    </message>
    <message>
        <source>Wrong: line %1, not %2</source>
        <translation>Неверно: строка %1, а не %2</translation>
    </message>
    <message>
        <source>Right: %1 = %2</source>
        <translation>Верно: %1 = %2</translation>
    </message>
    <message>
        <source>Wrong: %1 is not declared</source>
        <translation>Неверно: %1 не объявлена</translation>
    </message>
    <message>
        <source>Wrong: %1 = %2, not %3</source>
        <translation>Неверно: %1 = %2, а не %3</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 из %2 верно</translation>
    </message>
</context>
<context>
    <name>kindra::TProgramFile</name>
    <message>
        <source>Save the program?</source>
        <translation>Сохранить программу?</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program.
Reload it? The program in the input pane is replaced, and Undo brings it back.</source>
        <translation>Файл %1 изменён на диске другой программой.
Загрузить его заново? Программа в поле ввода будет заменена, а «Отменить» вернёт её.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Загрузить заново</translation>
    </message>
    <message>
        <source>&amp;Keep my text</source>
        <translation>&amp;Оставить мой текст</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program since it was opened or saved here.
Replace it with the program in the input pane?</source>
        <translation>Файл %1 изменён на диске другой программой после того, как был открыт или сохранён здесь.
Заменить его программой из поля ввода?</translation>
    </message>
</context>
<context>
    <name>kindra::TRecoveryKeeper</name>
    <message>
        <source>Restore the unsaved program?</source>
        <translation>Восстановить несохранённую программу?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Отбросить</translation>
    </message>
    <message>
        <source>Kindra ended without closing its window, and the program in it was not saved.</source>
        <translation>Kindra завершилась, не закрыв окно, и программа в нём не была сохранена.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds 1 line.</source>
        <translation>Её копия от %1 содержит 1 строку.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds %L2 lines.</source>
        <translation>Её копия от %1: строк — %L2.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Файл: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsFile</name>
    <message>
        <source>it cannot be reached: %1</source>
        <translation>к нему нет доступа: %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>его нельзя прочитать: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>он больше %1 МБ</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>его нельзя прочитать</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsKeeper</name>
    <message>
        <source>Kindra&apos;s settings file %1 was not read: %2. The window starts as it is laid out, and the file is left as it is.</source>
        <translation>Файл настроек Kindra %1 не прочитан: %2. Окно открывается с исходными настройками, а файл остаётся как есть.</translation>
    </message>
    <message>
        <source>Kindra&apos;s settings file %1 holds lines that are no settings; they were passed over.</source>
        <translation>Файл настроек Kindra %1 содержит строки, которые не являются настройками; они пропущены.</translation>
    </message>
    <message>
        <source>Some values in Kindra&apos;s settings file %1 could not be used, and the window keeps its laid-out settings for them: %2.</source>
        <translation>Некоторые значения в файле настроек Kindra %1 не удалось использовать, и для них окно сохраняет исходные настройки: %2.</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsMenu</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>The desktop&apos;s language (%1)</source>
        <translation>Язык системы (%1)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Цвета</translation>
    </message>
    <message>
        <source>&amp;Laid-out colours</source>
        <translation>&amp;Стандартные цвета</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Высокий контраст</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Тёмная тема</translation>
    </message>
    <message>
        <source>Complete &amp;keywords while typing</source>
        <translation>Дополнять &amp;ключевые слова при вводе</translation>
    </message>
</context>
<context>
    <name>kindra::TSpeedBar</name>
    <message>
        <source>Speed of Run slowly</source>
        <translation>Скорость медленного выполнения</translation>
    </message>
    <message>
        <source>Presses a second: %1</source>
        <translation>Шагов в секунду: %1</translation>
    </message>
    <message>
        <source>Faster: %1, slower: %2</source>
        <translation>Быстрее: %1, медленнее: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TStructurePalette</name>
    <message>
        <source>&amp;var: a program with a declaration</source>
        <translation>&amp;var: программа с объявлением</translation>
    </message>
    <message>
        <source>&amp;if, condition, then, statement, else, statement</source>
        <translation>&amp;if, условие, then, оператор, else, оператор</translation>
    </message>
    <message>
        <source>&amp;repeat, statement, until, condition</source>
        <translation>&amp;repeat, оператор, until, условие</translation>
    </message>
    <message>
        <source>&amp;assignment</source>
        <translation>&amp;присваивание</translation>
    </message>
    <message>
        <source>Inserts these lines:
%1</source>
        <translation>Вставляет эти строки:
%1</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskCommands</name>
    <message>
        <source>Open task...</source>
        <translation>Открыть задание...</translation>
    </message>
    <message>
        <source>Check my solution</source>
        <translation>Проверить моё решение</translation>
    </message>
    <message>
        <source>Open Task</source>
        <translation>Открыть задание</translation>
    </message>
    <message>
        <source>Replace the program in the input pane with the task&apos;s starter program?</source>
        <translation>Заменить программу в панели ввода начальной программой задания?</translation>
    </message>
    <message>
        <source>Not enough memory to check the program.</source>
        <translation>Недостаточно памяти, чтобы проверить программу.</translation>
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
        <translation>%1: ожидалось %2, получено %3</translation>
    </message>
    <message>
        <source>%L1 steps</source>
        <translation>шагов: %L1</translation>
    </message>
    <message>
        <source>stopped by an error at line %1</source>
        <translation>остановлено ошибкой в строке %1</translation>
    </message>
    <message>
        <source>still running after %L1 steps (stopped at line %2)</source>
        <translation>всё ещё выполняется после шагов: %L1 (остановлено в строке %2)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Задание</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>Задание</translation>
    </message>
    <message>
        <source>Open a task (%1) to see it here.</source>
        <translation>Откройте задание (%1), чтобы увидеть его здесь.</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message numerus="yes">
        <source>%n case(s) to pass.</source>
        <translation>
            <numerusform>Нужно пройти %n тест.</numerusform>
            <numerusform>Нужно пройти %n теста.</numerusform>
            <numerusform>Нужно пройти %n тестов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>пройден</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>не пройден</translation>
    </message>
    <message>
        <source>hidden case</source>
        <translation>скрытый тест</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Проверка синтаксиса</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Правило</translation>
    </message>
    <message numerus="yes">
        <source>; %n rule(s) broken</source>
        <translation>
            <numerusform>; нарушено %n правило</numerusform>
            <numerusform>; нарушено %n правила</numerusform>
            <numerusform>; нарушено %n правил</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kindra::TTraceModel</name>
    <message>
        <source>%1 (line %2 changed %3)</source>
        <translation>%1 (строка %2 изменила %3)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Шаг</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>kindra::TTraceWindow</name>
    <message>
        <source>Trace</source>
        <translation>Трассировка</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Сохранить CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save the table as CSV</source>
        <translation>Сохранить таблицу в CSV</translation>
    </message>
    <message>
        <source>press %1 of %2, step %3</source>
        <translation>нажатие %1 из %2, шаг %3</translation>
    </message>
    <message>
        <source>%1 (a look back)</source>
        <translation>%1 (взгляд назад)</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Шкала шагов</translation>
    </message>
    <message>
        <source>Every step recorded, the last one now: move it to see the line and the values at a step</source>
        <translation>Каждый записанный шаг, последний — сейчас: передвиньте, чтобы увидеть строку и значения на шаге</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Буква</translation>
    </message>
    <message>
        <source>The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to</source>
        <translation>Буква, к изменениям которой переходят Alt+Home, Alt+Left, Alt+Right и Alt+End</translation>
    </message>
    <message>
        <source>First change</source>
        <translation>Первое изменение</translation>
    </message>
    <message>
        <source>Previous change</source>
        <translation>Предыдущее изменение</translation>
    </message>
    <message>
        <source>Next change</source>
        <translation>Следующее изменение</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Последнее изменение</translation>
    </message>
    <message>
        <source>step %1 of %2, line %3</source>
        <translation>шаг %1 из %2, строка %3</translation>
    </message>
    <message>
        <source>step %1 of the %2 recorded, line %3</source>
        <translation>шаг %1 из %2 записанных, строка %3</translation>
    </message>
</context>
<context>
    <name>kindra::TTypingHelp</name>
    <message>
        <source>%1 lines are more than are checked while typing: Syntax check checks them.</source>
        <translation>%1 строк — больше, чем проверяется при наборе: их проверяет проверка синтаксиса.</translation>
    </message>
    <message>
        <source>No findings: the Syntax check passes.</source>
        <translation>Замечаний нет: проверка синтаксиса пройдена.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TWatchModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
</TS>
