// The six servo groups: a move of a group's position bar, while its toggle is
// on, sends the position at once; the arrows put the bar at either end; the
// toggle switches the servo on at the bar's position, or off.
#pragma once

#include <array>
#include <functional>

class ServoGroup;
class TKit;

class ServoControls {
  public:
    static constexpr int kServos = 6;
    using Groups = std::array<ServoGroup*, kServos>;

    ServoControls(Groups groups, std::function<TKit&()> kit);

    // Each raises what the kit raises; the caller's guard drops it.
    void positionChanged(int servo);
    void toAntiClockwiseEnd(int servo);
    void toClockwiseEnd(int servo);
    void toggled(int servo);

  private:
    Groups groups_;
    std::function<TKit&()> kit_;
};
