#!/usr/bin/env python3
"""Lists the names a unity batch could mix up.

usage: tools/unity_clashes.py BUILD_DIR

A unity build (TACTIVO_UNITY) compiles several sources as one translation unit. Two things of one name that
each source keeps to itself (in an unnamed namespace, or static) then meet: with the same signature the
compiler stops, but two functions of one name and different parameters become one overload set, and a call of
one source may silently take the other's function. A macro a source defines reaches every later source of
its batch, and so does a file-scope using-directive. This lists, for every batch of the build folder's
generated unity sources, each file-local function name found in two of its sources, each macro a source defines
and leaves defined before a later source of the same batch, each source whose using-directives are not those of
the batch's first source, and each later source with code before its first directive (which the first source's
directive would reach). It needs Universal Ctags; it exits 1 when it lists anything.
"""
import collections
import json
import pathlib
import re
import subprocess
import sys


def batches(build):
    commands = json.loads((pathlib.Path(build) / "compile_commands.json").read_text())
    for unity in sorted(e["file"] for e in commands if re.search(r"/Unity/unity_\w+_cxx\.cxx$", e["file"])):
        sources = re.findall(r'^#include "(.+)"$', pathlib.Path(unity).read_text(), re.M)
        if len(sources) > 1:
            yield unity, sources


def tags(source):
    out = subprocess.run(
        ["ctags", "--languages=C++", "--c++-kinds=fpd", "--fields=+sZKF{file}", "--output-format=json", "-o", "-",
         source], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if line.startswith("{"):
            yield json.loads(line)


def local_functions(source):
    """The names of the functions the source keeps to itself, at namespace scope."""
    names = set()
    for tag in tags(source):
        if tag.get("kind") not in ("function", "prototype") or tag["name"].startswith("__anon"):
            continue
        if tag["name"].isupper():
            continue  # a macro's use (TEST_F...) read as a function
        scope = tag.get("scope", "")
        in_unnamed = scope.startswith("__anon") and tag.get("scopeKind") == "namespace"
        is_static = tag.get("file") and tag.get("scopeKind") in (None, "namespace")
        if in_unnamed or is_static:
            names.add(tag["name"])
    return names


def open_macros(source):
    """The macros the source defines and does not undefine again."""
    text = pathlib.Path(source).read_text(errors="replace")
    defined = set(re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M))
    undefined = set(re.findall(r"^\s*#\s*undef\s+(\w+)", text, re.M))
    return defined - undefined


DIRECTIVE = re.compile(r"^using namespace (\w+(?:::\w+)*);", re.M)


def directives(source):
    """The namespaces the source's file-scope using-directives name (the round tables' constants aside, see
    cmake/tactivo.cmake), and whether code comes before the first of them."""
    text = pathlib.Path(source).read_text(errors="replace")
    names = set(DIRECTIVE.findall(text)) - {"cup_dates"}
    first = min((m.start() for m in DIRECTIVE.finditer(text) if m.group(1) != "cup_dates"), default=0)
    head = re.sub(r"/\*.*?\*/|//[^\n]*", "", text[:first], flags=re.S)
    code = [line.strip() for line in head.splitlines()
            if line.strip() and not re.match(r"#\s*(include|pragma)\b|namespace\s*\{$|using namespace cup_dates;",
                                             line.strip())]
    return names, bool(code)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = 0
    cache = {}
    for unity, sources in batches(sys.argv[1]):
        owners = collections.defaultdict(list)
        for source in sources:
            if source not in cache:
                cache[source] = local_functions(source)
            for name in cache[source]:
                owners[name].append(source)
        for name, where in sorted(owners.items()):
            if len(where) > 1:
                found += 1
                print(f"{unity}: function {name} is local to {len(where)} sources: " + " ".join(where))
        for i, source in enumerate(sources[:-1]):
            macros = open_macros(source)
            if macros:
                found += 1
                print(f"{unity}: {source} leaves defined for the sources after it: " + " ".join(sorted(macros)))
        first_names, _ = directives(sources[0])
        for source in sources[1:]:
            names, code_first = directives(source)
            if names != first_names:
                found += 1
                print(f"{unity}: {source} makes the using-directives " + (" ".join(sorted(names)) or "(none)")
                      + ", the batch's first source " + (" ".join(sorted(first_names)) or "(none)"))
            elif names and code_first:
                found += 1
                print(f"{unity}: {source} has code before its using-directives, which the sources before it make")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
