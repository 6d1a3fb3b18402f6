#!/usr/bin/env bash
# The bash completion of refdexor-cli as a user meets it: a file name with a blank is one
# reply, and FORMAT, --mode and --style offer their values. Usage: CompletionTest.sh SOURCE CLI
set -u
source "$1/resources/completion/refdexor-cli"
cli_dir=$(cd "$(dirname "$2")" && pwd)
PATH="$cli_dir:$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch "my refs.rdx" other.rdx
refdexor-cli style-add --name "Two Words" > /dev/null || exit 1
failed=0
expect() { # expected reply (lines joined by |), then the words typed
    local want=$1; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _refdexor_cli
    local got; got=$(IFS='|'; echo "${COMPREPLY[*]}")
    if [ "$got" != "$want" ]; then
        echo "after '$*': got '$got', want '$want'"; failed=1
    fi
}
expect "my refs.rdx" refdexor-cli count my
expect "nlm|psyclit|brs|ris|bibtex" refdexor-cli import ""
expect "bibtex" refdexor-cli export b
expect "1|2" refdexor-cli cite x.rdx --mode ""
expect "Two Words" refdexor-cli format x.rdx --style T
expect "duplicates" refdexor-cli dup
expect "--doi" refdexor-cli set x.rdx --d
expect "--keep-duplicates" refdexor-cli import --k
exit $failed
