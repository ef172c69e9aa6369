// The panel's command line: --help, --version, --language, --profile and the
// one file to open. Its texts are in the language installed before it is read, so the
// usage speaks the window's language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
  public:
    // The exit status of a command line the panel refuses, as getopt's programs give it.
    static constexpr int kUsageError = 2;

    // Reads the arguments, the program's name first.
    explicit CommandLine(const QStringList& arguments);

    // Whether the program ends at once, with exitCode(), after printing
    // standardOutput() and standardError(); otherwise the window opens.
    bool exits() const { return exits_; }
    int exitCode() const { return exitCode_; }
    const QString& standardOutput() const { return output_; }
    const QString& standardError() const { return error_; }
    // The recording or export to open in its viewer; empty for none.
    const QString& file() const { return file_; }
    // The sensor profile to open at start (--profile); empty for none.
    const QString& profile() const { return profile_; }

  private:
    void refuse(const QString& error, const QString& usage);

    bool exits_ = false;
    int exitCode_ = 0;
    QString output_;
    QString error_;
    QString file_;
    QString profile_;
};
