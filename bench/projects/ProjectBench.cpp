// Export Project and the project window's lines on a project of 32,767 references, and
// Export to Reference Note into a project of nearly as many.
//   projects_bench                        Google Benchmark of each
//   projects_bench export PRO OUT STYLES  Export Project (705) of PRO into OUT, numbered,
//                                         in style 0 of the style file STYLES
// The verb is a whole-process step for compare.sh, which times it beside
// `refdexor-cli format` of a database of the same records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "QuietPort.h"
#include "SyntheticDatabase.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleBox.h"
#include "styles/StyleFile.h"

namespace {

using bench_support::QuietPort;

// The command as the desktop program runs it, with the program's own port, on a project
// the user opened before: the project window's lines were made then, so only the file is
// opened here, and the time is the export's.
void RunExportProject(const std::string& project, const std::string& out, const std::string& styleFile) {
    QuietPort quiet;
    platform::Port port = quiet.Get();
    projects::ProjectState state;
    state.ProjectFile = projects::OpenProjectFile(project, record::DatabaseOpening::ReadWrite);
    if (!state.ProjectFile) throw std::runtime_error("cannot open " + project);
    styles::StyleState styles;
    if (!styles.styleFile.Open(styleFile)) throw std::runtime_error("cannot open " + styleFile);
    styles.CurrentStyle = 0;
    quiet.name = out;
    projects::ExportProject(state, styles, port);
}

struct Files {
    std::string project = "bench-project.pro";
    std::string styles = "bench-styles.sty";
    std::string out = "bench-project.txt";
    Files() {
        bench_data::WriteSyntheticDatabase(project, record::kMaxRecords);
        styles::StyleFile file;
        file.Create(styles);
        styles::StyleRecord style = styles::NewStyleRecord();
        record::SetField(style.Descriptor, "A. T. J Y;V(I):P.");
        file.WriteStyle(0, style);
    }
    ~Files() {
        std::remove(project.c_str());
        std::remove(styles.c_str());
        std::remove(out.c_str());
    }
};

void BM_ExportProject(benchmark::State& state) {
    Files files;
    for (auto _ : state) RunExportProject(files.project, files.out, files.styles);
    state.SetItemsProcessed(state.iterations() * record::kMaxRecords);
}
BENCHMARK(BM_ExportProject)->Unit(benchmark::kMillisecond);

void BM_ProjectLines(benchmark::State& state) {
    Files files;
    auto project = projects::OpenProjectFile(files.project, record::DatabaseOpening::ReadOnly);
    for (auto _ : state) benchmark::DoNotOptimize(projects::ProjectLines(*project));
    state.SetItemsProcessed(state.iterations() * record::kMaxRecords);
}
BENCHMARK(BM_ProjectLines)->Unit(benchmark::kMillisecond);

// Export to Reference Note into an open project that is nearly full: the reference is
// appended and the window gets its new list, once per iteration.
void BM_AddToProject(benchmark::State& state) {
    constexpr long kAdds = 100;
    const std::string name = "bench-add.pro";
    bench_data::WriteSyntheticDatabase(name, record::kMaxRecords - kAdds);
    QuietPort quiet;
    platform::Port port = quiet.Get();
    projects::ProjectState project;
    quiet.name = name;
    projects::OpenProject(project, port);
    record::ReferenceRecord added{};
    record::SetField(added.Authors, "Smith J");
    for (auto _ : state) projects::AddToProject(project, port, added, {});
    projects::CloseProject(project, port);
    std::remove(name.c_str());
}
BENCHMARK(BM_AddToProject)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "export") {
        RunExportProject(argv[2], argv[3], argv[4]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
