// Readings of the eight sensor channels in the shapes that users produce, poll
// after poll: what the virtual kit gives, a random walk, noise over the whole
// scale, a slowly changing sine, and waves of a few seconds with some noise on
// them. The digital channels 3 and 7 read 0 or 1:
// the kit's own, or whether the shape is in the upper half of the scale.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "BoardModel.h"
#include "SensorChannels.h"

enum class Shape { VirtualKit, RandomWalk, Noise, SlowSine, Waves };

inline constexpr Shape kShapes[] = {Shape::VirtualKit, Shape::RandomWalk, Shape::Noise,
                                    Shape::SlowSine, Shape::Waves};

const char* shapeName(Shape shape);

class ShapeSource {
  public:
    static constexpr double kPollSeconds = 0.05;

    explicit ShapeSource(Shape shape, unsigned seed = 1);

    Shape shape() const { return shape_; }

    using Readings = std::array<std::uint16_t, kSensorChannels>;
    using Plotted = std::array<std::int32_t, kSensorChannels>;

    // The next poll's readings, as the kit sends them.
    Readings nextReadings();
    // Readings as the chart plots them, for a plot that draws values as given.
    static Plotted plotted(const Readings& readings);

  private:
    Shape shape_;
    std::mt19937 random_;
    std::size_t index_ = 0;
    BoardModel board_;
    std::array<std::int32_t, kSensorChannels> walk_;
};
