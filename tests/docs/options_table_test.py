"""The user guide's tables of choices against quillmere-cli --help: each
choice's row in the options table names the names the help lists, in its
order, and its codes "0 to N"; each link parameter that takes a choice's
code ("as `--alignment`") takes "0 (random) to N" with the same N. A name or
a code added to a table, and missed in the guide, fails here.
    options_table_test.py <quillmere-cli> <user-guide.md>"""
import re
import subprocess
import sys


def help_choices(cli):
    """{option: (names, greatest code)} for every option whose help ends in
    "; or the code 0 to N."""
    text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    choices = {}
    # An option's entry runs from its line to the next option or a blank line.
    for entry in re.split(r"\n(?=  --)|\n\n", text):
        flat = " ".join(entry.split())
        found = re.match(r"(--[a-z-]+) NAME\|CODE (?:[^:]*: )?(.*); or the code 0 to (\d+)\.", flat)
        if found:
            names = [name.strip() for name in found.group(2).split(",")]
            choices[found.group(1)] = (names, int(found.group(3)))
    return choices


def main(cli, guide):
    choices = help_choices(cli)
    if not choices:
        print("quillmere-cli --help names no choices", file=sys.stderr)
        return 1
    rows = [line for line in open(guide, encoding="utf-8") if line.startswith("| `")]
    errors = []
    for option, (names, greatest) in choices.items():
        row = next((r for r in rows if r.startswith(f"| `{option} ")), None)
        if row is None:
            errors.append(f"the options table has no row for {option}")
            continue
        accepts = row.split(" | ")[1]
        listed = re.findall(r"`([a-z-]+)`", accepts)
        if listed != names:
            errors.append(f"{option}: the guide lists {listed}, the help {names}")
        if f"or 0 to {greatest}" not in accepts:
            errors.append(f"{option}: the guide does not say 'or 0 to {greatest}': {accepts}")
        parameter = next((r for r in rows if f"as `{option}`" in r), None)
        if parameter is None:
            errors.append(f"the link parameters' table has no row 'as `{option}`'")
        elif f"0 (random) to {greatest} |" not in parameter:
            errors.append(f"{option}: its link parameter does not take '0 (random) to {greatest}':"
                          f" {parameter.strip()}")
    for error in errors:
        print(f"{guide}: {error}", file=sys.stderr)
    if errors:
        return 1
    print(f"the user guide's tables name the {len(choices)} choices as --help does")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
