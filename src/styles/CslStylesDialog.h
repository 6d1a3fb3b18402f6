#pragma once
// Choose CSL Styles... (Refdexgraphy menu): every installed style, dependent ones too,
// and the user's own .csl files, listed by title; a search box keeps those whose title
// or id holds what is typed; the user ticks the styles the style box is to offer. OK
// puts them into the box (after the style records) and remembers them.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "csl/CslStyles.h"
#include "platform/Dialog.h"
#include "platform/Port.h"
#include "styles/StyleState.h"

namespace styles {

class CslStylesDialog : public platform::Dialog<CslStylesDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::CslStyles;
    static constexpr platform::DialogTitle kTitle{"CSLSTYLES", "Choose CSL Styles"};
    static constexpr platform::Control kSearchLabel{101, "Search:"};
    static constexpr platform::EditControl kSearch{102, 255};
    static constexpr platform::Control kList{103};
    static constexpr platform::Control kCount{104};

    // Lists the styles of the state's folders; the state's chosen styles come ticked.
    explicit CslStylesDialog(const StyleState& state);

    // The styles as the list shows them (their ids and titles are UTF-8), the search applied.
    const std::vector<const csl::StyleInfo*>& Shown() const { return shown_; }
    std::size_t StyleCount() const { return styles_.size(); }
    // "12 of 10,381 styles"
    std::string CountText() const;
    // The search box's text, as typed.
    void Search(std::string_view ansi);
    bool IsChosen(const csl::StyleInfo& style) const;
    void SetChosen(const csl::StyleInfo& style, bool chosen);

    // OK: the chosen styles, in the order they were ticked in (those chosen before first).
    void Ok();
    // After OK; empty when the dialog was cancelled.
    const std::vector<csl::StyleInfo>& Chosen() const { return chosen_; }
    bool Accepted() const { return accepted_; }

private:
    std::vector<csl::StyleInfo> styles_;
    std::vector<const csl::StyleInfo*> shown_;
    std::vector<std::string> tickedPaths_;
    std::vector<csl::StyleInfo> chosen_;
    bool accepted_ = false;
};

// Command: runs the dialog and, on OK, sets the box's CSL styles. A machine without
// styles is told where they come from.
void ChooseCslStyles(StyleState& state, platform::Port& port);

}  // namespace styles
