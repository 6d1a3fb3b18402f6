#include "gui/port/QtDialogs.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <array>

#include "gui/dialogs/AboutBox.h"
#include "gui/dialogs/CslStylesBox.h"
#include "gui/dialogs/DuplicatesBox.h"
#include "gui/dialogs/FindBox.h"
#include "gui/dialogs/GoToBox.h"
#include "gui/dialogs/PrintBox.h"
#include "gui/dialogs/SharedLibraryBox.h"
#include "gui/dialogs/SourceBox.h"
#include "gui/dialogs/StyleEditorBox.h"

namespace gui {

namespace {

// Every dialog's window, found by the kind of its logic.
template <class... Windows>
struct WindowTable {
    // Each kind of dialog has exactly one window.
    static constexpr bool BindsEveryKindOnce() {
        std::array<int, platform::kDialogKinds> windows{};
        (++windows[static_cast<std::size_t>(Windows::Logic::kKind)], ...);
        for (int count : windows)
            if (count != 1) return false;
        return true;
    }

    static void Run(platform::DialogLogic& dialog, QWidget* parent) {
        (RunIn<Windows>(dialog, parent) || ...);
    }

    template <class Window>
    static bool RunIn(platform::DialogLogic& dialog, QWidget* parent) {
        if (dialog.Kind() != Window::Logic::kKind) return false;
        // The kind is the logic's own (platform::Dialog sets it), so the logic is a Window::Logic.
        Window window(static_cast<typename Window::Logic&>(dialog), parent);
        window.RunModal();
        return true;
    }
};

using ProgramWindows = WindowTable<AboutBox, GoToBox, SourceBox, FindBox, StyleEditorBox, PrintBox,
                                   SelectPrinterBox, CslStylesBox, SharedLibraryBox, DuplicatesBox, MergeBox>;
static_assert(ProgramWindows::BindsEveryKindOnce(), "every kind of dialog needs one window in this table");

}  // namespace

void QtDialogs::Run(platform::DialogLogic& dialog) { ProgramWindows::Run(dialog, parent_); }

bool QtDialogs::OpenAddress(std::string_view address) {
    QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace gui
