#!/usr/bin/env python3
"""What an installer leaves in a Wine prefix: its files and its registry.

wine-prefix-state.py save WINE_RUN PREFIX STATE.json
    records every file and folder of the prefix's drive C: and every key and
    value of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE\\Software.
wine-prefix-state.py compare BEFORE.json AFTER.json
    lists what AFTER has that BEFORE had not, or lacks, and fails if there is
    anything. Windows Installer's own stores, which every Windows has and
    which Wine makes at the first install, may appear, but only empty.
"""
import json
import os
import subprocess
import sys
import tempfile

IGNORED_KEYS = (
    # Wine rewrites its own settings in every session,
    "HKEY_CURRENT_USER\\Software\\Wine",
    # and lists the host's network cards once a program asks for them.
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards",
    "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards",
)
INSTALLER_KEYS = (
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Installer",
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer",
)
INSTALLER_FOLDERS = ("windows/Installer/", "AppData/Roaming/Microsoft/Installer/")


def windows_path(path):
    # Wine's drive Z: is the Unix root.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_registry(wine_run, prefix, root):
    """{key: sorted value lines} of one exported registry tree."""
    with tempfile.TemporaryDirectory() as folder:
        export = os.path.join(folder, "export.reg")
        subprocess.run([wine_run, prefix, "reg", "export", root, windows_path(export), "/y"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(export, encoding="utf-16") as file:
            text = file.read()
    keys, key, line_so_far = {}, None, ""
    for line in text.splitlines():
        line = line_so_far + line.strip()
        line_so_far = ""
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1]
            keys[key] = []
        elif line.endswith("\\"):  # a long value goes on on the next line
            line_so_far = line[:-1]
        elif line and key is not None:
            keys[key].append(line)
    return {k: sorted(v) for k, v in keys.items() if not k.startswith(IGNORED_KEYS)}


def save(wine_run, prefix, state_file):
    drive = os.path.join(prefix, "drive_c")
    files = []
    for folder, subfolders, names in os.walk(drive):
        relative = os.path.relpath(folder, drive)
        files += [os.path.normpath(os.path.join(relative, name)) + "/" for name in subfolders]
        files += [os.path.normpath(os.path.join(relative, name)) for name in names]
    registry = read_registry(wine_run, prefix, "HKEY_CURRENT_USER")
    registry.update(read_registry(wine_run, prefix, "HKEY_LOCAL_MACHINE\\Software"))
    with open(state_file, "w", encoding="utf-8") as file:
        json.dump({"files": sorted(files), "registry": registry}, file, indent=1)


def compare(before_file, after_file):
    with open(before_file, encoding="utf-8") as file:
        before = json.load(file)
    with open(after_file, encoding="utf-8") as file:
        after = json.load(file)
    differences = []
    after_files = set(after["files"])
    for path in sorted(after_files - set(before["files"])):
        empty_store = path.endswith(INSTALLER_FOLDERS) and not any(
            other.startswith(path) and other != path for other in after_files)
        if not empty_store:
            differences.append("left behind: file or folder " + path)
    for path in sorted(set(before["files"]) - after_files):
        differences.append("gone: file or folder " + path)
    for key, values in sorted(after["registry"].items()):
        if key not in before["registry"]:
            if values or not key.startswith(INSTALLER_KEYS):
                differences.append("left behind: key [%s] %s" % (key, values))
            continue
        for value in sorted(set(values) - set(before["registry"][key])):
            differences.append("left behind or changed: [%s] %s" % (key, value))
    for key, values in sorted(before["registry"].items()):
        if key not in after["registry"]:
            differences.append("gone: key [%s]" % key)
            continue
        for value in sorted(set(values) - set(after["registry"][key])):
            differences.append("gone or changed: [%s] %s" % (key, value))
    for difference in differences:
        print(difference)
    return not differences


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "save":
        save(*sys.argv[2:])
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "compare":
        return 0 if compare(*sys.argv[2:]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
