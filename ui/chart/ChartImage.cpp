#include "ChartImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "SaveFileChooser.h"
#include "SensorChart.h"

namespace {

// The legend beside the chart, laid out as the window's legend panel: a colour
// square and the name of each shown channel, one a line, then the axis ranges.
constexpr int kLegendWidth = 140;
constexpr int kLegendLine = 16;
constexpr int kLegendMargin = 8;
constexpr int kSquare = 12;

QString rangeNumber(double value) {
    return QString::number(std::round(value * 10) / 10, 'f', value == std::round(value) ? 0 : 1);
}

// The legend's lines: a channel's colour (invalid for the range lines) and its text.
std::vector<std::pair<QColor, QString>> legendLines(const SensorChart& chart,
                                                    const QStringList& names) {
    std::vector<std::pair<QColor, QString>> lines;
    for (int c = 0; c < kSensorChannels; ++c)
        if (chart.isShown(c))
            lines.emplace_back(SensorChart::seriesColor(c),
                               c < names.size() ? names[c] : QString::number(c));
    const QCPRange x = chart.shownRange();
    const QCPRange y = chart.yAxis->range();
    lines.emplace_back(QColor(), QCoreApplication::translate("ChartImage", "Amostras: %1 a %2")
                                     .arg(rangeNumber(x.lower), rangeNumber(x.upper)));
    lines.emplace_back(QColor(), QCoreApplication::translate("ChartImage", "Valores: %1 a %2")
                                     .arg(rangeNumber(y.lower), rangeNumber(y.upper)));
    return lines;
}

// The picture's size: the chart, and the legend on its right.
QSize pictureSize(const SensorChart& chart, std::size_t legendLines) {
    const int legendHeight = 2 * kLegendMargin + static_cast<int>(legendLines) * kLegendLine;
    return {chart.width() + kLegendWidth, std::max(chart.height(), legendHeight)};
}

void paintLegend(QPainter& painter, const SensorChart& chart,
                 const std::vector<std::pair<QColor, QString>>& lines) {
    painter.save();
    painter.translate(chart.width(), 0);
    painter.fillRect(QRect(0, 0, kLegendWidth, pictureSize(chart, lines.size()).height()),
                     Qt::white);
    QFont font = chart.font();
    font.setPixelSize(11);
    painter.setFont(font);
    int top = kLegendMargin;
    for (const auto& [color, text] : lines) {
        int textLeft = kLegendMargin;
        if (color.isValid()) {
            painter.setPen(Qt::black);
            painter.setBrush(color);
            painter.drawRect(kLegendMargin, top + (kLegendLine - kSquare) / 2, kSquare, kSquare);
            textLeft += kSquare + 6;
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(textLeft, top, kLegendWidth - textLeft, kLegendLine),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        top += kLegendLine;
    }
    painter.restore();
}

// Draws the chart and its legend as vectors onto a device that prints, at its size on screen.
bool paintVectors(SensorChart& chart, const QStringList& names, QPaintDevice& device) {
    QCPPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.save();
    chart.toPainter(&painter, chart.width(), chart.height());
    painter.restore();
    paintLegend(painter, chart, legendLines(chart, names));
    return painter.end();
}

bool writePdf(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const QSize size = pictureSize(chart, legendLines(chart, names).size());
    QPdfWriter pdf(&out);
    pdf.setCreator("RQT7100");
    pdf.setResolution(72);  // one point a pixel
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return paintVectors(chart, names, pdf);
}

bool writeSvg(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const QSize size = pictureSize(chart, legendLines(chart, names).size());
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    return paintVectors(chart, names, svg);
}

bool writePng(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const double scale = std::max(1.0, chart.devicePixelRatioF());
    const auto lines = legendLines(chart, names);
    const QSize size = pictureSize(chart, lines.size());
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(QRect(QPoint(0, 0), chart.size()),
                       chart.toPixmap(chart.width(), chart.height(), scale));
    paintLegend(painter, chart, lines);
    painter.end();
    return image.save(&out, "PNG");
}

}  // namespace

QString saveChartImage(SensorChart& chart, const QStringList& channelNames) {
    const QString path = chooseSaveFile(
        &chart, {QCoreApplication::translate("ChartImage", "Salvar imagem"),
                 QCoreApplication::translate(
                     "ChartImage",
                     "Imagem PNG (*.png);;Documento PDF (*.pdf);;Imagem vetorial SVG (*.svg)"),
                 "png", QCoreApplication::translate("ChartImage", "grafico-sensores.png")});
    if (path.isEmpty()) return path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    writeAtomically(path, [&](QIODevice& out) {
        const bool written = suffix == "pdf"   ? writePdf(chart, channelNames, out)
                             : suffix == "svg" ? writeSvg(chart, channelNames, out)
                                               : writePng(chart, channelNames, out);
        if (!written)
            throw std::runtime_error(
                QCoreApplication::translate("ChartImage", "a imagem não pôde ser desenhada")
                    .toStdString());
        return true;
    });
    return path;
}
