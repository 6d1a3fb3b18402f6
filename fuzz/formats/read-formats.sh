#!/usr/bin/env bash
# The formats that are read, as their rows of src/formats/FormatTable.h name them: one line
# "WORD EXTENSION" per row with a reader, in the table's order. The fuzz build makes a target
# of each and fuzz/run.sh runs them; the test FormatTable holds this reading to the table.
#   read-formats.sh SOURCE_DIR
set -euo pipefail
top=${1:?usage: read-formats.sh SOURCE_DIR}
awk '
    function flush() { if (verb != "" && reader) print verb, extension; verb = ""; extension = ""; reader = 0 }
    function value(field,    at) {
        if (!match($0, "\\." field " = \"[^\"]*\"")) return ""
        at = substr($0, RSTART, RLENGTH)
        sub(/^[^"]*"/, "", at)
        sub(/"$/, "", at)
        return at
    }
    /kFileFormats = \{/ { rows = 1; next }
    !rows { next }
    /^\};/ { flush(); exit }
    /FileFormat\{/ { flush() }
    { if ((v = value("verb")) != "") verb = v
      if ((e = value("extension")) != "") extension = e
      if ($0 ~ /\.reader = /) reader = 1 }
' "$top/src/formats/FormatTable.h"
