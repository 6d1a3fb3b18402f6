#pragma once
// The desktop's CSL formatter: it formats ahead, in the background, what a command is
// about to ask for (the reference and both citations of the record the window shows),
// so that the command finds it done. The processor takes 80 to 250 ms a run, most of it
// reading the style: a click on Export would wait that long.
//
// What was formatted is kept for the style (its file, as last changed, and locale), the
// items' CSL-JSON (so the record's bytes) and the numbering: a record changed since is
// formatted anew. A request that was made ahead and is still running is waited for; one
// that was not is run at once, as the plain processor runs it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "csl/CslProcessor.h"

namespace csl {

class FormatAhead final : public Processor {
public:
    // `processor` does the formatting, on a worker thread too: its calls must be safe to
    // run side by side.
    explicit FormatAhead(std::unique_ptr<Processor> processor = MakeProcessor());
    ~FormatAhead() override;
    FormatAhead(const FormatAhead&) = delete;
    FormatAhead& operator=(const FormatAhead&) = delete;

    // Starts the reference and both citations of `item`, numbered `number`, unless they
    // are formatted or running; what earlier calls left waiting to start is dropped.
    void Prepare(const ResolvedStyle& style, const CslItem& item, long number);

    std::vector<Formatted> References(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                      long firstNumber) override;
    std::vector<Formatted> Citations(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                     CitationForm form, long firstNumber) override;

private:
    using Result = std::shared_future<std::vector<Formatted>>;
    using Work = std::function<std::vector<Formatted>()>;
    struct Job {
        std::string key;
        Work work;
        std::shared_ptr<std::promise<std::vector<Formatted>>> promise;
    };

    std::vector<Formatted> Served(const std::string& key, const Work& work);
    void Remember(const std::string& key, Result result);
    // A worker: runs what waits, first come first, until the formatter goes.
    void RunWaiting();

    std::unique_ptr<Processor> processor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Result> done_;
    std::deque<std::string> order_;  // the keys of done_, oldest first
    std::deque<Job> waiting_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace csl
