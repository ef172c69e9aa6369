"""Talks to the standalone virtual kit with pyserial, as another client would."""
import subprocess
import sys

import serial

program = sys.argv[1]
kit = subprocess.Popen([program], stdout=subprocess.PIPE, text=True)
try:
    path = kit.stdout.readline().strip()
    with serial.Serial(path, 38400, bytesize=8, parity="N", stopbits=1, timeout=1) as port:
        port.write(bytes([0xF0, 0x00]))
        assert port.read(1) == b"\xf1", "no acknowledge to the ping"
        port.write(bytes([0xF0, 0x11]))
        reply = port.read(19)
        assert len(reply) == 19, f"short sensor reply: {reply.hex()}"
        assert reply[:2] == b"\x00\x10", f"length prefix {reply[:2].hex()}"
        assert reply[-1] == 0xF1, f"acknowledge {reply[-1]:#x}"
        values = [reply[2 + 2 * i] * 256 + reply[3 + 2 * i] for i in range(8)]
        assert all(v <= 1023 for v in values), values
        assert values[3] in (0, 1) and values[7] in (0, 1), values
finally:
    kit.terminate()
    code = kit.wait(timeout=5)
assert code == 0, f"the virtual kit ended with {code} on SIGTERM"
print("ok")
