// The sensor chart: eight line series on QCustomPlot. Each series keeps its whole
// history; the plot is handed only what one screen can show of it. Where a pixel
// column holds at most one sample, that is the samples themselves, drawn as a
// line scanned column by column (see ColumnSpans for samples close together);
// where it holds more, bins of them, each the span from its smallest to its
// largest value, drawn as solid bars. That is the picture a line through every
// point gives, and drawing it costs the same after a minute or a day.
#pragma once

#include <qcustomplot.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "BinMeans.h"
#include "ChartLanes.h"
#include "ColumnSpans.h"
#include "GapMarks.h"
#include "MarkerLines.h"
#include "SampleHistory.h"
#include "SensorChannels.h"
#include "SensorHistory.h"
#include "SensorProfile.h"
#include "SeriesStack.h"

class SensorChart : public QCustomPlot {
    Q_OBJECT
  public:
    static constexpr double kLeftMinimum = 0;
    static constexpr double kLeftMaximum = 1023;
    static constexpr int kLineWidth = 3;
    // Pixel columns between samples from which they are joined by a line.
    static constexpr double kLeastJoinedSpacing = 3;

    explicit SensorChart(QWidget* parent = nullptr);

    // Milliseconds since the chart was made, read when channel 0 gets a sample.
    using Clock = std::function<std::uint64_t()>;
    void setClock(Clock clock);

    // Each of these fails with std::out_of_range for an index without a series.
    // A new point takes X = the series' point count; the reading is kept as the
    // kit gave it and drawn at its plotted value.
    void appendReading(int series, std::int32_t reading);
    std::size_t pointCount(int series) const;
    // The largest X of a series: that of its newest point, or the sample offset
    // (0 on the live chart) when it is empty.
    double maxX(int series) const;
    // X of the first sample, so that a sample's X is its offset plus its index
    // in the history: a recording read back numbers its samples as its file
    // does. 0 by default, as on the live chart.
    void setSampleOffset(std::size_t offset);
    std::size_t sampleOffset() const { return sampleOffset_; }
    // Samples of a series the picture shows: all of them, or those it held
    // when the pause began, while paused.
    std::size_t drawnLength(int series) const;
    bool isShown(int series) const;
    void setShown(int series, bool shown);
    const SampleHistory& history(int series) const;
    const SensorHistory& sensorHistory() const { return history_; }
    // Shows a history made elsewhere (a recording read back) in place of this one.
    void setSensorHistory(SensorHistory history);
    // The channels' names, units and calibration; empty by default. Setting one
    // that differs emits profileChanged.
    void setProfile(SensorProfile profile);
    const SensorProfile& profile() const { return profile_; }
    // The pen a series is drawn with now, in its colour for the palette.
    QPen seriesPen(int series) const;
    QColor shownColor(int series) const { return seriesPen(series).color(); }
    // The width every series is drawn with, kLineWidth by default.
    void setLineWidth(int width);
    int lineWidth() const { return seriesPen(0).width(); }
    // Samples or pixel columns handed to the plot at the last replot, and what
    // they were: the plotted values of the samples, or of the bins' extents.
    int drawnEntries(int series) const;
    const std::vector<SampleHistory::Bin>& drawnBins(int series) const;

    // The bottom axis as last set; a range of zero width is kept and drawn
    // one sample wide around its value. While paused the axis keeps what it
    // shows, and the range set is shown when the pause ends.
    void setBottomMinimum(double value);
    void setBottomMaximum(double value);
    double bottomMinimum() const { return bottomMinimum_; }
    double bottomMaximum() const { return bottomMaximum_; }
    // What the bottom axis shows now.
    QCPRange shownRange() const { return xAxis->range(); }

    // Paused, the picture holds what it showed: new samples are stored but not
    // drawn, and a double click comes back to the range shown at the pause.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    // Shows the range last set, paused or not.
    void showSetRange();
    // Whether the lines break where the polls stopped (the history's gaps), so
    // that they do not join the samples on either side; off by default.
    void setBreaksAtGaps(bool broken);
    bool breaksAtGaps() const { return breaksAtGaps_; }
    // The gaps' marks, as drawn at the last replot.
    const GapMarks& gapMarks() const { return *gapMarks_; }

    // The user's markers, kept with the history and drawn as labelled lines.
    const Markers& markers() const { return history_.markers(); }
    // A new marker at channel 0's newest sample; std::logic_error when it has none.
    const Marker& markNewest();
    // The note of the marker with that number; nothing when there is none.
    void setMarkerNote(int number, const std::string& note);
    // The markers' lines and labels, as drawn at the last replot.
    const MarkerLines& markerLines() const { return *markerLines_; }

    // The colour given to a series, as under a light palette.
    static QColor seriesColor(int series);
    // The same, or the profile's colour for it where the profile names one.
    QColor givenColor(int series) const;

    // What the chart's accessible description says first: the mode its window
    // shows it in. None by default.
    using ModeDescription = std::function<QString()>;
    void setModeDescription(ModeDescription describe) { modeDescription_ = std::move(describe); }
    const ModeDescription& modeDescription() const { return modeDescription_; }

    // Whether a series leaves unfilled the rows that the series above it cover
    // (the default): the same picture, for less ink.
    void setSeriesStacked(bool stacked);

    // Where a pixel column holds many samples, each series' bins are drawn
    // translucent, at kSpanAlpha, with (for an analogue channel) the line through their means on
    // top, solid: a series over the others hides none of them (the default). Off: the bins solid,
    // as a line through every sample covers them. A line through samples is drawn the same either
    // way.
    static constexpr int kSpanAlpha = 80;
    static constexpr int kMeanWidth = 2;
    // The line through the bins' means joins two neighbouring means at most
    // this many rows apart. A signal that swings within about a bin's samples
    // has means that leap from column to column: joined, they would fill its
    // band solid and hide the channels under it; apart, they stay dots.
    static constexpr double kMeanJoinRows = 12;
    void setReadableBins(bool readable);
    bool readableBins() const { return readableBins_; }
    // The lines through the bins' means, as drawn at the last replot (empty
    // where none is drawn).
    const std::vector<SampleHistory::Bin>& drawnMeans(int series) const;
    // Lanes: each shown series in a band of the plot of its own (see
    // ChartLanes); off by default.
    void setLanes(bool on);
    const ChartLanes& lanes() const { return *lanes_; }

  signals:
    // The series' colours changed with the palette.
    void seriesColorsChanged();
    void profileChanged();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // Background, axes, grid and series from the palette.
    void applyPalette();
    void usePaintImages();
    int checked(int series) const;
    void applyBottomRange();
    // Runs from a plot signal, so it lets nothing escape.
    void refreshBins();
    void refreshBinsOrThrow();

    struct Series {
        ColumnSpans* spans = nullptr;  // the samples, or bins of them
        ColumnSpans* means = nullptr;  // the line through the bins' means
        BinMeans binMeans;
        SampleHistory::BinState spansBins;  // how the spans' bins were made
        // A digital channel's bins of readings, from which the spans' plotted
        // bins are formed; an analogue channel's bins go to the spans as they are.
        std::vector<SampleHistory::Bin> readingBins;
        bool shown = true;
        // What the graph holds now, so an unchanged series is not rebuilt.
        std::size_t madeSize = 0;
        QCPRange madeRange;
        int madeColumns = 0;
    };
    void refreshSeries(int channel, const QCPRange& range, int columns);
    void onDoubleClick();
    // Keeps each series' length now as the one the paused picture draws.
    void holdLengths();
    // Each series' lane and its means' visibility, after a change of what is shown.
    void applyLanes();
    void remakeAll();

    SeriesStack stack_;
    // The lines through the bins' means, drawn above every series' bins: a stack
    // of their own, so that tall lines of noise leave out the rows the ones above cover.
    SeriesStack meansStack_;
    std::array<Series, kSensorChannels> series_;
    GapMarks* gapMarks_ = nullptr;
    MarkerLines* markerLines_ = nullptr;
    int lanesHeight_ = 0;                // the plot's height the lanes were laid out for
    std::unique_ptr<ChartLanes> lanes_;  // its captions are the plot's items
    bool readableBins_ = true;
    SensorHistory history_;
    SensorProfile profile_;
    Clock clock_;
    ModeDescription modeDescription_;
    std::size_t sampleOffset_ = 0;
    double bottomMinimum_ = 0;
    double bottomMaximum_ = 25;
    bool paused_ = false;
    bool breaksAtGaps_ = false;
    // While paused: the range shown at the pause, and each series' samples then.
    QCPRange pausedRange_;
    std::array<std::size_t, kSensorChannels> pausedLengths_{};
};
