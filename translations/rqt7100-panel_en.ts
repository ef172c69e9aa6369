<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Não foi possível gravar &quot;%1&quot;: %2</source>
        <translation>Could not write &quot;%1&quot;: %2</translation>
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
    <name>ChartExport</name>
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
    <message>
        <source>pt_BR</source>
        <comment>The locale whose spreadsheets read the exported readings</comment>
        <translation>en_US</translation>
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
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Conectado</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Desconectado</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Resume</translation>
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
        <source>Exportar…</source>
        <translation>Export…</translation>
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
</context>
</TS>
