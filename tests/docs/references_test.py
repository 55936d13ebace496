#!/usr/bin/python3
"""What the README and the docs pages name, against the tree and the program.

- A path in code (a code span or block) whose first folder is one of the
  repository's exists (a `*` in it matches as a shell would).
- `--preset NAME` names a preset of CMakePresets.json, of the kind its
  command takes (cmake --workflow, cmake --build, ctest, cmake).
- An option of a quillmere-cli command, or a code span that starts with
  `--`, is one that `quillmere-cli --help` lists; a `-DQUILLMERE_...` cache
  variable is set somewhere in the build.
- Each page, rendered by cmark-gfm as a code host renders it: every link to a
  file of the tree and every image is relative and exists, every anchor is a
  heading of the page it points into (GitHub's anchors), and every table has
  as many cells in each row as in its header.
- The page given with --every-option names every option of --help.

    references_test.py <quillmere-cli> <repository> [--every-option PAGE] PAGE...
"""
import glob
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
from collections import Counter
from pathlib import Path

FENCE = re.compile(r"^(```+|~~~+)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def split_page(text):
    """The page's prose lines and its code (spans and block lines)."""
    prose, code, fenced = [], [], False
    for number, line in enumerate(text.split("\n"), start=1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if fenced:
            code.append((number, line))
        else:
            prose.append((number, line))
            code.extend((number, span.group(2).strip()) for span in CODE_SPAN.finditer(line))
    return prose, code


def help_options(cli):
    text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"^  (--[a-z][a-z-]*)", text, re.M))


def presets(repo):
    data = json.loads((repo / "CMakePresets.json").read_text())
    return {kind: {p["name"] for p in data.get(key, [])}
            for kind, key in (("configure", "configurePresets"), ("build", "buildPresets"),
                              ("test", "testPresets"), ("workflow", "workflowPresets"))}


def cache_variables(repo):
    names = set()
    for path in list(repo.glob("**/CMakeLists.txt")) + list(repo.glob("**/*.cmake")) + [
            repo / "CMakePresets.json"]:
        if "build" in path.relative_to(repo).parts[:1]:
            continue
        names.update(re.findall(r"\bQUILLMERE_[A-Z0-9_]+", path.read_text(errors="replace")))
    return names


def check_code(name, code, repo, options, kinds, variables, errors):
    tops = {entry.name for entry in repo.iterdir() if entry.name not in ("build", ".git")}
    for number, text in code:
        where = f"{name}:{number}"
        for token in re.split(r"[\s\"'()<>;|&,]+", text):
            token = token.split("=", 1)[1] if re.match(r"^-*[A-Za-z_]+=", token) else token
            token = token.rstrip(".:")
            if "/" not in token or token.split("/", 1)[0] not in tops:
                continue
            if "{" in token or "<" in token:
                continue
            if not glob.glob(str(repo / token)):
                errors.append(f"{where}: `{token}` is not in the repository")
        for match in re.finditer(r"(ctest|cmake --workflow|cmake --build|cmake)?\s*--preset[ =]([\w-]+)",
                                 text):
            command, preset = match.group(1), match.group(2)
            kind = {"ctest": "test", "cmake --workflow": "workflow", "cmake --build": "build",
                    "cmake": "configure"}.get(command)
            known = kinds[kind] if kind else set().union(*kinds.values())
            if preset not in known:
                errors.append(f"{where}: there is no {kind or ''} preset '{preset}'".replace("  ", " "))
        # Each quillmere-cli command of a line, up to the next pipe or list.
        for command in re.findall(r"(?:^|[|;&(]\s*|\$\s)(quillmere-cli(?:\.exe)?\b[^|;&)]*)", text):
            for option in re.findall(r"(?<!\S)(--[a-z][a-z-]*)", command):
                if option not in options:
                    errors.append(f"{where}: quillmere-cli has no option {option}")
        if text.startswith("--"):
            option = re.match(r"--[a-z][a-z-]*", text)
            if option and option.group(0) not in options:
                errors.append(f"{where}: quillmere-cli has no option {option.group(0)}")
        for variable in re.findall(r"-D(QUILLMERE_[A-Z0-9_]+)=", text):
            if variable not in variables:
                errors.append(f"{where}: no CMake file sets {variable}")


class Rendered(html.parser.HTMLParser):
    """Headings, links, images and table rows of a page rendered to HTML."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.headings, self.links, self.images, self.tables = [], [], [], []
        self.heading = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if re.fullmatch(r"h[1-6]", tag):
            self.heading = ""
        elif tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        elif tag == "img":
            self.images.append(attrs.get("src", ""))
        elif tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append(0)
        elif tag in ("td", "th"):
            self.tables[-1][-1] += 1

    def handle_endtag(self, tag):
        if re.fullmatch(r"h[1-6]", tag) and self.heading is not None:
            self.headings.append(self.heading)
            self.heading = None

    def handle_data(self, data):
        if self.heading is not None:
            self.heading += data


def render(path):
    return subprocess.run(["cmark-gfm", "--unsafe", "--extension", "table", "--extension",
                           "strikethrough", "--extension", "autolink", str(path)],
                          capture_output=True, text=True, check=True).stdout


def anchors(headings):
    """GitHub's anchors: lower case, punctuation dropped, spaces to hyphens,
    a repeated one numbered from 1."""
    seen, result = Counter(), set()
    for heading in headings:
        slug = re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        result.add(slug if not seen[slug] else f"{slug}-{seen[slug]}")
        seen[slug] += 1
    return result


def source_tables(prose):
    """Each table of the source, as the cell count of its rows."""
    tables, current = [], None
    lines = [line for _, line in prose]
    for index, line in enumerate(lines):
        row = line.strip()
        if current is None and row.startswith("|") and index + 1 < len(lines) and re.fullmatch(
                r"\|(\s*:?-+:?\s*\|)+", lines[index + 1].strip()):
            current = []
            tables.append(current)
        if current is not None:
            if not row.startswith("|"):
                current = None
                continue
            current.append(len(re.findall(r"(?<!\\)\|", row)) - 1 if row.endswith("|") else -1)
    return tables


def check_rendering(name, path, text, prose, repo, pages, errors):
    page = Rendered()
    page.feed(render(path))
    for target in page.links + page.images:
        if re.match(r"[a-z]+:", target):
            continue
        file, _, anchor = target.partition("#")
        resolved = (path.parent / file).resolve() if file else path.resolve()
        relative = os.path.relpath(resolved, repo)
        if target in page.images and (file.startswith("/") or not file):
            errors.append(f"{name}: the image {target} is not a relative path")
        elif not resolved.exists():
            errors.append(f"{name}: {target} points at {relative}, which is not there")
        elif anchor:
            if resolved.suffix != ".md":
                errors.append(f"{name}: {target} has an anchor into a file that is not a page")
            elif anchor not in pages(resolved):
                errors.append(f"{name}: {target}: {relative} has no heading with that anchor")
    expected = source_tables(prose)
    if len(expected) != len(page.tables):
        errors.append(f"{name}: {len(expected)} tables written, {len(page.tables)} rendered")
    for number, rows in enumerate(expected, start=1):
        if len(set(rows)) != 1 or rows[0] < 1:
            errors.append(f"{name}: table {number} has rows of {rows} cells (or a row without "
                          "its closing '|'), not one count throughout")


def main(argv):
    cli, repo, rest = argv[1], Path(argv[2]).resolve(), argv[3:]
    every = None
    if rest[:1] == ["--every-option"]:
        every, rest = Path(rest[1]).resolve(), rest[2:]
    if not shutil.which("cmark-gfm"):
        print("cmark-gfm is not installed", file=sys.stderr)
        return 77
    options, kinds, variables = help_options(cli), presets(repo), cache_variables(repo)
    cache = {}

    def page_anchors(path):
        if path not in cache:
            parser = Rendered()
            parser.feed(render(path))
            cache[path] = anchors(parser.headings)
        return cache[path]

    errors = []
    for page in rest:
        path = Path(page).resolve()
        name = os.path.relpath(path, repo)
        text = path.read_text()
        prose, code = split_page(text)
        check_code(name, code, repo, options, kinds, variables, errors)
        check_rendering(name, path, text, prose, repo, page_anchors, errors)
        if path == every:
            named = {match.group(0) for _, line in code for match in re.finditer(r"--[a-z][a-z-]*", line)}
            for option in sorted(options - named):
                errors.append(f"{name}: quillmere-cli {option} is not described")
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        return 1
    print(f"{len(rest)} pages name only what exists, and render with working links and whole tables")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
