#include "gui/StyleEditorBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "gui/DialogParts.h"

namespace gui {

namespace {

using styles::Joiner;
using styles::Pick;

// The six name forms, as each author group offers them.
constexpr std::array<const char*, 6> kNameForms = {"Smith JM",    "Smith J.M.", "Smith, JM",
                                                   "Smith, J.M.", "JM Smith",   "J.M. Smith"};

// Radio buttons firstId .. firstId + 5 stand for the forms 1 to 6.
QGroupBox* AuthorGroup(QWidget* parent, QButtonGroup& buttons, int groupId, const QString& title, int form) {
    QGroupBox* group = MakeGroup(parent, groupId, title);
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(MakeRadio(buttons, group, groupId + 1 + i, QString::fromLatin1(kNameForms[i])));
    Check(buttons, form == 0 ? 0 : groupId + form);
    return group;
}

int FormOf(const QButtonGroup& buttons, int groupId) {
    int id = CheckedId(buttons);
    return id == 0 ? 0 : id - groupId;
}

// A group of two buttons standing for a Pick.
QGroupBox* PickGroup(QWidget* parent, QButtonGroup& buttons, int groupId, const QString& title, int firstId,
                     const QString& first, const QString& second, Pick pick) {
    QGroupBox* group = MakeGroup(parent, groupId, title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(MakeRadio(buttons, group, firstId, first));
    layout->addWidget(MakeRadio(buttons, group, firstId + 1, second));
    Check(buttons, pick == Pick::First ? firstId : pick == Pick::Second ? firstId + 1 : 0);
    return group;
}

Pick PickOf(const QButtonGroup& buttons, int firstId) {
    int id = CheckedId(buttons);
    return id == firstId ? Pick::First : id == firstId + 1 ? Pick::Second : Pick::None;
}

constexpr int kJoinerAnd = 131;
constexpr int kJoinerAmpersand = 231;

}  // namespace

StyleEditorBox::StyleEditorBox(styles::StyleEditorDialog& logic, QWidget* parent)
    : BoundDialog(logic, parent) {
    setObjectName(QStringLiteral("STYLEEDIT"));
    setWindowTitle(QStringLiteral("Style Editor"));

    auto* name = MakeEdit(this, 102, 40, logic.StyleName);
    auto* first = new QButtonGroup(this);
    auto* middle = new QButtonGroup(this);
    auto* last = new QButtonGroup(this);
    QGroupBox* firstGroup =
        AuthorGroup(this, *first, 103, QStringLiteral("First Author"), logic.FirstAuthorForm);
    QGroupBox* middleGroup =
        AuthorGroup(this, *middle, 117, QStringLiteral("Middle Authors"), logic.MiddleAuthorForm);
    QGroupBox* lastGroup = AuthorGroup(this, *last, 124, QStringLiteral("Last Author"), logic.LastAuthorForm);

    auto* joiners = new QButtonGroup(this);
    QGroupBox* joinerGroup = MakeGroup(this, 113, QString());
    auto* joinerLayout = new QVBoxLayout(joinerGroup);
    joinerLayout->addWidget(MakeRadio(*joiners, joinerGroup, kJoinerAnd, QStringLiteral("and Smith JM")));
    joinerLayout->addWidget(
        MakeRadio(*joiners, joinerGroup, kJoinerAmpersand, QStringLiteral("&& Smith JM")));
    Check(*joiners, logic.LastAuthorJoiner == Joiner::And         ? kJoinerAnd
                    : logic.LastAuthorJoiner == Joiner::Ampersand ? kJoinerAmpersand
                                                                  : 0);

    QGroupBox* etAlGroup = MakeGroup(this, 135, QString());
    auto* etAlAfter = MakeEdit(etAlGroup, 110, 3, logic.EtAlAfter);
    auto* etAlText = MakeEdit(etAlGroup, 112, 10, logic.EtAlText);
    auto* etAlIfMoreThan = MakeEdit(etAlGroup, 133, 3, logic.EtAlIfMoreThan);
    const int numberWidth = etAlAfter->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    etAlAfter->setFixedWidth(numberWidth);
    etAlIfMoreThan->setFixedWidth(numberWidth);
    etAlText->setFixedWidth(numberWidth * 2);
    auto* etAlLayout = new QGridLayout(etAlGroup);
    etAlLayout->addWidget(MakeLabel(etAlGroup, 115, QStringLiteral("ET AL after author ")), 0, 0,
                          Qt::AlignRight);
    etAlLayout->addWidget(etAlAfter, 0, 1);
    etAlLayout->addWidget(MakeLabel(etAlGroup, 111, QStringLiteral("written as")), 0, 2, Qt::AlignRight);
    etAlLayout->addWidget(etAlText, 0, 3);
    etAlLayout->addWidget(MakeLabel(etAlGroup, 132, QStringLiteral("if more than")), 1, 0, Qt::AlignRight);
    etAlLayout->addWidget(etAlIfMoreThan, 1, 1);
    etAlLayout->addWidget(MakeLabel(etAlGroup, 134, QStringLiteral("authors")), 1, 2, Qt::AlignLeft);

    auto* pages = new QButtonGroup(this);
    auto* journal = new QButtonGroup(this);
    auto* year = new QButtonGroup(this);
    QGroupBox* pagesGroup =
        PickGroup(this, *pages, 144, QStringLiteral("Pages"), 145, QStringLiteral("First Page"),
                  QStringLiteral("Full Range"), logic.Pages);
    QGroupBox* journalGroup =
        PickGroup(this, *journal, 138, QStringLiteral("Journal"), 139, QStringLiteral("Abbreviated"),
                  QStringLiteral("Full Name"), logic.Journal);
    auto* periods = MakeCheckBox(journalGroup, 151, QStringLiteral("Periods"), logic.Periods);
    journalGroup->layout()->addWidget(periods);
    QGroupBox* yearGroup = PickGroup(this, *year, 141, QStringLiteral("Year"), 142, QStringLiteral("1990"),
                                     QStringLiteral("(1990)"), logic.Year);

    auto* descriptor = MakeEdit(this, 148, 30, logic.Descriptor);
    auto* bookDescriptor = MakeEdit(this, 150, 30, logic.BookDescriptor);
    auto* inText = MakeEdit(this, 152, 8, logic.InTextStyle);
    inText->setFixedWidth(numberWidth * 2);

    auto* save = MakeButton(this, 1, QStringLiteral("Save"));
    save->setDefault(true);
    auto* cancel = MakeButton(this, 2, QStringLiteral("Cancel"));
    connect(save, &QPushButton::clicked, this, [=, this, &logic] {
        logic.StyleName = EditText(name);
        logic.FirstAuthorForm = FormOf(*first, 103);
        logic.MiddleAuthorForm = FormOf(*middle, 117);
        logic.LastAuthorForm = FormOf(*last, 124);
        int joiner = CheckedId(*joiners);
        logic.LastAuthorJoiner = joiner == kJoinerAnd         ? Joiner::And
                                 : joiner == kJoinerAmpersand ? Joiner::Ampersand
                                                              : Joiner::None;
        logic.EtAlAfter = EditText(etAlAfter);
        logic.EtAlText = EditText(etAlText);
        logic.EtAlIfMoreThan = EditText(etAlIfMoreThan);
        logic.Pages = PickOf(*pages, 145);
        logic.Journal = PickOf(*journal, 139);
        logic.Periods = periods->isChecked();
        logic.Year = PickOf(*year, 142);
        logic.Descriptor = EditText(descriptor);
        logic.BookDescriptor = EditText(bookDescriptor);
        logic.InTextStyle = EditText(inText);
        Forward([&logic] { logic.Save(); });
    });
    connect(cancel, &QPushButton::clicked, this, &StyleEditorBox::reject);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(MakeLabel(this, 101, QStringLiteral("Style Name")));
    nameRow->addWidget(name, 1);

    auto* authors = new QHBoxLayout;
    authors->addWidget(firstGroup);
    authors->addWidget(middleGroup);
    authors->addWidget(lastGroup);

    auto* joinAndEtAl = new QHBoxLayout;
    joinAndEtAl->addWidget(joinerGroup);
    joinAndEtAl->addWidget(etAlGroup, 1);

    auto* forms = new QHBoxLayout;
    forms->addWidget(pagesGroup);
    forms->addWidget(journalGroup);
    forms->addWidget(yearGroup);

    auto* patterns = new QGridLayout;
    patterns->addWidget(MakeLabel(this, 147, QStringLiteral("Style Descriptor")), 0, 0, Qt::AlignRight);
    patterns->addWidget(descriptor, 0, 1);
    patterns->addWidget(MakeLabel(this, 149, QStringLiteral("Book Reference Style")), 1, 0, Qt::AlignRight);
    patterns->addWidget(bookDescriptor, 1, 1);
    patterns->addWidget(MakeLabel(this, 153, QStringLiteral("InText Style")), 2, 0, Qt::AlignRight);
    patterns->addWidget(inText, 2, 1, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(nameRow);
    layout->addLayout(authors);
    layout->addLayout(joinAndEtAl);
    layout->addLayout(forms);
    layout->addLayout(patterns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    name->setFocus();
}

}  // namespace gui
