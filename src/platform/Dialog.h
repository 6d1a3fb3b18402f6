#pragma once
// The modal dialogs with behaviour. Each is a logic object in its subsystem: its header
// owns the dialog's name, caption, control ids, texts and limits; the set-up values are
// read from it and each button is one of its methods. The platform shows the dialog
// from those and forwards the user's input until the logic says it is closed.

#include <cstddef>

namespace platform {

// One per dialog, Count last. The desktop program binds one window to each kind and
// does not build while one has none.
enum class DialogKind {
    About,
    GoTo,
    Source,
    Find,
    StyleEditor,
    Print,
    SelectPrinter,
    CslStyles,
    SharedLibrary,
    Duplicates,
    Merge,
    Count
};
inline constexpr std::size_t kDialogKinds = static_cast<std::size_t>(DialogKind::Count);

// A control of a dialog: its id and its text as shown (ANSI); a control the set-up
// values fill has no text of its own.
struct Control {
    int id;
    const char* text = "";
};

// An edit box: its id and the most characters it takes.
struct EditControl {
    int id;
    std::size_t maxLength;
};

// What names a dialog's window: the template name tests and the tour find it by, and
// its caption.
struct DialogTitle {
    const char* name;
    const char* caption;
};

// The buttons every dialog with a Cancel button shares.
inline constexpr Control kOkButton{1, "OK"};
inline constexpr Control kCancelButton{2, "Cancel"};

class DialogLogic {
public:
    virtual ~DialogLogic() = default;
    DialogKind Kind() const { return kind_; }
    bool Closed() const { return closed_; }
    // The user closed the dialog's window without pressing one of its buttons.
    virtual void Cancel() { Close(); }

protected:
    explicit DialogLogic(DialogKind kind) : kind_(kind) {}
    void Close() { closed_ = true; }

private:
    DialogKind kind_;
    bool closed_ = false;
};

// The base of every dialog's logic: `Self::kKind` names the dialog, so the kind the
// platform dispatches on is always the logic's own.
template <class Self>
class Dialog : public DialogLogic {
protected:
    Dialog() : DialogLogic(Self::kKind) {}
};

}  // namespace platform
