#include "csl/FormatAhead.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace csl {
namespace {

// One worker: the reference first, then the citations. A command that asks for one still
// waiting runs it itself, beside the worker's run. Three runs side by side slowed each
// more than they gained: the processor is memory-hungry (a click just after a record was
// shown waited 300 ms with three workers, 170 ms with one, on a loaded machine).
constexpr std::size_t kWorkers = 1;
// Enough for the records the user moves between, and for a project's export.
constexpr std::size_t kKept = 16;

// What a result depends on: the style's file as it now is, its locale, the request and
// the items as the processor gets them.
std::string Key(char request, const ResolvedStyle& style, const std::vector<CslItem>& items,
                long firstNumber) {
    std::error_code error;
    auto changed = std::filesystem::last_write_time(style.formattingFile, error);
    std::string key(1, request);
    key += style.formattingFile.string() + '\n' + style.locale + '\n' +
           std::to_string(error ? 0 : changed.time_since_epoch().count()) + '\n' +
           std::to_string(firstNumber) + '\n';
    return key + CslJson(items);
}

char CitationRequest(CitationForm form) { return form == CitationForm::Parenthetical ? 'p' : 'n'; }

}  // namespace

FormatAhead::FormatAhead(std::unique_ptr<Processor> processor) : processor_(std::move(processor)) {}

FormatAhead::~FormatAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    // A worker ends the run it is in: the processor is a program that ends by itself.
    for (std::thread& worker : workers_) worker.join();
}

void FormatAhead::Prepare(const ResolvedStyle& style, const CslItem& item, long number) {
    std::vector<CslItem> items{item};
    struct Request {
        std::string key;
        Work work;
    };
    std::vector<Request> requests{
        {Key('r', style, items, number), [=, this] { return processor_->References(style, items, number); }}};
    for (CitationForm form : {CitationForm::Parenthetical, CitationForm::Narrative})
        requests.push_back({Key(CitationRequest(form), style, items, number),
                            [=, this] { return processor_->Citations(style, items, form, number); }});
    {
        std::lock_guard lock(mutex_);
        // Only the record shown last is worth the wait.
        for (Job& job : waiting_) done_.erase(job.key);
        std::erase_if(order_, [&](const std::string& key) { return !done_.count(key); });
        waiting_.clear();
        for (Request& request : requests) {
            if (done_.count(request.key)) continue;
            auto promise = std::make_shared<std::promise<std::vector<Formatted>>>();
            Remember(request.key, promise->get_future().share());
            waiting_.push_back({request.key, std::move(request.work), std::move(promise)});
        }
        while (workers_.size() < kWorkers) workers_.emplace_back([this] { RunWaiting(); });
    }
    wake_.notify_all();
}

std::vector<Formatted> FormatAhead::References(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                               long firstNumber) {
    return Served(Key('r', style, items, firstNumber),
                  [&] { return processor_->References(style, items, firstNumber); });
}

std::vector<Formatted> FormatAhead::Citations(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                              CitationForm form, long firstNumber) {
    return Served(Key(CitationRequest(form), style, items, firstNumber),
                  [&] { return processor_->Citations(style, items, form, firstNumber); });
}

std::vector<Formatted> FormatAhead::Served(const std::string& key, const Work& work) {
    Result result;
    {
        std::lock_guard lock(mutex_);
        auto found = done_.find(key);
        if (found != done_.end()) {
            result = found->second;
            // Waiting to start behind other work: it is run here and now instead.
            auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                       [&](const Job& job) { return job.key == key; });
            if (queued != waiting_.end()) {
                waiting_.erase(queued);
                done_.erase(key);
                std::erase(order_, key);
                result = {};
            }
        }
    }
    if (result.valid()) return result.get();  // a failure made ahead is thrown here, as it would have been
    std::vector<Formatted> formatted = work();
    std::promise<std::vector<Formatted>> promise;
    promise.set_value(formatted);
    std::lock_guard lock(mutex_);
    if (!done_.count(key)) Remember(key, promise.get_future().share());
    return formatted;
}

void FormatAhead::Remember(const std::string& key, Result result) {
    done_[key] = std::move(result);
    order_.push_back(key);
    while (order_.size() > kKept) {
        done_.erase(order_.front());
        order_.pop_front();
    }
}

void FormatAhead::RunWaiting() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        try {
            job.promise->set_value(job.work());
        } catch (...) {
            job.promise->set_exception(std::current_exception());
        }
    }
}

}  // namespace csl
