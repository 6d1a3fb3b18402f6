#!/usr/bin/env bash
# Citing from Writer on a full database (32,767 records): the Search of Insert Citation's
# search box as Writer's Python sends it on the bus, and Refresh of a document with 200
# citations (unchanged, after a change of style, after a delete before every cited record).
# Headless Writer and the tests' copy of the program on a private session bus, as in
# WriterTest; prints the median time of each.
#
# usage: bench/writer/refresh.sh TEST_BUILD BENCH_BUILD [RUNS]
#   TEST_BUILD: the build of ./build.sh test (refdexor-under-test, refdexor-cli, the styles);
#   BENCH_BUILD: the build of ./build.sh bench (make_search_db).
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
tests=$(cd "${1:?usage: refresh.sh TEST_BUILD BENCH_BUILD [RUNS]}" && pwd)
bench=$(cd "${2:?usage: refresh.sh TEST_BUILD BENCH_BUILD [RUNS]}" && pwd)
export RUNS=${3:-5}
export REFDEXOR=$tests/tests/gui/refdexor-under-test REFDEXOR_CLI=$tests/src/cli/refdexor-cli
export STARTER_STYLES=$tests/examples/refdexg.sty CSL_STYLES=$top/tests/data/csl/styles
export EXTENSION_PYTHON=$top/extension/python/pythonpath OXT=$tests/extension/refdexor.oxt
export SOFFICE=${SOFFICE:-$(command -v soffice)}
for program in "$REFDEXOR" "$bench/bench/search/make_search_db"; do
    [ -x "$program" ] || { echo "build $program first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench/bench/search/make_search_db" "$work/large.rdx"
export LARGE_DATABASE=$work/large.rdx
dbus-run-session -- /usr/bin/python3 -u "$top/bench/writer/RefreshBench.py" 2> >(grep -v "fd limit" >&2)
