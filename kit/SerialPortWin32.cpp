// The serial facility on Win32 communication functions, and the port listing
// from the registry's table of serial ports.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "ReadAheadSerialPort.h"

namespace {

constexpr DWORD kWriteTimeoutMs = 1000;  // a device that takes no byte for this long is stuck
// Aborts transfers in progress and clears both queues.
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// The system's own text for a Win32 error, without trailing blanks, breaks and stops.
std::string win32ErrorText(DWORD error) {
    char* buffer = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text(buffer ? buffer : "", n);
    LocalFree(buffer);
    return trimmedDescription(text);
}

[[noreturn]] void raiseError(DWORD error) {
    throw ESerialError(static_cast<int>(error), win32ErrorText(error));
}

[[noreturn]] void raiseLastError() {
    raiseError(GetLastError());
}

// "COM" in any letter case followed by a number of 1 or more names the device \\.\COMn.
std::string deviceName(const std::string& name) {
    if (name.size() < 4) return name;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return name;
    unsigned long number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
        number = number * 10 + static_cast<unsigned long>(name[i] - '0');
        if (number > 1000000) return name;
    }
    if (number < 1) return name;
    return "\\\\.\\COM" + std::to_string(number);
}

class Win32SerialPort final : public ReadAheadSerialPort {
  public:
    ~Win32SerialPort() override {
        try {
            close();
        } catch (const ESerialError&) {
            // close has released the device already.
        }
    }

    bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }

    void open(const std::string& name) override {
        // No sharing: a port that another program holds fails with access denied.
        HANDLE h = CreateFileA(deviceName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) raiseLastError();
        handle_ = h;
        EscapeCommFunction(handle_, SETRTS);
        EscapeCommFunction(handle_, SETDTR);
        try {
            // The time-outs are ours from the open on, not the device's: a read must
            // return at once even when configure is refused and the port stays open.
            setReadWait(0);
            purge();
        } catch (...) {
            release();
            throw;
        }
    }

    void configure(int baud, int dataBits, Parity parity, int stopBitsCode, bool softwareFlow,
                   bool hardwareFlow) override {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!GetCommState(handle_, &dcb)) raiseLastError();
        dcb.BaudRate = static_cast<DWORD>(baud);
        dcb.ByteSize = static_cast<BYTE>(dataBits);
        dcb.Parity = parity == Parity::None  ? NOPARITY
                     : parity == Parity::Odd ? ODDPARITY
                                             : EVENPARITY;
        dcb.fParity = parity != Parity::None;
        dcb.StopBits = stopBitsCode == 0 ? ONESTOPBIT : TWOSTOPBITS;
        dcb.fBinary = TRUE;  // every byte value passes, no end-of-file character
        dcb.fOutxCtsFlow = hardwareFlow;
        dcb.fRtsControl = hardwareFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = softwareFlow;
        dcb.fInX = softwareFlow;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        if (!SetCommState(handle_, &dcb)) raiseLastError();
        setReadWait(0);
    }

    void close() override {
        if (!isOpen()) return;
        // The device is released whatever the discard gives; its failure is raised afterwards.
        const DWORD flushError = PurgeComm(handle_, kPurgeAll) ? 0 : GetLastError();
        EscapeCommFunction(handle_, CLRRTS);
        EscapeCommFunction(handle_, CLRDTR);
        release();
        if (flushError != 0) raiseError(flushError);
    }

    void sendByte(std::uint8_t value) override {
        if (!isOpen()) throw notConnectedError();
        DWORD written = 0;
        if (!WriteFile(handle_, &value, 1, &written, nullptr)) raiseLastError();
        if (written != 1) throw timeoutError();
    }

    void purge() override {
        readAhead_.clear();
        if (!PurgeComm(handle_, kPurgeAll)) raiseLastError();
    }

    // A pulled-out adapter fails like any other call here; the panel reconnects
    // through the user's pick.
    bool hasVanished() const override { return false; }

    void appendPortNames(std::vector<std::string>& names) override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", 0, KEY_READ,
                          &key) != ERROR_SUCCESS)
            return;
        for (DWORD index = 0;; ++index) {
            char valueName[256];
            DWORD nameLength = sizeof valueName;
            BYTE data[256];
            DWORD dataLength = sizeof data - 1;
            DWORD type = 0;
            const LONG r = RegEnumValueA(key, index, valueName, &nameLength, nullptr, &type, data,
                                         &dataLength);
            if (r == ERROR_NO_MORE_ITEMS) break;
            if (r != ERROR_SUCCESS || type != REG_SZ) continue;
            data[dataLength] = 0;
            names.emplace_back(reinterpret_cast<const char*>(data));
        }
        RegCloseKey(key);
    }

    // The registry's table gives names only; what stands behind them is not read here.
    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        std::vector<std::string> names;
        appendPortNames(names);
        for (auto& name : names) {
            PortDescription port;
            port.path = std::move(name);
            ports.push_back(std::move(port));
        }
    }

  private:
    void release() {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        readAhead_.clear();
    }

    // A read then waits at most ms for its first byte; 0 makes it return at once.
    void setReadWait(DWORD ms) {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = MAXDWORD;
        if (ms > 0) {
            // Documented combination: return as soon as one byte is there, or after ms.
            timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
            timeouts.ReadTotalTimeoutConstant = ms;
        }
        timeouts.WriteTotalTimeoutConstant = kWriteTimeoutMs;
        if (!SetCommTimeouts(handle_, &timeouts)) raiseLastError();
    }

    void waitForInput(int timeoutMs) override {
        if (timeoutMs <= 0) return;
        setReadWait(static_cast<DWORD>(timeoutMs));
        std::uint8_t first = 0;
        DWORD got = 0;
        const BOOL ok = ReadFile(handle_, &first, 1, &got, nullptr);
        const DWORD error = ok ? 0 : GetLastError();
        setReadWait(0);
        if (!ok) raiseError(error);
        if (got == 1) readAhead_.push_back(first);
    }

    void fetchAvailable() override {
        std::uint8_t chunk[256];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(handle_, chunk, sizeof chunk, &got, nullptr)) raiseLastError();
            if (got == 0) return;
            readAhead_.insert(readAhead_.end(), chunk, chunk + got);
        }
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<SerialPort> makeSystemSerialPort() {
    return std::make_unique<Win32SerialPort>();
}
