#include "SensorChart.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "ChannelLegend.h"
#include "ChartAccessible.h"
#include "Guarded.h"
#include "ImagePaintBuffer.h"

SensorChart::SensorChart(QWidget* parent) : QCustomPlot(parent) {
    ChartAccessible::install();
    axisRect()->setBackground(Qt::NoBrush);
    yAxis->setRange(kLeftMinimum, kLeftMaximum);
    for (int i = 0; i < kSensorChannels; ++i) {
        auto& s = series_[i];
        s.spans = new ColumnSpans(xAxis, yAxis);
        s.spans->setName(QString::number(i));
        s.spans->setPen(QPen(seriesColor(i), kLineWidth));
        s.spans->setVisible(s.shown);
        s.spans->setSpanAlpha(kSpanAlpha);
        stack_.add(s.spans);
    }
    // Above every series' bins, so that no series' bins hide another's means.
    for (int i = 0; i < kSensorChannels; ++i) {
        auto& s = series_[i];
        s.means = new ColumnSpans(xAxis, yAxis);
        s.means->setPen(QPen(seriesColor(i), kMeanWidth));
        s.means->setDrawing(ColumnSpans::Drawing::CloseSamples);
        s.means->setLongestJoin(kMeanJoinRows);
        s.means->setVisible(false);
        meansStack_.add(s.means);
    }
    gapMarks_ = new GapMarks(this);        // above the series
    markerLines_ = new MarkerLines(this);  // above the gaps' marks
    lanes_ = std::make_unique<ChartLanes>(this);
    for (int i = 0; i < kSensorChannels; ++i) lanes_->setCaption(i, channelCaption(i));
    setSeriesStacked(true);
    applyPalette();
    applyBottomRange();
    const auto started = std::make_shared<QElapsedTimer>();
    started->start();
    setClock([started] { return static_cast<std::uint64_t>(started->elapsed()); });
    // Zoom and pan act on the bottom axis only, and only while paused.
    axisRect()->setRangeDrag(Qt::Horizontal);
    axisRect()->setRangeZoom(Qt::Horizontal);
    connect(this, &QCustomPlot::mouseDoubleClick, this, dropping([this] { onDoubleClick(); }));
    usePaintImages();
    // The lanes follow the plot's height, which decides how tall a caption is in
    // the axis' units; before the bins are made for this very frame.
    connect(this, &QCustomPlot::afterLayout, this, dropping([this] {
                if (lanes_->isOn() && axisRect()->height() != lanesHeight_) applyLanes();
            }));
    // After the layout, so that the bins are made for the plot's width of this very frame.
    connect(this, &QCustomPlot::afterLayout, this, &SensorChart::refreshBins);
}

void SensorChart::usePaintImages() {
    // The plot paints into images instead of pixmaps, so that the spans can write
    // their pixels straight into them. The plot makes its buffers only when it has
    // none for a layer, so the ones it has now are kept from here on.
    setupPaintBuffers();
    for (auto& buffer : mPaintBuffers)
        buffer.reset(new ImagePaintBuffer(buffer->size(), buffer->devicePixelRatio()));
}

void SensorChart::setSeriesStacked(bool stacked) {
    for (auto& s : series_) {
        s.spans->setStack(stacked ? &stack_ : nullptr);
        s.means->setStack(stacked ? &meansStack_ : nullptr);
    }
    replot(rpQueuedReplot);
}

int SensorChart::checked(int series) const {
    if (series < 0 || series >= kSensorChannels)
        throw std::out_of_range("no series " + std::to_string(series));
    return series;
}

void SensorChart::setClock(Clock clock) {
    clock_ = std::move(clock);
}

void SensorChart::appendReading(int series, std::int32_t reading) {
    history_.append(checked(series), reading, series == 0 ? clock_() : 0);
    replot(rpQueuedReplot);
}

const Marker& SensorChart::markNewest() {
    const std::size_t samples = pointCount(0);
    if (samples == 0) throw std::logic_error("no sample to mark");
    const Marker& marker = history_.markers().add(samples - 1);
    replot(rpQueuedReplot);
    return marker;
}

void SensorChart::setMarkerNote(int number, const std::string& note) {
    if (history_.markers().setNote(number, note)) replot(rpQueuedReplot);
}

void SensorChart::setProfile(SensorProfile profile) {
    if (profile == profile_) return;
    profile_ = std::move(profile);
    applyPalette();  // the series take the profile's colours
    // The lanes are captioned as the legend is.
    for (int i = 0; i < kSensorChannels; ++i) lanes_->setCaption(i, channelCaption(i, profile_));
    emit profileChanged();
}

void SensorChart::setSensorHistory(SensorHistory history) {
    history_ = std::move(history);
    if (paused_) holdLengths();
    // The bins were made from the old histories: every series is made anew.
    for (auto& s : series_) s.binMeans.reset();
    remakeAll();
}

void SensorChart::remakeAll() {
    for (auto& s : series_) {
        s.spansBins = {};
        s.madeColumns = 0;
    }
    replot(rpQueuedReplot);
}

void SensorChart::setReadableBins(bool readable) {
    readableBins_ = readable;
    for (auto& s : series_) s.spans->setSpanAlpha(readable ? kSpanAlpha : 255);
    remakeAll();
}

const std::vector<SampleHistory::Bin>& SensorChart::drawnMeans(int series) const {
    static const std::vector<SampleHistory::Bin> none;
    const Series& s = series_[checked(series)];
    return s.means->visible() ? s.means->bins() : none;
}

void SensorChart::setLanes(bool on) {
    if (on == lanes_->isOn()) return;
    lanes_->layOut(on, {}, kLeftMinimum, kLeftMaximum);
    // The value axis' numbers and grid do not fit any one lane.
    yAxis->setTickLabels(!on);
    yAxis->grid()->setVisible(!on);
    applyLanes();
}

void SensorChart::applyLanes() {
    if (lanes_->isOn()) {
        std::array<bool, kSensorChannels> shown{};
        for (int i = 0; i < kSensorChannels; ++i) shown[i] = series_[i].shown;
        lanes_->layOut(true, shown, kLeftMinimum, kLeftMaximum);
        lanesHeight_ = axisRect()->height();
    }
    for (int i = 0; i < kSensorChannels; ++i) {
        const double scale = lanes_->scale(i), shift = lanes_->shift(i);
        series_[i].spans->setValueTransform(scale, shift);
        series_[i].means->setValueTransform(scale, shift);
    }
    replot(rpQueuedReplot);
}

std::size_t SensorChart::pointCount(int series) const {
    return history(series).size();
}

double SensorChart::maxX(int series) const {
    const std::size_t n = pointCount(series);
    return static_cast<double>(sampleOffset_ + (n == 0 ? 0 : n - 1));
}

void SensorChart::setSampleOffset(std::size_t offset) {
    sampleOffset_ = offset;
    for (auto& s : series_) {
        s.spans->setKeyOffset(static_cast<double>(offset));
        s.madeColumns = 0;
    }
    replot(rpQueuedReplot);
}

std::size_t SensorChart::drawnLength(int series) const {
    const std::size_t stored = pointCount(series);
    return paused_ ? std::min(stored, pausedLengths_[static_cast<std::size_t>(series)]) : stored;
}

bool SensorChart::isShown(int series) const {
    return series_[checked(series)].shown;
}

void SensorChart::setShown(int series, bool shown) {
    auto& s = series_[checked(series)];
    s.shown = shown;
    s.spans->setVisible(shown);
    if (!shown) s.means->setVisible(false);
    s.madeColumns = 0;  // its means are made again when shown
    if (lanes_->isOn()) applyLanes();
    replot(rpQueuedReplot);
}

QPen SensorChart::seriesPen(int series) const {
    return series_[checked(series)].spans->pen();
}

void SensorChart::setLineWidth(int width) {
    for (auto& s : series_) {
        QPen pen = s.spans->pen();
        pen.setWidth(width);
        s.spans->setPen(pen);
    }
    replot(rpQueuedReplot);
}

int SensorChart::drawnEntries(int series) const {
    return static_cast<int>(series_[checked(series)].spans->binCount());
}

const std::vector<SampleHistory::Bin>& SensorChart::drawnBins(int series) const {
    return series_[checked(series)].spans->bins();
}

const SampleHistory& SensorChart::history(int series) const {
    return history_.history(checked(series));
}

void SensorChart::setBottomMinimum(double value) {
    bottomMinimum_ = value;
    applyBottomRange();
}

void SensorChart::setBottomMaximum(double value) {
    bottomMaximum_ = value;
    applyBottomRange();
}

void SensorChart::setPaused(bool paused) {
    if (paused && !paused_) {
        pausedRange_ = xAxis->range();
        holdLengths();
    }
    paused_ = paused;
    setInteraction(QCP::iRangeDrag, paused);
    setInteraction(QCP::iRangeZoom, paused);
    if (!paused) showSetRange();
    replot(rpQueuedReplot);
}

void SensorChart::setBreaksAtGaps(bool broken) {
    breaksAtGaps_ = broken;
    for (auto& s : series_) s.spans->setBreaks(broken ? &history_.gaps() : nullptr);
    replot(rpQueuedReplot);
}

void SensorChart::holdLengths() {
    for (int i = 0; i < kSensorChannels; ++i) pausedLengths_[i] = pointCount(i);
}

void SensorChart::onDoubleClick() {
    if (!paused_) return;
    xAxis->setRange(pausedRange_);
    replot(rpQueuedReplot);
}

void SensorChart::applyBottomRange() {
    if (!paused_) showSetRange();
}

void SensorChart::showSetRange() {
    // QCustomPlot refuses a range without width, so such a range is widened for drawing only.
    if (bottomMaximum_ > bottomMinimum_)
        xAxis->setRange(bottomMinimum_, bottomMaximum_);
    else
        xAxis->setRange(bottomMinimum_ - 0.5, bottomMinimum_ + 0.5);
    replot(rpQueuedReplot);
}

void SensorChart::refreshBins() {
    try {
        refreshBinsOrThrow();
    } catch (...) {
        // Out of memory for the bins: the plot keeps drawing the previous one.
    }
}

void SensorChart::refreshBinsOrThrow() {
    const QCPRange range = xAxis->range();
    const int columns = std::max(1, axisRect()->width());
    for (int i = 0; i < kSensorChannels; ++i) {
        auto& s = series_[i];
        if (!s.shown) continue;
        if (s.madeSize == drawnLength(i) && s.madeRange == range && s.madeColumns == columns)
            continue;
        refreshSeries(i, range, columns);
    }
}

void SensorChart::refreshSeries(int channel, const QCPRange& range, int columns) {
    Series& s = series_[channel];
    const SampleHistory& history = history_.history(channel);
    // Samples a few pixel columns apart: the line through them, antialiased.
    // Closer, the line between two neighbours is all but upright and is drawn
    // column by column, solid; more than one sample a column: bins of several.
    // In continuous mode only the newest bins change from poll to poll.
    const double samplesPerColumn = (range.upper - range.lower) / columns;
    // The bins are made in the history's indices, which the spans draw at X = offset + index.
    const auto offset = static_cast<double>(sampleOffset_);
    const double lower = range.lower - offset, upper = range.upper - offset;
    const std::size_t length = drawnLength(channel);
    using Drawing = ColumnSpans::Drawing;
    s.spans->setDrawing(samplesPerColumn > 1                         ? Drawing::Spans
                        : samplesPerColumn * kLeastJoinedSpacing > 1 ? Drawing::CloseSamples
                                                                     : Drawing::Line);
    if (isDigitalChannel(channel)) {
        // Only the bins that changed are made anew, in the readings; the plotted
        // ones are formed from all of them, a few per pixel column.
        history.bins(s.readingBins, s.spansBins, lower, upper, columns, length);
        auto& plotted = s.spans->bins();
        plotted.resize(s.readingBins.size());
        for (std::size_t k = 0; k < plotted.size(); ++k) {
            const SampleHistory::Bin& bin = s.readingBins[k];
            plotted[k] = {
                bin.x,
                {plottedValue(channel, bin.extent.min), plottedValue(channel, bin.extent.max)}};
        }
    } else {
        history.bins(s.spans->bins(), s.spansBins, lower, upper, columns, length);
    }
    // Bins: the line through their means, over every series' bins. Not for a
    // digital channel: the share of the time it was on says little, and where it
    // toggles about as fast as the bins are wide it jumps from bin to bin and
    // would hide the others; its translucent bins show where it toggled.
    const bool means = readableBins_ && samplesPerColumn > 1 && !isDigitalChannel(channel) &&
                       !s.spans->bins().empty();
    if (means)
        s.binMeans.means(history, s.spans->bins(), s.spansBins, s.means->bins(),
                         [channel](double mean) {
                             return static_cast<std::int32_t>(
                                 std::lround(isDigitalChannel(channel) ? mean * 800 + 100 : mean));
                         });
    s.means->setVisible(means);
    s.madeSize = length;
    s.madeRange = range;
    s.madeColumns = columns;
}
