#!/usr/bin/env bash
# The corpus fuzz/run.sh starts each import target from: every test download of the
# target's format once, however many of them share a base name, with the downloads
# written by others of that format, and no other file (no README).
#   SeedsTest.sh SOURCE_DIR
set -euo pipefail
shopt -s extglob nullglob
top=${1:?usage: SeedsTest.sh SOURCE_DIR}
data=$top/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$top/fuzz/run.sh" --seeds "$work"

contents() { # files...: their distinct contents as hashes, one a line
    [ $# -eq 0 ] || sha1sum "$@" | cut -d' ' -f1 | sort -u
}

status=0
check() { # target, name of the test downloads, folder of the outside downloads (or -)
    local target=$1 download=$2 outside=$3 expected actual
    local files=("$data"/import/*/"$download")
    [ "$outside" = - ] || files+=("$data/outside/$outside"/!(README.md))
    expected=$(contents "${files[@]}")
    actual=$(contents "$work/corpus-$target"/*)
    if [ "$expected" != "$actual" ]; then
        echo "$target: $(wc -l <<<"$actual") seeds, expected $(wc -l <<<"$expected"):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        status=1
    fi
}

# The folders of tests/data/outside that hold downloads of a format.
declare -A outside=([nlm]=medline [ris]=ris [bibtex]=bibtex)
while read -r word extension; do
    check "fuzz_import_$word" "download$extension" "${outside[$word]:--}"
done < <(bash "$top/fuzz/formats/read-formats.sh" "$top")
exit $status
