#include "gui/SourceBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogParts.h"

namespace gui {

SourceBox::SourceBox(core::SourceDialog& logic, QWidget* parent) : BoundDialog(logic, parent) {
    setObjectName(QStringLiteral("SOURCE"));
    setWindowTitle(QStringLiteral("Citation Source"));
    const core::SourceBoxes& setUp = logic.SetUpValues();
    const core::SourceBoxLimits& limits = core::kSourceBoxLimits;

    auto* year = MakeEdit(this, 106, limits.Year, setUp.Year);
    auto* journal = MakeEdit(this, 107, limits.JournalOrBook, setUp.JournalOrBook);
    auto* volume = MakeEdit(this, 108, limits.Volume, setUp.Volume);
    auto* issue = MakeEdit(this, 109, limits.Issue, setUp.Issue);
    auto* pages = MakeEdit(this, 110, limits.Pages, setUp.Pages);
    auto* editor = MakeEdit(this, 112, limits.Editor, setUp.Editor);
    auto* publisher = MakeEdit(this, 113, limits.Publisher, setUp.Publisher);
    auto* city = MakeEdit(this, 116, limits.City, setUp.City);
    auto* book = MakeCheckBox(this, 117, QStringLiteral("Book Reference"), setUp.BookReference);
    const int shortWidth = year->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12;
    for (QLineEdit* edit : {year, volume, issue}) edit->setFixedWidth(shortWidth);
    pages->setFixedWidth(shortWidth * 3 / 2);
    journal->setMinimumWidth(shortWidth * 4);

    auto* ok = MakeButton(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = MakeButton(this, 2, QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, [=, this, &logic] {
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
        Forward([&logic, boxes] { logic.Ok(boxes); });
    });
    connect(cancel, &QPushButton::clicked, this, &SourceBox::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    auto addRow = [&](int row, int labelId, const QString& text, QWidget* edit, int span = 5) {
        grid->addWidget(MakeLabel(this, labelId, text), row, 0, Qt::AlignRight);
        grid->addWidget(edit, row, 1, 1, span);
    };
    addRow(0, 102, QStringLiteral("Journal or Book"), journal);
    // Year, Volume, Issue and Pages share two rows of short boxes.
    grid->addWidget(MakeLabel(this, 101, QStringLiteral("Year")), 1, 0, Qt::AlignRight);
    grid->addWidget(year, 1, 1);
    grid->addWidget(MakeLabel(this, 103, QStringLiteral("Volume")), 1, 2, Qt::AlignRight);
    grid->addWidget(volume, 1, 3);
    grid->addWidget(MakeLabel(this, 104, QStringLiteral("Issue")), 2, 0, Qt::AlignRight);
    grid->addWidget(issue, 2, 1);
    grid->addWidget(MakeLabel(this, 105, QStringLiteral("Pages")), 2, 2, Qt::AlignRight);
    grid->addWidget(pages, 2, 3);
    grid->setColumnStretch(4, 1);
    grid->addWidget(book, 3, 1, 1, 3);
    addRow(4, 111, QStringLiteral("Editor"), editor);
    addRow(5, 114, QStringLiteral("Publisher"), publisher);
    addRow(6, 115, QStringLiteral("City"), city);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    journal->setFocus();
}

}  // namespace gui
