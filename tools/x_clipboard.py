#!/usr/bin/env python3
"""Puts a text on the X clipboard of $DISPLAY and serves it until another client takes the
clipboard over (or --once: until it has been pasted once). Only the standard library: it
speaks the X11 protocol over the display's local socket.

scripts/screenshot types Chinese through it: Wine pastes the clipboard's UTF8_STRING exactly,
whereas Chinese characters sent as key events by xdotool are now and then lost under Wine.

    tools/x_clipboard.py TEXT &      (started in the background; prints "ready" when it owns it)
"""
import os
import socket
import struct
import sys


def pad(n):
    return (4 - n % 4) % 4


class X:
    def __init__(self, display):
        number = display.split(":", 1)[1].split(".", 1)[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self.recv(8)
        if head[0] != 1:
            raise SystemExit("x_clipboard: the display refused the connection")
        body = self.recv(struct.unpack_from("<H", head, 6)[0] * 4)
        self.id_base = struct.unpack_from("<I", body, 4)[0]
        vendor_len = struct.unpack_from("<H", body, 16)[0]
        formats = body[21]
        screen = 32 + vendor_len + pad(vendor_len) + 8 * formats
        self.root = struct.unpack_from("<I", body, screen)[0]
        self.pending = []  # events read while waiting for a reply

    def recv(self, n):
        data = b""
        while len(data) < n:
            part = self.sock.recv(n - len(data))
            if not part:
                raise SystemExit("x_clipboard: the display closed the connection")
            data += part
        return data

    def packet(self):
        p = self.recv(32)
        if p[0] == 1:  # a reply: its extra length follows
            p += self.recv(struct.unpack_from("<I", p, 4)[0] * 4)
        return p

    def request(self, opcode, data1, body):
        length = 1 + (len(body) + pad(len(body))) // 4
        self.sock.sendall(struct.pack("<BBH", opcode, data1, length) + body + b"\0" * pad(len(body)))

    def reply(self):
        while True:
            p = self.packet()
            if p[0] == 1:
                return p
            if p[0] == 0:
                raise SystemExit("x_clipboard: X error %d" % p[1])
            self.pending.append(p)

    def atom(self, name):
        raw = name.encode()
        self.request(16, 0, struct.pack("<Hxx", len(raw)) + raw)  # InternAtom
        return struct.unpack_from("<I", self.reply(), 8)[0]

    def event(self):
        return self.pending.pop(0) if self.pending else self.packet()


def main(argv):
    once = "--once" in argv
    args = [a for a in argv if a != "--once"]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    text = args[0].encode("utf-8")
    x = X(os.environ["DISPLAY"])
    window = x.id_base | 1
    # CreateWindow: an input-only window of our own, the owner of the selection.
    x.request(1, 0, struct.pack("<IIhhHHHHII", window, x.root, 0, 0, 1, 1, 0, 2, 0, 0))
    clipboard, targets = x.atom("CLIPBOARD"), x.atom("TARGETS")
    utf8, string, text_atom = x.atom("UTF8_STRING"), x.atom("STRING"), x.atom("TEXT")
    atom_type = 4  # XA_ATOM
    x.request(22, 0, struct.pack("<III", window, clipboard, 0))  # SetSelectionOwner
    x.request(23, 0, struct.pack("<I", clipboard))  # GetSelectionOwner: did we get it?
    if struct.unpack_from("<I", x.reply(), 8)[0] != window:
        raise SystemExit("x_clipboard: could not own the clipboard")
    print("ready", flush=True)
    while True:
        e = x.event()
        code = e[0] & 0x7F
        if code == 0:
            continue  # an error of a reply we did not wait for
        if code == 29:  # SelectionClear: someone else owns it now
            return 0
        if code != 30:  # SelectionRequest
            continue
        time, _, requestor, selection, target, prop = struct.unpack_from("<IIIIII", e, 4)
        if prop == 0:
            prop = target
        served = True
        if target == targets:
            data = struct.pack("<IIII", targets, utf8, string, text_atom)
            x.request(18, 0, struct.pack("<IIIBxxxI", requestor, prop, atom_type, 32, 4) + data)
        elif target in (utf8, string, text_atom):
            x.request(18, 0, struct.pack("<IIIBxxxI", requestor, prop, utf8, 8, len(text)) + text)
        else:
            served = False
        # SendEvent: SelectionNotify to the requestor (property None when refused).
        notify = struct.pack("<BxHIIIII", 31, 0, time, requestor, selection, target,
                             prop if served else 0) + b"\0" * 8
        x.request(25, 0, struct.pack("<II", requestor, 0) + notify)
        if once and served and target != targets:
            return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
