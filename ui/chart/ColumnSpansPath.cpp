// The series on a device that keeps vectors (PDF, SVG): a path through the
// samples, or around the bins, in place of the pixel columns of the screen, so
// that the file holds a few points a bin and stays smooth at any zoom. Such a
// device does not clip what is drawn, so the path is cut to the plot here.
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

// The line through the points, as the parts of it inside box.
QPainterPath lineWithin(const std::vector<QPointF>& points, const QRectF& box) {
    QPainterPath path;
    if (points.size() == 1 && box.contains(points.front())) {
        path.moveTo(points.front());
        path.lineTo(points.front());
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1], b = points[i];
        if (!clipped(a, b, box)) continue;
        if (path.elementCount() == 0 || path.currentPosition() != a) path.moveTo(a);
        path.lineTo(b);
    }
    return path;
}

}  // namespace

void ColumnSpans::drawPath(QCPPainter* painter) {
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (bins_.empty() || !key || !value) return;
    const bool binned = drawing_ == Drawing::Spans;
    // A tenth of a pixel is finer than any print shows, and takes fewer digits.
    const auto tenth = [](double pixel) { return std::round(pixel * 10) / 10; };
    std::vector<QPointF> upper, lower;
    upper.reserve(bins_.size());
    lower.reserve(bins_.size());
    for (const SampleHistory::Bin& bin : bins_) {
        const double x = tenth(key->coordToPixel(bin.x + keyOffset_));
        const double top = tenth(value->coordToPixel(bin.extent.max));
        const double bottom = tenth(value->coordToPixel(bin.extent.min));
        // Bins come one or two to a pixel column: those of a column go as one.
        if (binned && !upper.empty() && std::floor(upper.back().x()) == std::floor(x)) {
            upper.back().ry() = std::min(upper.back().y(), top);
            lower.back().ry() = std::max(lower.back().y(), bottom);
            continue;
        }
        upper.emplace_back(x, top);
        lower.emplace_back(x, bottom);
    }
    // The pen reaches half its width beyond the path: the path keeps that far
    // inside the plot, so that nothing is drawn past its edges.
    QPen pen = mPen;
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    const double reach = pen.widthF() / 2;
    const QRectF box = QRectF(clipRect()).adjusted(reach, reach, -reach, -reach);
    if (box.isEmpty()) return;
    painter->setAntialiasing(true);
    painter->setPen(pen);
    if (!binned) {
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(lineWithin(upper, box));
        return;
    }
    // The bins' spans as one area: along their largest values, then back along
    // their smallest.
    QPolygonF outline(static_cast<int>(upper.size() + lower.size()));
    std::copy(upper.begin(), upper.end(), outline.begin());
    std::copy(lower.rbegin(), lower.rend(), outline.begin() + static_cast<qsizetype>(upper.size()));
    QPainterPath area;
    area.addPolygon(outline);
    area.closeSubpath();
    QPainterPath within;
    within.addRect(box);
    painter->setBrush(mPen.color());
    painter->drawPath(area.intersected(within));
}
