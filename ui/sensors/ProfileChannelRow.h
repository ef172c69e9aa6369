// One channel's line in the profile's dialog: its name, its unit, how it is
// calibrated (not at all, by two points, or by a gain and an offset) with the
// numbers that takes, its decimals and its colour. Numbers are typed with a
// decimal comma or point, either.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>

#include "ProfileFile.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

class ProfileChannelRow {
    Q_DECLARE_TR_FUNCTIONS(ProfileChannelRow)
  public:
    enum Kind { None = 0, Points = 1, GainOffset = 2 };
    // The four numbers: a, x, b, y by points; gain and offset in the first two otherwise.
    static constexpr int kNumbers = 4;

    // Builds the row's controls into grid at row, for the channel.
    ProfileChannelRow(int channel, QGridLayout* grid, int row, QWidget* parent);

    void set(const ChannelProfile& profile, const std::optional<CalibrationPoints>& points);
    // What the row says, or the fault that keeps it from being used ("canal 2: …").
    [[nodiscard]] std::optional<QString> read(ChannelProfile& profile,
                                              std::optional<CalibrationPoints>& points) const;

    QLineEdit* name() const { return name_; }
    QLineEdit* unit() const { return unit_; }
    QComboBox* kind() const { return kind_; }
    QLineEdit* number(int k) const { return numbers_.at(k); }
    QSpinBox* decimals() const { return decimals_; }
    QToolButton* colour() const { return colour_; }
    // The colour chosen; none for the chart's own.
    const std::optional<std::uint32_t>& chosenColour() const { return chosen_; }
    void setColour(std::optional<std::uint32_t> colour);

  private:
    void showKind();
    void chooseColour();

    int channel_;
    QLineEdit* name_;
    QLineEdit* unit_;
    QComboBox* kind_;
    std::array<QLineEdit*, kNumbers> numbers_{};
    QSpinBox* decimals_;
    QToolButton* colour_;
    std::optional<std::uint32_t> chosen_;
};
