#!/usr/bin/env bash
# The catalogs as translators' tools see them: every PO file valid by
# msgfmt --check (placeholders, escapes, header) and translating every message
# of the template (msgcmp); the template up to date with the sources; and
# what the program carries of each language, read by the build, the same
# messages as gettext reads from its PO file.
# Usage: po_check.sh SOURCE_DIR CATALOG_DUMP
set -euo pipefail
src=$1
dump=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash "$src/po/update-pot.sh" "$tmp/now.pot"
if ! diff -u "$src/po/sormelic-waves.pot" "$tmp/now.pot"; then
  echo "FAIL the template is out of date with the sources: run bash po/update-pot.sh"
  exit 1
fi
# A catalog's translated, not fuzzy messages, one form for any writer:
# sorted, unwrapped, without comments, flags or header.
messages() {
  msgattrib --translated --no-fuzzy --no-obsolete "$1" |
    msgcat --no-wrap --sort-output --no-location - | grep -v '^#' |
    awk 'BEGIN { RS = ""; ORS = "\n\n" } !/^msgid ""\nmsgstr/'
}
count=0
for po in "$src"/po/*.po; do
  msgfmt --check --statistics -o /dev/null "$po"
  msgcmp "$po" "$src/po/sormelic-waves.pot"
  tag=$(basename "$po" .po)
  tag=${tag//_/-}
  "$dump" "$tag" > "$tmp/carried.po"
  if ! diff -u <(messages "$po") <(messages "$tmp/carried.po") > "$tmp/diff"; then
    head -40 "$tmp/diff"
    echo "FAIL the program carries $tag otherwise than its PO file says"
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL no catalogs in $src/po"; exit 1; }
echo "ok   $count catalogs complete, valid, and carried as written"
