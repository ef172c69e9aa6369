#include "ValueTicker.h"

void ValueTicker::generate(const QCPRange& range, const QLocale& locale, QChar formatChar,
                           int precision, QVector<double>& ticks, QVector<double>* subTicks,
                           QVector<QString>* tickLabels) {
    QCPRange values(calibration_.value(range.lower), calibration_.value(range.upper));
    values.normalize();
    QCPAxisTicker::generate(values, locale, formatChar, precision, ticks, subTicks, tickLabels);
    // Back to the readings the values lie at; a gain of 0 has one value for all.
    const double gain = calibration_.gain;
    const auto reading = [&](double& v) {
        v = gain == 0 ? range.lower : (v - calibration_.offset) / gain;
    };
    for (double& tick : ticks) reading(tick);
    if (subTicks)
        for (double& tick : *subTicks) reading(tick);
}
