// The sensor page against the scripted board, with its recording's file
// choosers answered by the test, and what the recording tests compare.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "OpenFileChooser.h"
#include "RecordingLoader.h"
#include "RecordingViewer.h"
#include "SaveFileChooser.h"
#include "SensorPagePanel.h"

using Poll = std::vector<std::uint16_t>;

// The readings of poll k: different on every channel, 0 or 1 on the digital ones.
inline Poll pollNumber(int k) {
    Poll r;
    for (int c = 0; c < kSensorChannels; ++c)
        r.push_back(static_cast<std::uint16_t>(isDigitalChannel(c) ? k % 2 : (37 * k + c) % 1024));
    return r;
}

struct RecordingPage : SensorPagePanel {
    QTemporaryDir folder;
    std::uint64_t now = 0;

    RecordingPage() {
        chart.setClock([this] { return now += 50; });
        w.show();
    }
    ~RecordingPage() {
        setSaveFileChooser({});
        setOpenFileChooser({});
        for (QWidget* window : openRecordings()) delete window;
    }
    QString startRecording(const QString& name = "gravacao.csv") {
        const QString path = folder.filePath(name);
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
        w.ButtonSensoresGravar->click();
        return path;
    }
    // Opens a file through "Abrir gravação…", which reads it on a thread of its own.
    void startOpening(const QString& path) {
        setOpenFileChooser([path](QWidget*, const QString&, const QString&) { return path; });
        w.ActionAbrirGravacao->trigger();
    }
    RecordingLoader* loader() const { return w.findChild<RecordingLoader*>(); }
    // The same, waiting until the file is read.
    void open(const QString& path) {
        startOpening(path);
        QTRY_VERIFY_WITH_TIMEOUT(!loader(), 60000);
    }
    static QList<RecordingViewer*> openRecordings() {
        QList<RecordingViewer*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<RecordingViewer*>(top)) found << r;
        return found;
    }
};

// The readings of every channel in a record, as the kit sent them.
inline std::vector<std::vector<std::int32_t>> readingsOf(const SensorHistory& record,
                                                         std::size_t from = 0) {
    std::vector<std::vector<std::int32_t>> all(kSensorChannels);
    for (int c = 0; c < kSensorChannels; ++c)
        for (std::size_t k = from; k < record.history(c).size(); ++k)
            all[c].push_back(record.history(c).at(k));
    return all;
}

inline std::vector<std::vector<std::int32_t>> readingsOf(const std::vector<Poll>& polls) {
    std::vector<std::vector<std::int32_t>> all(kSensorChannels);
    for (const Poll& p : polls)
        for (std::size_t c = 0; c < p.size() && c < kSensorChannels; ++c) all[c].push_back(p[c]);
    return all;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline const QByteArray kHeader =
    "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n";
inline const QByteArray kEnglishHeader =
    "sample,time_s,channel0,channel1,channel2,channel3,channel4,channel5,channel6,channel7\n";
