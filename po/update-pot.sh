#!/usr/bin/env bash
# Writes po/sormelic-waves.pot, the template of every text the program shows
# or speaks, from the sources; then a translator's PO editor (or msgmerge)
# brings each language's file up to date with it:
#   bash po/update-pot.sh && for po in po/*.po; do msgmerge -U --backup=none "$po" po/sormelic-waves.pot; done
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-po/sormelic-waves.pot}
xgettext --from-code=UTF-8 --language=C++ --no-location --sort-output \
  --keyword=tr --keyword=trFormat --keyword=Msg --keyword=Error:2 --keyword=Refusal --keyword=notMeasured \
  --keyword=Reason --add-comments=TRANSLATORS: \
  --package-name="Sormelic Waves" --msgid-bugs-address="" \
  -o "$out" windows/*.cpp lesson/*.cpp engine/*.cpp web/*.cpp qt/*.cpp app/*.cpp \
  2> /dev/null
# The date of writing is no part of the template: it would change it every time.
sed -i '/^"POT-Creation-Date:/d' "$out"
