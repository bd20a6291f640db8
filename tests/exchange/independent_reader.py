#!/usr/bin/python3
"""Reads an exported file with readers that owe nothing to the program:
python3-vobject for vCard, Python's csv module for CSV. Prints JSON.

usage: independent_reader.py vcard FILE
       independent_reader.py csv FILE SEPARATOR
"""
import csv
import json
import re
import sys


def rfc6868(value):
    # A 4.0 LABEL parameter: ^n and \n line breaks, ^^ ^' and \\ as written.
    table = {"^n": "\n", "^^": "^", "^'": '"', "\\n": "\n", "\\N": "\n", "\\\\": "\\"}
    return re.sub(r"\^n|\^\^|\^'|\\n|\\N|\\\\", lambda m: table[m.group(0)], value)


def read_vcard(path):
    import vobject
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    cards = []
    for card in vobject.readComponents(text, validate=False, ignoreUnreadable=False):
        entry = {"version": card.version.value if hasattr(card, "version") else ""}
        entry["fn"] = card.fn.value if hasattr(card, "fn") else None
        if hasattr(card, "n"):
            n = card.n.value
            entry["n_family"] = n.family
        if hasattr(card, "adr"):
            adr = card.adr
            street = adr.value.street
            entry["street"] = street if isinstance(street, str) else ",".join(street)
            label = adr.params.get("LABEL")
            if label:
                entry["label_param"] = rfc6868(label[0])
        if hasattr(card, "label"):
            entry["label"] = card.label.value
        if hasattr(card, "categories"):
            entry["categories"] = card.categories.value
        cards.append(entry)
    return cards


def read_csv(path, separator):
    with open(path, encoding="utf-8-sig", newline="") as f:
        raw = f.read()
    with open(path, "rb") as f:
        head = f.read(3)
    rows = list(csv.reader(raw.splitlines(keepends=True), delimiter=separator, strict=True))
    return {"bom": head == b"\xef\xbb\xbf", "crlf": "\r\n" in raw and "\n" not in raw.replace("\r\n", ""),
            "rows": rows}


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    result = read_vcard(path) if kind == "vcard" else read_csv(path, sys.argv[3])
    json.dump(result, sys.stdout, ensure_ascii=False)
