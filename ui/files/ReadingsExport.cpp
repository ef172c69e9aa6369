/*
 * Asks for a file name, then writes the history as a readings CSV in the panel's dialect, with a
 * value column for each channel the profile calibrates. The writing goes through writeAtomically
 * while a window-modal progress dialog counts rows. The row callback moves the dialog on and
 * returns false once the user cancels, which stops the writing. The dialog's delay lives in a
 * function-local static, so tests can change it before an export.
 */
#include "ReadingsExport.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>

#include "AtomicFile.h"
#include "ReadingsCsv.h"
#include "SaveFileChooser.h"
#include "SensorHistory.h"

namespace {

int& progressDelayMs() {
    static int ms = kExportProgressDelayMs;
    return ms;
}

}  // namespace

QString exportReadings(QWidget* parent, const SensorHistory& record) {
    return exportReadings(parent, record, SensorProfile());
}

QString exportReadings(QWidget* parent, const SensorHistory& record, const SensorProfile& profile) {
    const CsvValueColumns values = csvValueColumns(profile);
    const QString path = chooseSaveFile(
        parent, {QCoreApplication::translate("ReadingsExport", "Exportar dados"),
                 QCoreApplication::translate("ReadingsExport", "Dados CSV (*.csv)"), "csv",
                 QCoreApplication::translate("ReadingsExport", "leituras-sensores.csv")});
    // An empty path means the user gave up choosing, and it is returned as the empty result.
    if (path.isEmpty()) return path;
    const int rows =
        static_cast<int>(std::min<std::size_t>(record.rows(), std::numeric_limits<int>::max()));
    QProgressDialog progress(
        QCoreApplication::translate("ReadingsExport", "Exportando as leituras…"),
        QCoreApplication::translate("ReadingsExport", "Cancelar"), 0, rows, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelayMs());
    progress.setValue(0);  // starts the dialog's clock
    const bool written = writeAtomically(path, [&](QIODevice& out) {
        return writeReadingsCsv(
            out, record,
            [&](std::size_t written) {
                progress.setValue(static_cast<int>(std::min<std::size_t>(written, rows)));
                return !progress.wasCanceled();
            },
            panelCsvDialect(), values);
    });
    // When writeAtomically reports false, as a cancel makes it, the caller gets an empty string
    // instead of the path.
    return written ? path : QString();
}

void setExportProgressDelay(int ms) {
    progressDelayMs() = ms;
}
