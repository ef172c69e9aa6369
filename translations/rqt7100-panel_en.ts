<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AboutBox</name>
    <message>
        <source>Sobre o painel</source>
        <translation>About the panel</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;RQT7100 – Painel de Demonstração&lt;/b&gt;&lt;br&gt;versão %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;RQT7100 Demonstration Panel&lt;/b&gt;&lt;br&gt;version %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Licença: %1 (%2)&lt;/p&gt;</source>
        <translation>&lt;p&gt;Licence: %1 (%2)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Projeto: &lt;a href="%1"&gt;%1&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Project: &lt;a href="%1"&gt;%1&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Sobre o painel…</source>
        <translation>About the panel…</translation>
    </message>
</context>
<context>
    <name>AccessHint</name>
    <message>
        <source>

O dispositivo pertence ao grupo "%1". Para usá-lo, acrescente seu usuário ao grupo com
    sudo usermod -aG %1 $USER
e entre de novo na sessão.</source>
        <translation>

The device belongs to the group "%1". To use it, add your user to the group with
    sudo usermod -aG %1 $USER
and log in again.</translation>
    </message>
    <message>
        <source>

O dispositivo %1 é do administrador (grupo "%2", modo %3): entrar no grupo dele não dá acesso. Peça ao administrador uma regra do udev que o entregue ao grupo dialout, por exemplo em /etc/udev/rules.d/70-rqt7100.rules:
    KERNEL=="%4", GROUP="dialout", MODE="0660"
ativada com
    sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger
e acrescente seu usuário ao grupo com
    sudo usermod -aG dialout $USER
entrando de novo na sessão.</source>
        <translation>

The device %1 is the administrator's (group "%2", mode %3): joining its group gives no access. Ask the administrator for a udev rule that hands it to the group dialout, for example in /etc/udev/rules.d/70-rqt7100.rules:
    KERNEL=="%4", GROUP="dialout", MODE="0660"
put into effect with
    sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger
then add your user to the group with
    sudo usermod -aG dialout $USER
and log in again.</translation>
    </message>
</context>
<context>
    <name>Assets</name>
    <message>
        <source>Mecatrônica e Robótica</source>
        <translation>Mechatronics and Robotics</translation>
    </message>
    <message>
        <source>Onde a mecânica, a eletrônica e a computação se encontram</source>
        <translation>Where mechanics, electronics and computing meet</translation>
    </message>
    <message>
        <source>Mecânica</source>
        <translation>Mechanics</translation>
    </message>
    <message>
        <source>Eletrônica</source>
        <translation>Electronics</translation>
    </message>
    <message>
        <source>Computação</source>
        <translation>Computing</translation>
    </message>
    <message>
        <source>Kit Vortana RQT7100</source>
        <translation>Vortana RQT7100 Kit</translation>
    </message>
    <message>
        <source>SAIDAS 0-7</source>
        <translation>OUTPUTS 0-7</translation>
    </message>
    <message>
        <source>ENTRADAS 0-7</source>
        <translation>INPUTS 0-7</translation>
    </message>
    <message>
        <source>SENSORES 0-3</source>
        <translation>SENSORS 0-3</translation>
    </message>
    <message>
        <source>SENSORES 4-7</source>
        <translation>SENSORS 4-7</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Não foi possível gravar "%1": %2</source>
        <translation>Could not write "%1": %2</translation>
    </message>
</context>
<context>
    <name>AxisChoosers</name>
    <message>
        <source>Eixo X:</source>
        <translation>X axis:</translation>
    </message>
    <message>
        <source>Amostras</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Segundos</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Clock time</translation>
    </message>
    <message>
        <source>Eixo Y:</source>
        <translation>Y axis:</translation>
    </message>
    <message>
        <source>0–1023</source>
        <translation>0–1023</translation>
    </message>
    <message>
        <source>Ajustado</source>
        <translation>Fitted</translation>
    </message>
    <message>
        <source>Unidades</source>
        <translation>Units</translation>
    </message>
</context>
<context>
    <name>ChannelLegend</name>
    <message>
        <source>00 - Anlógico</source>
        <translation>00 - Analog</translation>
    </message>
    <message>
        <source>01 - Anlógico</source>
        <translation>01 - Analog</translation>
    </message>
    <message>
        <source>02 - Anlógico</source>
        <translation>02 - Analog</translation>
    </message>
    <message>
        <source>03 - Digital</source>
        <translation>03 - Digital</translation>
    </message>
    <message>
        <source>04 - Anlógico</source>
        <translation>04 - Analog</translation>
    </message>
    <message>
        <source>05 - Anlógico</source>
        <translation>05 - Analog</translation>
    </message>
    <message>
        <source>06 - Anlógico</source>
        <translation>06 - Analog</translation>
    </message>
    <message>
        <source>07 - Digital</source>
        <translation>07 - Digital</translation>
    </message>
</context>
<context>
    <name>ChartAccessible</name>
    <message>
        <source>Gráfico dos sensores</source>
        <translation>Sensor chart</translation>
    </message>
    <message>
        <source>amostras %1 a %2 à vista</source>
        <translation>samples %1 to %2 in view</translation>
    </message>
    <message>
        <source>em pausa</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>canal %1: %2</source>
        <translation>channel %1: %2</translation>
    </message>
    <message>
        <source>sem leituras</source>
        <translation>no readings</translation>
    </message>
    <message>
        <source>últimos valores: %1</source>
        <translation>newest values: %1</translation>
    </message>
</context>
<context>
    <name>ChartCursor</name>
    <message>
        <source>Amostra %1</source>
        <translation>Sample %1</translation>
    </message>
</context>
<context>
    <name>ChartImage</name>
    <message>
        <source>Amostras: %1 a %2</source>
        <translation>Samples: %1 to %2</translation>
    </message>
    <message>
        <source>Valores: %1 a %2</source>
        <translation>Values: %1 to %2</translation>
    </message>
    <message>
        <source>Salvar imagem</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Imagem PNG (*.png);;Documento PDF (*.pdf);;Imagem vetorial SVG (*.svg)</source>
        <translation>PNG image (*.png);;PDF document (*.pdf);;SVG vector image (*.svg)</translation>
    </message>
    <message>
        <source>grafico-sensores.png</source>
        <translation>sensor-chart.png</translation>
    </message>
    <message>
        <source>a imagem não pôde ser desenhada</source>
        <translation>the image could not be drawn</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Painel de demonstração do kit de mecatrônica Vortana RQT7100.</source>
        <translation>Demonstration panel for the Vortana RQT7100 mechatronics kit.</translation>
    </message>
    <message>
        <source>Mostra esta ajuda e sai.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>Mostra o nome e a versão e sai.</source>
        <translation>Shows the name and version and exits.</translation>
    </message>
    <message>
        <source>Fala a língua dada, pt (português) ou en (inglês), em vez da do sistema.</source>
        <translation>Speaks the language given, pt (Portuguese) or en (English), instead of the system's.</translation>
    </message>
    <message>
        <source>ARQUIVO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Uma gravação ou exportação (CSV) para abrir no seu visualizador.</source>
        <translation>A recording or export (CSV) to open in its viewer.</translation>
    </message>
    <message>
        <source>[ARQUIVO]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>--language aceita pt ou en, não "%1".</source>
        <translation>--language takes pt or en, not "%1".</translation>
    </message>
    <message>
        <source>Só um arquivo pode ser aberto.</source>
        <translation>Only one file can be opened.</translation>
    </message>
    <message>
        <source>Abre o perfil dos sensores (nomes, unidades, calibração) do ARQUIVO.</source>
        <translation>Opens the sensor profile (names, units, calibration) in FILE.</translation>
    </message>
</context>
<context>
    <name>DevicePathDialog</name>
    <message>
        <source>Outra porta</source>
        <translation>Other port</translation>
    </message>
    <message>
        <source>Caminho do dispositivo serial:</source>
        <translation>Serial device path:</translation>
    </message>
</context>
<context>
    <name>LampAccessible</name>
    <message>
        <source>ligada</source>
        <translation>on</translation>
    </message>
    <message>
        <source>desligada</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>MarkerNote</name>
    <message>
        <source>Nota da marca %1 (Enter guarda, Esc sai)</source>
        <translation>Note of marker %1 (Enter keeps it, Esc leaves it)</translation>
    </message>
    <message>
        <source>Nota da marca %1</source>
        <translation>Note of marker %1</translation>
    </message>
</context>
<context>
    <name>Marking</name>
    <message>
        <source>Editar &amp;nota da marca %1…</source>
        <translation>Edit &amp;note of marker %1…</translation>
    </message>
</context>
<context>
    <name>MeasureCursors</name>
    <message>
        <source>Cursor &amp;A aqui</source>
        <translation>Cursor &amp;A here</translation>
    </message>
    <message>
        <source>Cursor &amp;B aqui</source>
        <translation>Cursor &amp;B here</translation>
    </message>
    <message>
        <source>&amp;Limpar cursores</source>
        <translation>&amp;Clear cursors</translation>
    </message>
    <message>
        <source>&amp;Medidas</source>
        <translation>&amp;Measurements</translation>
    </message>
</context>
<context>
    <name>MeasureTable</name>
    <message>
        <source>Canal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>B − A</source>
        <translation>B − A</translation>
    </message>
    <message>
        <source>Mín.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Máx.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Pico a pico</source>
        <translation>Peak to peak</translation>
    </message>
    <message>
        <source>%1: amostra %2</source>
        <translation>%1: sample %2</translation>
    </message>
    <message>
        <source>Δ %1 amostras</source>
        <translation>Δ %1 samples</translation>
    </message>
    <message>
        <source>, Δt %1 s</source>
        <translation>, Δt %1 s</translation>
    </message>
    <message>
        <source>, 1/Δt %1 Hz</source>
        <translation>, 1/Δt %1 Hz</translation>
    </message>
    <message>
        <source>estatísticas entre A e B</source>
        <translation>statistics between A and B</translation>
    </message>
    <message>
        <source>estatísticas da vista, amostras %1 a %2</source>
        <translation>statistics of the view, samples %1 to %2</translation>
    </message>
    <message>
        <source>nenhuma amostra na vista</source>
        <translation>no sample in view</translation>
    </message>
    <message>
        <source>Incl./s</source>
        <translation>Slope/s</translation>
    </message>
    <message>
        <source>Desvio</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>P-P</source>
        <translation>Pk-pk</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Número de amostras</source>
        <translation>Number of samples</translation>
    </message>
    <message>
        <source>Inclinação de A a B, por segundo</source>
        <translation>Slope from A to B, per second</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Desvio padrão (sobre o número de amostras)</source>
        <translation>Standard deviation (over the number of samples)</translation>
    </message>
</context>
<context>
    <name>PortEntries</name>
    <message>
        <source>Produto: %1</source>
        <translation>Product: %1</translation>
    </message>
    <message>
        <source>Fabricante: %1</source>
        <translation>Manufacturer: %1</translation>
    </message>
    <message>
        <source>Número de série: %1</source>
        <translation>Serial number: %1</translation>
    </message>
    <message>
        <source>Identificação USB: %1</source>
        <translation>USB ID: %1</translation>
    </message>
    <message>
        <source>%1, interface %2</source>
        <translation>%1, interface %2</translation>
    </message>
    <message>
        <source>Posição USB: %1</source>
        <translation>USB location: %1</translation>
    </message>
    <message>
        <source>Nome persistente: %1</source>
        <translation>Persistent name: %1</translation>
    </message>
    <message>
        <source>Driver: %1</source>
        <translation>Driver: %1</translation>
    </message>
    <message>
        <source>Kit virtual</source>
        <translation>Virtual kit</translation>
    </message>
</context>
<context>
    <name>PortLink</name>
    <message>
        <source>Última falha de conexão com %1:
%2</source>
        <translation>Last connection failure with %1:
%2</translation>
    </message>
    <message>
        <source>Conectado</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Desconectado</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Outra porta…</source>
        <translation>Other port…</translation>
    </message>
    <message>
        <source>A porta %1 abriu, mas nenhum kit respondeu.</source>
        <translation>Port %1 opened, but no kit answered.</translation>
    </message>
    <message>
        <source>Verifique se o kit está ligado e alimentado, se o cabo serial está nesta porta e se esta é a porta do kit.</source>
        <translation>Check that the kit is switched on and powered, that the serial cable is on this port and that this is the kit's port.</translation>
    </message>
</context>
<context>
    <name>PresentationView</name>
    <message>
        <source>Sair (Esc)</source>
        <translation>Leave (Esc)</translation>
    </message>
    <message>
        <source>Apresentação</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Volta à janela como estava (Esc)</source>
        <translation>Back to the window as it was (Esc)</translation>
    </message>
    <message>
        <source>A página em tela cheia, para um projetor (F11)</source>
        <translation>The page full screen, for a projector (F11)</translation>
    </message>
</context>
<context>
    <name>ProfileChannelRow</name>
    <message>
        <source>leitura a</source>
        <translation>reading a</translation>
    </message>
    <message>
        <source>valor x</source>
        <translation>value x</translation>
    </message>
    <message>
        <source>leitura b</source>
        <translation>reading b</translation>
    </message>
    <message>
        <source>valor y</source>
        <translation>value y</translation>
    </message>
    <message>
        <source>ganho</source>
        <translation>gain</translation>
    </message>
    <message>
        <source>deslocamento</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>Nome do canal %1</source>
        <translation>Name of channel %1</translation>
    </message>
    <message>
        <source>Unidade do canal %1</source>
        <translation>Unit of channel %1</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Dois pontos</source>
        <translation>Two points</translation>
    </message>
    <message>
        <source>Ganho e deslocamento</source>
        <translation>Gain and offset</translation>
    </message>
    <message>
        <source>Calibração do canal %1</source>
        <translation>Calibration of channel %1</translation>
    </message>
    <message>
        <source>Decimais do canal %1</source>
        <translation>Decimals of channel %1</translation>
    </message>
    <message>
        <source>Cor do canal %1</source>
        <translation>Colour of channel %1</translation>
    </message>
    <message>
        <source>Escolher…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>A cor do painel</source>
        <translation>The panel's colour</translation>
    </message>
    <message>
        <source>Canal %1: %2</source>
        <translation>Channel %1: %2</translation>
    </message>
    <message>
        <source>Do painel</source>
        <translation>Panel's</translation>
    </message>
    <message>
        <source>"%1" não é um número (%2)</source>
        <translation>"%1" is not a number (%2)</translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Canal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Calibração</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Números da calibração</source>
        <translation>Calibration's numbers</translation>
    </message>
    <message>
        <source>Decimais</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Cor</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Perfis de sensores (*.json);;Todos os arquivos (*)</source>
        <translation>Sensor profiles (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Perfil dos sensores</source>
        <translation>Sensor profile</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abrir…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Salvar…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Abrir perfil</source>
        <translation>Open profile</translation>
    </message>
    <message>
        <source>Salvar perfil</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>perfil-sensores.json</source>
        <translation>sensor-profile.json</translation>
    </message>
</context>
<context>
    <name>ProfileFile</name>
    <message>
        <source>a chave "%1" não é conhecida</source>
        <translation>the key "%1" is not known</translation>
    </message>
    <message>
        <source>"decimals" deve ser um inteiro de 0 a %1</source>
        <translation>"decimals" must be a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>a cor "%1" não é da forma #rrggbb</source>
        <translation>the colour "%1" is not of the form #rrggbb</translation>
    </message>
    <message>
        <source>canal %1: %2</source>
        <translation>channel %1: %2</translation>
    </message>
    <message>
        <source>"%1" deve ser um texto</source>
        <translation>"%1" must be a text</translation>
    </message>
    <message>
        <source>%1 deve ser um número de -1e9 a 1e9</source>
        <translation>%1 must be a number from -1e9 to 1e9</translation>
    </message>
    <message>
        <source>a calibração deve ser {"points": [[a, x], [b, y]]} ou {"gain": g, "offset": o}</source>
        <translation>the calibration must be {"points": [[a, x], [b, y]]} or {"gain": g, "offset": o}</translation>
    </message>
    <message>
        <source>"points" deve ter dois pontos [leitura, valor]</source>
        <translation>"points" must hold two points [reading, value]</translation>
    </message>
    <message>
        <source>cada ponto</source>
        <translation>each point</translation>
    </message>
    <message>
        <source>os dois pontos da calibração têm a mesma leitura, %1</source>
        <translation>the calibration's two points have the same reading, %1</translation>
    </message>
    <message>
        <source>o nome tem %1 caracteres, mais que %2</source>
        <translation>the name has %1 characters, more than %2</translation>
    </message>
    <message>
        <source>a unidade tem %1 caracteres, mais que %2</source>
        <translation>the unit has %1 characters, more than %2</translation>
    </message>
    <message>
        <source>o nome ou a unidade tem um caractere de controle</source>
        <translation>the name or the unit has a control character</translation>
    </message>
    <message>
        <source>a unidade não pode ter parênteses</source>
        <translation>the unit cannot have parentheses</translation>
    </message>
    <message>
        <source>a cor não é da forma #rrggbb</source>
        <translation>the colour is not of the form #rrggbb</translation>
    </message>
    <message>
        <source>a calibração deve ter ganho e deslocamento de -1e9 a 1e9</source>
        <translation>the calibration must have a gain and an offset from -1e9 to 1e9</translation>
    </message>
    <message>
        <source>não é JSON: %1, no byte %2</source>
        <translation>not JSON: %1, at byte %2</translation>
    </message>
    <message>
        <source>não é um perfil de sensores ("format" não é "%1")</source>
        <translation>not a sensor profile ("format" is not "%1")</translation>
    </message>
    <message>
        <source>não diz a sua versão ("version")</source>
        <translation>it does not say its version ("version")</translation>
    </message>
    <message>
        <source>é da versão %1, e este painel lê a versão %2</source>
        <translation>it is version %1, and this panel reads version %2</translation>
    </message>
    <message>
        <source>"channels" deve ter %1 canais e tem %2</source>
        <translation>"channels" must have %1 channels and has %2</translation>
    </message>
    <message>
        <source>canal %1: não é um objeto</source>
        <translation>channel %1: not an object</translation>
    </message>
    <message>
        <source>Não foi possível abrir o perfil "%1": %2</source>
        <translation>Could not open the profile "%1": %2</translation>
    </message>
    <message>
        <source>tem %1 bytes, mais que %2</source>
        <translation>it has %1 bytes, more than %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>linha %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 colunas em vez de %2</source>
        <translation>%1 columns instead of %2</translation>
    </message>
    <message>
        <source>a amostra devia ser %1</source>
        <translation>the sample should be %1</translation>
    </message>
    <message>
        <source>o tempo "%1" não é um número</source>
        <translation>the time "%1" is not a number</translation>
    </message>
    <message>
        <source>o tempo volta para trás</source>
        <translation>the time goes backwards</translation>
    </message>
    <message>
        <source>a leitura "%1" do canal %2 não é um número</source>
        <translation>the reading "%1" of channel %2 is not a number</translation>
    </message>
    <message>
        <source>a leitura %1 do canal %2 está fora de 0 a %3</source>
        <translation>the reading %1 of channel %2 is outside 0 to %3</translation>
    </message>
    <message>
        <source>não é um arquivo CSV de leituras</source>
        <translation>not a CSV file of readings</translation>
    </message>
    <message>
        <source>Não foi possível ler "%1": %2</source>
        <translation>Could not read "%1": %2</translation>
    </message>
    <message>
        <source>"%1", %2</source>
        <translation>"%1", %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar "%1": %2</source>
        <translation>Could not write "%1": %2</translation>
    </message>
    <message>
        <source>A gravação em "%1" parou: %2</source>
        <translation>The recording to "%1" stopped: %2</translation>
    </message>
    <message>
        <source>mais de %1 caracteres</source>
        <translation>more than %1 characters</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>o arquivo foi apagado</source>
        <translation>the file was deleted</translation>
    </message>
    <message>
        <source>o arquivo foi movido ou trocado por outro</source>
        <translation>the file was moved or replaced by another</translation>
    </message>
    <message>
        <source>A gravação em "%1" terminou sem que o disco aceitasse as últimas linhas em %2 s: elas podem não estar no arquivo</source>
        <translation>The recording to "%1" ended without the disk taking its last lines within %2 s: they may not be in the file</translation>
    </message>
    <message>
        <source>o valor do canal %1 para a leitura %2 difere do da linha %3</source>
        <translation>the value of channel %1 for the reading %2 differs from that of line %3</translation>
    </message>
    <message>
        <source>o valor do canal %1 não está na reta dos outros</source>
        <translation>the value of channel %1 is not on the line of the others</translation>
    </message>
    <message>
        <source>um valor do canal %1 sem a sua leitura</source>
        <translation>a value of channel %1 without its reading</translation>
    </message>
    <message>
        <source>o valor "%1" do canal %2 não é um número</source>
        <translation>the value "%1" of channel %2 is not a number</translation>
    </message>
    <message>
        <source>a marca "%1" não se lê</source>
        <translation>the marker "%1" cannot be read</translation>
    </message>
    <message>
        <source>a marca %1 está na amostra %2, que nenhuma linha antes dela tem</source>
        <translation>marker %1 is at sample %2, which no line before it has</translation>
    </message>
</context>
<context>
    <name>ReadingsCsv</name>
    <message>
        <source>pt_BR</source>
        <comment>The locale whose spreadsheets read the exported readings</comment>
        <translation>en_US</translation>
    </message>
</context>
<context>
    <name>ReadingsExport</name>
    <message>
        <source>Exportar dados</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>Dados CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>leituras-sensores.csv</source>
        <translation>sensor-readings.csv</translation>
    </message>
    <message>
        <source>Exportando as leituras…</source>
        <translation>Exporting the readings…</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Gravar leituras</source>
        <translation>Record readings</translation>
    </message>
    <message>
        <source>Dados CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>Parar &amp;gravação</source>
        <translation>Stop &amp;recording</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>Gravando em %1</source>
        <translation>Recording to %1</translation>
    </message>
    <message>
        <source>Gravação salva em %1
Linhas: %2</source>
        <translation>Recording saved to %1
Rows: %2</translation>
    </message>
    <message>
        <source>leituras-%1.csv</source>
        <extracomment>%1 is the date and time the recording starts, 2026-12-17_20-15-00</extracomment>
        <translation>readings-%1.csv</translation>
    </message>
</context>
<context>
    <name>RecordingLoader</name>
    <message>
        <source>Lendo %1…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abrir gravação</source>
        <translation>Open recording</translation>
    </message>
</context>
<context>
    <name>RecordingViewer</name>
    <message>
        <source>Gravação: %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>%1 amostras de %2</source>
        <translation>%1 samples from %2</translation>
    </message>
    <message>
        <source>; a linha %1, incompleta, foi ignorada</source>
        <translation>; the incomplete line %1 was skipped</translation>
    </message>
    <message>
        <source>Salvar &amp;imagem…</source>
        <translation>Save &amp;image…</translation>
    </message>
</context>
<context>
    <name>SensorPage</name>
    <message>
        <source>&amp;Pausar</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Salvo em %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>Abrir gravação</source>
        <translation>Open recording</translation>
    </message>
    <message>
        <source>Dados CSV (*.csv);;Todos os arquivos (*)</source>
        <translation>CSV data (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>Res&amp;ume</translation>
    </message>
</context>
<context>
    <name>ServoGroup</name>
    <message>
        <source>Servo %1</source>
        <translation>Servo %1</translation>
    </message>
    <message>
        <source>Posição:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Ligado</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Posição do servo %1</source>
        <translation>Position of servo %1</translation>
    </message>
    <message>
        <source>Servo %1 à posição 0 (anti-horário)</source>
        <translation>Servo %1 to position 0 (anticlockwise)</translation>
    </message>
    <message>
        <source>Servo %1 à posição 255 (horário)</source>
        <translation>Servo %1 to position 255 (clockwise)</translation>
    </message>
    <message>
        <source>Ligar servo %1</source>
        <translation>Switch servo %1 on</translation>
    </message>
    <message>
        <source>Posição: %1</source>
        <translation>Position: %1</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Desconectado</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>&amp;Pausar</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>	Legenda</source>
        <translation>	Legend</translation>
    </message>
    <message>
        <source>1 - Conector para Cabo Serial</source>
        <translation>1 - Serial Cable Connector</translation>
    </message>
    <message>
        <source>2 - Conector para Fonte</source>
        <translation>2 - Power Supply Connector</translation>
    </message>
    <message>
        <source>3 - LED Ligado/Desligado</source>
        <translation>3 - On/Off LED</translation>
    </message>
    <message>
        <source>4 - Saída/Entrada de Alimentação</source>
        <translation>4 - Power Output/Input</translation>
    </message>
    <message>
        <source>5 - Saídas Digitais</source>
        <translation>5 - Digital Outputs</translation>
    </message>
    <message>
        <source>6 - Entradas Digitais</source>
        <translation>6 - Digital Inputs</translation>
    </message>
    <message>
        <source>7 - Conector para Servo Motores</source>
        <translation>7 - Servo Motor Connectors</translation>
    </message>
    <message>
        <source>8 - Conector para Sensores</source>
        <translation>8 - Sensor Connectors</translation>
    </message>
    <message>
        <source>Programa de Demontração para o Kit Vortana RQT7100</source>
        <translation>Demonstration Program for the Vortana RQT7100 Kit</translation>
    </message>
    <message>
        <source>Mecatrônica e Robótica</source>
        <translation>Mechatronics and Robotics</translation>
    </message>
    <message>
        <source>Descrição: Kit Vortana RQT7100.</source>
        <translation>Description: Vortana RQT7100 Kit.</translation>
    </message>
    <message>
        <source>Sensores</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Janela</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Contínuo</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>Janela:</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Exportar dados (CSV)…</source>
        <translation>Export data (CSV)…</translation>
    </message>
    <message>
        <source>Salvar imagem…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Entradas e Saídas</source>
        <translation>Inputs and Outputs</translation>
    </message>
    <message>
        <source>Saída Digital I</source>
        <translation>Digital Output I</translation>
    </message>
    <message>
        <source>Entrada Digital I</source>
        <translation>Digital Input I</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>Porta serial</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Largura da janela</source>
        <translation>Window width</translation>
    </message>
    <message>
        <source>Abrir gravação…</source>
        <translation>Open recording…</translation>
    </message>
    <message>
        <source>Saída digital %1</source>
        <translation>Digital output %1</translation>
    </message>
    <message>
        <source>Entrada digital %1</source>
        <translation>Digital input %1</translation>
    </message>
    <message>
        <source>Páginas</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Mecânica, eletrônica e computação, e a placa.</source>
        <translation>Mechanics, electronics and computing, and the board.</translation>
    </message>
    <message>
        <source>Foto da placa RQT7100</source>
        <translation>Photo of the RQT7100 board</translation>
    </message>
    <message>
        <source>Amostras na janela</source>
        <translation>Samples in the window</translation>
    </message>
    <message>
        <source>A placa de cima; números como os da legenda.</source>
        <translation>The board from above; numbers as in the legend.</translation>
    </message>
    <message>
        <source>&amp;Exportar…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Mostrar as leituras dos sensores</source>
        <translation>Show the sensor readings</translation>
    </message>
    <message>
        <source>Apresentação	F11</source>
        <translation>Presentation	F11</translation>
    </message>
    <message>
        <source>Eixos</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>Perfil dos sensores…</source>
        <translation>Sensor profile…</translation>
    </message>
    <message>
        <source>&amp;Marcar</source>
        <translation>&amp;Mark</translation>
    </message>
    <message>
        <source>Faixas</source>
        <translation>Lanes</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Aumentar</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Diminuir</source>
        <translation>Decrease</translation>
    </message>
</context>
</TS>