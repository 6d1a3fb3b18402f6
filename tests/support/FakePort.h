#pragma once
// A scripted stand-in for the windowing system: it records what the program
// showed and answers questions from queues the test filled beforehand, so a
// test reads like what the user did.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakePrinting.h"
#include "platform/Port.h"

namespace fake {

struct ShownMessage {
    std::string text;
    std::string caption;
    platform::Buttons buttons;
    platform::Icon icon;
    std::optional<platform::Answer> defaultAnswer{};
};

class Messages : public platform::Messages {
public:
    platform::Answer Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                          platform::Icon icon, std::optional<platform::Answer> defaultAnswer) override;
    void Beep() override { ++beeps; }

    // Queues the answer to the next question; an Ok box needs no answer.
    void Answer(platform::Answer answer) { answers.push_back(answer); }
    // Queues Escape (or the close box) for the next question; a box that cannot be
    // dismissed stays and takes the answer queued after it.
    void Dismiss() { answers.push_back(std::nullopt); }

    std::vector<ShownMessage> shown;
    std::deque<std::optional<platform::Answer>> answers;
    int beeps = 0;
    int refusedDismissals = 0;
};

class FileNames : public platform::FileNames {
public:
    std::optional<std::string> Choose(platform::FileMode mode, std::string_view initialText,
                                      std::string_view title) override;
    void Answer(std::optional<std::string> name) { answers.push_back(std::move(name)); }
    void Cancel() { answers.push_back(std::nullopt); }

    struct Request {
        platform::FileMode mode;
        std::string initialText;
        std::string title{};
    };
    std::vector<Request> requests;
    std::deque<std::optional<std::string>> answers;
};

class Clipboard : public platform::Clipboard {
public:
    void SetText(std::string_view value) override {
        text = value;
        html.clear();
        ++sets;
    }
    void SetRichText(std::string_view value, std::string_view rich) override {
        SetText(value);
        html = rich;
    }
    std::string Text() override { return text; }
    std::string text;
    std::string html;
    int sets = 0;
};

class StatusPopup : public platform::StatusPopup {
public:
    void Show(std::string_view caption, std::string_view text, double seconds) override;
    void SetText(std::string_view text) override;
    void Close() override;
    // One line per call: "show CAPTION|TEXT|SECONDS", "text TEXT", "close".
    std::vector<std::string> events;
};

class Cursor : public platform::Cursor {
public:
    void Wait() override { events.push_back("wait"); }
    void Arrow() override { events.push_back("arrow"); }
    std::vector<std::string> events;
};

class MainView : public platform::MainView {
public:
    void SetBoxText(platform::Box box, std::string_view text) override { boxes[box] = text; }
    std::string BoxText(platform::Box box) override { return boxes[box]; }
    void FocusBox(platform::Box box) override { focused = box; }
    void SetLabel(platform::Label label, std::string_view text) override { labels[label] = text; }
    void SetCaption(std::string_view text) override { caption = text; }
    void SetStyleBox(const std::vector<platform::StyleBoxEntry>& entries, int selectedIndex) override {
        styleBox = entries;
        styleSelection = selectedIndex;
    }
    void SetMenuCheck(int command, bool checked) override { menuChecks[command] = checked; }

    std::string Box(platform::Box box) const;
    std::string Number() const { return Label(platform::Label::Number); }
    std::string Count() const { return Label(platform::Label::Count); }
    std::string Label(platform::Label label) const;

    std::map<platform::Box, std::string> boxes;
    std::map<platform::Label, std::string> labels;
    std::optional<platform::Box> focused;
    std::string caption = "REFDEXOR";
    std::vector<platform::StyleBoxEntry> styleBox;
    int styleSelection = -1;
    std::map<int, bool> menuChecks;
};

// The list window and the main window's moves. Close runs `onClose` as the window's
// own close would (a session wires it to the program); every call is logged.
class ListWindow : public platform::ListWindow {
public:
    void Create() override;
    void Fill(std::string_view caption, const std::vector<platform::ListLine>& lines) override;
    void SetStayOnTop(bool onTop) override;
    void Close() override;
    void Destroy() override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    void ActivateMainWindow() override { events.push_back("activate main"); }

    // The lines as "record|text", in the order shown.
    std::vector<std::string> Lines() const;

    // "create", "fill CAPTION", "top on|off", "close", "destroy",
    // "hide main X,Y WxH", "show main X,Y WxH", "activate main".
    std::vector<std::string> events;
    std::vector<platform::ListLine> lines;
    std::string caption;
    bool exists = false;
    bool onTop = false;
    int closes = 0;
    std::function<void()> onClose;
};

class Dialogs : public platform::Dialogs {
public:
    // Queues what the user does in the next dialog of type T; the step runs once and
    // the dialog counts as cancelled if the step leaves it open.
    template <class T>
    void Next(std::function<void(T&)> step) {
        steps.push_back([step](platform::DialogLogic& dialog) {
            auto* typed = dynamic_cast<T*>(&dialog);
            if (!typed) throw std::logic_error("the program opened another dialog than the test expected");
            step(*typed);
        });
    }
    void Run(platform::DialogLogic& dialog) override;
    bool OpenAddress(std::string_view address) override {
        addresses.emplace_back(address);
        return browserOpens;
    }

    std::deque<std::function<void(platform::DialogLogic&)>> steps;
    // The addresses handed to the browser, and whether it opens them.
    std::vector<std::string> addresses;
    bool browserOpens = true;
    int runs = 0;
};

// The project window as the program sees it: open or not, its caption and its lines.
class ProjectWindow : public platform::ProjectWindow {
public:
    void Open(std::string_view text) override {
        open = true;
        caption = text;
        lines.clear();
        ++opens;
    }
    void SetCaption(std::string_view text) override { caption = text; }
    void SetLines(std::vector<std::string> newLines) override { lines = std::move(newLines); }
    void Close() override { open = false; }

    bool open = false;
    std::string caption;
    std::vector<std::string> lines;
    int opens = 0;
};

// All of the fake port in one object; Port() hands it to the code under test.
struct Port {
    Messages messages;
    FileNames fileNames;
    Clipboard clipboard;
    StatusPopup status;
    Cursor cursor;
    MainView view;
    Dialogs dialogs;
    ProjectWindow projectWindow;
    ListWindow listWindow;
    PageDevice pages;
    Printers printers;

    platform::Port Get() {
        return {messages, fileNames,     clipboard,  status, cursor,  view,
                dialogs,  projectWindow, listWindow, pages,  printers};
    }
    // The fake port but for printing, which goes to these.
    platform::Port WithPrinting(platform::PageDevice& pageDevice, platform::Printers& printerList) {
        return Get().With(pageDevice).With(printerList);
    }
    // "TEXT|CAPTION" of every message box shown, in order.
    std::vector<std::string> MessageLog() const;
};

}  // namespace fake
