#pragma once
// A format's reader, as its row of the table of formats names it: how the format's
// lines are read and the run that reads them through the format's line handler.

#include <cstddef>
#include <memory>
#include <optional>

#include "formats/DownloadImport.h"
#include "formats/DownloadReader.h"
#include "record/ReferenceDatabase.h"

namespace formats {

struct Reader {
    FormatLayout layout;
    ImportResult (*run)(const Reader& reader, ByteSource& download,
                        std::unique_ptr<record::ReferenceDatabase>& database, ImportHost& host);
};

// Each line-per-value format reads a line as long as the longest field, the abstract,
// can take, so that an abstract written on one line keeps what a wrapped one keeps.
inline constexpr std::size_t kLongestValueLine = 4000;
static_assert(kLongestValueLine > sizeof record::ReferenceRecord::Abstract + 6);

// The run of a format whose lines go to a handler of type Handler: the handler's own
// type, so that the call for every line is a direct one.
template <class Handler>
ImportResult ReadWith(const Reader& reader, ByteSource& download,
                      std::unique_ptr<record::ReferenceDatabase>& database, ImportHost& host) {
    Handler handler;
    LineReader lines(download, reader.layout.ReadLimit, reader.layout.Lines);
    ImportRun run(database, host, handler, reader.layout, &lines);
    // A run that does not reach its end (an error) leaves the database as it was.
    lines.ForEachLine(
        [&](std::string_view line) {
            if (lines.LineGoesOn())
                handler.Piece(line, run);
            else
                handler.Line(line, run);
        },
        [&](std::string_view raw) { return handler.NeedsText(raw); });
    run.Finish();
    return run.Result();
}

// The whole run without its dialogs: reads every line of the download, stores the
// records in `database` (or in one the host names when none is open) and says how
// many were stored and which entries were skipped. A line longer than kLongestLine
// throws LineTooLong, and the database stays as it was.
inline ImportResult ImportDownload(const Reader& reader, ByteSource& download,
                                   std::unique_ptr<record::ReferenceDatabase>& database, ImportHost& host) {
    return reader.run(reader, download, database, host);
}

}  // namespace formats
