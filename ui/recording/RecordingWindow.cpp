/*
 * Shows a saved recording in a top-level window of its own. The window holds a paused SensorChart
 * with the recording's record, and a fixed-width legend with a colour square and check box for
 * each channel. It also holds a button that saves the chart as an image, and a status line with
 * the number of samples. open hands the path to a RecordingLoader, and the constructor takes a
 * recording that has already been read. Each check box shows or hides its series, and the button
 * and the chart's context menu both save the image, named by the boxes' captions.
 */
#include "RecordingWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartCursor.h"
#include "ChartExport.h"
#include "Fonts.h"
#include "Guarded.h"
#include "PaletteColor.h"
#include "RecordingLoader.h"
#include "SensorChart.h"

namespace {

constexpr int kLegendWidth = 116;

QString channelCaption(int channel) {
    // Channel 3 on an analogue channel gives "03 - Anlógico": the number is padded to two digits.
    return QString("%1 - %2")
        .arg(channel, 2, 10, QChar('0'))
        .arg(isDigitalChannel(channel) ? QObject::tr("Digital") : QObject::tr("Anlógico"));
}

}  // namespace

RecordingLoader* RecordingWindow::open(const QString& path, QWidget* owner) {
    return new RecordingLoader(path, owner);
}

RecordingWindow::RecordingWindow(const QString& path, ReadRecording recording, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName("RecordingWindow");
    setWindowTitle(tr("Gravação: %1").arg(QFileInfo(path).fileName()));
    setFont(panelFont(11, false));  // as the main window's legend
    resize(740, 396);

    chart_ = new SensorChart(this);
    chart_->setObjectName("ChartGravacao");
    // The number of rows is read before the record is moved into the chart.
    const std::size_t rows = recording.record.rows();
    chart_->setRecord(std::move(recording.record));
    // The whole recording, still: zoom and pan work as on a paused live chart,
    // and a double click comes back to all of it.
    chart_->setBottomMinimum(0);
    // 100 rows give an axis from 0 to 99; with one row or none, the axis runs from 0 to 25 so the
    // chart still has a range.
    chart_->setBottomMaximum(rows > 1 ? static_cast<double>(rows - 1) : 25);
    chart_->setPaused(true);
    cursor_ = new ChartCursor(chart_);

    status_ = new QLabel(this);
    status_->setObjectName("LabelGravacaoEstado");
    QString text = tr("%1 amostras de %2").arg(rows).arg(QDir::toNativeSeparators(path));
    // A partialLine above 0 names the line that was left out, and the status tells the user of it.
    if (recording.partialLine > 0)
        text += tr("; a linha %1, incompleta, foi ignorada").arg(recording.partialLine);
    status_->setText(text);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(chart_, 1);
    top->addWidget(buildLegend());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addLayout(top, 1);
    layout->addWidget(status_);
}

QWidget* RecordingWindow::buildLegend() {
    auto* legend = new QFrame(this);
    legend->setObjectName("PanelGravacaoLegenda");
    // The legend has no layout: its children are placed by hand, so its width is fixed to fit
    // them.
    legend->setFixedWidth(kLegendWidth);
    legend->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (int n = 0; n < kSensorChannels; ++n) {
        auto* square = new QFrame(legend);
        // Each channel takes 16 pixels down the legend; the square sits one pixel below its box so
        // the two line up.
        square->setGeometry(5, 9 + 16 * n, 15, 15);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
        square->setAutoFillBackground(true);
        setPaletteColor(square, QPalette::Window, SensorChart::seriesColor(n));
        auto* box = new QCheckBox(channelCaption(n), legend);
        box->setObjectName(QString("CheckBoxGravacao%1").arg(n));
        box->setGeometry(24, 8 + 16 * n, 90, 17);
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this,
                dropping([this, n](bool shown) { chart_->setShown(n, shown); }));
        boxes_[n] = box;
    }
    saveImage_ = new QPushButton(tr("Salvar &imagem…"), legend);
    saveImage_->setObjectName("ButtonGravacaoImagem");
    saveImage_->setGeometry(8, 150, 100, 25);
    saveImage_->setFont(panelFont(13, false));
    const auto save = [this] {
        QStringList names;
        // The boxes' captions are the series names in channel order, the same as the legend shows.
        for (const QCheckBox* box : boxes_) names << box->text();
        saveChartImage(*chart_, names);
    };
    connect(saveImage_, &QPushButton::clicked, this, reporting(save));
    auto* menu = new QMenu(this);
    menu->addAction(saveImage_->text(), this, reporting(save));
    chart_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_, &QWidget::customContextMenuRequested, this,
            dropping([this, menu](QPoint at) { menu->popup(chart_->mapToGlobal(at)); }));
    return legend;
}
