/*
 * Ticks are kept as path strings, apart from the list read at construction and from the view that
 * a search filters, so a style hidden by a search stays ticked. The view holds pointers into the
 * full list, which therefore must not change while the dialog lives. OK turns the ticks back into
 * styles, and the command hands them on only after an accepted run.
 */
#include "styles/CslStylesDialog.h"

#include <algorithm>
#include <optional>

#include "platform/WaitCursor.h"
#include "record/AnsiText.h"
#include "styles/CslStyleChoice.h"

namespace styles {

CslStylesDialog::CslStylesDialog(const StyleState& state) : styles_(csl::ListStyles(state.cslFolders)) {
    for (const csl::StyleInfo& style : state.cslStyles) tickedPaths_.push_back(style.path.string());
    Search("");
}

std::string CslStylesDialog::CountText() const {
    return std::to_string(shown_.size()) + " of " + std::to_string(styles_.size()) + " styles";
}

void CslStylesDialog::Search(std::string_view ansi) {
    shown_.clear();
    std::string wanted = record::AnsiToUtf8(ansi);
    for (const csl::StyleInfo& style : styles_)
        if (wanted.empty() || csl::StyleMatches(style, wanted)) shown_.push_back(&style);
}

bool CslStylesDialog::IsChosen(const csl::StyleInfo& style) const {
    return std::find(tickedPaths_.begin(), tickedPaths_.end(), style.path.string()) != tickedPaths_.end();
}

// Removing the path first keeps it from being listed twice. Ticking again moves a style to the
// end: with a, b ticked, ticking a gives b, a.
void CslStylesDialog::SetChosen(const csl::StyleInfo& style, bool chosen) {
    std::erase(tickedPaths_, style.path.string());
    if (chosen) tickedPaths_.push_back(style.path.string());
}

void CslStylesDialog::Ok() {
    chosen_.clear();
    for (const std::string& path : tickedPaths_) {
        // A remembered path that is no longer among the listed styles is dropped here.
        auto found = std::find_if(styles_.begin(), styles_.end(),
                                  [&](const csl::StyleInfo& style) { return style.path.string() == path; });
        if (found != styles_.end()) chosen_.push_back(*found);
    }
    accepted_ = true;
    Close();
}

void ChooseCslStyles(StyleState& state, platform::Port& port) {
    // The optional lets the dialog outlive the block, while the wait cursor ends before the dialog
    // is shown.
    std::optional<CslStylesDialog> chooser;
    {
        // Some 10,000 style files are read for their titles.
        platform::WaitCursor wait(port.cursor);
        chooser.emplace(state);
    }
    CslStylesDialog& dialog = *chooser;
    if (dialog.StyleCount() == 0) {
        port.messages.Show("No CSL style is installed. They come with the Debian package " +
                               std::string(csl::kStylesPackage) + " (in " +
                               state.cslFolders.installed.string() + "); your own .csl files go into " +
                               state.cslFolders.user.string() + ".",
                           CslStylesDialog::kTitle.caption, platform::Buttons::Ok);
        return;
    }
    port.dialogs.Run(dialog);
    if (dialog.Accepted()) SetChosenCslStyles(state, port, dialog.Chosen());
}

}  // namespace styles
