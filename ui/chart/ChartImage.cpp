#include "ChartImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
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
constexpr int kLegendWidth = 140;  // the narrowest
constexpr int kLegendLine = 16;
constexpr int kLegendMargin = 8;
constexpr int kSquare = 12;
constexpr int kSquareGap = 6;  // between a square and its text

QString rangeNumber(double value) {
    return QString::number(std::round(value * 10) / 10, 'f', value == std::round(value) ? 0 : 1);
}

struct Legend {
    // A channel's colour (invalid for the range lines) and its text.
    std::vector<std::pair<QColor, QString>> lines;
    QFont font;
    int width = kLegendWidth;
};

int textLeft(const QColor& colour) {
    return kLegendMargin + (colour.isValid() ? kSquare + kSquareGap : 0);
}

Legend legendOf(const SensorChart& chart, const QStringList& names) {
    Legend legend;
    for (int c = 0; c < kSensorChannels; ++c)
        if (chart.isShown(c))
            legend.lines.emplace_back(chart.givenColor(c),
                                      c < names.size() ? names[c] : QString::number(c));
    const QCPRange x = chart.shownRange();
    const QCPRange y = chart.yAxis->range();
    legend.lines.emplace_back(QColor(),
                              QCoreApplication::translate("ChartImage", "Amostras: %1 a %2")
                                  .arg(rangeNumber(x.lower), rangeNumber(x.upper)));
    legend.lines.emplace_back(QColor(),
                              QCoreApplication::translate("ChartImage", "Valores: %1 a %2")
                                  .arg(rangeNumber(y.lower), rangeNumber(y.upper)));
    legend.font = chart.font();
    legend.font.setPixelSize(11);
    // Named by the face it is drawn in, not the one asked for: a picture's
    // viewer knows nothing of the window's substitutes for "MS Sans Serif", and
    // would set the text in a face of its own choosing, wider or monospaced.
    legend.font.setFamily(QFontInfo(legend.font).family());
    // Room for the longest line, and a tenth more for a viewer that sets the
    // text in a wider face than this one.
    const QFontMetrics metrics(legend.font);
    for (const auto& [colour, text] : legend.lines) {
        const int advance = metrics.horizontalAdvance(text);
        legend.width =
            std::max(legend.width, textLeft(colour) + advance + advance / 10 + kLegendMargin);
    }
    return legend;
}

// The picture's size: the chart, and the legend on its right.
QSize pictureSize(const SensorChart& chart, const Legend& legend) {
    const int legendHeight =
        2 * kLegendMargin + static_cast<int>(legend.lines.size()) * kLegendLine;
    return {chart.width() + legend.width, std::max(chart.height(), legendHeight)};
}

void paintLegend(QPainter& painter, const SensorChart& chart, const Legend& legend) {
    painter.save();
    painter.translate(chart.width(), 0);
    painter.fillRect(QRect(0, 0, legend.width, pictureSize(chart, legend).height()), Qt::white);
    painter.setFont(legend.font);
    int top = kLegendMargin;
    for (const auto& [color, text] : legend.lines) {
        if (color.isValid()) {
            painter.setPen(Qt::black);
            painter.setBrush(color);
            painter.drawRect(kLegendMargin, top + (kLegendLine - kSquare) / 2, kSquare, kSquare);
        }
        painter.setPen(Qt::black);
        const int left = textLeft(color);
        painter.drawText(QRect(left, top, legend.width - left, kLegendLine),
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
    paintLegend(painter, chart, legendOf(chart, names));
    return painter.end();
}

bool writePdf(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const QSize size = pictureSize(chart, legendOf(chart, names));
    QPdfWriter pdf(&out);
    pdf.setCreator("RQT7100");
    pdf.setResolution(72);  // one point a pixel
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return paintVectors(chart, names, pdf);
}

bool writeSvg(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const QSize size = pictureSize(chart, legendOf(chart, names));
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    return paintVectors(chart, names, svg);
}

bool writePng(SensorChart& chart, const QStringList& names, QIODevice& out) {
    const double scale = std::max(1.0, chart.devicePixelRatioF());
    const Legend legend = legendOf(chart, names);
    const QSize size = pictureSize(chart, legend);
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(QRect(QPoint(0, 0), chart.size()),
                       chart.toPixmap(chart.width(), chart.height(), scale));
    paintLegend(painter, chart, legend);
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
