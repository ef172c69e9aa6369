/*
 * Merges another run's moments into this one.
 */
#include "SampleMoments.h"

void SampleMoments::add(const SampleMoments& other) {
    if (other.count == 0) return;
    if (count == 0) {
        *this = other;
        return;
    }
    const auto na = static_cast<double>(count), nb = static_cast<double>(other.count);
    const double delta = other.mean() - mean();
    // The weighted gap between the means moves both runs' deviations onto the joint mean: runs {0}
    // and {2} give delta 2, 4 × 1/2 = 2.
    squares += other.squares + delta * delta * (na * nb / (na + nb));
    count += other.count;
    sum += other.sum;
}
