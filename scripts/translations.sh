#!/usr/bin/env bash
# The translations of the desktop entry and the AppStream metadata (po/):
#   update   extracts their texts into po/logigram.pot and merges it into
#            each language's .po file (then translate what is new or fuzzy)
#   check    fails unless every language translates every text of the
#            sources as they are now, with nothing fuzzy (the suite runs this)
# The program's own texts are not translated.
# Usage: scripts/translations.sh update|check
set -euo pipefail
cd "$(dirname "$0")/.."
app_id=io.github.logigram.Logigram

extract() {
  local pot="$1"
  xgettext --from-code=UTF-8 --package-name=logigram --no-wrap -o "$pot" \
    -L Desktop -k -kName -kGenericName -kComment -kKeywords "packaging/$app_id.desktop"
  xgettext --from-code=UTF-8 --package-name=logigram --no-wrap -j -o "$pot" \
    "packaging/$app_id.metainfo.xml"
}

mapfile -t languages < <(grep -v '^#' po/LINGUAS)
case "${1:-}" in
  update)
    extract po/logigram.pot
    for language in "${languages[@]}"; do
      msgmerge --quiet --update --backup=none --no-wrap "po/$language.po" po/logigram.pot
    done
    ;;
  check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    extract "$scratch/logigram.pot"
    for language in "${languages[@]}"; do
      msgfmt --check --output-file=/dev/null "po/$language.po"
      msgcmp "po/$language.po" "$scratch/logigram.pot"
      if msgattrib --only-fuzzy --no-obsolete "po/$language.po" | grep -q .; then
        echo "po/$language.po has fuzzy translations" >&2
        exit 1
      fi
    done
    echo "every text is translated into: ${languages[*]}"
    ;;
  *)
    echo "usage: scripts/translations.sh update|check" >&2
    exit 2
    ;;
esac
