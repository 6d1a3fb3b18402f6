#pragma once
// The program-wide state of the journal styles: the open style file, the chosen
// style, the style box's entries, the text of the last formatted reference, the
// export file and the flags other commands set around a formatting run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "csl/CslStyles.h"
#include "csl/FormatAhead.h"
#include "platform/Port.h"
#include "platform/Settings.h"
#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"
#include "styles/ExportFile.h"
#include "styles/StyleFile.h"
#include "styles/StyleRecord.h"

namespace styles {

// How an in-text citation is written: bare, "(Smith, 1987)" or "Smith (1987)".
enum InTextModes : int { kBareCitation = 0, kParenthesisedCitation = 1, kYearInParentheses = 2 };

struct StyleState {
    StyleFile styleFile;
    // The installed starter styles a missing style file is made from (empty: none).
    std::string starterStyles;
    // kNoStyle, kNewStyle or the number of the chosen style.
    int CurrentStyle = kNoStyle;
    // The entries of the style box as shown, and the index of the selected one (-1: none).
    std::vector<platform::StyleBoxEntry> styleBox;
    int styleBoxSelection = -1;

    // The output of the last Export to Reference Note that produced a text.
    std::string LastFormattedText;
    // Set while another program's exchange runs a formatting.
    bool ExchangeInProgress = false;
    InTextModes InTextMode = kBareCitation;

    // The CSL styles the user chose, offered in the box after the style records as the
    // entries kCslStyleBase + their place here; the one selected, read, while a CSL entry
    // is chosen.
    std::vector<csl::StyleInfo> cslStyles;
    std::optional<csl::ResolvedStyle> currentCsl;
    csl::StyleFolders cslFolders = csl::DefaultStyleFolders();
    // Where the style box's choice is remembered between runs (none: it is not), and
    // the file an earlier version kept the CSL choice in, read when the settings hold none.
    platform::Settings* settings = nullptr;
    std::string oldCslSettingsFile;
    bool toldSettingsRefused = false;
    // Formats in the selected CSL style, and ahead what the window shows (FormatShownAhead).
    std::shared_ptr<csl::FormatAhead> cslFormatter = std::make_shared<csl::FormatAhead>();

    ExportFile exportFile;
    bool ExportFileOpen() const { return exportFile.IsOpen(); }

    // Every Export to Reference Note hands its reference and its identifiers here, to be
    // added to the open project (if any).
    std::function<void(const record::ReferenceRecord&, const record::Identifiers&)> AddToProject;
};

}  // namespace styles
