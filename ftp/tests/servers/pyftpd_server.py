"""A pyftpdlib server on a loopback address and a free port for the FTP tests and benchmark.

Prints "PORT <n>" once it listens and stops when its standard input closes, so it never
outlives the test that started it.
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1", choices=["127.0.0.1", "::1"])
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0, help="0: any free port")
    parser.add_argument("--user", action="append", default=[],
                        help="name:password:permissions")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second each way")
    parser.add_argument("--log", help="file that receives every command line, one a line")
    parser.add_argument("--banner", help="the greeting's text after 220")
    parser.add_argument("--refuse-filtered-list", action="store_true",
                        help="answer 550 to LIST with an argument")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    for entry in args.user:
        name, password, perm = entry.split(":", 2)
        authorizer.add_user(name, password, args.root, perm=perm)

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a") as log:
                    log.write(("PASS ****" if cmd == "PASS" else line) + "\n")
            if args.refuse_filtered_list and cmd == "LIST" and arg and not arg.startswith("-"):
                self.respond("550 Listing of single names refused.")
                return
            super().pre_process_command(line, cmd, arg)

    if args.banner:
        Handler.banner = args.banner

    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    Handler.auth_failed_timeout = 0  # refused logins answer at once, keeping the tests short
    if args.throttle:
        class Throttled(ThrottledDTPHandler):
            read_limit = args.throttle
            write_limit = args.throttle
        Handler.dtp_handler = Throttled

    server = FTPServer((args.host, args.port), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch_parent():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.WARNING)
    main()
