"""The timings of bench/writer/refresh.sh (which sets the environment)."""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "writer"))

from WriterTest import APA, IEEE, Office, Program, paragraphs  # noqa: E402

import refdexor_writer as rw  # noqa: E402

RUNS = int(os.environ.get("RUNS", "5"))
CITATIONS = 200


def median_ms(action, runs=RUNS, before=None):
    times = []
    for _ in range(runs):
        if before:
            before()
        start = time.perf_counter()
        action()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times), min(times), max(times)


def report(name, timing):
    print("%-52s median %8.1f ms  (%.1f to %.1f)" % ((name,) + timing), flush=True)


def main():
    folder = tempfile.mkdtemp(prefix="refdexor-bench-")
    office = Office(folder)
    program = Program(folder, database=os.environ["LARGE_DATABASE"])
    refdexor = program.refdexor
    try:
        print("load average %.1f %.1f %.1f" % os.getloadavg())
        for typed in ("smi", "tanaka k", "zygomorphic"):
            hits = len(refdexor.search(typed))
            report("Search %r (%d hits)" % (typed, hits), median_ms(lambda: refdexor.search(typed), RUNS * 4))

        # The document in front, where the menu's commands work.
        doc = office.new_document(hidden=False)
        refdexor.style = IEEE
        # Citations spread over the database, put in by one Insert Citation of them all; the
        # first cited record is 10, so that the deletes of record 1 below move them all.
        records = [10 + n * 163 for n in range(CITATIONS)]
        report("Insert Citation of %d records, from this script" % CITATIONS,
               median_ms(lambda: rw.insert_citations(doc, refdexor, records), 1))
        rw.insert_bibliography(doc, refdexor)
        assert len(rw.citations_in(doc)) == CITATIONS
        assert paragraphs(doc)[0].startswith("[1], [2], [3]"), paragraphs(doc)[0][:40]
        # This script reaches the office through a bridge, a round trip for every call on
        # the document; the menu's commands run inside the office.
        report("Refresh from this script, nothing changed", median_ms(lambda: rw.refresh(doc, refdexor), 1))

        menu = office.menu_component()
        styles = iter([APA, IEEE] * RUNS)
        report("Refresh (menu), nothing changed", median_ms(lambda: menu.trigger("refresh")))
        report("Refresh (menu), the style changed",
               median_ms(lambda: menu.trigger("refresh"), before=lambda: setattr(refdexor, "style", next(styles))))
        refdexor.style = IEEE
        menu.trigger("refresh")
        assert paragraphs(doc)[0].startswith("[1], [2], [3]"), paragraphs(doc)[0][:40]
        report("Refresh (menu), record 1 deleted before every cited one",
               median_ms(lambda: menu.trigger("refresh"), before=lambda: program.remove_record(1)))
        assert not rw.refresh(doc, refdexor)
        assert [c.record for c in rw.citations_in(doc)][:2] == [10 - RUNS, 173 - RUNS]
        doc.close(True)
    finally:
        program.close()
        office.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
