"""The crash reports a program left beside itself, with their frames symbolised.

A report (core/procutil/crash_report.hpp) names each frame as "#N  0xADDRESS  Module.exe+0xOFFSET". A frame is
symbolised from the module's debug information: DEBUG_DIR/<name>.debug as the shipped build splits it off
(cmake/ShippedProgram.cmake), else the module itself in DEBUG_DIR or beside the report (builds that keep the
debug information in the program). The address looked up is the debug file's ImageBase plus the offset, less one
for a return address, so that the line named is the call's and not the next one's.

    from crash_reports import crash_reports
    for text in crash_reports(program_dir, debug_dir):
        print(text)
"""
import os
import re
import shutil
import struct
import subprocess

FRAME = re.compile(r"^#(\d+)\s+0x[0-9a-fA-F]+\s+(\S+)\+0x([0-9a-fA-F]+)\s*$")
ADDR2LINE = {0x8664: "x86_64-w64-mingw32-addr2line", 0x14C: "i686-w64-mingw32-addr2line"}


def crash_reports(directory, debug_dir):
    """The text of every crash-*.txt in directory, by name, each followed by its frames symbolised."""
    names = sorted(name for name in os.listdir(directory) if re.fullmatch(r"crash-.*\.txt", name))
    return [_with_symbols(directory, name, debug_dir) for name in names]


def pe_image(path):
    """(ImageBase, machine) from the PE headers of a program, DLL or debug file; None when it is not one."""
    try:
        with open(path, "rb") as f:
            head = f.read(4096)
            if head[:2] != b"MZ" or len(head) < 0x40:
                return None
            pe = struct.unpack_from("<I", head, 0x3C)[0]
            f.seek(pe)
            header = f.read(24 + 32)
    except OSError:
        return None
    if len(header) < 24 + 32 or header[:4] != b"PE\0\0":
        return None
    machine = struct.unpack_from("<H", header, 4)[0]
    magic = struct.unpack_from("<H", header, 24)[0]
    if magic == 0x20B:  # PE32+
        return struct.unpack_from("<Q", header, 24 + 24)[0], machine
    if magic == 0x10B:  # PE32
        return struct.unpack_from("<I", header, 24 + 28)[0], machine
    return None


def _with_symbols(directory, name, debug_dir):
    with open(os.path.join(directory, name), encoding="utf-8-sig", errors="replace") as f:
        text = f.read().replace("\r\n", "\n")
    frames = []  # (index, module, offset)
    for line in text.split("\n"):
        match = FRAME.match(line)
        if match:
            frames.append((int(match.group(1)), match.group(2), int(match.group(3), 16)))

    by_module = {}
    for index, module, offset in frames:
        by_module.setdefault(module, []).append((index, offset))
    symbols = {}  # (module, index) -> [(function, place)], innermost first
    notes = []
    for module, entries in by_module.items():
        debug_file = _debug_file(module, directory, debug_dir)
        if not debug_file:
            continue
        found = _lookup(debug_file, entries)
        if isinstance(found, str):
            notes.append(found)
            continue
        for index, chain in found.items():
            symbols[(module, index)] = chain

    out = [f"== {name} ==", text.rstrip("\n"), "", "Symbols:"]
    for index, module, offset in frames:
        chain = symbols.get((module, index))
        if not chain:
            continue
        function, place = chain[0]
        out.append(f"#{index:<3}  {module}+0x{offset:x}  {function}  {place}")
        for function, place in chain[1:]:
            out.append(f"      inlined into {function}  {place}")
    if not symbols:
        out.append(f"(none: no debug information for these modules in {debug_dir} or {directory})")
    out.extend(notes)
    return "\n".join(out) + "\n"


def _debug_file(module, directory, debug_dir):
    """The file holding the module's debug information, else None. Names are matched without regard to case, as
    Windows names them."""
    stem = os.path.splitext(module)[0]
    for folder, wanted in ((debug_dir, stem + ".debug"), (debug_dir, module), (directory, module)):
        if not folder or not os.path.isdir(folder):
            continue
        for entry in os.listdir(folder):
            if entry.lower() == wanted.lower():
                return os.path.join(folder, entry)
    return None


def _lookup(debug_file, entries):
    """{frame index: [(function, file:line), ...]} for the (index, offset) entries of one module, or a note saying
    why there are none."""
    image = pe_image(debug_file)
    if not image:
        return f"(no symbols from {debug_file}: not a PE file)"
    image_base, machine = image
    tool = shutil.which(ADDR2LINE.get(machine, ""))
    if not tool:
        return f"(no symbols from {debug_file}: {ADDR2LINE.get(machine, 'addr2line')} not found)"
    # Frame 0 is the faulting instruction itself; every other is a return address, just after its call.
    addresses = [image_base + offset - (1 if index > 0 else 0) for index, offset in entries]
    result = subprocess.run([tool, "-a", "-f", "-C", "-i", "-e", debug_file, *(f"0x{a:x}" for a in addresses)],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        return f"(no symbols from {debug_file}: {result.stderr.strip()})"
    # With -a each answer starts with the address asked about, then a (function, place) pair per inlined level.
    answers = []
    for line in result.stdout.splitlines():
        if re.fullmatch(r"0x[0-9a-fA-F]+", line.strip()):
            answers.append([])
        elif answers:
            answers[-1].append(line.strip())
    found = {}
    for (index, _), lines in zip(entries, answers):
        chain = [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
        # Code without debug information (the static C++ runtime) answers "??" and a made-up place.
        chain = [(function, place) for function, place in chain if function != "??"]
        if chain:
            found[index] = chain
    return found
