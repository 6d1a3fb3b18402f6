// Find Duplicates in the desktop program, from the command to the pairs painted in their
// window, and the merge of the first pair; prints both times:
//   find_duplicates_window DB.rdx [merge]
// With `merge` the first pair is merged (its fields as the merge dialog starts) and the
// database changes. Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "WindowBench.h"

namespace {

QDialog* ModalNamed(const char* name) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->objectName() == QLatin1String(name) ? dialog : nullptr;
}

// Runs `step` on the dialog of that name once it is up.
void WhenUp(const char* name, std::function<void(QDialog&)> step) {
    QTimer::singleShot(1, [name, step] {
        if (QDialog* dialog = ModalNamed(name))
            step(*dialog);
        else
            WhenUp(name, step);
    });
}

double Milliseconds(qint64 nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "merge") != 0)) {
        std::fprintf(stderr, "usage: find_duplicates_window DB.rdx [merge]\n");
        return 2;
    }
    const bool merge = argc == 3;
    gui::RefdexApplication app;
    if (!bench_support::ShowDatabase(app, argv[1], record::DatabaseOpening::ReadWrite,
                                     "find_duplicates_window"))
        return 2;
    core::EditingState& editing = app.Program().editing;

    QElapsedTimer clock;
    bench_support::FirstPaint paint(clock);
    int pairs = -1;
    qint64 mergeStart = 0, mergeEnd = 0;
    WhenUp("DUPLICATES", [&](QDialog& box) {
        auto* table = box.findChild<QTableView*>(QStringLiteral("list101"));
        table->viewport()->installEventFilter(&paint);
        table->viewport()->update();
        while (paint.at < 0 && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
        pairs = table->model()->rowCount();
        if (merge) {
            WhenUp("MERGE", [&](QDialog& fields) {
                mergeStart = clock.nsecsElapsed();
                fields.findChild<QAbstractButton*>(QStringLiteral("button1"))->click();
            });
            box.findChild<QAbstractButton*>(QStringLiteral("button103"))->click();
            mergeEnd = clock.nsecsElapsed();
        }
        if (box.isVisible()) box.reject();
    });
    clock.start();
    app.Program().Perform(shell::Command::FindDuplicates);
    if (paint.at < 0) return 1;
    std::printf("records %ld, pairs %d, command to first paint %.1f ms", editing.database->RecordCount(),
                pairs, Milliseconds(paint.at));
    if (merge) std::printf(", merge and new list %.1f ms", Milliseconds(mergeEnd - mergeStart));
    std::printf("\n");
    return 0;
}
