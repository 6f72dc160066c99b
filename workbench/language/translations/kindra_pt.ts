<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Drive</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Arquivo %1</translation>
    </message>
</context>
<context>
    <name>kindra::TColourDialog</name>
    <message>
        <source>Basic colors</source>
        <translation>Cores básicas</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>vermelho %1, verde %2, azul %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Basic colors:</source>
        <translation>Cores básicas:</translation>
    </message>
</context>
<context>
    <name>kindra::TErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>Arquivo não encontrado</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Caminho não encontrado</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acesso ao arquivo negado</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco cheio</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Arquivos abertos demais</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nome de arquivo inválido</translation>
    </message>
    <message>
        <source>Too many links in the file&apos;s path</source>
        <translation>Links demais no caminho do arquivo</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Nenhuma impressora padrão está selecionada</translation>
    </message>
    <message>
        <source>The printer could not start the print job</source>
        <translation>A impressora não conseguiu iniciar o trabalho de impressão</translation>
    </message>
    <message>
        <source>The print job could not be completed</source>
        <translation>Não foi possível concluir o trabalho de impressão</translation>
    </message>
    <message>
        <source>Not enough memory to open the file</source>
        <translation>Memória insuficiente para abrir o arquivo</translation>
    </message>
    <message>
        <source>Not enough memory to save the program</source>
        <translation>Memória insuficiente para salvar o programa</translation>
    </message>
    <message>
        <source>Not enough memory to save the log</source>
        <translation>Memória insuficiente para salvar o registro</translation>
    </message>
    <message>
        <source>Not enough memory to read the help text</source>
        <translation>Memória insuficiente para ler o texto de ajuda</translation>
    </message>
    <message>
        <source>Not enough memory to print the program</source>
        <translation>Memória insuficiente para imprimir o programa</translation>
    </message>
    <message>
        <source>Not enough memory to print the log</source>
        <translation>Memória insuficiente para imprimir o registro</translation>
    </message>
    <message>
        <source>Not enough memory to normalize the program</source>
        <translation>Memória insuficiente para normalizar o programa</translation>
    </message>
    <message>
        <source>Not enough memory to save the trace</source>
        <translation>Memória insuficiente para salvar o rastreamento</translation>
    </message>
    <message>
        <source>Not enough memory for a PNG picture of the drawing</source>
        <translation>Memória insuficiente para uma imagem PNG do desenho</translation>
    </message>
    <message>
        <source>Not enough memory to save the program as PDF</source>
        <translation>Memória insuficiente para salvar o programa como PDF</translation>
    </message>
    <message>
        <source>Not enough memory to save the log as PDF</source>
        <translation>Memória insuficiente para salvar o registro como PDF</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erro de E/S %1</translation>
    </message>
    <message>
        <source>The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG</source>
        <translation>O desenho é grande demais para uma imagem PNG (%1 x %2 pixels); salve-o como SVG</translation>
    </message>
</context>
<context>
    <name>kindra::TExplainPopup</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>kindra::TFindBar</name>
    <message>
        <source>Match case</source>
        <translation>Diferenciar maiúsculas</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Localizar no registro</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>The text to find in the log. Enter finds the next line, Shift+Enter the one before.</source>
        <translation>O texto a localizar no registro. Enter localiza a próxima linha, Shift+Enter, a anterior.</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Resultado da busca</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Localizar anterior</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Localizar próximo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>não encontrado</translation>
    </message>
    <message>
        <source>line %1 of %2</source>
        <translation>linha %1 de %2</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartOverview</name>
    <message>
        <source>Overview of the flowchart</source>
        <translation>Visão geral do fluxograma</translation>
    </message>
    <message>
        <source>The whole flowchart: click or drag to move the view</source>
        <translation>O fluxograma inteiro: clique ou arraste para mover a visualização</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartView</name>
    <message>
        <source>Flowchart</source>
        <translation>Fluxograma</translation>
    </message>
    <message>
        <source>A box for each line the run reads: the arrow keys walk them, Enter selects the line.</source>
        <translation>Uma caixa para cada linha que a execução lê: as setas percorrem-nas, Enter seleciona a linha.</translation>
    </message>
    <message>
        <source>start</source>
        <translation>início</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fim</translation>
    </message>
    <message>
        <source>declarations</source>
        <translation>declarações</translation>
    </message>
    <message>
        <source>declaration</source>
        <translation>declaração</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>instrução</translation>
    </message>
    <message>
        <source>loop start</source>
        <translation>início de ciclo</translation>
    </message>
    <message>
        <source>decision</source>
        <translation>decisão</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>saltada</translation>
    </message>
    <message>
        <source>out of its construction</source>
        <translation>fora da sua construção</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Linha %1, %2: %3</translation>
    </message>
    <message>
        <source>Marked: %1</source>
        <translation>Marcada: %1</translation>
    </message>
    <message>
        <source>The walk&apos;s current line</source>
        <translation>A linha atual do passo a passo</translation>
    </message>
    <message>
        <source>Passed %L1 times</source>
        <translation>Percorrida %L1 vezes</translation>
    </message>
</context>
<context>
    <name>kindra::TFlowchartWindow</name>
    <message>
        <source>Flowchart</source>
        <translation>Fluxograma</translation>
    </message>
    <message>
        <source>Save SVG...</source>
        <translation>Salvar SVG...</translation>
    </message>
    <message>
        <source>Save the drawing as SVG</source>
        <translation>Salvar o desenho como SVG</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Salvar PNG...</translation>
    </message>
    <message>
        <source>Save the drawing as PNG</source>
        <translation>Salvar o desenho como PNG</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Diminuir o zoom (Ctrl+Menos)</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Aumentar o zoom (Ctrl+Mais)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>The whole drawing in the window (Ctrl+9)</source>
        <translation>O desenho inteiro na janela (Ctrl+9)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Draw each straight run of statements as one box listing them</source>
        <translation>Desenhar cada sequência de instruções sem desvios como uma só caixa que as lista</translation>
    </message>
    <message>
        <source>No &quot;begin&quot; line below line 0 and above the first empty line: nothing to draw.</source>
        <translation>Nenhuma linha “begin” abaixo da linha 0 e acima da primeira linha vazia: nada a desenhar.</translation>
    </message>
    <message>
        <source>No &quot;end.&quot; line above the first empty line: nothing to draw.</source>
        <translation>Nenhuma linha “end.” acima da primeira linha vazia: nada a desenhar.</translation>
    </message>
</context>
<context>
    <name>kindra::TFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Marrom</translation>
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
        <translation>Azul-marinho</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Roxo</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde-azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Cinza</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Prata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarelo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fúcsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Branco</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Sublinhado</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Riscado</translation>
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
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Negrito itálico</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Fonte:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Estilo:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Tamanho:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Cor:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Amostra</translation>
    </message>
</context>
<context>
    <name>kindra::TInputPane</name>
    <message>
        <source>No command reads this line: the program ends at the empty line %1.</source>
        <translation>Nenhum comando lê esta linha: o programa termina na linha vazia %1.</translation>
    </message>
    <message>
        <source>The program ends at this empty line: no command reads the lines below it.</source>
        <translation>O programa termina nesta linha vazia: nenhum comando lê as linhas abaixo dela.</translation>
    </message>
</context>
<context>
    <name>kindra::TLearnerView</name>
    <message>
        <source>The explanation of %1 is in the help text &quot;%2&quot;, which could not be read: %3.</source>
        <translation>A explicação de %1 está no texto de ajuda “%2”, que não pôde ser lido: %3.</translation>
    </message>
    <message>
        <source>%1: the help text &quot;%2&quot; has no entry for this code.</source>
        <translation>%1: o texto de ajuda “%2” não tem entrada para este código.</translation>
    </message>
    <message>
        <source>Explanation of %1</source>
        <translation>Explicação de %1</translation>
    </message>
    <message>
        <source>Nothing to explain</source>
        <translation>Nada a explicar</translation>
    </message>
    <message>
        <source>Line %1 of the program has no finding to explain.</source>
        <translation>A linha %1 do programa não tem nenhuma constatação a explicar.</translation>
    </message>
    <message>
        <source>No line of the log is chosen: the arrow keys move to one.</source>
        <translation>Nenhuma linha do registro está escolhida: as setas levam a uma.</translation>
    </message>
    <message>
        <source>Line %1 of the log names no finding to explain.</source>
        <translation>A linha %1 do registro não nomeia nenhuma constatação a explicar.</translation>
    </message>
</context>
<context>
    <name>kindra::TLongRun</name>
    <message>
        <source>the Escape key</source>
        <translation>pela tecla Esc</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>por “Parar passo a passo”</translation>
    </message>
    <message>
        <source>The run was stopped by %1. The log&apos;s line &quot;%2&quot; names the line that would have run next.</source>
        <translation>A execução foi interrompida %1. A linha “%2” do registro indica a linha que seria executada em seguida.</translation>
    </message>
    <message>
        <source>The output pane could not write its lines to its temporary file (%1), so the run was stopped. The pane keeps the %L2 lines it holds; clear it to go on.</source>
        <translation>O painel de saída não conseguiu gravar suas linhas no arquivo temporário (%1), por isso a execução foi interrompida. O painel mantém as %L2 linhas que contém; limpe-o para continuar.</translation>
    </message>
    <message>
        <source>The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. Clear the output pane to make room.</source>
        <translation>O painel de saída está cheio: contém %L1 linhas (%L2 MB), por isso a execução foi interrompida. Limpe o painel de saída para liberar espaço.</translation>
    </message>
</context>
<context>
    <name>kindra::TMainForm</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 já existe.
Deseja substituí-lo?</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Atalho: %1</translation>
    </message>
    <message>
        <source>Input Memo</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Números de linha</translation>
    </message>
    <message>
        <source>Output Memo</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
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
        <translation>Verificar a sintaxe</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>Step-by-step</source>
        <translation>Passo a passo</translation>
    </message>
    <message>
        <source>Stop step-by-step</source>
        <translation>Parar passo a passo</translation>
    </message>
    <message>
        <source>Flowchart</source>
        <translation>Fluxograma</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Rastreamento</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Comandos</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Erros</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Opções do registro</translation>
    </message>
    <message>
        <source>Headers</source>
        <translation>Cabeçalhos</translation>
    </message>
    <message>
        <source>VAR-Section</source>
        <translation>Seção VAR</translation>
    </message>
    <message>
        <source>Appropriations</source>
        <translation>Atribuições</translation>
    </message>
    <message>
        <source>Structrures</source>
        <translation>Estruturas</translation>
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
        <translation>Trocar o logotipo</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Inspeção</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fonte</translation>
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
        <translation>O programa: uma palavra-chave, declaração, condição ou instrução em cada linha.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>The log the commands write; read-only. Ctrl+F finds a text in it.</source>
        <translation>O registro que os comandos escrevem; somente leitura. Ctrl+F localiza um texto nele.</translation>
    </message>
    <message>
        <source>The kinds of log lines a run writes.</source>
        <translation>Os tipos de linha de registro que uma execução escreve.</translation>
    </message>
    <message>
        <source>Whether a run shows its variables in the grid.</source>
        <translation>Se uma execução mostra suas variáveis na tabela.</translation>
    </message>
    <message>
        <source>The declared variables of the last run: name, type and value.</source>
        <translation>As variáveis declaradas da última execução: nome, tipo e valor.</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Barras de ferramentas</translation>
    </message>
    <message>
        <source>Ctrl+Tab and Ctrl+Shift+Tab turn the pages.</source>
        <translation>Ctrl+Tab e Ctrl+Shift+Tab mudam de página.</translation>
    </message>
    <message>
        <source>Shows the next picture.</source>
        <translation>Mostra a próxima imagem.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>Save Flowchart</source>
        <translation>Salvar o fluxograma</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Salvar como PDF</translation>
    </message>
    <message>
        <source>Save program as PDF...</source>
        <translation>Salvar o programa como PDF...</translation>
    </message>
    <message>
        <source>Save log as PDF...</source>
        <translation>Salvar o registro como PDF...</translation>
    </message>
    <message>
        <source>&amp;Reset all settings...</source>
        <translation>Redefinir &amp;todas as configurações...</translation>
    </message>
    <message>
        <source>Kindra will speak %1 from its next start.</source>
        <translation>O Kindra falará %1 a partir da próxima inicialização.</translation>
    </message>
    <message>
        <source>Save Trace</source>
        <translation>Salvar o rastreamento</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Inserir/remover ponto de parada</translation>
    </message>
    <message>
        <source>Continue to breakpoint</source>
        <translation>Continuar até o ponto de parada</translation>
    </message>
    <message>
        <source>Run to the cursor</source>
        <translation>Executar até o cursor</translation>
    </message>
    <message>
        <source>Memory ran out, so the run was stopped where it stood: the log&apos;s line &quot;%1&quot; names the line it had reached. Clear the output pane or close other programs to make room.</source>
        <translation>A memória acabou, por isso a execução foi interrompida onde estava: a linha “%1” do registro indica a linha a que ela tinha chegado. Limpe o painel de saída ou feche outros programas para liberar espaço.</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Executar devagar</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Mais rápido</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Mais devagar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>The walk has ended.</source>
        <translation>O passo a passo terminou.</translation>
    </message>
    <message>
        <source>The walk stands below its last line.</source>
        <translation>O passo a passo está depois da sua última linha.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>linha %1: %2</translation>
    </message>
    <message>
        <source>Keyword colours</source>
        <translation>Cores das palavras-chave</translation>
    </message>
    <message>
        <source>Help while typing</source>
        <translation>Ajuda durante a digitação</translation>
    </message>
    <message>
        <source>Explain the finding</source>
        <translation>Explicar a constatação</translation>
    </message>
    <message>
        <source>Predict the next step</source>
        <translation>Prever o passo seguinte</translation>
    </message>
    <message>
        <source>Reset the tally</source>
        <translation>Zerar a contagem</translation>
    </message>
    <message>
        <source>Insert a structure</source>
        <translation>Inserir uma estrutura</translation>
    </message>
    <message>
        <source>Reset every setting to the window as Kindra is laid out?
The fonts, colours, text sizes, log options, watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly&apos;s speed, the Trace and Flowchart windows&apos; places and the recent files go back to how a first start has them.</source>
        <translation>Redefinir todas as configurações para que a janela volte a ser como o Kindra a apresenta?
As fontes, as cores, os tamanhos de texto, as opções do registro, a inspeção, os números de linha, as cores das palavras-chave, a ajuda durante a digitação, o completamento de palavras-chave, o idioma, a velocidade de “Executar devagar”, a posição das janelas Rastreamento e Fluxograma e os arquivos recentes voltam a ser como no primeiro início.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variáveis</translation>
    </message>
    <message>
        <source>Tool bars: %1</source>
        <translation>Barras de ferramentas: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TOutputView</name>
    <message>
        <source>The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.</source>
        <translation>A seleção tem %L1 linhas (%L2 MB), demais para copiar de uma vez. Selecione no máximo %L3 MB.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>%L1 lines came.</source>
        <translation>Chegaram %L1 linhas.</translation>
    </message>
</context>
<context>
    <name>kindra::TPredictBar</name>
    <message>
        <source>line, or a=5</source>
        <translation>linha, ou a=5</translation>
    </message>
    <message>
        <source>Your guess for the next press: the line it will stand on (or click that line), or the value a letter will hold, as a=5</source>
        <translation>A sua previsão para o próximo clique: a linha em que vai ficar (ou clique nessa linha), ou o valor que uma letra vai ter, como a=5</translation>
    </message>
    <message>
        <source>Guess for the next press</source>
        <translation>Previsão para o próximo clique</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zerar</translation>
    </message>
    <message>
        <source>Start the tally again (%1)</source>
        <translation>Recomeçar a contagem (%1)</translation>
    </message>
    <message>
        <source>Not a guess: a line number, or a letter and its value, as a=5</source>
        <translation>Não é uma previsão: um número de linha, ou uma letra e o seu valor, como a=5</translation>
    </message>
    <message>
        <source>Right: line %1</source>
        <translation>Certo: linha %1</translation>
    </message>
    <message>
        <source>Wrong: the walk ended, not line %1</source>
        <translation>Errado: o passo a passo terminou, não linha %1</translation>
    </message>
    <message>
        <source>Wrong: line %1, not %2</source>
        <translation>Errado: linha %1, não %2</translation>
    </message>
    <message>
        <source>Right: %1 = %2</source>
        <translation>Certo: %1 = %2</translation>
    </message>
    <message>
        <source>Wrong: %1 is not declared</source>
        <translation>Errado: %1 não está declarada</translation>
    </message>
    <message>
        <source>Wrong: %1 = %2, not %3</source>
        <translation>Errado: %1 = %2, não %3</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>%1 de %2 certas</translation>
    </message>
</context>
<context>
    <name>kindra::TProgramFile</name>
    <message>
        <source>Save the program?</source>
        <translation>Salvar o programa?</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program.
Reload it? The program in the input pane is replaced, and Undo brings it back.</source>
        <translation>%1 foi alterado no disco por outro programa.
Recarregá-lo? O programa do painel de entrada é substituído, e Desfazer o traz de volta.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recarregar</translation>
    </message>
    <message>
        <source>&amp;Keep my text</source>
        <translation>&amp;Manter o meu texto</translation>
    </message>
    <message>
        <source>%1 has been changed on disk by another program since it was opened or saved here.
Replace it with the program in the input pane?</source>
        <translation>%1 foi alterado no disco por outro programa desde que foi aberto ou salvo aqui.
Substituí-lo pelo programa do painel de entrada?</translation>
    </message>
</context>
<context>
    <name>kindra::TRecoveryKeeper</name>
    <message>
        <source>Restore the unsaved program?</source>
        <translation>Restaurar o programa não salvo?</translation>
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
        <translation>O Kindra foi encerrado sem fechar a janela, e o programa que estava nela não tinha sido salvo.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds 1 line.</source>
        <translation>A cópia de %1 contém 1 linha.</translation>
    </message>
    <message>
        <source>Its copy of %1 holds %L2 lines.</source>
        <translation>A cópia de %1 contém %L2 linhas.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Arquivo: %1</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsFile</name>
    <message>
        <source>it cannot be reached: %1</source>
        <translation>não é possível acessá-lo: %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>é uma pasta</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>não pode ser lido: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>é maior que %1 MB</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>não pode ser lido</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsKeeper</name>
    <message>
        <source>Kindra&apos;s settings file %1 was not read: %2. The window starts as it is laid out, and the file is left as it is.</source>
        <translation>O arquivo de configurações %1 do Kindra não foi lido: %2. A janela abre com as configurações de origem, e o arquivo fica como está.</translation>
    </message>
    <message>
        <source>Kindra&apos;s settings file %1 holds lines that are no settings; they were passed over.</source>
        <translation>O arquivo de configurações %1 do Kindra contém linhas que não são configurações; elas foram ignoradas.</translation>
    </message>
    <message>
        <source>Some values in Kindra&apos;s settings file %1 could not be used, and the window keeps its laid-out settings for them: %2.</source>
        <translation>Alguns valores do arquivo de configurações %1 do Kindra não puderam ser usados, e a janela mantém para eles as configurações de origem: %2.</translation>
    </message>
</context>
<context>
    <name>kindra::TSettingsMenu</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>Abrir &amp;recentes</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>The desktop&apos;s language (%1)</source>
        <translation>Idioma do sistema (%1)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Cores</translation>
    </message>
    <message>
        <source>&amp;Laid-out colours</source>
        <translation>Cores &amp;padrão</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Alto contraste</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Escuro</translation>
    </message>
    <message>
        <source>Complete &amp;keywords while typing</source>
        <translation>Completar as &amp;palavras-chave ao digitar</translation>
    </message>
</context>
<context>
    <name>kindra::TSpeedBar</name>
    <message>
        <source>Speed of Run slowly</source>
        <translation>Velocidade de “Executar devagar”</translation>
    </message>
    <message>
        <source>Presses a second: %1</source>
        <translation>Passos por segundo: %1</translation>
    </message>
    <message>
        <source>Faster: %1, slower: %2</source>
        <translation>Mais rápido: %1, mais devagar: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TStructurePalette</name>
    <message>
        <source>&amp;var: a program with a declaration</source>
        <translation>&amp;var: um programa com uma declaração</translation>
    </message>
    <message>
        <source>&amp;if, condition, then, statement, else, statement</source>
        <translation>&amp;if, condição, then, instrução, else, instrução</translation>
    </message>
    <message>
        <source>&amp;repeat, statement, until, condition</source>
        <translation>&amp;repeat, instrução, until, condição</translation>
    </message>
    <message>
        <source>&amp;assignment</source>
        <translation>&amp;atribuição</translation>
    </message>
    <message>
        <source>Inserts these lines:
%1</source>
        <translation>Insere estas linhas:
%1</translation>
    </message>
</context>
<context>
    <name>kindra::TTaskCommands</name>
    <message>
        <source>Open task...</source>
        <translation>Abrir uma tarefa...</translation>
    </message>
    <message>
        <source>Check my solution</source>
        <translation>Verificar minha solução</translation>
    </message>
    <message>
        <source>Open Task</source>
        <translation>Abrir uma tarefa</translation>
    </message>
    <message>
        <source>Replace the program in the input pane with the task&apos;s starter program?</source>
        <translation>Substituir o programa do painel de entrada pelo programa inicial da tarefa?</translation>
    </message>
    <message>
        <source>Not enough memory to check the program.</source>
        <translation>Memória insuficiente para verificar o programa.</translation>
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
        <translation>%1: esperado %2, obtido %3</translation>
    </message>
    <message>
        <source>%L1 steps</source>
        <translation>%L1 passos</translation>
    </message>
    <message>
        <source>stopped by an error at line %1</source>
        <translation>interrompido por um erro na linha %1</translation>
    </message>
    <message>
        <source>still running after %L1 steps (stopped at line %2)</source>
        <translation>ainda em execução após %L1 passos (interrompido na linha %2)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarefa</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>A tarefa</translation>
    </message>
    <message>
        <source>Open a task (%1) to see it here.</source>
        <translation>Abra uma tarefa (%1) para vê-la aqui.</translation>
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
        <translation>Detalhes</translation>
    </message>
    <message numerus="yes">
        <source>%n case(s) to pass.</source>
        <translation>
            <numerusform>%n caso a passar.</numerusform>
            <numerusform>%n casos a passar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Verificando…</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passou</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>falhou</translation>
    </message>
    <message>
        <source>hidden case</source>
        <translation>caso oculto</translation>
    </message>
    <message>
        <source>Syntax check</source>
        <translation>Verificação da sintaxe</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regra</translation>
    </message>
    <message numerus="yes">
        <source>; %n rule(s) broken</source>
        <translation>
            <numerusform>; %n regra violada</numerusform>
            <numerusform>; %n regras violadas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kindra::TTraceModel</name>
    <message>
        <source>%1 (line %2 changed %3)</source>
        <translation>%1 (a linha %2 alterou %3)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Passo</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linha</translation>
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
        <translation>Rastreamento</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Passo atrás</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Passo à frente</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Salvar CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Save the table as CSV</source>
        <translation>Salvar a tabela como CSV</translation>
    </message>
    <message>
        <source>press %1 of %2, step %3</source>
        <translation>clique %1 de %2, passo %3</translation>
    </message>
    <message>
        <source>%1 (a look back)</source>
        <translation>%1 (olhando para trás)</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Linha do tempo</translation>
    </message>
    <message>
        <source>Every step recorded, the last one now: move it to see the line and the values at a step</source>
        <translation>Cada passo registado, o último é agora: mova-a para ver a linha e os valores num passo</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letra</translation>
    </message>
    <message>
        <source>The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to</source>
        <translation>A letra a cujas alterações vão Alt+Home, Alt+Left, Alt+Right e Alt+End</translation>
    </message>
    <message>
        <source>First change</source>
        <translation>Primeira alteração</translation>
    </message>
    <message>
        <source>Previous change</source>
        <translation>Alteração anterior</translation>
    </message>
    <message>
        <source>Next change</source>
        <translation>Alteração seguinte</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Última alteração</translation>
    </message>
    <message>
        <source>step %1 of %2, line %3</source>
        <translation>passo %1 de %2, linha %3</translation>
    </message>
    <message>
        <source>step %1 of the %2 recorded, line %3</source>
        <translation>passo %1 dos %2 registados, linha %3</translation>
    </message>
</context>
<context>
    <name>kindra::TTypingHelp</name>
    <message>
        <source>%1 lines are more than are checked while typing: Syntax check checks them.</source>
        <translation>%1 linhas são mais do que as verificadas durante a digitação: a verificação de sintaxe verifica-as.</translation>
    </message>
    <message>
        <source>No findings: the Syntax check passes.</source>
        <translation>Nenhuma ocorrência: a verificação de sintaxe passa.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>linha %1: %2</translation>
    </message>
</context>
<context>
    <name>kindra::TWatchModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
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
