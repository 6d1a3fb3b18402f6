/*
 * Builds the form for a reference's source: publication details first, then identifiers and
 * addresses. The widgets start from the logic's set-up values, and OK gathers them into a new set
 * that goes to the logic in one call. The two open buttons work apart from that and send only the
 * text of their own field. The layout is one grid of six columns that all rows share.
 */
#include "gui/dialogs/SourceBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogs/DialogParts.h"

namespace gui {

SourceBox::SourceBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    const core::SourceBoxes& setUp = logic.SetUpValues();
    auto* year = MakeEdit(this, Logic::kYear, setUp.Year);
    auto* journal = MakeEdit(this, Logic::kJournalOrBook, setUp.JournalOrBook);
    auto* volume = MakeEdit(this, Logic::kVolume, setUp.Volume);
    auto* issue = MakeEdit(this, Logic::kIssue, setUp.Issue);
    auto* pages = MakeEdit(this, Logic::kPages, setUp.Pages);
    auto* editor = MakeEdit(this, Logic::kEditor, setUp.Editor);
    auto* publisher = MakeEdit(this, Logic::kPublisher, setUp.Publisher);
    auto* city = MakeEdit(this, Logic::kCity, setUp.City);
    auto* book = MakeCheckBox(this, Logic::kBookReference, setUp.BookReference);
    auto* doi = MakeEdit(this, Logic::kDoi, setUp.Doi);
    auto* pmid = MakeEdit(this, Logic::kPmid, setUp.Pmid);
    auto* url = MakeEdit(this, Logic::kUrl, setUp.Url);
    auto* key = MakeEdit(this, Logic::kKey, setUp.Key);
    auto* openDoi = MakeButton(this, Logic::kOpenDoi);
    auto* openUrl = MakeButton(this, Logic::kOpenUrl);
    // The field is read at the click, so an address just typed is opened without pressing OK
    // first.
    OnClick(openDoi, [=, &logic] { logic.OpenDoi(EditText(doi)); });
    OnClick(openUrl, [=, &logic] { logic.OpenUrl(EditText(url)); });
    // Ten digits and a margin are the measure for the other widths. If it came to 92 pixels, the
    // pages box would be 138 wide and the journal box at least 368.
    const int shortWidth = year->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12;
    for (QLineEdit* edit : {year, volume, issue}) edit->setFixedWidth(shortWidth);
    pages->setFixedWidth(shortWidth * 3 / 2);
    journal->setMinimumWidth(shortWidth * 4);

    auto* ok = MakeButton(this, platform::kOkButton);
    ok->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    // The set starts out fresh, so a field not copied here would reach the logic with its default
    // value and lose what the dialog showed. A new field needs a line here as well as a widget
    // above.
    OnClick(ok, [=, &logic] {
        core::SourceBoxes boxes;
        boxes.Year = EditText(year);
        boxes.JournalOrBook = EditText(journal);
        boxes.Volume = EditText(volume);
        boxes.Issue = EditText(issue);
        boxes.Pages = EditText(pages);
        boxes.Editor = EditText(editor);
        boxes.Publisher = EditText(publisher);
        boxes.City = EditText(city);
        boxes.BookReference = book->isChecked();
        boxes.Doi = EditText(doi);
        boxes.Pmid = EditText(pmid);
        boxes.Url = EditText(url);
        boxes.Key = EditText(key);
        logic.Ok(boxes);
    });
    CancelOn(cancel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Both this helper and the ones below capture local variables by reference, so they may be
    // used only while the constructor runs.
    auto addLabel = [&](int row, int column, platform::Control label) {
        grid->addWidget(MakeLabel(this, label), row, column, Qt::AlignRight);
    };
    auto addRow = [&](int row, platform::Control label, QWidget* edit) {
        addLabel(row, 0, label);
        // One row high and five columns wide: the edit fills columns 1 to 5, everything right of
        // the label.
        grid->addWidget(edit, row, 1, 1, 5);
    };
    addRow(0, Logic::kJournalOrBookLabel, journal);
    // Year, Volume, Issue and Pages share two rows of short boxes.
    addLabel(1, 0, Logic::kYearLabel);
    grid->addWidget(year, 1, 1);
    addLabel(1, 2, Logic::kVolumeLabel);
    grid->addWidget(volume, 1, 3);
    addLabel(2, 0, Logic::kIssueLabel);
    grid->addWidget(issue, 2, 1);
    addLabel(2, 2, Logic::kPagesLabel);
    grid->addWidget(pages, 2, 3);
    // Column 4 takes the spare width, so the short boxes in columns 1 and 3 stay beside their
    // labels when the window grows.
    grid->setColumnStretch(4, 1);
    grid->addWidget(book, 3, 1, 1, 3);
    addRow(4, Logic::kEditorLabel, editor);
    addRow(5, Logic::kPublisherLabel, publisher);
    addRow(6, Logic::kCityLabel, city);
    // The identifiers below the source, each address with the button that opens it.
    auto addOpenable = [&](int row, platform::Control label, QWidget* edit, QWidget* open) {
        addLabel(row, 0, label);
        // The edit ends one column earlier than in addRow, at column 4, which leaves column 5 to
        // the button.
        grid->addWidget(edit, row, 1, 1, 4);
        grid->addWidget(open, row, 5);
    };
    addOpenable(7, Logic::kDoiLabel, doi, openDoi);
    addLabel(8, 0, Logic::kPmidLabel);
    // Two fields share this row: the first spans columns 1 and 2, the second label stands in 3 and
    // its edit spans 4 and 5.
    grid->addWidget(pmid, 8, 1, 1, 2);
    addLabel(8, 3, Logic::kKeyLabel);
    grid->addWidget(key, 8, 4, 1, 2);
    addOpenable(9, Logic::kUrlLabel, url, openUrl);

    FrameDialog(*this, {grid, ButtonRow({ok, cancel})});
    journal->setFocus();
}

}  // namespace gui
