#!/usr/bin/env python3
"""msi-tables-check.py MSI ZIP WORK: quillmere.msi read back with msitools'
msiinfo and msiextract: a per-user package whose File, Shortcut, Registry,
Upgrade and Icon tables say what the installer promises, carrying the same
four files as the zip, byte for byte."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

FILES = {"quillmere.exe", "quillmere-cli.exe", "LICENSE.txt", "README.txt"}
HKCU = "1"  # the Registry table's Root for HKEY_CURRENT_USER
ONLY_DETECT = 2  # an Upgrade row's attribute: found, but not removed
ELEVATION_NOT_REQUIRED = 8  # a bit of the summary's word count


def msiinfo(*args):
    # In a folder of its own: exporting a table of binary streams (Icon)
    # writes them into ./<table>.
    with tempfile.TemporaryDirectory() as folder:
        return subprocess.run(["msiinfo", *args], check=True, capture_output=True, text=True, cwd=folder).stdout


def table(msi, name):
    """The rows of a table as dictionaries by column name."""
    lines = msiinfo("export", msi, name).splitlines()
    columns = lines[0].split("\t")
    # Then the column types and the table's name and keys; then the rows.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]


def long_name(name):
    # A file or folder name is "SHORT~1.EXT|long name" when it has both.
    return name.split("|")[-1]


def version(text):
    return tuple(int(field) for field in text.split("."))


def check(msi, zip_path, work):
    msi = os.path.abspath(msi)
    problems = []

    def expect(condition, problem):
        if not condition:
            problems.append(problem)

    tables = set(msiinfo("tables", msi).split())
    for name in ("File", "Component", "Directory", "Shortcut", "Registry", "RemoveFile", "Upgrade", "Icon"):
        expect(name in tables, "no %s table; the tables: %s" % (name, sorted(tables)))
    if problems:
        return problems
    properties = {row["Property"]: row["Value"] for row in table(msi, "Property")}
    directories = {row["Directory"]: row for row in table(msi, "Directory")}
    components = {row["Component"]: row for row in table(msi, "Component")}
    icons = {row["Name"] for row in table(msi, "Icon")}

    def path(directory):
        parts = []
        while directory in directories and directories[directory]["Directory_Parent"]:
            name = long_name(directories[directory]["DefaultDir"])
            parts.insert(0, directory if name == "." else name)  # "." for a system folder
            directory = directories[directory]["Directory_Parent"]
        return "\\".join(parts)

    # Per user, with no administrator rights asked.
    expect("ALLUSERS" not in properties, "ALLUSERS is set, so the install is not per user")
    summary = dict(line.split(": ", 1) for line in msiinfo("suminfo", msi).splitlines() if ": " in line)
    word_count = int(summary["Source"].split()[0])  # msiinfo names the word count "Source"
    expect(word_count & ELEVATION_NOT_REQUIRED, "the summary's word count %d asks for elevation" % word_count)

    files = table(msi, "File")
    expect({long_name(row["FileName"]) for row in files} == FILES,
           "the File table holds %s" % sorted(long_name(row["FileName"]) for row in files))
    for row in files:
        folder = path(components[row["Component_"]]["Directory_"])
        expect(folder == "LocalAppDataFolder\\Programs\\Quillmere",
               "%s goes to %s" % (row["FileName"], folder))

    shortcuts = table(msi, "Shortcut")
    expect(len(shortcuts) == 1, "%d shortcuts" % len(shortcuts))
    for shortcut in shortcuts:
        expect(shortcut["Directory_"] == "ProgramMenuFolder", "the shortcut goes to %s" % shortcut["Directory_"])
        expect(shortcut["Target"] == "[INSTALLDIR]quillmere.exe", "the shortcut starts %s" % shortcut["Target"])
        expect(shortcut["Icon_"] in icons, "the shortcut's icon %r is not in the Icon table" % shortcut["Icon_"])
    expect(properties.get("ARPPRODUCTICON") in icons, "Installed apps shows no icon of the Icon table")

    registry = table(msi, "Registry")
    expect(registry, "no registry values: per-user components need one as their key path")
    for row in registry:
        expect(row["Root"] == HKCU, "%s\\%s is not the user's" % (row["Key"], row["Name"]))

    removed = {row["DirProperty"] for row in table(msi, "RemoveFile") if not row["FileName"]}
    expect(removed == {"INSTALLDIR", "UserProgramsFolder"}, "the uninstall removes the folders %s" % removed)

    # A later version replaces this one; a newer one installed stops it.
    upgrades = table(msi, "Upgrade")
    expect(all(row["UpgradeCode"] == properties["UpgradeCode"].upper() for row in upgrades),
           "an Upgrade row names another upgrade code than the product's")
    own = version(properties["ProductVersion"])[:3]  # all that Windows Installer compares
    replaced = [row for row in upgrades if not int(row["Attributes"]) & ONLY_DETECT]
    refused = [row for row in upgrades if int(row["Attributes"]) & ONLY_DETECT]
    expect(len(replaced) == 1 and version(replaced[0]["VersionMax"]) > own,
           "no Upgrade row replaces every version up to this one: %s" % replaced)
    expect(len(refused) == 1 and own < version(refused[0]["VersionMin"]),
           "no Upgrade row finds a newer version: %s" % refused)

    # The same files as the zip.
    extracted = os.path.join(work, "msi")
    unzipped = os.path.join(work, "zip")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(extracted)
    subprocess.run(["msiextract", "--directory", extracted, msi], check=True, capture_output=True)
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(unzipped)
    installed = {}
    for folder, _, names in os.walk(extracted):
        installed.update({name: os.path.join(folder, name) for name in names})
    expect(set(installed) == FILES, "msiextract found %s" % sorted(installed))
    for name in FILES & set(installed):
        expect(filecmp.cmp(installed[name], os.path.join(unzipped, "quillmere-windows", name), shallow=False),
               "%s differs from the zip's" % name)
    print("quillmere.msi: %d bytes, version %s" % (os.path.getsize(msi), properties["ProductVersion"]))
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(*sys.argv[1:])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
