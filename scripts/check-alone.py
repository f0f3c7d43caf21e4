#!/usr/bin/env python3
"""Compiles every checkout source alone, and then alone every tracked header that no source
starts with, as syntax only, so that a name used without its include fails even where the builds'
unity batches and precompiled headers supply it.

Each source is compiled with the flags of the build that compiles it (from compile_commands.json
of the first build folder that does, its batch's precompiled headers left out). What a source
starts with (its first include when that is its first line of code, then that header's first
include when only its guard comes before it, and so on) is precompiled once for the sources that
start the same way under the same flags: that header compiled alone followed by the rest of the
source is the source compiled alone. A header no source starts with is compiled with the flags
of a source that includes it, the nearest to it first, or else of a source of its own folder or
the nearest folder above. Every compiler call goes through the build's compiler cache launcher,
so a run after a small change compiles little.
A source that opens a unit of the build (the first of its batch, or a source of its own) with no
precompiled header forced in was compiled alone by the build itself, with these flags; when its
object is newer than everything it was made from, it is not compiled again.
Usage: scripts/check-alone.py JOBS BUILD_DIR..."""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Sources that start with the same header share it precompiled from this many on.
shared_first_header_min = 3


def compile_arguments(command):
    """A compile command's arguments without its output, its source and what it forces in."""
    args = shlex.split(command)
    kept = []
    skip = False
    for arg in args[:-1]:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ", "-include", "-include-pch", "-Xclang"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD") and not arg.startswith("-Winvalid-pch"):
            kept.append(arg)
    return kept


def launcher_of(build_dir):
    """The compiler cache launcher the build's own compiles go through, or nothing."""
    path = os.path.join(build_dir, "compiler_launcher.json")
    if not os.path.isfile(path):
        return []
    with open(path) as f:
        return json.load(f)


def built_files(build_dir):
    """Every file the build's default target is made from; the probes meant to fail are not."""
    listed = subprocess.run(["ninja", "-C", build_dir, "-t", "inputs", "all"], capture_output=True,
                            text=True, check=True).stdout.split("\n")
    return {os.path.normpath(os.path.join(build_dir, name)) for name in listed if name}


def unit_output(command):
    """The object a compile command writes, when no precompiled header is forced in, or None."""
    args = shlex.split(command)
    if any(arg in ("-include", "-include-pch") for arg in args) or "-o" not in args[:-1]:
        return None
    return args[args.index("-o") + 1]


def up_to_date(build_dir, objects):
    """The objects that their build made after the last change of anything they were made from
    (ninja's record of the files each one read)."""
    if not objects:
        return set()
    listed = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"] + objects,
                            capture_output=True, text=True, check=True).stdout.split("\n")
    fresh = set()
    current, newest, valid = None, 0.0, False

    def close():
        path = os.path.join(build_dir, current)
        if valid and os.path.isfile(path) and os.path.getmtime(path) >= newest:
            fresh.add(current)

    for line in listed:
        if line and not line.startswith(" "):
            if current is not None:
                close()
            current = line.split(": ")[0]
            newest, valid = 0.0, line.endswith("(VALID)")
        elif line.strip() and current is not None:
            dep = os.path.join(build_dir, line.strip())
            newest = max(newest, os.path.getmtime(dep) if os.path.exists(dep) else float("inf"))
    if current is not None:
        close()
    return fresh


def source_commands(build_dir):
    """Each compiled checkout source -> (arguments, language, folder of work, build folder), and
    the sources the build itself compiles alone: those that open a unit (a batch or a source of
    its own) which no precompiled header starts."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    built = built_files(build_dir)
    entries = [entry for entry in entries
               if os.path.normpath(os.path.join(entry["directory"], entry["file"])) in built]
    outputs = [unit_output(entry["command"]) for entry in entries]
    fresh = up_to_date(build_dir, [output for output in outputs if output])
    commands = {}
    built_alone = set()
    for entry in entries:
        kept = compile_arguments(entry["command"])
        opens_unit = unit_output(entry["command"]) in fresh
        for source in batched_sources(entry["file"]):
            source = os.path.relpath(source, root)
            if source.startswith("..") or source.startswith("build" + os.sep):
                opens_unit = False
                continue
            language = "c" if source.endswith(".c") else "c++"
            if source not in commands and opens_unit:
                built_alone.add(source)
            opens_unit = False
            commands.setdefault(source, (kept, language, entry["directory"], build_dir))
    return commands, built_alone


def search_folders(command, quoted, including):
    """The folders an include is looked for in, in the compiler's order."""
    args, _, directory, _ = command
    own, system = [], []
    i = 0
    while i < len(args):
        arg, value = args[i], None
        for flag in ("-iquote", "-isystem", "-I"):
            if arg == flag and i + 1 < len(args):
                value = args[i + 1]
                i += 1
            elif arg.startswith(flag) and len(arg) > len(flag):
                value = arg[len(flag):]
            if value is not None:
                if flag == "-isystem":
                    system.append(value)
                elif flag == "-I" or quoted:
                    own.append(value)
                break
        i += 1
    near = [os.path.dirname(including)] if quoted else []
    return [(os.path.join(directory, f), False) for f in near + own] + \
        [(os.path.join(directory, f), True) for f in system]


def lead_chain(source, command):
    """What a source compiled alone starts with: its first include when that is its first line of
    code, then that header's first include when only its guard comes before it, and so on, as
    (what a wrapper includes, the checkout header or None) pairs. A header outside the checkout
    ends the chain."""
    chain = []
    path = os.path.join(root, source)
    seen = set()
    while True:
        line = first_include_line(path, allow_guard=bool(chain))
        if line is None:
            return chain
        quoted, name = line
        found = None
        for folder, system in search_folders(command, quoted, path):
            candidate = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(candidate):
                found = (candidate, system)
                break
        if found is None or found[1]:
            # A system header, included as the source's code includes it, so that it stays one.
            chain.append(("<%s>" % name, None))
            return chain
        real = os.path.relpath(os.path.realpath(found[0]), os.path.realpath(root))
        if real.startswith("..") or real in seen:
            return chain
        seen.add(real)
        chain.append(('"%s"' % found[0], real))
        path = found[0]


def first_include_line(path, allow_guard=False):
    """(quoted, name) of the include that is a file's first line of code (in a header, after its
    include guard or #pragma once when allow_guard), or None."""
    in_comment = False
    guard = None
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
            words = line.split()
            if allow_guard and guard is None and words[:2] == ["#pragma", "once"]:
                continue
            if allow_guard and guard is None and len(words) == 2 and words[0] == "#ifndef":
                guard = words[1]
                continue
            if guard is not None and guard != "":
                if words[:2] != ["#define", guard]:
                    return None
                guard = ""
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


def run(args, directory):
    result = subprocess.run(args, cwd=directory, capture_output=True, text=True, errors="replace")
    return result.returncode, result.stderr


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.isfile(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def work_folder(command):
    return os.path.join(command[3], "alone")


def precompilable(command):
    """Only Clang's precompiled headers can be taken from the compiler cache whatever the times
    of the files they were made from."""
    return command[1] == "c++" and "clang" in os.path.basename(command[0][0])


def precompile(group):
    """Precompiles what sources start with; returns (its name, exit code, errors, pch path)."""
    written, real, command, _ = group
    args, _, directory, build_dir = command
    key = hashlib.md5(("%s|%s" % (written, args)).encode()).hexdigest()
    wrapper = os.path.join(work_folder(command), "first", key + ".h")
    pch = wrapper + ".pch"
    write_if_changed(wrapper, "#include %s\n" % written)
    code, errors = run(launcher_of(build_dir) + args +
                       ["-Xclang", "-fno-pch-timestamp", "-x", "c++-header", wrapper, "-o", pch],
                       directory)
    return real or written, code, errors, pch


def check_source(source, command, pch):
    args, language, directory, build_dir = command
    forced = ["-include-pch", pch] if pch else []
    code, errors = run(launcher_of(build_dir) + args + forced +
                       ["-fsyntax-only", "-x", language, os.path.join(root, source)], directory)
    return source, code, errors


def check_header(header, command):
    args, language, directory, build_dir = command
    suffix = ".c" if language == "c" else ".cpp"
    unit = os.path.join(work_folder(command), "headers", header + suffix)
    write_if_changed(unit, '#include "%s"\n' % os.path.join(root, header))
    code, errors = run(launcher_of(build_dir) + args + ["-fsyntax-only", "-x", language, unit],
                       directory)
    return header, code, errors


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    jobs = int(sys.argv[1])
    commands = {}
    built_alone = set()
    for build_dir in sys.argv[2:]:
        found, alone = source_commands(os.path.abspath(build_dir))
        for source, command in found.items():
            if source not in commands:
                commands[source] = command
                if source in alone:
                    built_alone.add(source)
    # The build compiled these alone, with the same flags; what they start with counts as
    # compiled alone too.
    to_check = sorted(set(commands) - built_alone)

    # What a source starts with is compiled once, precompiled, for the sources that start the
    # same way under the same flags, when there are enough of them; each takes the outermost such
    # header of its chain.
    chains = {}
    counts = {}
    first_headers = set()
    for source, command in sorted(commands.items()):
        chains[source] = lead_chain(source, command)
        first_headers.update(real for _, real in chains[source] if real)
    for source in to_check:
        command = commands[source]
        if precompilable(command):
            for written, _ in chains[source]:
                key = (written, tuple(command[0]), command[2])
                counts[key] = counts.get(key, 0) + 1
    groups = {}
    for source in to_check:
        command = commands[source]
        for written, real in chains[source] if precompilable(command) else []:
            key = (written, tuple(command[0]), command[2])
            if counts[key] >= shared_first_header_min:
                groups.setdefault(key, (written, real, command, []))[3].append(source)
                break
    shared = list(groups.values())

    failed = 0
    pch_of = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        built = pool.map(precompile, shared)
        for group, (header, code, errors, pch) in zip(shared, built):
            if code != 0:
                # Its sources are still compiled alone below, each showing the same fault.
                failed += 1
                print("%s does not compile alone:\n%s" % (header, errors), flush=True)
                continue
            for source in group[3]:
                pch_of[source] = pch
        for source, code, errors in pool.map(
                lambda s: check_source(s, commands[s], pch_of.get(s)), to_check):
            if code != 0:
                failed += 1
                print("%s does not compile alone:\n%s" % (source, errors), flush=True)
        # Gigabytes together; the compiler cache keeps them for the next run.
        for pch in set(pch_of.values()):
            os.remove(pch)

        headers = subprocess.run(["git", "ls-files", "*.h"], cwd=root, capture_output=True,
                                 text=True, check=True).stdout.split()
        includers = includers_by_header(commands, headers)
        work = [(h, command_for(h, commands, includers)) for h in headers
                if h not in first_headers]
        unchecked = [h for h, c in work if c is None]
        for header, code, errors in pool.map(lambda w: check_header(*w),
                                             [w for w in work if w[1]]):
            if code != 0:
                failed += 1
                print("%s does not compile alone:\n%s" % (header, errors), flush=True)
    for header in unchecked:
        print("%s: no compiled source in its folder or above" % header)
    print("%d sources compiled alone besides the %d that the builds compile alone (%d of them "
          "after what %d or more start with, precompiled: %d headers); %d headers compiled alone "
          "besides the %d that sources start with, %d without flags; %d failed" %
          (len(to_check), len(built_alone), len(pch_of), shared_first_header_min, len(shared),
           len(work) - len(unchecked), len(first_headers.intersection(headers)), len(unchecked),
           failed))
    return 1 if failed or unchecked else 0


if __name__ == "__main__":
    sys.exit(main())
