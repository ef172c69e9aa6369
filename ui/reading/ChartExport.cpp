/*
 * Writes the sensor page's readings to CSV and the chart to PNG, PDF or SVG. Each export asks for
 * a path, returns at once on cancel, and writes through writeAtomically. The CSV export drives a
 * window-modal progress dialog whose delay comes from progressDelayMs. Cancelling makes the
 * progress callback return false, which stops writeReadingsCsv. Image drawing that fails is raised
 * as a runtime_error with a translated reason.
 */
#include "ChartExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QSvgGenerator>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "AtomicFile.h"
#include "ReadingsCsv.h"
#include "SaveFileChooser.h"
#include "SensorChart.h"

namespace {

// A function-local static, so setExportProgressDelay changes the delay for every later export.
int& progressDelayMs() {
    static int ms = kExportProgressDelayMs;
    return ms;
}

// Draws the chart as vectors onto a device that prints, at its size on screen.
bool paintVectors(SensorChart& chart, QPaintDevice& device) {
    // Vectorized mode with caching off draws shapes as vectors rather than cached pixmaps. The
    // result is false when either begin or end fails.
    QCPPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    chart.toPainter(&painter, chart.width(), chart.height());
    return painter.end();
}

bool writePdf(SensorChart& chart, QIODevice& out) {
    QPdfWriter pdf(&out);
    pdf.setCreator("RQT7100");
    // At 72 dpi one pixel is one point, so an 800×400 chart gives an 800×400 pt page. ExactMatch
    // keeps that size from snapping to a standard paper size.
    pdf.setResolution(72);  // one point a pixel
    pdf.setPageSize(QPageSize(QSizeF(chart.width(), chart.height()), QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return paintVectors(chart, pdf);
}

bool writeSvg(SensorChart& chart, QIODevice& out) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(chart.size());
    // The view box equals the size, so SVG units match the chart's pixels.
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    return paintVectors(chart, svg);
}

bool writePng(SensorChart& chart, QIODevice& out) {
    // Never below 1; on a 2× screen an 800×400 chart gives a 1600×800 image.
    const double scale = std::max(1.0, chart.devicePixelRatioF());
    return chart.toPixmap(chart.width(), chart.height(), scale).toImage().save(&out, "PNG");
}

}  // namespace

void exportReadings(SensorChart& chart) {
    const QString path = chooseSaveFile(
        &chart, {QCoreApplication::translate("ChartExport", "Exportar dados"),
                 QCoreApplication::translate("ChartExport", "Dados CSV (*.csv)"), "csv",
                 QCoreApplication::translate("ChartExport", "leituras-sensores.csv")});
    if (path.isEmpty()) return;
    const SensorRecord& record = chart.record();
    // Clamped because QProgressDialog counts in int.
    const int rows =
        static_cast<int>(std::min<std::size_t>(record.rows(), std::numeric_limits<int>::max()));
    QProgressDialog progress(QCoreApplication::translate("ChartExport", "Exportando as leituras…"),
                             QCoreApplication::translate("ChartExport", "Cancelar"), 0, rows,
                             &chart);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelayMs());
    progress.setValue(0);  // starts the dialog's clock
    writeAtomically(path, [&](QIODevice& out) {
        return writeReadingsCsv(
            out, record,
            [&](std::size_t written) {
                // Clamped to rows so the bar never passes its maximum. A cancel makes this return
                // false, which stops the writing.
                progress.setValue(static_cast<int>(std::min<std::size_t>(written, rows)));
                return !progress.wasCanceled();
            },
            panelCsvDialect());
    });
}

void setExportProgressDelay(int ms) {
    progressDelayMs() = ms;
}

void saveChartImage(SensorChart& chart) {
    const QString path = chooseSaveFile(
        &chart, {QCoreApplication::translate("ChartExport", "Salvar imagem"),
                 QCoreApplication::translate(
                     "ChartExport",
                     "Imagem PNG (*.png);;Documento PDF (*.pdf);;Imagem vetorial SVG (*.svg)"),
                 "png", QCoreApplication::translate("ChartExport", "grafico-sensores.png")});
    if (path.isEmpty()) return;
    // Lower-cased, so ".PDF" also gives PDF; any other suffix, or none, gives PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    writeAtomically(path, [&](QIODevice& out) {
        const bool written = suffix == "pdf"   ? writePdf(chart, out)
                             : suffix == "svg" ? writeSvg(chart, out)
                                               : writePng(chart, out);
        if (!written)
            throw std::runtime_error(
                QCoreApplication::translate("ChartExport", "a imagem não pôde ser desenhada")
                    .toStdString());
        // Drawing succeeded, so the file is reported written.
        return true;
    });
}
