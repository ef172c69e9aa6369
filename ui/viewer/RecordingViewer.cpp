#include "RecordingViewer.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "AxisChoosers.h"
#include "ChannelLegend.h"
#include "ChartAxes.h"
#include "ChartCursor.h"
#include "ChartImage.h"
#include "Fonts.h"
#include "Guarded.h"
#include "MeasureCursors.h"
#include "MeasureTable.h"
#include "PaletteColor.h"
#include "RecordingLoader.h"
#include "SensorChart.h"

RecordingLoader* RecordingViewer::open(const QString& path, QWidget* owner) {
    return new RecordingLoader(path, owner);
}

RecordingViewer::RecordingViewer(const QString& path, LoadedReadings recording, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName("RecordingViewer");
    path_ = path;
    setWindowTitle(tr("Gravação: %1").arg(QFileInfo(path).fileName()));
    setFont(panelFont(11, false));  // as the main window's legend
    resize(740, 396);

    chart_ = new SensorChart(this);
    chart_->setObjectName("ChartGravacao");
    const std::size_t rows = recording.history.rows();
    chart_->setSensorHistory(std::move(recording.history));
    // Numbered as the file numbers its samples, from where the recording started.
    const std::size_t first = recording.firstSample;
    chart_->setSampleOffset(first);
    // The names, units and values the file's value columns carry.
    chart_->setProfile(std::move(recording.profile));
    // The whole recording, still: zoom and pan work as on a paused live chart,
    // and a double click comes back to all of it.
    chart_->setBottomMinimum(static_cast<double>(first));
    chart_->setBottomMaximum(static_cast<double>(first + (rows > 1 ? rows - 1 : 25)));
    chart_->setPaused(true);
    cursor_ = new ChartCursor(chart_);
    measure_ = new MeasureCursors(chart_);

    status_ = new QLabel(this);
    status_->setObjectName("LabelGravacaoEstado");
    QString text = tr("%1 amostras de %2").arg(rows).arg(QDir::toNativeSeparators(path));
    if (recording.partialLine > 0)
        text += tr("; a linha %1, incompleta, foi ignorada").arg(recording.partialLine);
    status_->setText(text);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(0);
    chartColumn->addWidget(chart_, 1);
    chartColumn->addWidget(new MeasureTable(measure_, this));
    top->addLayout(chartColumn, 1);
    top->addWidget(buildLegend());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addLayout(top, 1);
    layout->addWidget(status_);
    // Esc and Ctrl+W close it, as the desktop's own Close keys do.
    QList<QKeySequence> closing{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close))
        if (!closing.contains(keys)) closing << keys;  // one claim a key, or none would work
    auto* close = new QShortcut(this);
    close->setKeys(closing);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

QWidget* RecordingViewer::buildLegend() {
    auto* legend = new QFrame(this);
    legend->setObjectName("PanelGravacaoLegenda");
    legend->setFixedWidth(kLegendPanelWidth);
    legend->setFrameStyle(QFrame::Panel | QFrame::Raised);
    boxes_ = buildChannelLegend(legend, chart_, {}, "CheckBoxGravacao%1").boxes;
    for (int n = 0; n < kSensorChannels; ++n)
        connect(boxes_[n], &QCheckBox::clicked, this,
                dropping([this, n](bool shown) { chart_->setShown(n, shown); }));
    saveImage_ = new QPushButton(tr("Salvar &imagem…"), legend);
    saveImage_->setObjectName("ButtonGravacaoImagem");
    saveImage_->setGeometry(8, 150, 100, 25);
    saveImage_->setFont(panelFont(13, false));
    // The clock time of a sample: the file's last change stands for its last sample's.
    auto* axes = new ChartAxes(chart_);
    const SampleTimes& times = chart_->sensorHistory().times();
    const QDateTime changed = QFileInfo(path_).lastModified();
    if (times.size() > 0 && changed.isValid())
        axes->setClockOrigin(changed.addMSecs(-static_cast<qint64>(times.at(times.size() - 1))));
    buildAxisChoosers(legend, axes, 8, 182, "ComboBoxGravacao");
    const auto save = [this] {
        QStringList names;
        for (const QCheckBox* box : boxes_) names << box->text();
        saveChartImage(*chart_, names);
    };
    connect(saveImage_, &QPushButton::clicked, this, reporting(save));
    auto* menu = new QMenu(this);
    menu->addAction(saveImage_->text(), this, reporting(save));
    chart_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_, &QWidget::customContextMenuRequested, this,
            dropping([this, menu](QPoint at) { measure_->popup(menu, at); }));
    return legend;
}
