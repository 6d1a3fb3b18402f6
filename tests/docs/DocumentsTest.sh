#!/usr/bin/env bash
# The documents match the program: every verb refdexor-cli --help lists, and every option of
# the verb's --help, stands in the README's part on the tool and in refdexor-cli(1).
# Usage: DocumentsTest.sh SOURCE CLI
set -u
readme=$(sed -n '/^## Command-line tool/,/^## File formats/p' "$1/README.md")
# The manual as it reads: "\-" is "-", the font changes go.
manual=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1/resources/man/refdexor-cli.1")
verbs=$("$2" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$verbs" ] || { echo "refdexor-cli --help lists no verbs"; exit 1; }
failed=0
missing() { # document, what
    echo "$1 does not name $2"; failed=1
}
for verb in $verbs; do
    grep -q -- "refdexor-cli $verb\b" <<<"$readme" || missing README "the verb $verb"
    grep -q -- "^$verb\b" <<<"$manual" || missing refdexor-cli.1 "the verb $verb"
    for option in $("$2" "$verb" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        [ "$option" = --help ] && continue
        grep -q -- "$option\b" <<<"$readme" || missing README "$verb $option"
        grep -q -- "$option\b" <<<"$manual" || missing refdexor-cli.1 "$verb $option"
    done
done
exit $failed
