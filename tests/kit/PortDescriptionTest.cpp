// The descriptions of the ports on a made-up device tree, as the kernel lays it
// out for USB adapters, USB boards and UARTs, and which of them are the same device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "TtyPortListing.h"

// Lets gtest print a PortDescription in a failed comparison, as one line with every field.
void PrintTo(const PortDescription& d, std::ostream* os) {
    *os << "{" << d.path << " | " << d.product << " | " << d.manufacturer << " | " << d.serialNumber
        << " | " << d.vendorId << ":" << d.productId << " | " << d.location << " if "
        << d.interface << " | " << d.byId << " | " << d.driver << "}";
}

namespace {

namespace fs = std::filesystem;
using Attributes = std::map<std::string, std::string>;

// Builds a small sysfs-like tree under a temporary root. Devices go in sys/devices, tty entries in
// sys/class/tty, link targets in sys/bus and sys/drivers, device nodes in dev, and named links in
// by-id.
class DeviceTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root's name carries the process id and the test name, so concurrent runs and
        // separate tests never share a tree. remove_all clears what an interrupted run left
        // behind.
        root = fs::temp_directory_path() /
               ("device-tree-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* d :
             {"sys/devices", "sys/class/tty", "sys/bus", "sys/drivers", "dev", "by-id"})
            fs::create_directories(root / d);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overloads keep a failed cleanup from throwing out of TearDown.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // A device of the tree, with its subsystem and driver links and its attributes.
    fs::path device(const std::string& at, const std::string& subsystem, const std::string& driver,
                    const Attributes& attributes = {}) {
        const fs::path dir = root / "sys/devices" / at;
        fs::create_directories(dir);
        fs::create_directories(root / "sys/bus" / subsystem);
        // The subsystem and driver are directory links whose targets carry the name. For example,
        // the interface at "1-1.4:1.0" links driver to sys/drivers/ftdi_sio, and the expected
        // driver is "ftdi_sio".
        fs::create_directory_symlink(root / "sys/bus" / subsystem, dir / "subsystem");
        // An empty driver name makes no driver link, as for the CH341 tty below.
        if (!driver.empty()) {
            fs::create_directories(root / "sys/drivers" / driver);
            fs::create_directory_symlink(root / "sys/drivers" / driver, dir / "driver");
        }
        // Each attribute is a file holding its text plus a newline. The expected values have no
        // newline, so the listing must strip it.
        for (const auto& [name, text] : attributes) std::ofstream(dir / name) << text << "\n";
        return dir;
    }

    // A tty entry whose "device" link leads to the device at, and its device node.
    void tty(const std::string& name, const std::string& at, const char* type = nullptr) {
        const fs::path dir = root / "sys/class/tty" / name;
        fs::create_directories(dir);
        fs::create_directory_symlink(root / "sys/devices" / at, dir / "device");
        if (type) std::ofstream(dir / "type") << type << "\n";
        // The device node is a one-byte regular file. Expected paths are this dev directory joined
        // with the tty name.
        std::ofstream(root / "dev" / name).put('\0');
    }

    void byId(const std::string& link, const std::string& node) {
        // The relative target resolves from by-id to the sibling dev directory, as
        // "../dev/ttyUSB0" does for the FTDI link.
        fs::create_symlink("../dev/" + node, root / "by-id" / link);
    }

    // An FTDI adapter's USB device, interface and port.
    void ftdiAdapter() {
        // Vendor, product, manufacturer and serial sit on the USB device at 1-1.4. The interface
        // number sits on its interface, and the tty sits one level lower on a usb-serial child.
        // The expected location is "1-1.4" and the interface "00".
        device("usb1/1-1/1-1.4", "usb", "usb",
               {{"idVendor", "0403"},
                {"idProduct", "6001"},
                {"product", "FT232R USB UART"},
                {"manufacturer", "FTDI"},
                {"serial", "A50285BI"}});
        device("usb1/1-1/1-1.4/1-1.4:1.0", "usb", "ftdi_sio", {{"bInterfaceNumber", "00"}});
        device("usb1/1-1/1-1.4/1-1.4:1.0/ttyUSB0", "usb-serial", "ftdi_sio");
        tty("ttyUSB0", "usb1/1-1/1-1.4/1-1.4:1.0/ttyUSB0");
        byId("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "ttyUSB0");
    }

    std::vector<PortDescription> listed() {
        std::vector<PortDescription> ports;
        // The listing is given three roots: the tty class directory, the node directory and the
        // by-id directory.
        appendTtyPortDescriptions({root / "sys/class/tty", root / "dev", root / "by-id"}, ports);
        return ports;
    }

    std::string dev(const std::string& name) const { return (root / "dev" / name).string(); }

    fs::path root;
};

// A port with only a path and a driver, and every USB field left empty, as expected for UARTs.
PortDescription described(std::string path, std::string driver) {
    PortDescription d;
    d.path = std::move(path);
    d.driver = std::move(driver);
    return d;
}

PortDescription usb(std::string path, std::string driver, std::string vendor, std::string product,
                    std::string productName, std::string manufacturer, std::string serial,
                    std::string location, std::string interface, std::string byId = {}) {
    PortDescription d = described(std::move(path), std::move(driver));
    d.vendorId = std::move(vendor);
    d.productId = std::move(product);
    d.product = std::move(productName);
    d.manufacturer = std::move(manufacturer);
    d.serialNumber = std::move(serial);
    d.location = std::move(location);
    d.interface = std::move(interface);
    d.byId = std::move(byId);
    return d;
}

TEST_F(DeviceTree, DescribesEachKindOfPortInTheListingsOrder) {
    ftdiAdapter();
    // A CDC ACM board: the tty hangs right below its interface.
    device("usb1/1-2", "usb", "usb",
           {{"idVendor", "2341"},
            {"idProduct", "0043"},
            {"product", "Arduino Uno"},
            {"manufacturer", "Arduino (www.arduino.cc)"},
            {"serial", "75830333"}});
    device("usb1/1-2/1-2:1.0", "usb", "cdc_acm", {{"bInterfaceNumber", "00"}});
    // Here the tty's device link is the interface itself, with no usb-serial child, yet the same
    // USB fields are expected.
    tty("ttyACM0", "usb1/1-2/1-2:1.0");
    // The third of a four-port chip's interfaces; this one has no serial number.
    device("usb1/1-3", "usb", "usb",
           {{"idVendor", "0403"}, {"idProduct", "6011"}, {"product", "Quad RS232-HS"}});
    device("usb1/1-3/1-3:1.2", "usb", "ftdi_sio", {{"bInterfaceNumber", "02"}});
    device("usb1/1-3/1-3:1.2/ttyUSB3", "usb-serial", "ftdi_sio");
    tty("ttyUSB3", "usb1/1-3/1-3:1.2/ttyUSB3");
    // A motherboard UART the firmware announces, of a known type, and an empty slot.
    device("pnp0/00:01", "pnp", "serial");
    // ttyS0, with type "4", appears in the expected list. ttyS1, with type "0", does not: a UART
    // of type 0 is left out.
    tty("ttyS0", "pnp0/00:01", "4");
    device("platform/serial8250", "platform", "serial8250");
    tty("ttyS1", "platform/serial8250", "0");
    // A UART as recent kernels lay it out: a port and a controller device of the
    // serial-base bus stand between the tty and the hardware.
    device("platform/serial8250/serial8250:0", "serial-base", "ctrl");
    device("platform/serial8250/serial8250:0/serial8250:0.2", "serial-base", "port");
    // The expected driver for ttyS2 is "serial8250", taken from the platform device above the
    // serial-base port and controller, not "port" or "ctrl".
    tty("ttyS2", "platform/serial8250/serial8250:0/serial8250:0.2", "4");
    byId("some-other-device", "ttyS0-elsewhere");  // leads nowhere

    // The expected order is ttyACM0, ttyS0, ttyS2, ttyUSB0, ttyUSB3. ttyUSB3's manufacturer and
    // serial are empty because its device has no such files. Only ttyUSB0 has a by-id link that
    // leads to an existing node.
    EXPECT_EQ(
        listed(),
        (std::vector<PortDescription>{
            usb(dev("ttyACM0"), "cdc_acm", "2341", "0043", "Arduino Uno",
                "Arduino (www.arduino.cc)", "75830333", "1-2", "00"),
            described(dev("ttyS0"), "serial"),
            described(dev("ttyS2"), "serial8250"),
            usb(dev("ttyUSB0"), "ftdi_sio", "0403", "6001", "FT232R USB UART", "FTDI", "A50285BI",
                "1-1.4", "00",
                (root / "by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0").string()),
            usb(dev("ttyUSB3"), "ftdi_sio", "0403", "6011", "Quad RS232-HS", "", "", "1-3", "02"),
        }));
    std::vector<std::string> names;
    appendTtySerialPorts(root / "sys/class/tty", root / "dev", names);
    ASSERT_EQ(names.size(), 5u);
    // The plain name listing must give the same five paths, in the same order, as the
    // descriptions.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(listed()[i].path, names[i]);
}

TEST_F(DeviceTree, AttributesThatAreMissingOrCannotBeReadAreLeftEmpty) {
    device("usb1/1-5", "usb", "usb", {{"idVendor", "1a86"}, {"idProduct", "7523"}});
    // A product that is a directory and a manufacturer that is a dangling link are both expected
    // as empty strings, not failures.
    fs::create_directory(root / "sys/devices/usb1/1-5/product");  // not a file
    fs::create_symlink(root / "nowhere", root / "sys/devices/usb1/1-5/manufacturer");
    // With no bInterfaceNumber file, the interface is expected to be empty.
    device("usb1/1-5/1-5:1.0", "usb", "ch341");            // no interface number
    device("usb1/1-5/1-5:1.0/ttyUSB0", "usb-serial", "");  // and no driver link
    tty("ttyUSB0", "usb1/1-5/1-5:1.0/ttyUSB0");
    // A tty whose device has no subsystem, driver or anything above it.
    fs::create_directories(root / "sys/devices/bare");
    // A device with no subsystem, driver or parent is still listed, with an empty driver.
    tty("ttyX0", "bare");
    EXPECT_EQ(listed(), (std::vector<PortDescription>{
                            usb(dev("ttyUSB0"), "ch341", "1a86", "7523", "", "", "", "1-5", ""),
                            described(dev("ttyX0"), ""),
                        }));
}

TEST_F(DeviceTree, AFileTheUserMayNotReadIsLeftEmpty) {
    // root bypasses file permissions, so only an ordinary user's run can check this.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; the ordinary user's run checks";
    ftdiAdapter();
    // An unreadable product file and an unlistable by-id directory empty only their own fields;
    // the serial number is still read.
    fs::permissions(root / "sys/devices/usb1/1-1/1-1.4/product", fs::perms::none);
    fs::permissions(root / "by-id", fs::perms::none);
    const auto ports = listed();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].product, "");
    EXPECT_EQ(ports[0].byId, "");
    EXPECT_EQ(ports[0].serialNumber, "A50285BI");
}

TEST(SameDevice, SerialNumberOrElseUsbPlaceAndInterface) {
    // Builds an FTDI port that differs only in serial, location, interface and product id, which
    // defaults to 6001.
    auto port = [](const char* path, const char* serial, const char* location,
                   const char* interface, const char* productId = "6001") {
        PortDescription d =
            usb(path, "ftdi_sio", "0403", productId, "", "", serial, location, interface);
        return d;
    };
    struct Row {
        const char* name;
        PortDescription before, after;
        bool same;
    };
    // The rows require two things. A shared non-empty serial counts only with the same interface.
    // Without serials on both sides, location, interface and product id must all match. A serial
    // on one side only never matches, and neither do two UARTs with no USB data.
    const Row rows[] = {
        {"same serial number, other place", port("/dev/ttyUSB0", "A1", "1-1", "00"),
         port("/dev/ttyUSB1", "A1", "1-2", "00"), true},
        {"other serial number, same place", port("/dev/ttyUSB0", "A1", "1-1", "00"),
         port("/dev/ttyUSB1", "B2", "1-1", "00"), false},
        {"one port of a multi-port chip is not another", port("/dev/ttyUSB0", "Q4", "1-3", "00"),
         port("/dev/ttyUSB1", "Q4", "1-3", "01"), false},
        {"a serial number only before", port("/dev/ttyUSB0", "A1", "1-1", "00"),
         port("/dev/ttyUSB1", "", "1-1", "00"), false},
        {"no serial number, same place and interface", port("/dev/ttyUSB0", "", "1-1", "00"),
         port("/dev/ttyUSB1", "", "1-1", "00"), true},
        {"no serial number, same place, another adapter",
         port("/dev/ttyUSB0", "", "1-1", "00", "6001"),
         port("/dev/ttyUSB1", "", "1-1", "00", "6015"), false},
        {"no serial number, other place", port("/dev/ttyUSB0", "", "1-1", "00"),
         port("/dev/ttyUSB1", "", "1-2", "00"), false},
        {"two UARTs the system knows nothing of", described("/dev/ttyS0", "serial"),
         described("/dev/ttyS1", "serial"), false},
    };
    // Each row is checked in both orders, so sameDevice must be symmetric.
    for (const Row& row : rows) {
        EXPECT_EQ(sameDevice(row.before, row.after), row.same) << row.name;
        EXPECT_EQ(sameDevice(row.after, row.before), row.same) << row.name << ", reversed";
    }
}

}  // namespace
