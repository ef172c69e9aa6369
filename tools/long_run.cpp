// Pictures of a long run for the README: long_run <folder> writes long-run.png,
// the sensor page in continuous mode after 22 000 polls of the virtual kit, and
// lanes.png, the same with "Faixas" checked and the cursor's tooltip over the
// plot. The history is filled with the virtual kit's own readings, a poll every
// 50 ms of its clock, and the window then polls the running virtual kit live.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

#include "BoardModel.h"
#include "Language.h"
#include "Main.h"
#include "SensorChart.h"
#include "VirtualKitPort.h"

namespace {

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The sensor page, with the cursor's tooltip painted in where it shows.
QPixmap sensorPage(TFormMain& window) {
    QWidget* page = window.TabSheetSensores;
    QPixmap picture = page->grab();
    QPainter painter(&picture);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "CursorTip" && w->isVisible())
            painter.drawPixmap(page->mapFromGlobal(w->pos()), w->grab());
    return picture;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    const QDir folder(argc > 1 ? argv[1] : ".");
    installLanguage(application, PanelLanguage::Portuguese);
    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        QStringList{VirtualKitPort::kName});
    window.show();
    window.ComboBoxSerial->setCurrentIndex(window.ComboBoxSerial->findText(VirtualKitPort::kName));
    window.ComboBoxSerialChange();
    SensorChart& chart = *window.ChartSensores;
    const BoardModel board;
    for (int poll = 0; poll < 22000; ++poll) {
        const auto readings = board.readings(poll * 0.05);
        for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, readings[c]);
    }
    window.RadioButtonSensorContinuo->setChecked(true);
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    wait(2000);
    sensorPage(window).save(folder.filePath("long-run.png"));

    window.CheckBoxSensoresFaixas->setChecked(true);
    wait(1000);
    const QRect plot = chart.axisRect()->rect();
    const QPointF at(plot.left() + plot.width() * 0.6, plot.top() + plot.height() * 0.3);
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    wait(300);
    sensorPage(window).save(folder.filePath("lanes.png"));
    return 0;
}
