/*
 * Gives screen readers an interface for SensorChart widgets through a factory installed once with
 * Qt. The interface names the chart and builds a description of its current view each time one is
 * asked for. Text set on the widget itself takes precedence over both.
 */
#include "ChartAccessible.h"

#include <QStringList>
#include <cmath>

#include "SensorChart.h"

namespace {

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
    // Any other class or object gets nullptr, so Qt's own interfaces apply.
    if (className == QLatin1String("SensorChart") && object && object->isWidgetType())
        return new ChartAccessible(static_cast<SensorChart*>(object));
    return nullptr;
}

}  // namespace

ChartAccessible::ChartAccessible(SensorChart* chart) : QAccessibleWidget(chart) {}

void ChartAccessible::install() {
    // A function-local static runs its initializer once, so repeated calls install the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    (void)installed;
}

SensorChart* ChartAccessible::chart() const {
    return static_cast<SensorChart*>(widget());
}

QString ChartAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty()) return own;
    if (t == QAccessible::Name) return tr("Gráfico dos sensores");
    if (t == QAccessible::Description) return description();
    return own;
}

QString ChartAccessible::description() const {
    const SensorChart* c = chart();
    QStringList parts;
    if (const auto& mode = c->modeDescription()) parts << mode();
    const QCPRange shown = c->shownRange();
    // The shown range is rounded inward to whole samples and held at 0 or above.
    parts << tr("amostras %1 a %2 à vista")
                 .arg(std::max(0.0, std::ceil(shown.lower)))
                 .arg(std::max(0.0, std::floor(shown.upper)));
    if (c->isPaused()) parts << tr("em pausa");
    QStringList values;
    for (int channel = 0; channel < kSensorChannels; ++channel) {
        const SampleHistory& history = c->history(channel);
        if (c->isShown(channel) && history.size() > 0)
            values << tr("canal %1: %2").arg(channel).arg(history.at(history.size() - 1));
    }
    parts << (values.isEmpty() ? tr("sem leituras")
                               : tr("últimos valores: %1").arg(values.join(", ")));
    // Example, with no mode text: "amostras 0 a 250 à vista; em pausa; sem leituras."
    return parts.join("; ") + '.';
}
