#!/usr/bin/env python3
"""Checks the committed translation files against the sources.

lupdate reads the sources, with the options the build uses, into a scratch file for each
language; its messages must be exactly the committed file's. Every committed message must be
translated: finished, not empty, with the same places (%1, %2 ...), one access key where the
English has one and none where it has none, and the same keys after a tab.
"""

import argparse
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

PLACE = re.compile(r"%L?(\d)")
ACCESS_KEY = re.compile(r"&([^&\s])")


def messages(path):
    """The (context, source) pairs of a TS file, each with its translation element."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message.find("translation")
    return found


def access_keys(text):
    return len(ACCESS_KEY.findall(text.replace("&&", "")))


def problems_of(source, translation):
    if translation is None:
        return ["no translation"]
    kind = translation.get("type")
    if kind:
        return [kind]
    text = translation.text or ""
    if not text.strip():
        return ["an empty translation"]
    found = []
    if sorted(PLACE.findall(source)) != sorted(PLACE.findall(text)):
        found.append("other places: " + repr(text))
    if access_keys(source) != access_keys(text):
        found.append("other access keys: " + repr(text))
    if source.partition("\t")[2] != text.partition("\t")[2]:
        found.append("other keys after the tab: " + repr(text))
    if source.endswith("\n") != text.endswith("\n"):
        found.append("another line end: " + repr(text))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True, help="a file naming one source a line")
    parser.add_argument("--include", action="append", default=[])
    parser.add_argument("--work", required=True)
    parser.add_argument("--lupdate-option", action="append", default=[], dest="options",
                        help="one of the options the build gives lupdate, as --lupdate-option=-x")
    parser.add_argument("translations", nargs="+", help="the committed TS files")
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    failures = []
    for committed in args.translations:
        scratch = os.path.join(args.work, os.path.basename(committed))
        if os.path.exists(scratch):
            os.remove(scratch)
        command = [args.lupdate, *args.options]
        for folder in args.include:
            command += ["-I", folder]
        command += ["@" + args.sources, "-ts", scratch]
        run = subprocess.run(command, capture_output=True, text=True)
        # lupdate tells of a text it cannot place (a tr() without a context) on its standard
        # error; such a text would show untranslated.
        if run.returncode != 0 or run.stderr.strip():
            failures.append(f"lupdate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
            continue
        current = messages(scratch)
        kept = messages(committed)
        name = os.path.basename(committed)
        for key in sorted(set(current) - set(kept)):
            failures.append(f"{name} lacks {key}: run the update_translations target")
        for key in sorted(set(kept) - set(current)):
            failures.append(f"{name} holds {key}, which no source has any more")
        for key in sorted(set(kept) & set(current)):
            for problem in problems_of(key[1], kept[key]):
                failures.append(f"{name} {key}: {problem}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
