/*
 * Lays a heading row and one ProfileChannelRow for each channel into a single grid, with the fault
 * label and the buttons below it. setProfile fills every row and clears the fault. profile reads
 * the rows in channel order and then checks the whole profile with ProfileFile::fault, stopping at
 * the first fault. checked shows that fault in the label; OK and saving both go through it, so
 * neither takes a profile that has a fault.
 */
#include "ProfileDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Guarded.h"
#include "OpenFileChooser.h"
#include "PaletteColor.h"
#include "ProfileChannelRow.h"
#include "SaveFileChooser.h"

namespace {

// One heading for each grid column, in the order the rows place their widgets; the numbers'
// heading spans the four number columns, so the three empty headings after it get no label.
const char* const kHeadings[] = {
    QT_TRANSLATE_NOOP("ProfileDialog", "Canal"),
    QT_TRANSLATE_NOOP("ProfileDialog", "Nome"),
    QT_TRANSLATE_NOOP("ProfileDialog", "Unidade"),
    QT_TRANSLATE_NOOP("ProfileDialog", "Calibração"),
    QT_TRANSLATE_NOOP("ProfileDialog", "Números da calibração"),
    "",
    "",
    "",
    QT_TRANSLATE_NOOP("ProfileDialog", "Decimais"),
    QT_TRANSLATE_NOOP("ProfileDialog", "Cor"),
};

QString profileFilters() {
    return ProfileDialog::tr("Perfis de sensores (*.json);;Todos os arquivos (*)");
}

}  // namespace

ProfileDialog::ProfileDialog(const ProfileFile& start, QWidget* parent) : QDialog(parent) {
    setObjectName("ProfileDialog");
    setWindowTitle(tr("Perfil dos sensores"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int column = 0; column < static_cast<int>(std::size(kHeadings)); ++column)
        if (*kHeadings[column])
            grid->addWidget(new QLabel(tr(kHeadings[column]), this), 0, column, 1,
                            column == 4 ? ProfileChannelRow::kNumbers : 1);
    for (int c = 0; c < kSensorChannels; ++c)
        rows_.push_back(std::make_unique<ProfileChannelRow>(c, grid, c + 1, this));
    // Names take three shares of the spare width and each number column one share.
    grid->setColumnStretch(1, 3);
    for (int k = 0; k < ProfileChannelRow::kNumbers; ++k) grid->setColumnStretch(4 + k, 1);

    fault_ = new QLabel(this);
    fault_->setObjectName("LabelPerfilFalha");
    fault_->setWordWrap(true);
    setPaletteColor(fault_, QPalette::WindowText, QColor(192, 0, 0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    open_ = buttons->addButton(tr("&Abrir…"), QDialogButtonBox::ActionRole);
    save_ = buttons->addButton(tr("&Salvar…"), QDialogButtonBox::ActionRole);
    clear_ = buttons->addButton(tr("&Limpar"), QDialogButtonBox::ResetRole);
    open_->setObjectName("ButtonPerfilAbrir");
    save_->setObjectName("ButtonPerfilSalvar");
    clear_->setObjectName("ButtonPerfilLimpar");
    connect(buttons, &QDialogButtonBox::accepted, this, dropping([this] { accept(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, dropping([this] { reject(); }));
    connect(open_, &QPushButton::clicked, this, reporting([this] { openFile(); }));
    connect(save_, &QPushButton::clicked, this, reporting([this] { saveFile(); }));
    // Clearing fills every row from a default profile and empties the fault.
    connect(clear_, &QPushButton::clicked, this, dropping([this] { setProfile(ProfileFile()); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(fault_);
    layout->addWidget(buttons);
    setProfile(start);
}

ProfileDialog::~ProfileDialog() = default;

// A null fault pointer still returns none on a fault, only without saying which one.
std::optional<ProfileFile> ProfileDialog::profile(QString* fault) const {
    ProfileFile file;
    for (int c = 0; c < kSensorChannels; ++c) {
        // A row's fault stops the reading, so later channels are left unread.
        if (auto wrong = rows_[c]->read(file.profile.channel(c), file.points[c])) {
            if (fault) *fault = *wrong;
            return std::nullopt;
        }
    }
    if (auto wrong = ProfileFile::fault(file.profile)) {
        if (fault) *fault = *wrong;
        return std::nullopt;
    }
    return file;
}

void ProfileDialog::setProfile(const ProfileFile& profile) {
    for (int c = 0; c < kSensorChannels; ++c)
        rows_[c]->set(profile.profile.channel(c), profile.points[c]);
    fault_->clear();
}

std::optional<ProfileFile> ProfileDialog::checked() {
    QString fault;
    auto file = profile(&fault);
    // On success the fault stays empty, which clears the label.
    fault_->setText(fault);
    return file;
}

void ProfileDialog::accept() {
    // On a fault the dialog stays open, with the label saying why.
    if (checked()) QDialog::accept();
}

void ProfileDialog::openFile() {
    const QString path = chooseOpenFile(this, tr("Abrir perfil"), profileFilters());
    // An empty path, as when nothing is chosen, leaves the rows as they are.
    if (path.isEmpty()) return;
    setProfile(ProfileFile::load(path));  // a bad file raises before anything changes
}

void ProfileDialog::saveFile() {
    // Checked before asking for a path, so a profile with a fault never gets as far as the file
    // chooser.
    const auto file = checked();
    if (!file) return;
    const QString path = chooseSaveFile(
        this, {tr("Salvar perfil"), profileFilters(), "json", tr("perfil-sensores.json")});
    // An empty path saves nothing.
    if (!path.isEmpty()) file->save(path);
}
