#pragma once
// What the program needs of the windowing system. The logic talks only to these
// interfaces; the desktop program implements them with Qt and the tests with a
// scripted fake. Every text crossing the port is Windows ANSI (code page 1252).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Printing.h"

namespace platform {

// KeepMineTakeTheirsCancel answers Yes for Keep Mine, No for Take Theirs.
enum class Buttons { Ok, YesNo, YesNoCancel, KeepMineTakeTheirsCancel };
enum class Icon { None, Stop, Question, Exclamation };
enum class Answer { Ok, Yes, No, Cancel };
enum class FileMode { Open /* the file must exist */, Save /* confirm overwrite */ };

// What a box answers when the user closes it without pressing a button (Escape, the
// window's close box): an Ok box Ok, a Yes/No/Cancel box Cancel. A Yes/No box stays
// open: either of its answers may throw work away, so only a button gives one.
constexpr std::optional<Answer> AnswerWhenDismissed(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNoCancel:
        case Buttons::KeepMineTakeTheirsCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            break;
    }
    return std::nullopt;
}

class Messages {
public:
    virtual ~Messages() = default;
    // `defaultAnswer` is the button Return presses; without one the box's first.
    virtual Answer Show(std::string_view text, std::string_view caption, Buttons buttons,
                        Icon icon = Icon::None, std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    virtual void Beep() = 0;
};

// The one way the program asks for a file name. The initial text is a pattern
// ("*.rdx"; several are separated by ";", as in "*.lit;*.txt") or a name; every file
// can be listed as well. The title says what the name is for; without one the dialog
// is titled as an open or save dialog. The answer is the chosen path, or nothing when
// cancelled.
class FileNames {
public:
    virtual ~FileNames() = default;
    virtual std::optional<std::string> Choose(FileMode mode, std::string_view initialText,
                                              std::string_view title = {}) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    // The text and its rich form for the programs that take it (text/html); both ANSI.
    virtual void SetRichText(std::string_view text, std::string_view html) {
        static_cast<void>(html);
        SetText(text);
    }
    virtual std::string Text() = 0;
};

// The timed status popup: shown with a caption and text for some seconds, its
// text replaceable while it is up, closed early on request. It repaints at once.
class StatusPopup {
public:
    virtual ~StatusPopup() = default;
    virtual void Show(std::string_view caption, std::string_view text, double seconds) = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual void Close() = 0;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void Wait() = 0;
    virtual void Arrow() = 0;
};

// Controls of the main window that the logic fills and reads.
enum class Box { Authors = 111, Title = 112, Source = 113, Abstract = 114 };
enum class Label { Number = 660, Count = 661 };

struct StyleBoxEntry {
    std::string name;
    int itemData = 0;
};

class MainView {
public:
    virtual ~MainView() = default;
    virtual void SetBoxText(Box box, std::string_view text) = 0;
    virtual std::string BoxText(Box box) = 0;
    // The cursor goes into the box, for the user's next typing.
    virtual void FocusBox(Box box) = 0;
    virtual void SetLabel(Label label, std::string_view text) = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    // The style box shows the entries in the given order; -1 selects nothing.
    virtual void SetStyleBox(const std::vector<StyleBoxEntry>& entries, int selectedIndex) = 0;
    // The check mark of one item of the main window's menu, by its command number.
    virtual void SetMenuCheck(int command, bool checked) = 0;
};

struct ListLine {
    std::string text;
    long record = 0;
};

// The modeless list window beside the main window, and what it does to the main
// window while the user works from the list. The window reports the user's
// selection, double click, menu items and closing to the program; Close delivers a
// close request to it as if the user had closed it (nothing when it is not open).
class ListWindow {
public:
    virtual ~ListWindow() = default;
    virtual void Create() = 0;
    // The lines in the order shown, each with the record it stands for.
    virtual void Fill(std::string_view caption, const std::vector<ListLine>& lines) = 0;
    // The window stays above other windows, and its menu item says so.
    virtual void SetStayOnTop(bool onTop) = 0;
    virtual void Close() = 0;
    virtual void Destroy() = 0;

    // The main window hidden while the user works from the list, and shown again where
    // it was, as the user left it.
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
    virtual void ActivateMainWindow() = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Runs the dialog until its logic closes it (or the user closes the window,
    // which counts as Cancel for every dialog).
    virtual void Run(DialogLogic& dialog) = 0;
    // Opens a web address (UTF-8) in the desktop's browser, as a dialog's button asks; false
    // when nothing opened it.
    virtual bool OpenAddress(std::string_view address) = 0;
};

// The project window: modeless, beside the main window, one list of lines. What the
// user does in it comes back to the program as calls, not through this interface.
class ProjectWindow {
public:
    virtual ~ProjectWindow() = default;
    // Creates and shows the window with an empty list.
    virtual void Open(std::string_view caption) = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    // Replaces the list; nothing is selected afterwards.
    virtual void SetLines(std::vector<std::string> lines) = 0;
    // Destroys the window; the program has already closed the project.
    virtual void Close() = 0;
};

struct Port;

namespace detail {
template <class Part, class... Own>
Port PortReplacing(Part& part, Own&... own);
}

// Everything the logic may ask of the platform, handed to command handlers.
struct Port {
    Messages& messages;
    FileNames& fileNames;
    Clipboard& clipboard;
    StatusPopup& status;
    Cursor& cursor;
    MainView& view;
    Dialogs& dialogs;
    ProjectWindow& projectWindow;
    ListWindow& listWindow;
    PageDevice& pages;
    Printers& printers;

    // This port with the one part that `part` stands in for replaced by it: how a
    // command lends the commands it runs a part of its own. A part that stands in for
    // two (a printer that is also its page device) names the one it replaces:
    // With<PageDevice>(printing).
    template <class Part>
    Port With(Part& part) const {
        // One name a member, in order: a member added to the port and not passed on
        // here stops this from compiling.
        const auto& [a, b, c, d, e, f, g, h, i, j, k] = *this;
        return detail::PortReplacing(part, a, b, c, d, e, f, g, h, i, j, k);
    }
};

namespace detail {

template <class Part, class Own>
Own& PartOr(Part& part, Own& own) {
    if constexpr (std::is_base_of_v<Own, Part>) {
        return part;
    } else {
        return own;
    }
}

template <class Part, class... Own>
Port PortReplacing(Part& part, Own&... own) {
    static_assert((int(std::is_base_of_v<Own, Part>) + ...) == 1,
                  "the part stands in for exactly one member of the port");
    return Port{PartOr(part, own)...};
}

}  // namespace detail

}  // namespace platform
