#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
"""Compiles every C++ example of the README and the manual against the installed package.

Each fenced ```cpp block of README.md and docs/*.md becomes one program. A block whose first
line is "// fragment" (optionally ": <parameters>") is the body of a member function of an
application's main window (MainWindow, see mainwindow.h); its leading #include lines stay at
file scope and the Qt Widgets headers come first. Any other block is a whole source file; a
block without main() gets one from main.cpp. The package is installed into a scratch prefix
first, so that the examples see exactly what an application sees.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^(\s*)```(\S*)\s*$")
MARKER = re.compile(r"^//\s*fragment\b:?\s*(.*)$")


def blocks(path):
    """Yields (first line number, lines) of every ```cpp block of a Markdown file."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        indent, lang = m.group(1), m.group(2)
        start = i + 1
        i += 1
        while i < len(lines) and not FENCE.match(lines[i]):
            i += 1
        if lang in ("cpp", "c++"):
            yield start + 1, [line[len(indent):] if line.startswith(indent) else line
                              for line in lines[start:i]]
        i += 1


def source_for(page, line, lines):
    """The translation unit of one block, and whether it needs the harness' main()."""
    origin = "%s:%d" % (page, line)
    header = "// %s\n" % origin
    first = lines[0].strip() if lines else ""
    m = MARKER.match(first)
    if not m:
        text = "\n".join(lines)
        has_main = re.search(r"\bint\s+main\s*\(", text) is not None
        return header + '#line %d "%s"\n' % (line, page) + text + "\n", not has_main, False
    params = m.group(1).strip()
    rest = lines[1:]
    includes = []
    while rest and (rest[0].startswith("#include") or not rest[0].strip()):
        includes.append(rest.pop(0))
    body_line = line + len(lines) - len(rest)
    out = [header, "#include <QtWidgets>", ""]
    out += includes
    out += ['#include "mainwindow.h"', "",
            "class Example : public MainWindow", "{", "public:",
            "    void run(%s);" % params, "};", "",
            "void Example::run(%s)" % params, "{",
            '#line %d "%s"' % (body_line, page)]
    out += rest
    out += ["}", "",
            "// Referenced, so that the example's calls are linked.",
            "void (Example::*docExample)(%s) = &Example::run;" % params, ""]
    return "\n".join(out), True, True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--cxx-flags", default="")
    parser.add_argument("--generator", default="Ninja")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(__file__))
    pages = [os.path.join(args.source_dir, "README.md")]
    docs = os.path.join(args.source_dir, "docs")
    pages += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))

    scratch = tempfile.mkdtemp(prefix="zpk-doc-examples-")
    prefix = os.path.join(scratch, "prefix")
    project = os.path.join(scratch, "examples")
    os.makedirs(project)
    try:
        subprocess.run([args.cmake, "--install", args.build_dir, "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        for name in ("mainwindow.h", "mainwindow.cpp", "main.cpp"):
            shutil.copy(os.path.join(here, name), project)
        targets = []
        for page in pages:
            rel = os.path.relpath(page, args.source_dir)
            for line, lines in blocks(page):
                origin = "%s:%d" % (rel, line)
                source, needs_main, fragment = source_for(rel, line, lines)
                stem = re.sub(r"[^A-Za-z0-9]+", "_", "%s_%d" % (rel[:-3], line)).strip("_")
                with open(os.path.join(project, stem + ".cpp"), "w", encoding="utf-8") as f:
                    f.write(source)
                targets.append((stem, origin, needs_main, fragment))
        if not targets:
            print("error: no C++ example found", file=sys.stderr)
            return 1
        # Every opening fence of a C++ block was read as one (none lost to an odd fence).
        opened = 0
        for page in pages:
            with open(page, encoding="utf-8") as f:
                opened += sum(1 for line in f if re.match(r"^\s*```(cpp|c\+\+)\s*$", line))
        if opened != len(targets):
            print("error: %d C++ blocks in the pages, %d read" % (opened, len(targets)),
                  file=sys.stderr)
            return 1
        cml = ["cmake_minimum_required(VERSION 3.21)", "project(zpk_doc_examples LANGUAGES CXX)",
               "set(CMAKE_CXX_STANDARD 17)", "set(CMAKE_CXX_STANDARD_REQUIRED ON)",
               "find_package(ZPanelKit6 6.0 REQUIRED)",
               "add_library(harness STATIC mainwindow.cpp)",
               "target_link_libraries(harness PUBLIC ZPanelKit6::ZPanelKit6)",
               "add_library(harness_main STATIC main.cpp)",
               "target_link_libraries(harness_main PUBLIC Qt6::Widgets)"]
        for stem, origin, needs_main, fragment in targets:
            cml.append("# %s" % origin)
            cml.append("add_executable(%s %s.cpp)" % (stem, stem))
            libs = ["ZPanelKit6::ZPanelKit6"]
            if fragment:
                libs.insert(0, "harness")
            if needs_main:
                libs.insert(0, "harness_main")
            cml.append("target_link_libraries(%s PRIVATE %s)" % (stem, " ".join(libs)))
        with open(os.path.join(project, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(cml) + "\n")

        build = os.path.join(scratch, "build")
        subprocess.run([args.cmake, "-S", project, "-B", build, "-G", args.generator,
                        "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_PREFIX_PATH=" + prefix,
                        "-DCMAKE_CXX_COMPILER=" + args.cxx, "-DCMAKE_CXX_FLAGS=" + args.cxx_flags],
                       check=True, stdout=subprocess.DEVNULL)
        # Every example is tried, so that one run names all that fail.
        keep_going = ["-k", "0"] if args.generator == "Ninja" else ["-k"]
        r = subprocess.run([args.cmake, "--build", build, "--parallel", str(args.jobs), "--"]
                           + keep_going, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True)
        failed = [origin for stem, origin, _, _ in targets
                  if not os.path.exists(os.path.join(build, stem))]
        if r.returncode != 0:
            print(r.stdout[-30000:])
            if not failed:
                failed.append("(the harness)")
        print("%d examples from %d pages, %d failed" % (len(targets), len(pages), len(failed)))
        for origin in failed:
            print("  failed: %s" % origin)
        return 1 if failed else 0
    finally:
        if args.keep:
            print("scratch folder: %s" % scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
