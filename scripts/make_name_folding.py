#!/usr/bin/python3
"""Writes formats/src/namefoldingtables.cpp: the tables by which two file
names are taken for one, from the Unicode data of the Python that runs it.

    python3 scripts/make_name_folding.py > formats/src/namefoldingtables.cpp

Case folding: each code point whose folded form is one other code point
(the simple folding that NTFS's and APFS's case-insensitive names use).
Decomposition: each code point's canonical decomposition (NFD) where it has
one, Hangul syllables left out (namefolding.cpp splits them by rule).
"""
import sys
import unicodedata

HANGUL = range(0xAC00, 0xD7A4)


def main():
    folds = []
    decompositions = []
    for code in range(sys.maxunicode + 1):
        if 0xD800 <= code <= 0xDFFF:
            continue
        c = chr(code)
        folded = c.casefold()
        if len(folded) != 1:
            folded = c.lower()
        if len(folded) == 1 and folded != c:
            folds.append((code, ord(folded)))
        if code not in HANGUL:
            nfd = unicodedata.normalize("NFD", c)
            if nfd != c:
                decompositions.append((code, [ord(x) for x in nfd]))
    out = sys.stdout
    out.write("// Written by scripts/make_name_folding.py from Unicode ")
    out.write(unicodedata.unidata_version + "; not edited by hand.\n")
    out.write('#include "namefoldingtables.h"\n\nnamespace quillmere::formats {\n\n')
    out.write(f"const std::array<CaseFold, {len(folds)}> kCaseFolds{{{{\n")
    for code, folded in folds:
        out.write(f"    {{0x{code:X}, 0x{folded:X}}},\n")
    out.write("}};\n\n")
    flat = []
    rows = []
    for code, parts in decompositions:
        rows.append((code, len(flat), len(parts)))
        flat.extend(parts)
    out.write(f"const std::array<Decomposition, {len(rows)}> kDecompositions{{{{\n")
    for code, start, length in rows:
        out.write(f"    {{0x{code:X}, {start}, {length}}},\n")
    out.write("}};\n\n")
    out.write(f"const std::array<char32_t, {len(flat)}> kDecomposed{{{{\n")
    for i in range(0, len(flat), 8):
        out.write("    " + ", ".join(f"0x{x:X}" for x in flat[i:i + 8]) + ",\n")
    out.write("}};\n\n} // namespace quillmere::formats\n")


if __name__ == "__main__":
    main()
