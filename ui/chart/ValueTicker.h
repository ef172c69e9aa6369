// The left axis' ticks in a profile's unit while the chart draws readings: the
// ticks are the round values of the calibrated range, each placed at the
// reading that has that value, and labelled with the value.
#pragma once

#include <qcustomplot.h>

#include "SensorProfile.h"

class ValueTicker : public QCPAxisTicker {
  public:
    void setCalibration(const Calibration& calibration) { calibration_ = calibration; }
    const Calibration& calibration() const { return calibration_; }

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

  private:
    Calibration calibration_;
};
