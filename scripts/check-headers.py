#!/usr/bin/env python3
"""Compiles every tracked header alone, so that a header which uses a name it does not include
fails even where each source happens to include it after what it needs.

Each header is compiled, as syntax only, with the flags (from compile_commands.json of the first
build folder that compiles such a source, precompiled headers left out) of a source that includes
it, the nearest to it first; a header no source includes takes those of a source of its own
folder or the nearest folder above.
A header that is the very first line of code of a source some build compiles alone (not in a
batch, nothing forced in before it) has been compiled alone by that build already, so it is
left out here.
Usage: scripts/check-headers.py JOBS BUILD_DIR..."""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def source_commands(build_dir):
    """Each compiled checkout source -> its compiler arguments without the output, its language
    and its folder of work."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    commands = {}
    for entry in entries:
        args = shlex.split(entry["command"])
        kept = []
        skip = False
        for arg in args[:-1]:
            if skip:
                skip = False
            elif arg in ("-o", "-c", "-MF", "-MT", "-MQ", "-include", "-Xclang"):
                skip = True
            elif arg not in ("-MD", "-MMD") and not arg.startswith("-Winvalid-pch"):
                kept.append(arg)
        for source in batched_sources(entry["file"]):
            source = os.path.relpath(source, root)
            if source.startswith("..") or source.startswith("build" + os.sep):
                continue
            language = "c" if source.endswith(".c") else "c++"
            commands.setdefault(source, (kept, language, entry["directory"]))
    return commands


def first_included(entry):
    """The checkout header a source compiled alone includes before any other code, or None."""
    path = entry["file"]
    if not os.path.isabs(path):
        path = os.path.join(entry["directory"], path)
    source = os.path.relpath(path, root)
    if source.startswith("..") or source.startswith("build" + os.sep):
        return None
    args = shlex.split(entry["command"])
    if "-include" in args:
        return None
    name = first_include_line(path)
    if name is None:
        return None
    quoted, name = name
    dirs = [os.path.dirname(path)] if quoted else []
    i = 0
    while i < len(args):
        arg = args[i]
        for flag in ("-I", "-isystem", "-iquote"):
            if arg == flag and i + 1 < len(args):
                if flag != "-iquote" or quoted:
                    dirs.append(args[i + 1])
                i += 1
            elif arg.startswith(flag) and len(arg) > len(flag) and flag != "-isystem":
                if flag != "-iquote" or quoted:
                    dirs.append(arg[len(flag):])
        i += 1
    for folder in dirs:
        candidate = os.path.join(entry["directory"], folder, name)
        if os.path.isfile(candidate):
            # The include faces are links into the checkout.
            return os.path.relpath(os.path.realpath(candidate), os.path.realpath(root))
    return None


def first_include_line(path):
    """(quoted, name) of the include that is a source's first line of code, or None."""
    in_comment = False
    with open(path, errors="replace") as f:
        for line in f:
            line = line.strip()
            while line:
                if in_comment:
                    end = line.find("*/")
                    if end < 0:
                        line = ""
                        break
                    line = line[end + 2:].strip()
                    in_comment = False
                elif line.startswith("/*"):
                    in_comment = True
                    line = line[2:]
                elif line.startswith("//"):
                    line = ""
                else:
                    break
            if not line:
                continue
            if line.startswith("#include \"") and line.count('"') >= 2:
                return True, line.split('"')[1]
            if line.startswith("#include <") and ">" in line:
                return False, line[len("#include <"):line.index(">")]
            return None
    return None


def batched_sources(path):
    """The sources a unity batch includes, or the source itself."""
    name = os.path.basename(path)
    if not (name.startswith("unity_") and name.endswith((".cxx", ".c"))):
        return [path]
    found = []
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("#include \""):
                found.append(line.split('"')[1])
    return found


def includes_of(source):
    """The quoted includes of a source, as written."""
    found = []
    with open(os.path.join(root, source), errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#include \""):
                found.append(line.split('"')[1])
            elif line.startswith("#include <") and ">" in line:
                found.append(line[len("#include <"):line.index(">")])
    return found


def distance(a, b):
    """How far apart two files are in the folder tree."""
    pa, pb = os.path.dirname(a).split(os.sep), os.path.dirname(b).split(os.sep)
    common = len(os.path.commonprefix([pa, pb]))
    return len(pa) + len(pb) - 2 * common


def command_for(header, commands, includers):
    users = includers.get(header)
    if users:
        return commands[min(users, key=lambda s: (distance(header, s), s))]
    folder = os.path.dirname(header)
    while True:
        here = sorted(s for s in commands if os.path.dirname(s) == folder)
        if here:
            return commands[here[0]]
        if not folder:
            return None
        folder = os.path.dirname(folder)


def includers_by_header(commands, headers):
    """Header -> the compiled sources that include it by a name that ends its path."""
    by_name = {}
    for header in headers:
        by_name.setdefault(os.path.basename(header), []).append(header)
    includers = {}
    for source in commands:
        for name in includes_of(source):
            for header in by_name.get(os.path.basename(name), []):
                if header == name or header.endswith(os.sep + name):
                    includers.setdefault(header, []).append(source)
    return includers


def check(header, command):
    args, language, directory = command
    with tempfile.NamedTemporaryFile("w", suffix=".c" if language == "c" else ".cpp") as unit:
        unit.write('#include "%s"\n' % os.path.join(root, header))
        unit.flush()
        result = subprocess.run(args + ["-fsyntax-only", "-x", language, unit.name],
                                cwd=directory, capture_output=True, text=True, errors="replace")
    return header, result.returncode, result.stderr


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    jobs = int(sys.argv[1])
    commands = {}
    compiled_alone = set()
    for build_dir in sys.argv[2:]:
        build_dir = os.path.abspath(build_dir)
        for source, command in source_commands(build_dir).items():
            commands.setdefault(source, command)
        with open(os.path.join(build_dir, "compile_commands.json")) as f:
            for entry in json.load(f):
                header = first_included(entry)
                if header and not header.startswith(".."):
                    compiled_alone.add(header)
    headers = subprocess.run(["git", "ls-files", "*.h"], cwd=root, capture_output=True,
                             text=True, check=True).stdout.split()
    includers = includers_by_header(commands, headers)
    work = [(h, command_for(h, commands, includers)) for h in headers
            if h not in compiled_alone]
    unchecked = [h for h, c in work if c is None]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for header, code, errors in pool.map(lambda w: check(*w), [w for w in work if w[1]]):
            if code != 0:
                failed += 1
                print("%s does not compile alone:\n%s" % (header, errors), flush=True)
    for header in unchecked:
        print("%s: no compiled source in its folder or above" % header)
    print("%d headers compiled alone, %d failed, %d without flags; %d compiled alone already "
          "as the first include of a source" %
          (len(work) - len(unchecked), failed, len(unchecked), len(compiled_alone.intersection(headers))))
    return 1 if failed or unchecked else 0


if __name__ == "__main__":
    sys.exit(main())
