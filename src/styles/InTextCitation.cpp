/*
 * Builds a short citation of the shown reference and puts it on the clipboard. The two form
 * commands set InTextMode and then run the common command, which either asks the CSL processor or
 * walks the style record's in-text pattern. The pattern is read once from left to right, and the
 * author count found at A decides what a later e writes. A refusal or an error leaves the
 * clipboard alone.
 */
#include "styles/InTextCitation.h"

#include "record/FixedText.h"
#include "styles/AuthorNames.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"

namespace styles {
namespace {

using record::FieldText;

// Only a count of exactly two names both authors; with three or more the first surname stands
// alone and the pattern's e adds the rest.
std::string AuthorPart(std::string_view line, int count) {
    std::string part = Surname(AuthorAt(line, 1));
    if (count == 2) part += " and " + Surname(AuthorAt(line, 2));
    return part;
}

}  // namespace

std::optional<std::string> FormatInTextCitation(const record::ReferenceRecord& record,
                                                const StyleRecord& style, InTextModes mode) {
    std::string_view line = FieldText(record.Authors).substr(0, kAuthorLineLimit);
    std::string text;
    // Stays 0 until an A has counted the authors, which is how an e that comes too early is
    // noticed.
    int authors = 0;
    for (char c : FieldText(style.InTextStyle)) {
        switch (c) {
            case 'A':
                authors = CountAuthors(line);
                text = record::Cut(AuthorPart(line, authors), kCitationLimit);
                break;
            case 'e':
                if (authors == 0) return std::nullopt;
                if (authors > 2) record::AppendCut(text, FieldText(style.EtAlText), kCitationLimit);
                break;
            case 'Y':
                // With the pattern "Ae, Y", three authors and the et-al text " et al.", this mode
                // gives "(Smith et al., 1990) ", the outer parentheses coming after the loop. The
                // other one drops the comma and gives "Smith et al. (1990)".
                if (mode == kParenthesisedCitation)
                    record::AppendCut(text, FieldText(record.Year), kCitationLimit);
                if (mode == kYearInParentheses)
                    record::AppendCut(text, "(" + std::string(FieldText(record.Year)) + ")", kCitationLimit);
                break;
            case ',':
                if (mode != kYearInParentheses) record::AppendCut(text, ",", kCitationLimit);
                break;
            default:
                record::AppendCut(text, std::string_view(&c, 1), kCitationLimit);
                break;
        }
    }
    // The space after the parenthesis belongs to the result, so the text pasted next does not
    // touch it.
    if (mode == kParenthesisedCitation) text = record::Cut("(" + text + ") ", kCitationLimit);
    return text;
}

namespace {

// A CSL style writes its own citation form: "(Smith et al., 1990)" or "[1]", and with the
// year in parentheses "Smith et al. (1990)".
void CslInTextCitation(const StyleState& state, const core::EditingState& editing, platform::Port& port) {
    // The caller branches off to here before its own database check, so the check is made here as
    // well.
    if (core::RefuseWithoutDatabase(editing, port.messages)) return;
    auto form = state.InTextMode == kYearInParentheses ? csl::CitationForm::Narrative
                                                       : csl::CitationForm::Parenthetical;
    if (auto citation = CslCitation(state, editing.EditingRecord, ShownNumber(editing), form, port.messages))
        port.clipboard.SetRichText(citation->text, citation->html);
}

}  // namespace

void InTextCitation(StyleState& state, const core::EditingState& editing, platform::Port& port) {
    if (RefuseWithoutStyle(state, port.messages)) return;
    if (IsCslStyle(state.CurrentStyle)) return CslInTextCitation(state, editing, port);
    StyleRecord style = state.styleFile.ReadStyle(state.CurrentStyle);
    // A style without a pattern is refused here, since the formatter would otherwise return an
    // empty citation, not an error.
    if (record::FieldEmpty(style.InTextStyle)) {
        port.messages.Show("This Journal does not support this style", core::kSorryCaption,
                           platform::Buttons::Ok);
        return;
    }
    if (core::RefuseWithoutDatabase(editing, port.messages)) return;
    auto citation = FormatInTextCitation(editing.EditingRecord, style, state.InTextMode);
    if (!citation) {
        port.messages.Show("Error in In Text Style", "???", platform::Buttons::Ok);
        return;
    }
    port.clipboard.SetText(*citation);
}

void InTextAuthorYear(StyleState& state, const core::EditingState& editing, platform::Port& port) {
    // The mode stays set in the state, so a later plain citation command uses the same form.
    state.InTextMode = kParenthesisedCitation;
    InTextCitation(state, editing, port);
}

void InTextAuthorThenYear(StyleState& state, const core::EditingState& editing, platform::Port& port) {
    state.InTextMode = kYearInParentheses;
    InTextCitation(state, editing, port);
}

}  // namespace styles
