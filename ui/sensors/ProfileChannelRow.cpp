/*
 * Builds one channel's widgets into a grid row and moves a ChannelProfile in and out of them. set
 * fills the widgets and picks the calibration kind from whether the profile is calibrated and
 * whether points are given; read builds the profile back and returns the first message that keeps
 * it from being used. showKind runs on every change of kind and enables only the number fields
 * that the kind's row of the placeholder table names. The chosen colour lives in chosen_, not in
 * the button, and setColour keeps the two in step.
 */
#include "ProfileChannelRow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "Guarded.h"
#include "ReadingsCsv.h"

namespace {

// The numbers' placeholders for each kind of calibration; an empty one is a field not used.
const char* const kPlaceholders[][ProfileChannelRow::kNumbers] = {
    {"", "", "", ""},
    {QT_TRANSLATE_NOOP("ProfileChannelRow", "leitura a"),
     QT_TRANSLATE_NOOP("ProfileChannelRow", "valor x"),
     QT_TRANSLATE_NOOP("ProfileChannelRow", "leitura b"),
     QT_TRANSLATE_NOOP("ProfileChannelRow", "valor y")},
    {QT_TRANSLATE_NOOP("ProfileChannelRow", "ganho"),
     QT_TRANSLATE_NOOP("ProfileChannelRow", "deslocamento"), "", ""},
};

QString numberText(double number) {
    // Twelve significant digits, with the point changed to the panel's CSV decimal mark: with a
    // comma dialect, 2.5 shows as "2,5".
    return QString::number(number, 'g', 12).replace('.', QChar(panelCsvDialect().decimalPoint));
}

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    // A comma becomes a point, so "  2,5 " reads as 2.5; empty text fails, and so does "1.000,5",
    // which turns into two points.
    const double number = QString(text).trimmed().replace(',', '.').toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
}

}  // namespace

ProfileChannelRow::ProfileChannelRow(int channel, QGridLayout* grid, int row, QWidget* parent)
    : channel_(channel) {
    int column = 0;
    // Each call names the widget after the channel and takes the next column, so the calls' order
    // sets the columns: label 0, name 1, unit 2, kind 3, numbers 4 to 7, decimals 8, colour 9.
    const auto place = [&](auto* widget, const char* name) {
        widget->setObjectName(QString(name).arg(channel));
        grid->addWidget(widget, row, column++);
        return widget;
    };
    place(new QLabel(QString::number(channel), parent), "LabelPerfilCanal%1");
    name_ = place(new QLineEdit(parent), "EditPerfilNome%1");
    name_->setMaxLength(static_cast<int>(SensorProfile::kMaxNameLength));
    name_->setAccessibleName(tr("Nome do canal %1").arg(channel));
    unit_ = place(new QLineEdit(parent), "EditPerfilUnidade%1");
    unit_->setMaxLength(ProfileFile::kMostUnitLength);
    unit_->setAccessibleName(tr("Unidade do canal %1").arg(channel));
    kind_ = place(new QComboBox(parent), "ComboPerfilCalibracao%1");
    kind_->addItems({tr("Nenhuma"), tr("Dois pontos"), tr("Ganho e deslocamento")});
    kind_->setAccessibleName(tr("Calibração do canal %1").arg(channel));
    // Not placed through place because the name takes the number's index as well as the channel.
    for (int k = 0; k < kNumbers; ++k) {
        numbers_[k] = new QLineEdit(parent);
        numbers_[k]->setObjectName(QString("EditPerfilNumero%1_%2").arg(channel).arg(k));
        grid->addWidget(numbers_[k], row, column++);
    }
    decimals_ = place(new QSpinBox(parent), "SpinPerfilDecimais%1");
    decimals_->setRange(0, ProfileFile::kMostDecimals);
    decimals_->setAccessibleName(tr("Decimais do canal %1").arg(channel));
    colour_ = place(new QToolButton(parent), "ButtonPerfilCor%1");
    // A click on the button's face chooses a colour at once; its arrow offers choosing or going
    // back to the panel's colour.
    colour_->setPopupMode(QToolButton::MenuButtonPopup);
    colour_->setAccessibleName(tr("Cor do canal %1").arg(channel));
    auto* menu = new QMenu(colour_);
    menu->addAction(tr("Escolher…"), colour_, dropping([this] { chooseColour(); }));
    menu->addAction(tr("A cor do painel"), colour_, dropping([this] { setColour(std::nullopt); }));
    colour_->setMenu(menu);
    QObject::connect(colour_, &QToolButton::clicked, colour_, dropping([this] { chooseColour(); }));
    QObject::connect(kind_, &QComboBox::currentIndexChanged, kind_,
                     dropping([this] { showKind(); }));
    // The row starts with the panel's colour and with the number fields of the first kind, which
    // are all disabled.
    setColour(std::nullopt);
    showKind();
}

void ProfileChannelRow::showKind() {
    const int kind = kind_->currentIndex();
    for (int k = 0; k < kNumbers; ++k) {
        const QString placeholder =
            QCoreApplication::translate("ProfileChannelRow", kPlaceholders[kind][k]);
        numbers_[k]->setPlaceholderText(placeholder);
        numbers_[k]->setAccessibleName(tr("Canal %1: %2").arg(channel_).arg(placeholder));
        // Text in a disabled field is kept, and read ignores it.
        numbers_[k]->setEnabled(!placeholder.isEmpty());
    }
}

void ProfileChannelRow::chooseColour() {
    // The dialog starts at the chosen colour, or at white when the panel's colour is in use.
    const QColor start = chosen_ ? QColor::fromRgb(static_cast<QRgb>(*chosen_)) : QColor(Qt::white);
    const QColor colour =
        QColorDialog::getColor(start, colour_, tr("Cor do canal %1").arg(channel_));
    // A cancelled dialog gives an invalid colour and changes nothing; the mask drops the alpha, so
    // an opaque red 0xFFFF0000 is kept as 0xFF0000.
    if (colour.isValid()) setColour(colour.rgb() & 0xFFFFFFu);
}

void ProfileChannelRow::setColour(std::optional<std::uint32_t> colour) {
    chosen_ = colour;
    if (!colour) {
        colour_->setText(tr("Do painel"));
        colour_->setIcon({});
        return;
    }
    QPixmap swatch(14, 14);
    swatch.fill(QColor::fromRgb(static_cast<QRgb>(*colour)));
    colour_->setIcon(swatch);
    // Six hex digits padded with zeros, so 0x00FF00 shows as "#00ff00".
    colour_->setText(QString("#%1").arg(*colour, 6, 16, QChar('0')));
    colour_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void ProfileChannelRow::set(const ChannelProfile& profile,
                            const std::optional<CalibrationPoints>& points) {
    name_->setText(QString::fromStdString(profile.name));
    unit_->setText(QString::fromStdString(profile.unit));
    decimals_->setValue(profile.decimals);
    setColour(profile.colour);
    // Default-constructed strings empty the fields that the kind does not use.
    std::array<QString, kNumbers> numbers;
    if (!profile.calibration) {
        kind_->setCurrentIndex(None);
    } else if (points) {
        kind_->setCurrentIndex(Points);
        numbers = {numberText(points->a), numberText(points->x), numberText(points->b),
                   numberText(points->y)};
    } else {
        kind_->setCurrentIndex(GainOffset);
        numbers = {
            numberText(profile.calibration->gain), numberText(profile.calibration->offset), {}, {}};
    }
    for (int k = 0; k < kNumbers; ++k) numbers_[k]->setText(numbers[k]);
    // Called again by hand, since setCurrentIndex emits nothing when the index stays the same.
    showKind();
}

std::optional<QString> ProfileChannelRow::read(ChannelProfile& profile,
                                               std::optional<CalibrationPoints>& points) const {
    // Both outputs are reset first, so when a fault returns early they hold only what had been
    // read up to that point.
    profile = ChannelProfile();
    points.reset();
    profile.name = name_->text().toStdString();
    profile.unit = unit_->text().toStdString();
    profile.decimals = decimals_->value();
    profile.colour = chosen_;
    const int kind = kind_->currentIndex();
    if (kind == None) return std::nullopt;
    std::array<double, kNumbers> n{};
    // Points takes all four fields and gain and offset takes the first two; a fault names the
    // field by its placeholder.
    for (int k = 0; k < (kind == Points ? 4 : 2); ++k) {
        const auto number = numberOf(numbers_[k]->text());
        if (!number)
            return ProfileFile::tr("canal %1: %2")
                .arg(channel_)
                .arg(tr("\"%1\" não é um número (%2)")
                         .arg(numbers_[k]->text(), numbers_[k]->placeholderText()));
        n[k] = *number;
    }
    if (kind == GainOffset) {
        profile.calibration = Calibration{n[0], n[1]};
        return std::nullopt;
    }
    // The points are kept even when they make no calibration.
    points = CalibrationPoints{n[0], n[1], n[2], n[3]};
    profile.calibration = Calibration::fromPoints(n[0], n[1], n[2], n[3]);
    // fromPoints gives nothing when both readings are equal; with a and b both 100 the fault
    // quotes 100.
    if (!profile.calibration)
        return ProfileFile::tr("canal %1: %2")
            .arg(channel_)
            .arg(ProfileFile::tr("os dois pontos da calibração têm a mesma leitura, %1")
                     .arg(numberText(n[0])));
    return std::nullopt;
}
