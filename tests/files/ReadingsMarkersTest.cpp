// Markers in the readings files: written by the export and the recording's
// writer as lines of their own after the row of their sample, in either
// dialect, read back at the sample they name with their number and note, and
// never taken for a row; a file without markers reads as it always did.
#include <QBuffer>
#include <QtTest>
#include <string>

#include "CsvMarkerLine.h"
#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"

namespace {

// Any name but "pt" gives the English dialect; the data rows pass only "pt" and "en".
const CsvDialect* dialectNamed(const QString& name) {
    return name == "pt" ? &kPortugueseCsv : &kEnglishCsv;
}

// Five polls of eight readings, the last one short, markers at samples 0, 2, 2 and 4.
SensorHistory markedHistory(const std::string& note) {
    SensorHistory history;
    // Poll k gives channel c the reading 10k + c at 50(k + 1) ms. Poll 4 stops after channels 0 to
    // 2, so channels 3 and up hold four samples while the history still counts five rows.
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < (k == 4 ? 3 : kSensorChannels); ++c)
            history.append(c, 10 * k + c, 50 * (k + 1));
    // Markers are numbered in the order added, so samples 0, 2, 2 and 4 get numbers 1 to 4.
    // setNote(2, …) then notes the first marker at sample 2, and setNote(4, …) the one at sample
    // 4.
    for (const std::size_t sample : {0, 2, 2, 4}) history.markers().add(sample);
    history.markers().setNote(2, note);
    history.markers().setNote(4, "fim");
    return history;
}

// A failed write returns an empty array, so the comparisons fail on it rather than pass.
QByteArray written(const SensorHistory& history, const CsvDialect& dialect) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeReadingsCsv(buffer, history, {}, dialect)) return {};
    return buffer.data();
}

// Splitting text that ends in a newline leaves an empty last piece. Dropping empty pieces and
// adding '\n' back to each kept line gives the rows with their final newline, as the writer ends
// them.
QByteArray withoutMarkerLines(const QByteArray& text) {
    QByteArray rows;
    for (const QByteArray& line : text.split('\n'))
        if (!line.startsWith('#') && !line.isEmpty()) rows += line + '\n';
    return rows;
}

}  // namespace

class ReadingsMarkersTest : public QObject {
    Q_OBJECT
  private slots:
    // The "line" column expects the line of marker number 2, which sits at sample 2. It holds "#
    // ", the dialect's marker word and separator, then the sample, the number and the note cell,
    // which is empty without a note and quoted otherwise.
    void markersAreWrittenAndReadBack_data() {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QByteArray>("line");  // marker 2's line as written
        const QByteArray longNote(5000, 'n');
        for (const char* d : {"pt", "en"}) {
            const char sep = dialectNamed(d)->separator;
            const QByteArray word = QByteArray("# ") + csvMarkerWord(*dialectNamed(d)) + sep;
            // The dialect goes into each row's name, so the two passes of the loop give distinct
            // rows.
            const auto row = [&](const char* name) { return QByteArray(name) + " (" + d + ")"; };
            QTest::newRow(row("no note")) << d << QByteArray() << word + "2" + sep + "2" + sep;
            QTest::newRow(row("plain"))
                << d << QByteArray("vela acesa") << word + "2" + sep + "2" + sep + "\"vela acesa\"";
            // A note holding both separators is quoted, so neither dialect splits it into cells.
            QTest::newRow(row("both separators"))
                << d << QByteArray("a;b,c") << word + "2" + sep + "2" + sep + "\"a;b,c\"";
            // Each quote in the note is doubled inside the quoted cell, so "x" e "" is written as
            // """x"" e """"" with the outer quotes.
            QTest::newRow(row("quotes"))
                << d << QByteArray("\"x\" e \"\"")
                << word + "2" + sep + "2" + sep + "\"\"\"x\"\" e \"\"\"\"\"";
            // Each \n and \r turns into a space, so \r\n gives two spaces and the marker stays on
            // one line.
            QTest::newRow(row("line ends")) << d << QByteArray("um\ndois\r\ntrês")
                                            << word + "2" + sep + "2" + sep + "\"um dois  três\"";
            // The 5000-byte note is cut to 60 characters when it is set, so the line holds 60 n's.
            QTest::newRow(row("very long"))
                << d << longNote
                << word + "2" + sep + "2" + sep + "\"" + QByteArray(60, 'n') + "\"";
            // A note shaped like a marker line sits inside quotes after the cells, so it is read
            // back as a note and not as another marker.
            QTest::newRow(row("a hash and the word"))
                << d << QByteArray("# marca;1;1;")
                << word + "2" + sep + "2" + sep + "\"# marca;1;1;\"";
        }
    }
    void markersAreWrittenAndReadBack() {
        QFETCH(QString, dialect);
        QFETCH(QByteArray, note);
        QFETCH(QByteArray, line);
        const CsvDialect& d = *dialectNamed(dialect);
        const SensorHistory history = markedHistory(note.toStdString());
        const QByteArray text = written(history, d);
        const QList<QByteArray> lines = text.split('\n');
        // Each after the row of its sample: header, row 0, marker 1, rows 1 and 2, markers 2 and 3,
        // ...
        QCOMPARE(lines.size(), 1 + 5 + 4 + 1);
        // The indices run 0 header, 1 row 0, 2 marker 1, 3 and 4 rows 1 and 2, 5 and 6 markers 2
        // and 3, 7 and 8 rows 3 and 4, and 9 marker 4. Index 10 is the empty piece after the last
        // newline.
        QVERIFY(lines[2].startsWith("# "));
        QCOMPARE(lines[5], line);
        QVERIFY(lines[6].startsWith("# "));
        QVERIFY(lines[9].endsWith("\"fim\""));
        // The rows are those of the same history without markers, byte for byte.
        SensorHistory unmarked = markedHistory({});
        // Replacing the markers with an empty set, rather than only dropping notes, gives the
        // bytes that a file of the same readings without markers would have.
        unmarked.markers() = Markers();
        QCOMPARE(withoutMarkerLines(text), written(unmarked, d));

        const LoadedReadings read = parseReadingsCsv(text.toStdString());
        // The short last poll still counts as a row, and channel 3, which that poll skipped, reads
        // back with four samples.
        QCOMPARE(read.history.rows(), std::size_t{5});
        QCOMPARE(read.history.history(3).size(), std::size_t{4});
        // The comparison covers samples, numbers and notes as the history stored them, so the long
        // note is checked at its 60 kept characters.
        QVERIFY(read.history.markers().all() == history.markers().all());
    }

    // A recording numbers its rows from where it started: its markers name
    // those numbers, and come back at the history's own.
    void aRecordingsMarkersComeBackAtItsSamples() {
        // The rows are numbered 7185 to 7187, as a recording that started there would number them.
        std::string text = readingsCsvHeader(kEnglishCsv);
        for (std::size_t k = 7185; k < 7188; ++k) {
            ReadingsCsvLine line;
            line.sample = k;
            line.ms = 50 * k;
            for (auto& r : line.readings) r = 1;
            appendReadingsCsvLine(text, line, kEnglishCsv);
            // A marker may follow a later row than its own: this one names sample 7185 and comes
            // after row 7186.
            if (k == 7186) appendCsvMarkerLine(text, 7185, 4, "late note", kEnglishCsv);
        }
        appendCsvMarkerLine(text, 7187, 5, "", kEnglishCsv);
        // The parser takes the first row's number as firstSample and shifts each marker's sample
        // by it. So 7185 and 7187 come back as 0 and 2, with numbers and notes unchanged.
        const LoadedReadings read = parseReadingsCsv(text);
        QCOMPARE(read.firstSample, std::size_t{7185});
        const std::vector<Marker> expected{{0, 4, "late note"}, {2, 5, ""}};
        QVERIFY(read.history.markers().all() == expected);
    }

    void otherLinesThatStartWithAHashAreSkipped_data() {
        QTest::addColumn<QByteArray>("text");
        const QByteArray pt =
            "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
            "0;0,050;1;2;3;1;5;6;7;0\n";
        // The row after the comment is still read, so the comment is skipped and reading goes on.
        QTest::newRow("a comment") << pt + "# perfil: pêndulo\n1;0,100;1;2;3;1;5;6;7;0\n";
        // A line in the other dialect's marker form, with ',' between cells, is not taken as a
        // marker in this file.
        QTest::newRow("the other dialect's marker") << pt + "# marker,0,1,\"x\"\n";
        QTest::newRow("a hash alone") << pt + "#\n";
    }
    void otherLinesThatStartWithAHashAreSkipped() {
        QFETCH(QByteArray, text);
        const LoadedReadings read = parseReadingsCsv(text.toStdString());
        QVERIFY(read.history.rows() >= 1);
        QVERIFY(read.history.markers().empty());
    }

    void aBadMarkerNamesItsLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said");
        const QByteArray pt =
            "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
            "4;0,050;1;2;3;1;5;6;7;0\n"
            "5;0,100;1;2;3;1;5;6;7;0\n";
        QTest::newRow("before any row")
            << QByteArray(
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;"
                   "canal7\n# marca;0;1;\n")
            << "linha 2: a marca 1 está na amostra 0";
        QTest::newRow("a sample before the first row") << pt + "# marca;3;1;\n"
                                                       << "linha 4: a marca 1 está na amostra 3";
        QTest::newRow("a sample no row before it has") << pt + "# marca;6;1;\n"
                                                       << "linha 4: a marca 1 está na amostra 6";
        // When the sample is not a number, the message quotes the whole marker line.
        QTest::newRow("a word for the sample") << pt + "# marca;cinco;1;\n"
                                               << "linha 4: a marca \"# marca;cinco;1;\"";
        // Marker numbers start at 1, so 0 is refused.
        QTest::newRow("number 0") << pt + "# marca;5;0;\n"
                                  << "linha 4: a marca";
        // The note cell must be present even when it is empty, so a line without its last
        // separator is refused.
        QTest::newRow("no note cell") << pt + "# marca;5;1\n"
                                      << "linha 4: a marca";
        QTest::newRow("a quote left open") << pt + "# marca;5;1;\"nota\n"
                                           << "linha 4: a marca";
        QTest::newRow("a lone quote inside") << pt + "# marca;5;1;\"a\"b\"\n"
                                             << "linha 4: a marca";
        // This line is refused for its length alone, since its cells are otherwise well formed.
        QTest::newRow("a marker line of 5000 bytes")
            << pt + "# marca;5;1;\"" + QByteArray(5000, 'x') + "\"\n"
            << "linha 4: mais de 4096 caracteres";
    }
    // Only the start of the message is checked, that is, the line number and the cause. An
    // exception of any other type is not caught here.
    void aBadMarkerNamesItsLine() {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        try {
            (void)parseReadingsCsv(text.toStdString());
            QFAIL("the file was read");
        } catch (const std::runtime_error& e) {
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.startsWith(said), qPrintable(what));
        }
    }
};

QTEST_GUILESS_MAIN(ReadingsMarkersTest)
#include "ReadingsMarkersTest.moc"
