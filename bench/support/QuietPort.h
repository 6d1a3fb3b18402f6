#pragma once
// A port for benchmarks: every question is answered Yes, every file name dialog with
// `name`, and nothing is shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"
#include "platform/Printing.h"

namespace bench_support {

// A port that answers every question with Yes and every file name dialog with `name`.
struct QuietPort : platform::Messages,
                   platform::FileNames,
                   platform::Clipboard,
                   platform::StatusPopup,
                   platform::Cursor,
                   platform::MainView,
                   platform::Dialogs,
                   platform::ProjectWindow,
                   platform::ListWindow,
                   platform::PageDevice,
                   platform::Printers {
    std::string name;
    platform::Answer Show(std::string_view, std::string_view, platform::Buttons, platform::Icon,
                          std::optional<platform::Answer>) override {
        return platform::Answer::Yes;
    }
    void Beep() override {}
    std::optional<std::string> Choose(platform::FileMode, std::string_view, std::string_view) override {
        return name;
    }
    void SetText(std::string_view) override {}
    std::string Text() override { return {}; }
    void Show(std::string_view, std::string_view, double) override {}
    void Close() override {}
    void Wait() override {}
    void Arrow() override {}
    void SetBoxText(platform::Box, std::string_view) override {}
    std::string BoxText(platform::Box) override { return {}; }
    void FocusBox(platform::Box) override {}
    void SetLabel(platform::Label, std::string_view) override {}
    void SetCaption(std::string_view) override {}
    void SetStyleBox(const std::vector<platform::StyleBoxEntry>&, int) override {}
    void SetMenuCheck(int, bool) override {}
    void Run(platform::DialogLogic&) override {}
    bool OpenAddress(std::string_view) override { return false; }
    void Open(std::string_view) override {}
    void SetLines(std::vector<std::string>) override {}

    void Create() override {}
    void Fill(std::string_view, const std::vector<platform::ListLine>&) override {}
    void SetStayOnTop(bool) override {}
    void Destroy() override {}
    void HideMainWindow() override {}
    void ShowMainWindow() override {}
    void ActivateMainWindow() override {}

    bool Begin(const platform::PrintTarget&, std::string_view) override { return false; }
    int FontHeight() override { return 0; }
    int PageHeight() override { return 0; }
    void DrawText(int, int, std::string_view) override {}
    bool EndPage() override { return false; }
    bool End() override { return false; }
    void Abandon() override {}
    std::string FailureReason() override { return {}; }
    std::vector<std::string> Names() override { return {}; }
    std::optional<platform::PrinterEntry> DefaultEntry() override { return std::nullopt; }
    std::optional<platform::PrinterEntry> Entry(std::string_view) override { return std::nullopt; }
    bool Setup(const platform::PrintTarget&) override { return false; }

    platform::Port Get() {
        return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
    }
};

}  // namespace bench_support
