// The sensor profile's dialog: a line for each of the eight channels
// (ProfileChannelRow), "Abrir…" and "Salvar…" for a profile's file, "Limpar"
// for none, and OK or Cancelar. A file that cannot be opened is said and fills
// nothing in; OK and saving take only a profile with no fault, and say the
// fault otherwise. Nothing is stored anywhere but in the files the user chooses.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "ProfileFile.h"

class QLabel;
class QPushButton;
class ProfileChannelRow;

class ProfileDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ProfileDialog(const ProfileFile& start, QWidget* parent = nullptr);
    ~ProfileDialog() override;

    // What the lines say, or their first fault.
    [[nodiscard]] std::optional<ProfileFile> profile(QString* fault = nullptr) const;
    void setProfile(const ProfileFile& profile);

    ProfileChannelRow& row(int channel) const { return *rows_.at(channel); }
    QPushButton* openButton() const { return open_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* clearButton() const { return clear_; }
    // The fault that kept OK or the saving from taking the profile; empty when none.
    QLabel* fault() const { return fault_; }

    void accept() override;

  private:
    void openFile();
    void saveFile();
    // The profile, or its fault shown; none then.
    std::optional<ProfileFile> checked();

    std::vector<std::unique_ptr<ProfileChannelRow>> rows_;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* fault_ = nullptr;
};
