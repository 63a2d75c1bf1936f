#!/usr/bin/env bash
# The catalogs as translators' tools see them: every PO file valid by
# msgfmt --check (placeholders, escapes, header) and translating every message
# of the template (msgcmp); the template up to date with the sources.
# Usage: po_check.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash "$src/po/update-pot.sh" "$tmp/now.pot"
if ! diff -u "$src/po/sormelic-waves.pot" "$tmp/now.pot"; then
  echo "FAIL the template is out of date with the sources: run bash po/update-pot.sh"
  exit 1
fi
count=0
for po in "$src"/po/*.po; do
  msgfmt --check --statistics -o /dev/null "$po"
  msgcmp "$po" "$src/po/sormelic-waves.pot"
  count=$((count + 1))
done
[ "$count" -eq 9 ] || { echo "FAIL $count catalogs, not 9"; exit 1; }
echo "ok   $count catalogs complete and valid"
