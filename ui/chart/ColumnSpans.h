// The drawing of one chart series straight into the plot's paint buffer. Binned:
// for each bin of samples (one or two to a pixel column), the span from its
// smallest to its largest sample, drawn with the series' pen width as solid rows.
// A line through every sample covers the same pixels; the rows cost what the ink
// costs, where a stroked or filled outline grows with every turn the data takes.
// Joined: at most one sample a column, the line through them as the pen would
// stroke it, scanned column by column: the rows of each column that the pen
// covers, solid, and the partly covered pixel above and below blended by how much
// of it is covered. It costs a little for each column and each sample, however
// steep or many the segments. Close samples: a line through samples one to three
// pixels apart is all but upright between them; each pixel column gets, solid, the
// rows the line passes through within the pen's reach to either side of the
// column, for a little a column and a sample. A line whose samples are further
// apart but climbs several rows a column between most of them, as noise does, is
// drawn the same way: its partly covered ends would hardly show. So is a line
// whose samples lie closer than the pen is wide. Whichever the drawing, the ink
// is written into the image one column at a time; tall ink, as noise, leaves out
// the rows that the series above cover. A band, tall ink whose columns share
// most of their rows, goes in rectangles of the rows neighbouring columns share,
// as does ink where the image cannot be written column by column. On a device
// that keeps vectors (PDF, SVG), none of that: the line through the samples, or
// the outline of the bins' spans, as one path.
#pragma once

#include <qcustomplot.h>

#include <cstdint>
#include <vector>

#include "RectangleCover.h"
#include "SampleHistory.h"
#include "SeriesStack.h"
#include "SolidFill.h"

class ColumnSpans : public QCPAbstractPlottable {
    Q_OBJECT
  public:
    ColumnSpans(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // Bins in ascending X, as SampleHistory::bins gives them; kept up to date in
    // place from frame to frame.
    std::vector<SampleHistory::Bin>& bins() { return bins_; }
    const std::vector<SampleHistory::Bin>& bins() const { return bins_; }
    std::size_t binCount() const { return bins_.size(); }
    // How the bins are drawn: as spans of several samples, as single samples a
    // pixel or two apart, or as single samples further apart, joined by a line.
    enum class Drawing { Spans, CloseSamples, Line };
    void setDrawing(Drawing drawing) { drawing_ = drawing; }
    // The series this one is drawn among, which spares it the ink that series
    // above it cover; none: it fills all of its ink.
    void setStack(SeriesStack* stack) { stack_ = stack; }
    // Draws each bin at X = its x + offset.
    void setKeyOffset(double offset) { keyOffset_ = offset; }
    // Sample numbers (as the bins' x count them), ascending, each one whose
    // sample the line does not join to the sample before it: the polls stopped
    // between the two. None (the default): every sample is joined. Kept by the
    // caller for as long as it is set; bins of several samples a column are
    // drawn as they are, a break being narrower than their column.
    void setBreaks(const std::vector<std::size_t>* breaks) { breaks_ = breaks; }
    // The most rows the line climbs or falls from one sample to the next and
    // still joins them; a larger jump leaves the two apart, as a break does.
    // 0 (the default): every sample is joined however far apart.
    void setLongestJoin(double rows) { longestJoin_ = rows; }
    // Whether the line joins sample bin i to bin i - 1, as the last frame drew it.
    bool joins(std::size_t i) const { return joined_.empty() || joined_[i] != 0; }
    // Draws each value v at v * scale + shift on the value axis: a lane of its
    // own within the plot. 1 and 0 by default, the value itself.
    void setValueTransform(double scale, double shift) {
        valueScale_ = scale;
        valueShift_ = shift;
    }
    // The alpha (0 .. 255) of the bins' spans, so that the series drawn under
    // them show through; 255 by default, solid. Samples are drawn solid whatever it is.
    void setSpanAlpha(int alpha) { spanAlpha_ = alpha; }
    int spanAlpha() const { return spanAlpha_; }
    // Whether this frame's ink is translucent: spans of bins at an alpha below 255.
    bool translucent() const { return drawing_ == Drawing::Spans && spanAlpha_ < 255; }

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

  protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

  private:
    friend class SeriesStack;
    // This frame's ink in clip's columns: solid rows into top_ and bottom_, and
    // for the line the partly covered pixels into lineEdges_.
    void inkFrame(const QRect& clip);
    // The ink of every pixel column into top_ and bottom_, in clip's columns.
    void inkBins(const QRect& clip, int width);
    // The same for the line through close samples.
    void inkCloseSamples(const QRect& clip, int width);
    // The same for the line through the samples, and the partly covered pixels
    // into lineEdges_; the samples at least 2 * radius apart, left to right.
    void inkLine(const QRect& clip, double radius);
    // Which bins the line joins to the one before, into joined_ (empty: all).
    void markBreaks();
    // Whether each sample is at least spacing pixels right of the one before.
    bool apart(double spacing) const;
    // Whether the line climbs at least kSteepRows a pixel column between more
    // than half of its neighbouring samples.
    bool mostlySteep() const;
    static constexpr double kSteepRows = 3;
    void drawSpans(QCPPainter* painter);
    // For a device that keeps vectors: the samples as a line through them, the
    // bins as the area between their upper and lower edges, within the clip.
    void drawPath(QCPPainter* painter);
    // Fills top_ .. bottom_ of every pixel column but the rows hidden under the
    // series above, the first column at x = left, in rectangles: for a band, and
    // for a painter whose pixels paintInColumns cannot write.
    void fillInk(QCPPainter* painter, int left);
    void fillRuns(QCPPainter* painter, const std::vector<int>& top, const std::vector<int>& bottom,
                  int left);
    // Paints the ink but the hidden rows, and blends the line's partly covered
    // pixels, straight into the plot's image column by column, the first column
    // at x = left; false where it cannot.
    bool paintInColumns(QCPPainter* painter, int left);
    // Whether this frame's ink is painted whole, leaving out no rows that the
    // series above cover.
    bool paintsWhole() const { return blended_ || thin_; }
    // The translucent spans blended into the plot's image, the first column at x = left.
    bool paintTranslucent(QCPPainter* painter, int left);
    // The ink's colour, at the spans' alpha where they are translucent.
    QColor inkColour() const;
    // Ink of at most this many rows a column on average is thin. Taller, as bands
    // of noise are, it shares so many rows with the series above that leaving
    // them out costs less than painting them twice.
    static constexpr std::int64_t kThinRows = 64;
    // Tall ink whose ends move from column to column by less than a kBandMoves-th
    // of its height, as the bins of a long history of noise, is a band: its
    // columns share most rows, and rectangles of them, each row of which fills
    // many columns at once, cost less than the columns one by one.
    static constexpr std::int64_t kBandMoves = 4;
    // Blends the partly covered pixels with the painter, the first column at x = left.
    void blendEdges(QCPPainter* painter, int left);

    struct Pixels {
        double x, top, bottom;  // top is the largest value's pixel
    };
    std::vector<SampleHistory::Bin> bins_;
    // Kept between frames to spare the allocations.
    std::vector<Pixels> pixels_;
    std::vector<int> top_, bottom_;  // ink rows of each pixel column, top_ > bottom_ for none
    std::vector<int> centreTop_, centreBottom_;  // the bins' rows by their centres, for inkBins
    std::vector<double> slopes_;                 // rows a pixel of each segment, by its last sample
    // The top and bottom of the line's outline in each pixel column, for inkLine.
    std::vector<double> lineLow_, lineHigh_;
    // The partly covered pixels of each column: the rows above and below its
    // solid ones and how much of each is covered (0: no pixel), and whether this
    // frame has any.
    struct LineEdges {
        std::vector<int> upper, upperCoverage, lower, lowerCoverage;
    };
    LineEdges lineEdges_;
    bool blended_ = false;
    bool thin_ = true;     // whether this frame's ink is thin
    bool banded_ = false;  // whether it is a band, painted in rectangles
    // Rows of each column that the series above cover solid (none where top >
    // bottom), and this series' rows above and below them.
    std::vector<int> hiddenTop_, hiddenBottom_;
    std::vector<int> runTop_, runBottom_;
    Drawing drawing_ = Drawing::Spans;
    SeriesStack* stack_ = nullptr;
    double keyOffset_ = 0;
    const std::vector<std::size_t>* breaks_ = nullptr;
    double longestJoin_ = 0;
    std::vector<unsigned char> joined_;  // by bin: 1 where joined to the bin before
    double valueScale_ = 1, valueShift_ = 0;
    int spanAlpha_ = 255;
    QRect preparedClip_;  // the clip of the ink worked out last
    RectangleCover cover_;
};
