// What a benchmark builds for a shape of data and a number of polls, one at a
// time: kept while the runs ask for the same, and freed before the next one is
// made, so that two of the largest (hundreds of megabytes) never live at once.
// T derives from OneAtATime<T> and is made from the shape and the polls.
#pragma once

#include <memory>

#include "ShapeSource.h"

template <typename T>
class OneAtATime {
  public:
    static T& of(Shape shape, long polls) {
        if (!made_ || shape_ != shape || polls_ != polls) {
            made_.reset();
            made_ = std::make_unique<T>(shape, polls);
            shape_ = shape;
            polls_ = polls;
        }
        return *made_;
    }
    // Before the application object goes.
    static void release() { made_.reset(); }

  private:
    static inline std::unique_ptr<T> made_;
    static inline Shape shape_{};
    static inline long polls_ = 0;
};
