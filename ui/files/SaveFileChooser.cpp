/*
 * Asks for a save path through a replaceable chooser or a QFileDialog, and remembers for the run
 * the last folder and, per filter string, the last matching filter. chooseSaveFile opens the
 * dialog where saveFileStart says, ties the default suffix to the selected filter, and after any
 * non-empty answer, from the dialog or the replacement alike, calls remember. Both memories are
 * function-local statics, so every request shares one folder.
 */
#include "SaveFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Empty until setSaveFileChooser fills it; chooseSaveFile tests it to pick between it and the
// dialog.
SaveFileChooser& replacement() {
    static SaveFileChooser chooser;
    return chooser;
}

// What this run chose last: one folder for every dialog, a type for each set of filters.
struct Remembered {
    QString folder;
    // Keyed by the whole filter string, so two requests with identical filters share one
    // remembered type.
    QHash<QString, QString> filterFor;  // by the request's filters
};

Remembered& remembered() {
    static Remembered memory;
    return memory;
}

QString defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is empty or no longer exists falls back to the home folder.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder;
}

// The suffixes a filter names, as "png" for "Imagem PNG (*.png)".
QStringList suffixesOf(const QString& filter) {
    QStringList suffixes;
    // Only word characters after "*." count, lowercased, so "All files (*)" yields no suffix.
    static const QRegularExpression pattern(R"(\*\.(\w+))");
    for (const auto& match : pattern.globalMatch(filter)) suffixes << match.captured(1).toLower();
    return suffixes;
}

void remember(const SaveFileRequest& request, const QString& path) {
    const QFileInfo file(path);
    // The folder is remembered from every chosen path, even one whose suffix matches no filter.
    remembered().folder = file.absolutePath();
    const QString suffix = file.suffix().toLower();
    // With several filters listing the suffix, the last one wins; "a.PNG" with "PNG (*.png);;JPEG
    // (*.jpg)" remembers "PNG (*.png)".
    for (const QString& filter : request.filters.split(";;"))
        if (suffixesOf(filter).contains(suffix)) remembered().filterFor[request.filters] = filter;
}

// The suggested name with the suffix of the filter the dialog opens with.
QString suggestedFor(const SaveFileRequest& request, const QString& filter) {
    const QStringList suffixes = suffixesOf(filter);
    if (suffixes.isEmpty()) return request.suggestedName;
    // completeBaseName drops only the last suffix: "plot.tar.gz" under a png filter becomes
    // "plot.tar.png".
    return QFileInfo(request.suggestedName).completeBaseName() + '.' + suffixes.first();
}

}  // namespace

void setSaveFileChooser(SaveFileChooser chooser) {
    replacement() = std::move(chooser);
}

SaveFileStart saveFileStart(const SaveFileRequest& request) {
    const Remembered& memory = remembered();
    // A remembered folder deleted since is not reused.
    const QString folder =
        memory.folder.isEmpty() || !QDir(memory.folder).exists() ? defaultFolder() : memory.folder;
    // Before any choice with these filters, the first section before ";;" is used.
    return {folder, memory.filterFor.value(request.filters, request.filters.section(";;", 0, 0))};
}

QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request) {
    QString path;
    if (replacement()) {
        path = replacement()(parent, request);
    } else {
        const SaveFileStart start = saveFileStart(request);
        QFileDialog dialog(parent, request.caption, start.folder, request.filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectNameFilter(start.filter);
        const QStringList suffixes = suffixesOf(start.filter);
        // A filter without a readable suffix falls back to the request's defaultSuffix.
        dialog.setDefaultSuffix(suffixes.isEmpty() ? request.defaultSuffix : suffixes.first());
        // A name typed without a suffix takes the one of the type chosen.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &request](const QString& filter) {
                // Runs on each filter change, so switching type changes the suffix added to a bare
                // name.
                const QStringList s = suffixesOf(filter);
                dialog.setDefaultSuffix(s.isEmpty() ? request.defaultSuffix : s.first());
            });
        dialog.selectFile(suggestedFor(request, start.filter));
        // An accepted dialog with no selected file leaves path empty, so nothing is remembered.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (!path.isEmpty()) remember(request, path);
    return path;
}
