"""What the driver-script tools share (the soak, the monkey): the Games scene's level records, quoting a script
word, and reading the `dump` documents of a run's standard output."""

import json


def scene_levels(scene_file):
    """(key, levelName) of every level record of the scene, in list order."""
    levels = []

    def walk(value):
        if isinstance(value, dict):
            reference = value.get("assetReferences")
            if isinstance(reference, dict) and reference.get("key"):
                levels.append((reference["key"], str(value.get("levelName", "0"))))
            for item in value.values():
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    with open(scene_file, encoding="utf-8") as f:
        walk(json.load(f))
    return levels


def quote(word):
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_dumps(text):
    """Every JSON document of `text`, in order."""
    decoder = json.JSONDecoder()
    dumps, at = [], 0
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            return dumps
        value, at = decoder.raw_decode(text, at)
        dumps.append(value)
