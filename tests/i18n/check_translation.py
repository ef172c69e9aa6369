#!/usr/bin/env python3
"""Checks that a translation is complete and up to date with the sources.

check_translation.py LUPDATE SOURCES_LIST TS_FILE [LUPDATE_OPTION...]

lupdate runs over the sources into a temporary copy of the .ts file; the check
fails when the copy's texts differ from the file's (a source text missing from
the file, or a text the sources no longer have), and when any entry of the file
is unfinished, vanished, obsolete or empty.
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(ts_path):
    """(context, source, comment) -> the translation element, for every entry."""
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            found[key] = message.find("translation")
    return found


def unfinished(translation):
    if translation is None:
        return "no translation"
    kind = translation.get("type")
    if kind in ("unfinished", "vanished", "obsolete"):
        return kind
    forms = translation.findall("numerusform")
    texts = [f.text for f in forms] if forms else [translation.text]
    if any(not t for t in texts):
        return "empty"
    return None


def main():
    lupdate, sources, ts_file, *options = sys.argv[1:]
    problems = []
    if not Path(ts_file).is_file():
        print(f"{ts_file} is missing")
        return 1
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / Path(ts_file).name
        shutil.copyfile(ts_file, copy)
        run = subprocess.run([lupdate, *options, "@" + sources, "-ts", str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            return 1
        kept = messages(ts_file)
        updated = messages(copy)
    for key in sorted(updated.keys() - kept.keys()):
        problems.append(f"not in the translation: {key}")
    for key in sorted(kept.keys() - updated.keys()):
        problems.append(f"no longer in the sources: {key}")
    for key, translation in sorted(kept.items()):
        why = unfinished(translation)
        if why:
            problems.append(f"{why}: {key}")
    for problem in problems:
        print(problem)
    print(f"{len(kept)} entries, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
