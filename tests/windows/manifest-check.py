#!/usr/bin/env python3
"""manifest-check.py MANIFESTS SCHEMAS MSI ZIP DOWNLOAD_URL: the winget and
Scoop manifests the build wrote into MANIFESTS, read back with a YAML and a
JSON parser and checked against the published schemas kept in SCHEMAS (see
its README.md), and against the MSI and the zip they describe: the version,
the SHA-256 of each file, the product and upgrade codes, the addresses, and
the files Scoop is told to link. The schemas must also refuse manifests
broken on purpose, so a check that passes everything cannot pass unnoticed."""
import copy
import glob
import hashlib
import json
import os
import subprocess
import sys
import zipfile

import jsonschema
import yaml

# winget's three files of one version, by their ManifestType.
WINGET_SCHEMAS = {
    "version": "manifest.version.1.6.0.json",
    "installer": "manifest.installer.1.6.0.json",
    "defaultLocale": "manifest.defaultLocale.1.6.0.json",
}
SCOOP_SCHEMA = "scoop.schema.json"


def load_schema(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        schema = json.load(file)
    # winget's installer schema names draft 2020-12 by an address that is
    # not the draft's own, so the draft is told apart by name.
    if "2020-12" in schema["$schema"]:
        validator = jsonschema.Draft202012Validator
    else:
        validator = jsonschema.validators.validator_for(schema)
    return validator(schema, format_checker=validator.FORMAT_CHECKER)


def errors(validator, document):
    return ["%s: %s" % ("/".join(map(str, error.absolute_path)) or "(top)", error.message)
            for error in validator.iter_errors(document)]


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def msi_properties(msi):
    lines = subprocess.run(["msiinfo", "export", msi, "Property"], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    return dict(line.split("\t", 1) for line in lines[3:])


def check(manifests, schemas, msi, zip_path, download_url):
    problems = []

    def expect(condition, problem):
        if not condition:
            problems.append(problem)

    # winget: every file valid, and together the three files of one version.
    winget = {}
    for path in sorted(glob.glob(os.path.join(manifests, "winget", "*.yaml"))):
        with open(path, encoding="utf-8") as file:
            text = file.read()
        document = yaml.safe_load(text)
        kind = document.get("ManifestType")
        expect(kind in WINGET_SCHEMAS and kind not in winget, "%s: ManifestType %r" % (path, kind))
        if kind not in WINGET_SCHEMAS:
            continue
        winget[kind] = document
        validator = load_schema(schemas, WINGET_SCHEMAS[kind])
        problems += ["%s: %s" % (path, error) for error in errors(validator, document)]
        expect(text.startswith("# yaml-language-server: $schema=%s\n" % validator.schema["$id"]),
               "%s does not name its schema on its first line" % path)
        expect(os.path.basename(path).startswith(document.get("PackageIdentifier", "?") + "."),
               "%s is not named after its PackageIdentifier" % path)
    expect(set(winget) == set(WINGET_SCHEMAS), "winget manifests found: %s" % sorted(winget))
    if problems:
        return problems

    properties = msi_properties(msi)
    version = properties["ProductVersion"]
    installer = winget["installer"]
    entry = installer["AppsAndFeaturesEntries"][0]
    msi_entry = installer["Installers"][0]
    for kind, document in winget.items():
        expect(document["PackageIdentifier"] == winget["version"]["PackageIdentifier"],
               "the %s manifest names another package" % kind)
        expect(document["PackageVersion"] == version, "the %s manifest is for version %s, the MSI %s"
               % (kind, document["PackageVersion"], version))
    expect(winget["defaultLocale"]["PackageLocale"] == winget["version"]["DefaultLocale"],
           "the default-locale manifest is not for the default locale")
    expect((msi_entry["Architecture"], installer["InstallerType"], installer["Scope"]) == ("x64", "msi", "user"),
           "the installer is not a user's x64 MSI")
    expect(msi_entry["InstallerSha256"] == sha256(msi).upper(), "InstallerSha256 is not the MSI's")
    expect(msi_entry["InstallerUrl"] == "%s/%s/%s" % (download_url, version, os.path.basename(msi)),
           "InstallerUrl %s" % msi_entry["InstallerUrl"])
    expect(installer["ProductCode"] == entry["ProductCode"] == properties["ProductCode"],
           "ProductCode %s, the MSI's %s" % (installer["ProductCode"], properties["ProductCode"]))
    expect(entry["UpgradeCode"] == properties["UpgradeCode"].upper(), "UpgradeCode is not the MSI's")
    # What "Installed apps" shows, which winget matches against.
    expect((entry["DisplayName"], entry["Publisher"], entry["DisplayVersion"])
           == (properties["ProductName"], properties["Manufacturer"], version),
           "AppsAndFeaturesEntries differ from the MSI's name, publisher and version")
    expect(winget["defaultLocale"]["Publisher"] == properties["Manufacturer"], "Publisher is not the MSI's")

    # Scoop: the zip, its folder, and the programs it links.
    with open(os.path.join(manifests, "scoop", "quillmere.json"), encoding="utf-8") as file:
        scoop = json.load(file)
    problems += ["scoop: " + error for error in errors(load_schema(schemas, SCOOP_SCHEMA), scoop)]
    download = scoop["architecture"]["64bit"]
    expect(scoop["version"] == version, "the Scoop manifest is for version %s" % scoop["version"])
    expect(download["hash"] == sha256(zip_path), "the Scoop hash is not the zip's")
    expect(download["url"] == "%s/%s/%s" % (download_url, version, os.path.basename(zip_path)),
           "the Scoop url %s" % download["url"])
    with zipfile.ZipFile(zip_path) as archive:
        names = set(archive.namelist())
    linked = [scoop["bin"]] + [shortcut[0] for shortcut in scoop["shortcuts"]]
    for name in linked:
        expect("%s/%s" % (scoop["extract_dir"], name) in names, "the zip has no %s/%s" % (scoop["extract_dir"], name))
    return problems


def refused(schemas, manifests):
    """The schemas refuse manifests broken in ways a maintainer's checks would."""
    problems = []
    with open(os.path.join(manifests, "scoop", "quillmere.json"), encoding="utf-8") as file:
        scoop = json.load(file)
    installers = glob.glob(os.path.join(manifests, "winget", "*.installer.yaml"))
    with open(installers[0], encoding="utf-8") as file:
        installer = yaml.safe_load(file)
    # (schema, what is broken, how)
    broken = [
        (WINGET_SCHEMAS["installer"], "no InstallerSha256", lambda m: m["Installers"][0].pop("InstallerSha256")),
        (WINGET_SCHEMAS["installer"], "a short SHA-256", lambda m: m["Installers"][0].update(InstallerSha256="ABC")),
        (WINGET_SCHEMAS["installer"], "an unknown architecture", lambda m: m["Installers"][0].update(Architecture="x65")),
        (WINGET_SCHEMAS["installer"], "a scope of nobody", lambda m: m.update(Scope="nobody")),
        (WINGET_SCHEMAS["installer"], "an address without a scheme", lambda m: m["Installers"][0].update(InstallerUrl="example.org/q.msi")),
        (SCOOP_SCHEMA, "a field Scoop does not know", lambda m: m.update(installs_to="C:\\")),
        (SCOOP_SCHEMA, "no version", lambda m: m.pop("version")),
        (SCOOP_SCHEMA, "a shortcut without its name", lambda m: m.update(shortcuts=[["quillmere.exe"]])),
    ]
    for schema, what, damage in broken:
        document = copy.deepcopy(scoop if schema == SCOOP_SCHEMA else installer)
        damage(document)
        if not errors(load_schema(schemas, schema), document):
            problems.append("%s accepted a manifest with %s" % (schema, what))
    return problems


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    manifests, schemas, msi, zip_path, download_url = sys.argv[1:]
    problems = check(manifests, schemas, msi, zip_path, download_url) + refused(schemas, manifests)
    for problem in problems:
        print(problem)
    if not problems:
        print("The winget and Scoop manifests match their schemas, the MSI and the zip.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
