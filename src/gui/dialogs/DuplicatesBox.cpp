/*
 * Lists pairs of matching references in a table and lets the user settle a pair field by field in
 * a second dialog. The table model copies no rows: it reads the logic's own pair list whenever the
 * view asks, so it has to be reset after that list changes. The Merge button and a double click
 * both end in MergeCurrent, which hands the row to the logic and then lists the pairs again unless
 * the logic has closed. The second dialog reports each choice to its logic as it is made, so its
 * Merge button passes no values.
 */
#include "gui/dialogs/DuplicatesBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"

namespace gui {
namespace {

// The values are the table's column indexes, and their order must match
// core::DuplicatesDialog::kColumns, which supplies the header texts and the column count.
enum Column { FirstNumber, FirstLine, SecondNumber, SecondLine, Why };

// A text typed on several lines still takes one line of a list or a button.
QString OneLine(std::string_view ansi) {
    // Each break character becomes a space of its own, so "a\r\nb" comes out with two spaces
    // between the letters.
    return FromAnsi(ansi).replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
}

// A reference's line takes this many characters' room; the rest shows when the column is widened.
constexpr int kLineColumnCharacters = 48;
// A field's button shows the start of a long text, and all of it when the mouse rests on it.
constexpr int kButtonCharacters = 44;

}  // namespace

// A reset makes the attached view drop its indexes, the current row and the selection among them,
// and read the row count anew. That is why ShowPairs sets the current row after calling this.
void DuplicatePairsModel::Reset() {
    beginResetModel();
    endResetModel();
}

int DuplicatePairsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(logic_.Pairs().size());
}

int DuplicatePairsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(core::DuplicatesDialog::kColumns.size());
}

QVariant DuplicatePairsModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the list as it stands now, because an index taken before the list
    // shrank would read past its end.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // A line cut by its column is read whole where the mouse rests on it.
    bool tip = role == Qt::ToolTipRole && (index.column() == FirstLine || index.column() == SecondLine);
    if (role != Qt::DisplayRole && !tip) return {};
    const core::ListedPair& listed = logic_.Pairs()[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case FirstNumber:
            // Positions count from 0 and the numbers shown from 1: a stored 0 appears as "1".
            return QString::number(listed.pair.first + 1);
        case FirstLine:
            return OneLine(listed.firstLine);
        case SecondNumber:
            return QString::number(listed.pair.second + 1);
        case SecondLine:
            return OneLine(listed.secondLine);
        // Why is the one column without a case of its own, so it lands here.
        default:
            return FromAnsi(core::DuplicateRuleText(listed.pair.rule));
    }
}

QVariant DuplicatePairsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The section is tested before the cast below, where a negative one would turn into a huge
    // index.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return FromAnsi(core::DuplicatesDialog::kColumns[static_cast<std::size_t>(section)]);
}

// The box and its model both keep references to the logic, which therefore has to outlive them.
DuplicatesBox::DuplicatesBox(Logic& logic, QWidget* parent)
    : DialogWindow(logic, parent, Look::Plain), logic_(logic), model_(logic) {
    table_ = new QTableView(this);
    table_->setObjectName(IdName("list", Logic::kList.id));
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Tab then leaves the table for the next control instead of stepping from cell to cell.
    table_->setTabKeyNavigation(false);
    // Rows of one height and columns of set widths: nothing is measured over every pair.
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    const QFontMetrics& metrics = table_->fontMetrics();
    const int number = metrics.horizontalAdvance(QStringLiteral("00000")) + 16;
    const int line = metrics.averageCharWidth() * kLineColumnCharacters;
    // The longest reason, and the last column takes what the window gives beyond it.
    const int why =
        metrics.horizontalAdvance(FromAnsi(core::DuplicateRuleText(core::DuplicateRule::AuthorYearTitle))) +
        16;
    for (int column : {FirstNumber, SecondNumber}) table_->setColumnWidth(column, number);
    for (int column : {FirstLine, SecondLine}) table_->setColumnWidth(column, line);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Adds up both number columns, both line columns, the reason and the frame on either side. The
    // height is 18 lines of text, which holds fewer than 18 rows, as each row is 6 pixels taller
    // than its text.
    table_->setMinimumSize(2 * (number + line) + why + 2 * table_->frameWidth(), metrics.height() * 18);
    count_ = MakeLabel(this, Logic::kCount, logic.CountText());
    auto* merge = MakeButton(this, Logic::kMerge);
    merge->setDefault(true);
    auto* close = MakeButton(this, Logic::kClose);

    OnClick(merge, [this] { MergeCurrent(); });
    // The clicked index is not needed: the press has already made that row the current one, which
    // MergeCurrent reads.
    connect(table_, &QAbstractItemView::doubleClicked, this, [this] { Forward([this] { MergeCurrent(); }); });
    CancelOn(close);

    auto* listRow = new QVBoxLayout;
    listRow->addWidget(table_);
    listRow->addWidget(count_);
    FrameDialog(*this, {listRow, ButtonRow({merge, close})});
    ShowPairs();
    table_->setFocus();
}

// The view does not sort, so row n of the table is pair n of the logic's list and the row number
// alone names the pair. Without a current row nothing happens.
void DuplicatesBox::MergeCurrent() {
    QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return;
    logic_.Merge(static_cast<std::size_t>(current.row()));
    // The merge may have closed the dialog's logic, and then the pairs are not listed again.
    if (!logic_.Closed()) ShowPairs();
}

// The reset comes first because it clears the current row, which is then taken from the logic.
// Whole rows are selected, so an index in column 0 is enough.
void DuplicatesBox::ShowPairs() {
    model_.Reset();
    count_->setText(FromAnsi(logic_.CountText()));
    // An empty list has no row to make current, so the logic is not asked for one.
    if (model_.rowCount() == 0) return;
    QModelIndex current = model_.index(static_cast<int>(logic_.Current()), 0);
    table_->setCurrentIndex(current);
    table_->scrollTo(current);
}

MergeBox::MergeBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    using core::MergeSide;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(MakeLabel(this, Logic::kFirstHeading, logic.Heading(MergeSide::First)), 0, 1);
    grid->addWidget(MakeLabel(this, Logic::kSecondHeading, logic.Heading(MergeSide::Second)), 0, 2);
    const int buttonWidth = fontMetrics().averageCharWidth() * kButtonCharacters;
    // Raised before use: row 0 holds the headings and the first field gets row 1. The same number
    // is added to the id bases, so the third field's first button has the id kFirstChoiceIds + 3.
    int row = 0;
    for (core::MergeField field : logic.Rows()) {
        ++row;
        grid->addWidget(MakeLabel(this, Logic::kFieldNameIds + row, FromAnsi(core::MergeFieldName(field))),
                        row, 0);
        // One group for each field, so that a choice in one row does not undo the choice in
        // another.
        auto* group = new QButtonGroup(this);
        bool same = logic.Same(field);
        for (MergeSide side : {MergeSide::First, MergeSide::Second}) {
            int id = (side == MergeSide::First ? Logic::kFirstChoiceIds : Logic::kSecondChoiceIds) + row;
            QString text = FromAnsi(logic.ButtonText(field, side));
            auto* radio = MakeRadio(*group, this, {id});
            // Two texts that differ only at their ends (a title's full stop) show both ends.
            radio->setText(fontMetrics().elidedText(OneLine(logic.ButtonText(field, side)), Qt::ElideMiddle,
                                                    buttonWidth));
            radio->setToolTip(text);
            // Done before the connection below, so setting up the buttons does not report a choice
            // to the logic.
            radio->setChecked(logic.Chosen(field) == side);
            // Two of the same text leave nothing to choose.
            radio->setEnabled(!same);
            grid->addWidget(radio, row, side == MergeSide::First ? 1 : 2);
            // A change of choice toggles both buttons of the row. Only the one switched on
            // reports, so Choose runs once.
            connect(radio, &QRadioButton::toggled, this, [this, &logic, field, side](bool on) {
                if (on) Forward([&logic, field, side] { logic.Choose(field, side); });
            });
        }
    }
    auto* explanation = MakeLabel(this, Logic::kExplanation);
    explanation->setWordWrap(true);
    auto* top = new QVBoxLayout;
    top->addWidget(explanation);
    auto* merge = MakeButton(this, Logic::kMerge);
    merge->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    OnClick(merge, [&logic] { logic.Merge(); });
    CancelOn(cancel);
    FrameDialog(*this, {top, grid, ButtonRow({merge, cancel})});
    merge->setFocus();
}

}  // namespace gui
