#pragma once
// A CSL processor for the tests of what formats ahead: it writes what was asked for,
// the number and each item's title ("ref 4 Light"), counts its runs and fails on a
// title "fails", as a broken style fails.

#include <atomic>
#include <string>
#include <vector>

#include "csl/CslProcessor.h"

namespace testing_support {

class ScriptedCslProcessor final : public csl::Processor {
public:
    explicit ScriptedCslProcessor(std::atomic<int>& runs) : runs_(runs) {}
    std::vector<csl::Formatted> References(const csl::ResolvedStyle&, const std::vector<csl::CslItem>& items,
                                           long firstNumber) override {
        return Written("ref", items, firstNumber);
    }
    std::vector<csl::Formatted> Citations(const csl::ResolvedStyle&, const std::vector<csl::CslItem>& items,
                                          csl::CitationForm form, long firstNumber) override {
        return Written(form == csl::CitationForm::Parenthetical ? "cite" : "narrative", items, firstNumber);
    }

private:
    std::vector<csl::Formatted> Written(const std::string& what, const std::vector<csl::CslItem>& items,
                                        long number) {
        ++runs_;
        std::vector<csl::Formatted> out;
        for (const csl::CslItem& item : items) {
            if (item.title == "fails") throw csl::CslError("broken: the processor failed");
            std::string text = what + " " + std::to_string(number++);
            if (!item.title.empty()) text += " " + item.title;
            out.push_back({text, "<i>" + text + "</i>"});
        }
        return out;
    }
    std::atomic<int>& runs_;
};

}  // namespace testing_support
