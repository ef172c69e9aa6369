/*
 * Builds a parser for help, version, language and profile plus one optional file, parses the given
 * arguments, and records whether the program ends at once, with what exit code and what text. Help
 * and version end with code 0 and their text for standard output. A refusal ends with kUsageError,
 * and the error and usage go to standard error. Otherwise the file and profile are kept for the
 * window.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

CommandLine::CommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Painel de demonstração do kit de mecatrônica Vortana RQT7100."));
    const QCommandLineOption help({"h", "help"}, tr("Mostra esta ajuda e sai."));
    const QCommandLineOption version({"v", "version"}, tr("Mostra o nome e a versão e sai."));
    const QCommandLineOption language(
        "language", tr("Fala a língua dada, pt (português) ou en (inglês), em vez da do sistema."),
        "pt|en");
    const QCommandLineOption profile(
        "profile", tr("Abre o perfil dos sensores (nomes, unidades, calibração) do ARQUIVO."),
        tr("ARQUIVO"));
    parser.addOptions({help, version, language, profile});
    parser.addPositionalArgument(
        tr("ARQUIVO"), tr("Uma gravação ou exportação (CSV) para abrir no seu visualizador."),
        tr("[ARQUIVO]"));

    // An unknown option or a missing value refuses at once, leaving file and profile empty.
    if (!parser.parse(arguments)) {
        refuse(parser.errorText(), parser.helpText());
        return;
    }
    // Help is checked first, so "-h -v" prints only the help.
    if (parser.isSet(help)) {
        exits_ = true;
        output_ = parser.helpText();
        return;
    }
    if (parser.isSet(version)) {
        exits_ = true;
        output_ = QCoreApplication::applicationName() + ' ' +
                  QCoreApplication::applicationVersion() + '\n';
        return;
    }
    const QString chosen = parser.value(language);
    const QStringList files = parser.positionalArguments();
    // A bad language is reported before too many files. Either refusal leaves file_ empty, but the
    // profile below is still read.
    if (parser.isSet(language) && chosen != "pt" && chosen != "en")
        refuse(tr("--language aceita pt ou en, não \"%1\".").arg(chosen), parser.helpText());
    else if (files.size() > 1)
        refuse(tr("Só um arquivo pode ser aberto."), parser.helpText());
    else if (!files.isEmpty())
        file_ = files.first();
    profile_ = parser.value(profile);
}

void CommandLine::refuse(const QString& error, const QString& usage) {
    exits_ = true;
    exitCode_ = kUsageError;
    error_ = QCoreApplication::applicationName() + ": " + error + "\n\n" + usage;
}
