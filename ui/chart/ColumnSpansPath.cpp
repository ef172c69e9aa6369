// The series on a device that keeps vectors (PDF, SVG): a path through the
// samples, or around the bins, in place of the pixel columns of the screen, so
// that the file holds a few points a bin and stays smooth at any zoom. Such a
// device does not clip what is drawn, so the drawing is cut to the plot here.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ColumnSpans.h"

namespace {

// The part of the segment a-b inside box, by Liang and Barsky's clipping; false
// when none of it is.
bool clipped(QPointF& a, QPointF& b, const QRectF& box) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double enter = 0, leave = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!edge(-dx, a.x() - box.left()) || !edge(dx, box.right() - a.x()) ||
        !edge(-dy, a.y() - box.top()) || !edge(dy, box.bottom() - a.y()))
        return false;
    const QPointF start = a;
    a = start + enter * QPointF(dx, dy);
    b = start + leave * QPointF(dx, dy);
    return true;
}

// The line through the points stroked with the pen, cut at the clip's edges.
// Above and below, the line stops the pen's reach short of them, where its cap
// reaches them. At the left and right edges, where it leaves the plot, the
// outline of its stroke is cut there, as one area: the few segments that come
// that close to them.
// joins(i): whether point i is joined to point i - 1; one joined to neither
// neighbour is a dot.
template <typename Joins>
void strokeWithin(QPainter& painter, const std::vector<QPointF>& points, const QRectF& clip,
                  const QPen& pen, const Joins& joins) {
    const double reach = pen.widthF() / 2;
    const QRectF band = clip.adjusted(0, reach, 0, -reach);
    const double left = clip.left() + reach, right = clip.right() - reach;
    QPainterPath clear, nearEdge;
    const auto add = [&](QPointF a, QPointF b) {
        const bool apart = std::min(a.x(), b.x()) >= left && std::max(a.x(), b.x()) <= right;
        QPainterPath& path = apart ? clear : nearEdge;
        if (path.elementCount() == 0 || path.currentPosition() != a) path.moveTo(a);
        path.lineTo(b);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool alone = (i == 0 || !joins(i)) && (i + 1 == points.size() || !joins(i + 1));
        if (alone && band.contains(points[i])) add(points[i], points[i]);
        if (i == 0 || !joins(i)) continue;
        QPointF a = points[i - 1], b = points[i];
        if (clipped(a, b, band)) add(a, b);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clear);
    if (nearEdge.isEmpty()) return;
    QPainterPathStroker stroker(pen);
    QPainterPath within;
    within.addRect(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.drawPath(stroker.createStroke(nearEdge).intersected(within));
}

}  // namespace

void ColumnSpans::drawPath(QCPPainter* painter) {
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (bins_.empty() || !key || !value) return;
    const bool binned = drawing_ == Drawing::Spans;
    markBreaks();  // none for bins
    // A tenth of a pixel is finer than any print shows, and takes fewer digits.
    const auto tenth = [](double pixel) { return std::round(pixel * 10) / 10; };
    std::vector<QPointF> upper, lower;
    upper.reserve(bins_.size());
    lower.reserve(bins_.size());
    for (const SampleHistory::Bin& bin : bins_) {
        const double x = tenth(key->coordToPixel(bin.x + keyOffset_));
        const double top = tenth(value->coordToPixel(bin.extent.max * valueScale_ + valueShift_));
        const double bottom =
            tenth(value->coordToPixel(bin.extent.min * valueScale_ + valueShift_));
        // Bins come one or two to a pixel column: those of a column go as one.
        if (binned && !upper.empty() && std::floor(upper.back().x()) == std::floor(x)) {
            upper.back().ry() = std::min(upper.back().y(), top);
            lower.back().ry() = std::max(lower.back().y(), bottom);
            continue;
        }
        upper.emplace_back(x, top);
        lower.emplace_back(x, bottom);
    }
    QPen pen = mPen;
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    const QRectF clip(clipRect());
    painter->setAntialiasing(true);
    if (!binned) {
        // Samples are not merged: point i is bin i.
        strokeWithin(*painter, upper, clip, pen, [this](std::size_t i) { return joins(i); });
        return;
    }
    // The bins' spans as one area, along their largest values and back along
    // their smallest, filled and stroked with the pen.
    std::vector<QPointF> outline(upper);
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    outline.push_back(upper.front());
    QPainterPath area;
    area.addPolygon(QPolygonF(outline.begin(), outline.end()));
    QPainterPath within;
    within.addRect(clip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(inkColour());
    painter->drawPath(area.intersected(within));
    // Translucent spans: the outline, stroked over the area, would be laid on
    // twice; the area alone keeps the file small.
    if (translucent()) return;
    strokeWithin(*painter, outline, clip, pen, [](std::size_t) { return true; });
}
