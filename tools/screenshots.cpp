// Takes the README's screenshots from the real window, talking to the virtual kit:
// screenshots <folder> writes page0.png .. page3.png there; cursor.png: the
// sensor page with the chart's cursor over live readings; and selector.png: the
// port selector open on an example USB adapter, made up for the picture.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cerrno>

#include "LampPanel.h"
#include "Main.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKitPort.h"

namespace {

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window with the chart's cursor three quarters along the plot. The tooltip
// is a window of its own, so it is painted onto the window's picture.
void saveWithCursor(TFormMain& window, const QString& path) {
    SensorChart* chart = window.ChartSensores;
    const QRect plot = chart->axisRect()->rect();
    const QPointF at(plot.left() + plot.width() * 3 / 4, plot.top() + plot.height() / 3);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    wait(300);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            painter.drawPixmap(window.mapFromGlobal(w->pos()), w->grab());
    painter.end();
    picture.save(path);
}

// The virtual kit's facility listing one example adapter instead of the machine's
// ports, so that the picture is the same on every machine; the example cannot
// be opened, and no real device is touched.
class ExampleAdapter : public VirtualKitPort {
  public:
    static constexpr const char* kPath = "/dev/ttyUSB0";

    ExampleAdapter() : VirtualKitPort(makeSystemSerialPort()) {}

    void open(const std::string& name) override {
        if (name == kPath) throw ESerialError::fromErrno(ENOENT);
        VirtualKitPort::open(name);
    }
    void appendPortNames(std::vector<std::string>& names) override { names.push_back(kPath); }
    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        PortDescription port;
        port.path = kPath;
        port.product = "FT232R USB UART";
        port.manufacturer = "FTDI";
        port.serialNumber = "A50285BI";
        port.vendorId = "0403";
        port.productId = "6001";
        port.location = "1-1.4";
        port.interface = "00";
        port.byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        port.driver = "ftdi_sio";
        ports.push_back(port);
    }
};

// The window with the port selector open; the list is a window of its own.
void saveWithSelectorOpen(TFormMain& window, const QString& path) {
    // The list opens with the selected entry over the selector: the first one
    // selected keeps the whole list inside the window's picture.
    window.ComboBoxSerial->setCurrentIndex(0);
    window.ComboBoxSerial->showPopup();
    wait(300);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    QWidget* list = window.ComboBoxSerial->view()->window();
    painter.drawPixmap(window.mapFromGlobal(list->pos()), list->grab());
    painter.end();
    picture.save(path);
    window.ComboBoxSerial->hidePopup();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    const QDir folder(argc > 1 ? argv[1] : ".");
    TFormMain window([] { return std::make_unique<TKit>(std::make_unique<ExampleAdapter>()); },
                     {VirtualKitPort::kName});
    window.show();
    window.ComboBoxSerial->setCurrentIndex(window.ComboBoxSerial->findText(VirtualKitPort::kName));
    window.ComboBoxSerialChange();
    wait(600);
    window.grab().save(folder.filePath("page0.png"));
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
    wait(100);
    window.grab().save(folder.filePath("page1.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.GroupBoxServo[0]->toggle()->click();
    for (int step = 0; step < 8; ++step) {
        window.GroupBoxServo[0]->position()->setValue(30 * step);
        wait(1000);
    }
    window.grab().save(folder.filePath("page2.png"));
    saveWithCursor(window, folder.filePath("cursor.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    for (int lamp : {0, 2, 3, 6}) window.PanelSaidaDigitalILed[lamp]->clicked();
    window.GroupBoxServo[2]->toggle()->click();
    window.GroupBoxServo[2]->position()->setValue(170);
    wait(800);
    window.grab().save(folder.filePath("page3.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageIntroduction);
    saveWithSelectorOpen(window, folder.filePath("selector.png"));
    return 0;
}
