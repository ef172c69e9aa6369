"""The virtual kit's --log: one line a request frame, in the order received,
stamped with the wall clock; junk between frames is not a frame."""
import os
import subprocess
import sys
import tempfile
import time

import serial

program = sys.argv[1]


def exchange(port, request, reply_length):
    port.write(bytes(request))
    reply = port.read(reply_length)
    assert len(reply) == reply_length, f"{bytes(request).hex()}: short reply {reply.hex()}"


with tempfile.TemporaryDirectory() as folder:
    log = os.path.join(folder, "frames.log")
    before = time.time()
    kit = subprocess.Popen([program, "--log", log], stdout=subprocess.PIPE, text=True)
    try:
        path = kit.stdout.readline().strip()
        with serial.Serial(path, 38400, timeout=1) as port:
            exchange(port, [0xF0, 0x00], 1)
            exchange(port, [0x55, 0xF0, 0x11], 19)  # a junk byte before the frame
            exchange(port, [0xF0, 0x41, 0x00, 0x5A], 1)
            exchange(port, [0xF0, 0x40, 0x00], 2)
            exchange(port, [0xF0, 0x42, 0x01, 0x80], 1)
            exchange(port, [0xF0, 0x00], 1)
        # Written as each frame came, not when the kit ends.
        with open(log) as f:
            lines = f.read().splitlines()
    finally:
        kit.terminate()
        code = kit.wait(timeout=5)
    after = time.time()
    assert code == 0, f"the virtual kit ended with {code} on SIGTERM"
    commands = [line.split()[1] for line in lines]
    assert commands == ["00", "11", "41", "40", "42", "00"], lines
    times = [float(line.split()[0]) for line in lines]
    assert times == sorted(times), lines
    assert before - 0.01 <= times[0] and times[-1] <= after + 0.01, (before, lines, after)

    # A log that cannot be made stops the kit before it serves.
    refused = subprocess.run([program, "--log", folder], capture_output=True, text=True)
    assert refused.returncode == 1 and folder in refused.stderr, refused
print("ok")
