// Readings of the eight chart series in the shapes that users produce, sample
// after sample, as the chart plots them: what the virtual kit gives, a random
// walk, noise over the whole scale and a slowly changing sine.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "BoardModel.h"

enum class Shape { VirtualKit, RandomWalk, Noise, SlowSine };

inline constexpr Shape kShapes[] = {Shape::VirtualKit, Shape::RandomWalk, Shape::Noise,
                                    Shape::SlowSine};

const char* shapeName(Shape shape);

class ShapeSource {
  public:
    static constexpr int kSeries = 8;
    static constexpr double kPollSeconds = 0.05;

    explicit ShapeSource(Shape shape, unsigned seed = 1);

    std::array<std::int32_t, kSeries> next();

  private:
    Shape shape_;
    std::mt19937 random_;
    std::size_t index_ = 0;
    BoardModel board_;
    std::array<std::int32_t, kSeries> walk_;
};
