"""A small FTP server of our own that misbehaves on purpose, for the engine's fault tests.

Each --mode is one fault; every command line it receives is written to --log. Prints
"PORT <n>" once it listens on 127.0.0.1 and stops when its standard input closes.
"""
import argparse
import os
import select
import socket
import sys
import threading
import time

PAYLOAD = bytes(range(256)) * 4096  # 1 MiB served by RETR in the fault modes
# Names no entry of one folder may carry, each listed as a file among plain ones.
HOSTILE_NAMES = [b"../x", b"sub/x", b"/abs/x", b"nul\0hidden", b"back\\slash", b"cr\rname",
                 b".", b".."]
# A folder whose entries all try to leave it, among two plain files, for folder downloads.
HOSTILE_TREE_FILES = [b"../x", b"../../x", b"sub/x", b"/abs/x", b"..\\x", b"nul\0hidden"]
HOSTILE_TREE_FOLDER = b"../escape-folder"
DRIP_SECONDS = 0.25  # between two bytes of a dripping reply or listing
DRIP_BYTES = 200  # far longer than the client's time-outs allow


class Session:
    def __init__(self, control, args):
        self.control = control
        self.args = args
        self.reader = control.makefile("rb")
        self.passive = None
        self.active = None  # (host, port) named by EPRT
        self.type = "A"
        self.lists = 0

    def send(self, text):
        self.control.sendall(text.encode("latin-1") + b"\r\n")

    def log(self, line):
        with open(self.args.log, "a", encoding="latin-1") as out:
            out.write(line + "\n")

    def open_passive(self, host):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((host, 0))
        listener.listen(1)
        listener.settimeout(10)
        self.passive = listener
        return listener.getsockname()[1]

    def accept_data(self):
        if self.active is not None:
            return self.connect_active()
        data, _ = self.passive.accept()
        self.passive.close()
        self.passive = None
        return data

    def connect_active(self):
        host, port = self.active
        self.active = None
        if self.args.mode == "foreign-active":
            # A stranger reaches the client's data port first; the client must not take it.
            stranger = socket.create_connection((host, port), timeout=5,
                                                source_address=("127.0.0.2", 0))
            stranger.settimeout(5)
            try:
                if stranger.recv(1) == b"":
                    self.log("STRANGER REFUSED")
            except OSError:
                self.log("STRANGER REFUSED")
            stranger.close()
        return socket.create_connection((host, port), timeout=5)

    def run(self):
        mode = self.args.mode
        if mode == "garbage-greeting":
            self.control.sendall(b"hello, this is not ftp\r\n")
            self.wait_for_close()
            return
        if mode == "busy-greeting":
            self.send("421 too many users, try later")
            return
        if mode == "long-greeting":
            self.control.sendall(b"220" + b"x" * 100000)
            self.wait_for_close()
            return
        self.send("220 fault server ready")
        while True:
            line = self.reader.readline()
            if not line:
                return
            text = line.decode("latin-1").rstrip("\r\n")
            self.log(text)
            verb, _, argument = text.partition(" ")
            handler = getattr(self, "do_" + verb.upper(), None)
            if handler is None:
                self.send("502 not implemented")
            elif handler(argument) == "close":
                return

    def wait_for_close(self):
        while self.reader.readline():
            pass

    def do_USER(self, argument):
        if self.args.mode == "firewall" and argument == "fw":
            self.send("331 firewall password")
        else:
            self.send("331 password please")

    def do_PASS(self, argument):
        if self.args.mode == "account":
            self.send("332 account please")
        elif self.args.mode == "multiline-login":
            # Longer than the engine's 4095-character message, in lines within its bound.
            self.send("230-Welcome to the fault server.")
            for i in range(6):
                self.send(" " + chr(ord("a") + i) * 900)
            self.send("230 Logged in.")
        else:
            self.send("230 Logged in.")

    def do_ACCT(self, argument):
        self.send("230 account accepted" if argument == "anonymous" else "530 no such account")

    def do_SITE(self, argument):
        self.send("200 connected to " + argument)

    def do_OPEN(self, argument):
        self.send("200 connected to " + argument)

    def do_CWD(self, argument):
        if self.args.mode == "extra-reply":
            # A second reply nobody asked for, in the same segment as the first.
            self.control.sendall(b"250 folder changed\r\n550 and refused as well\r\n")
            return
        self.send("250 folder changed")

    def do_PWD(self, argument):
        if self.args.mode == "drip-reply":
            self.drip(self.control, b"257 \"" + b"/" * DRIP_BYTES + b"\" is the folder\r\n")
            return "close"
        self.send('257 "/" is the current folder')

    def drip(self, sink, data):
        try:
            for i in range(len(data)):
                sink.sendall(data[i:i + 1])
                # A peer that closes the connection ends the drip at once.
                started = time.monotonic()
                readable, _, _ = select.select([sink], [], [], self.args.drip_seconds)
                if readable and sink.recv(1, socket.MSG_PEEK) == b"":
                    return
                time.sleep(max(0.0, self.args.drip_seconds - (time.monotonic() - started)))
        except OSError:
            pass

    def do_TYPE(self, argument):
        self.type = argument
        self.send("200 type set")

    def do_NOOP(self, argument):
        self.send("200 ok")

    def do_ABOR(self, argument):
        self.send("225 nothing to abort")

    def do_QUIT(self, argument):
        self.send("221 bye")
        return "close"

    def do_EPSV(self, argument):
        if self.args.mode == "foreign-pasv":
            self.send("502 no extended passive")
            return
        self.send("229 Entering Extended Passive Mode (|||%d|)" % self.open_passive("127.0.0.1"))

    def do_PASV(self, argument):
        port = self.open_passive("127.0.0.1")
        host = "127.0.0.1"
        if self.args.mode == "foreign-pasv":
            # The reply names another host; a listener there notes any client that believes it.
            host = "127.0.0.2"
            threading.Thread(target=self.watch_foreign, args=(port,), daemon=True).start()
        self.send("227 Entering Passive Mode (%s,%d,%d)"
                  % (host.replace(".", ","), port // 256, port % 256))

    def watch_foreign(self, port):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.2", port))
        listener.listen(1)
        listener.settimeout(5)
        try:
            listener.accept()
            self.log("FOREIGN CONNECTION")
        except OSError:
            pass
        listener.close()

    def do_EPRT(self, argument):
        parts = argument.split("|")
        if len(parts) != 5 or parts[1] != "1":
            self.send("522 IPv4 only")
            return
        self.active = (parts[2], int(parts[3]))
        self.send("200 EPRT ok")

    def do_LIST(self, argument):
        self.lists += 1
        if self.args.mode == "slow-list":
            time.sleep(3)
        self.send("150 listing")
        data = self.accept_data()
        line = b"-rw-r--r-- 1 u g 5 Jan  5 12:34 %s\r\n"
        if self.args.mode == "hostile-names":
            for name in [b"plain.txt"] + HOSTILE_NAMES + [b"last.txt"]:
                data.sendall(line % name)
        elif self.args.mode == "hostile-tree":
            names = [b"plain.txt"] + HOSTILE_TREE_FILES + [b"last.txt"]
            listing = b"".join(line % name for name in names)
            listing += b"drwxr-xr-x 1 u g 0 Jan  5 12:34 %s\r\n" % HOSTILE_TREE_FOLDER
            data.sendall(listing)
        elif self.args.mode == "drip-list" and self.lists > self.args.plain_lists:
            self.drip(data, (line % b"one.txt") * (DRIP_BYTES // 40))
        else:
            data.sendall(line % b"one.txt")
        data.close()
        self.send("226 done")

    def do_RETR(self, argument):
        mode = self.args.mode
        content = PAYLOAD
        if mode == "capture":
            with open(os.path.join(self.args.root, argument), "rb") as source:
                content = source.read()
        self.send("150 Opening BINARY mode data connection for %s (%d bytes)"
                  % (argument, len(content)))
        data = self.accept_data()
        if mode == "short-retr":
            data.sendall(content[: len(content) // 2])
            data.close()
            self.send("226 sent")
            return
        if mode == "drop-retr":
            data.sendall(content[: len(content) // 2])
            data.close()
            self.control.close()
            return "close"
        if mode == "stall-retr":
            data.sendall(content[:1000])
            time.sleep(30)
            return "close"
        data.sendall(content)
        data.close()
        self.send("226 sent")

    def do_STOR(self, argument):
        if self.args.mode == "stor-452":
            self.send("452 insufficient storage")
            return
        self.send("150 receiving")
        data = self.accept_data()
        received = bytearray()
        while self.args.mode != "drop-stor" or len(received) < 10000:
            chunk = data.recv(65536)
            if not chunk:
                break
            received += chunk
        data.close()
        if self.args.mode == "drop-stor":
            data.close()
            self.control.close()
            return "close"
        if self.args.mode == "stor-552":
            self.send("552 exceeded storage allocation")
            return
        with open(os.path.join(self.args.root, "captured"), "wb") as out:
            out.write(received)
        self.send("226 stored")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--drip-seconds", type=float, default=DRIP_SECONDS,
                        help="between two bytes of a dripping reply or listing")
    parser.add_argument("--plain-lists", type=int, default=0,
                        help="listings served whole before the dripping ones")
    args = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    print("PORT %d" % listener.getsockname()[1], flush=True)

    def watch_parent():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    while True:
        control, _ = listener.accept()

        def serve(control=control):
            try:
                Session(control, args).run()
            except OSError:
                pass
            finally:
                control.close()

        threading.Thread(target=serve, daemon=True).start()


if __name__ == "__main__":
    main()
