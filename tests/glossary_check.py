"""Each catalog keeps to its language's physics terms (po/glossary.tsv):
wherever a message's English has a term, its translation has the language's
word for it, not a synonym. Usage: glossary_check.py SOURCE_DIR"""
import os
import re
import sys
import unicodedata

SRC = sys.argv[1]


def plain(text):
    """Lower case, without accents: Greek capitals drop their accents."""
    text = unicodedata.normalize("NFD", text.lower())
    return unicodedata.normalize("NFC", "".join(c for c in text if unicodedata.category(c) != "Mn"))


def catalog(path):
    """msgid -> msgstr of a PO file's translated messages."""
    out, entry, key = {}, {}, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n") + [""]
    for line in lines:
        if line.startswith("msgid "):
            entry, key = {"msgid": line[7:-1]}, "msgid"
        elif line.startswith("msgstr "):
            entry["msgstr"], key = line[8:-1], "msgstr"
        elif line.startswith('"') and key:
            entry[key] += line[1:-1]
        elif not line.strip():
            if entry.get("msgid") and entry.get("msgstr"):
                out[entry["msgid"]] = entry["msgstr"]
            entry, key = {}, None
    return out


rows = [line.rstrip("\n").split("\t") for line in open(os.path.join(SRC, "po", "glossary.tsv"),
                                                        encoding="utf-8")
        if line.strip() and not line.startswith("#")]
header, terms = rows[0], rows[1:]
failures = 0
for column, lang in enumerate(header[2:], start=2):
    messages = catalog(os.path.join(SRC, "po", lang + ".po"))
    for term in terms:
        pattern = re.compile(term[1], re.I)
        forms = [plain(f) for f in term[column].split("|")]
        for english, translated in messages.items():
            # A translation that keeps the English word names a lesson's field
            # (amplitude=…), which is the same in every language.
            if (pattern.search(english) and not pattern.search(translated)
                    and not any(f in plain(translated) for f in forms)):
                failures += 1
                print("FAIL %s: %r has no %s (%s): %s" % (lang, english[:70], term[0],
                                                         term[column], translated[:90]))
# Where a language addresses the reader formally or informally, the program
# does it one way throughout, as its introduction does: formally in these,
# so none of the informal forms.
INFORMAL = {"de": r"\b(du|dich|dir|dein\w*)\b", "el": r"\b(σου|σένα)\b",
            "es": r"\b(tú|tu|tus|tuyo|tuya)\b", "fr": r"\b(tu|toi|ton|ta|tes|tien|tienne)\b",
            "tr": r"\b(sen|senin|seninki|sana)\b"}
for lang, informal in INFORMAL.items():
    for english, translated in catalog(os.path.join(SRC, "po", lang + ".po")).items():
        if re.search(informal, translated, re.I):
            failures += 1
            print("FAIL %s: %r is addressed informally: %s" % (lang, english[:70], translated[:90]))
if failures:
    print("%d messages leave their language's term or address" % failures)
    sys.exit(1)
print("ok   every catalog keeps to its glossary's %d terms" % len(terms))
