/*
 * Shows the cursors' measurement as a one-line summary over a table with a row for each channel it
 * holds. The cursors' changed signal, each replot of the chart and each profile change all call
 * refresh, which hides the widget unless a cursor is set or the measurements are wanted, and
 * otherwise fills it from a fresh measurement. fill keeps the table's items from one call to the
 * next and only rewrites their text, writing a dash where there is no value. It also fixes the
 * table's height to its rows, since both scroll bars are off.
 */
#include "MeasureTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ChannelLegend.h"
#include "ChartCursor.h"
#include "Fonts.h"
#include "Guarded.h"
#include "MeasureCursors.h"
#include "SensorChart.h"

namespace {

// Places more than the value's own for what is averaged or divided.
constexpr int kExtraDecimals = 2;

// Sized by Columns, so the order must follow the Column enum; the strings are only marked here and
// translated by tr in the constructor under this class's context.
const char* const kHeaders[MeasureTable::Columns] = {
    QT_TRANSLATE_NOOP("MeasureTable", "Canal"),   QT_TRANSLATE_NOOP("MeasureTable", "A"),
    QT_TRANSLATE_NOOP("MeasureTable", "B"),       QT_TRANSLATE_NOOP("MeasureTable", "B − A"),
    QT_TRANSLATE_NOOP("MeasureTable", "Incl./s"), QT_TRANSLATE_NOOP("MeasureTable", "Mín."),
    QT_TRANSLATE_NOOP("MeasureTable", "Máx."),    QT_TRANSLATE_NOOP("MeasureTable", "Média"),
    QT_TRANSLATE_NOOP("MeasureTable", "Desvio"),  QT_TRANSLATE_NOOP("MeasureTable", "P-P"),
    QT_TRANSLATE_NOOP("MeasureTable", "N"),
};

// The headers' full names, where the header is cut short to fit: a column's
// share of the table's width holds little more than its numbers.
const char* const kHeaderTips[MeasureTable::Columns] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("MeasureTable", "Inclinação de A a B, por segundo"),
    QT_TRANSLATE_NOOP("MeasureTable", "Mínimo"),
    QT_TRANSLATE_NOOP("MeasureTable", "Máximo"),
    nullptr,
    QT_TRANSLATE_NOOP("MeasureTable", "Desvio padrão (sobre o número de amostras)"),
    QT_TRANSLATE_NOOP("MeasureTable", "Pico a pico"),
    QT_TRANSLATE_NOOP("MeasureTable", "Número de amostras"),
};

}  // namespace

MeasureTable::MeasureTable(MeasureCursors* cursors, QWidget* parent)
    : QWidget(parent), cursors_(cursors) {
    // Built hidden; the first refresh that finds a cursor set or the measurements wanted shows it.
    setObjectName("TabelaMedidas");
    setFont(panelFont(11, false));
    summary_ = new QLabel(this);
    summary_->setObjectName("LabelMedidas");
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName("TableMedidas");
    QStringList headers;
    for (const char* h : kHeaders) headers << tr(h);
    table_->setHorizontalHeaderLabels(headers);
    for (int col = 0; col < Columns; ++col)
        if (kHeaderTips[col]) table_->horizontalHeaderItem(col)->setToolTip(tr(kHeaderTips[col]));
    table_->verticalHeader()->hide();
    // The row height also sets the table's height in fill.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The channel column takes its names' width and the other columns share what is left equally.
    table_->horizontalHeader()->setSectionResizeMode(Channel, QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    hide();

    SensorChart* chart = cursors->chart();
    const auto update = dropping([this] { refresh(); });
    connect(cursors, &MeasureCursors::changed, this, update);
    connect(chart, &QCustomPlot::afterReplot, this, update);
    connect(chart, &SensorChart::profileChanged, this, update);
}

QString MeasureTable::number(double value, int decimals) const {
    // Fixed-point in the default locale, so 3.14159 with 2 decimals reads 3.14, or 3,14 where the
    // comma is the decimal separator.
    return QLocale().toString(value, 'f', decimals);
}

QString MeasureTable::number(const std::optional<double>& value, int decimals) const {
    return value ? number(*value, decimals) : QString("—");
}

QString MeasureTable::cell(int channel, Column column) const {
    const auto wanted = QString::number(channel);
    // Rows are found by the channel number stored at the end of fill, not by row index, since only
    // the measurement's channels have rows.
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QTableWidgetItem* item = table_->item(row, Channel);
        if (item && item->data(Qt::UserRole).toString() == wanted)
            return table_->item(row, column)->text();
    }
    return {};
}

void MeasureTable::refresh() {
    const bool wanted = cursors_->anySet() || cursors_->measurementsWanted();
    // setVisible is called only on a change, and the table is filled only while it is to be seen.
    if (wanted != isVisible()) setVisible(wanted);
    if (wanted) fill(cursors_->measurement());
}

void MeasureTable::fill(const Measurement& m) {
    const SensorProfile& profile = cursors_->chart()->profile();
    const std::size_t offset = cursors_->chart()->sampleOffset();
    QStringList parts;
    const auto cursor = [&](const char* name, std::optional<std::size_t> sample,
                            std::optional<std::uint64_t> ms) {
        if (!sample) return;
        // Sample indices are numbered back as the chart's X: index 235 with offset 1000 reads
        // sample 1235.
        QString text = tr("%1: amostra %2").arg(name).arg(*sample + offset);
        if (ms) text += QString(" (%1)").arg(ChartCursor::timeText(*ms));
        parts << text;
    };
    cursor("A", m.a, m.msA);
    cursor("B", m.b, m.msB);
    if (m.deltaSamples) {
        QString pair = tr("Δ %1 amostras").arg(*m.deltaSamples);
        if (m.deltaSeconds) pair += tr(", Δt %1 s").arg(number(*m.deltaSeconds, 3));
        if (const auto f = m.frequency()) pair += tr(", 1/Δt %1 Hz").arg(number(*f, 3));
        parts << pair;
    }
    if (m.betweenCursors)
        parts << tr("estatísticas entre A e B");
    else if (m.to > m.from)
        parts << tr("estatísticas da vista, amostras %1 a %2")
                     .arg(m.from + offset)
                     .arg(m.to - 1 + offset);
    else
        parts << tr("nenhuma amostra na vista");
    summary_->setText(parts.join(" · "));

    const int rows = static_cast<int>(m.channels.size());
    // Existing items survive a change of row count; rows added get their items below.
    if (table_->rowCount() != rows) table_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const ChannelMeasurement& c = m.channels[static_cast<std::size_t>(row)];
        const ChannelProfile& p = profile.channel(c.channel);
        // A channel without a name in its profile takes its caption, and a unit is added in
        // brackets.
        QString name = p.name.empty() ? channelCaption(c.channel) : QString::fromStdString(p.name);
        if (!p.unit.empty()) name += QString(" (%1)").arg(QString::fromStdString(p.unit));
        // Negative decimals count as none; averaged or divided values get two more, so a channel
        // with 1 decimal shows its mean with 3.
        const int d = std::max(0, p.decimals), more = d + kExtraDecimals;
        const RangeStatistics& s = c.statistics;
        const auto stat = [&](double v, int decimals) {
            // With no samples the statistics are a dash, whatever their values hold.
            return s.count ? number(v, decimals) : QString("—");
        };
        const QString texts[Columns] = {
            name,
            number(c.atA, d),
            number(c.atB, d),
            number(c.difference, d),
            number(c.slope, more),
            stat(s.minimum, d),
            stat(s.maximum, d),
            stat(s.mean, more),
            stat(s.deviation, more),
            stat(s.peakToPeak, d),
            QLocale().toString(static_cast<qulonglong>(s.count)),
        };
        for (int col = 0; col < Columns; ++col) {
            QTableWidgetItem* item = table_->item(row, col);
            // Alignment is set once, when the item is made; later passes set the text only.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(col == Channel
                                           ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                           : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
                table_->setItem(row, col, item);
            }
            item->setText(texts[col]);
        }
        // The channel number kept here is the key cell() matches rows by.
        table_->item(row, Channel)->setData(Qt::UserRole, QString::number(c.channel));
    }
    // Header, rows and a frame on each side: a 24-pixel header, three 20-pixel rows and a 1-pixel
    // frame make 86 pixels, so every row shows without scrolling.
    const int height = table_->horizontalHeader()->height() +
                       rows * table_->verticalHeader()->defaultSectionSize() +
                       2 * table_->frameWidth();
    if (table_->height() != height) table_->setFixedHeight(height);
}
