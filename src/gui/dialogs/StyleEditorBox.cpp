/*
 * Builds the editor for a reference style and translates between the style's values and the ids of
 * radio buttons. The helpers come in pairs: AuthorGroup, PickGroup and JoinerId turn a stored
 * value into a checked button, while FormOf, PickOf and JoinerOf turn the checked button back into
 * a value. In both directions the id 0 stands for no button checked, so a style with no choice
 * made keeps that state. Nothing reaches the logic until Save, which collects all the widgets into
 * one new set of values.
 */
#include "gui/dialogs/StyleEditorBox.h"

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

#include "gui/dialogs/DialogParts.h"

namespace gui {

namespace {

using styles::Joiner;
using styles::Pick;
using styles::PickControls;
using styles::StyleEditorDialog;

// The radio buttons after the group's id stand for the forms 1 to 6.
QGroupBox* AuthorGroup(QWidget* parent, QButtonGroup& buttons, platform::Control control, int form) {
    // The group box frames the buttons on the screen, while the button group makes them exclude
    // each other. The caller supplies the latter because it has to read the choice later.
    QGroupBox* group = MakeGroup(parent, control);
    auto* layout = new QVBoxLayout(group);
    int id = control.id;
    // The id is raised before each use: under a group with the id 100 the buttons get 101, 102 and
    // so on, in the order of kNameForms. Reordering the names would change what a stored form
    // number means.
    for (const char* name : StyleEditorDialog::kNameForms)
        layout->addWidget(MakeRadio(buttons, group, {++id, name}));
    // Form 0 checks nothing; with a group id of 100, form 3 checks button 103.
    Check(buttons, form == 0 ? 0 : control.id + form);
    return group;
}

// The reverse of AuthorGroup: button 103 under group 100 gives form 3. The 0 for no choice is kept
// apart, since subtracting the group's id from it would give a negative form.
int FormOf(const QButtonGroup& buttons, platform::Control group) {
    int id = CheckedId(buttons);
    return id == 0 ? 0 : id - group.id;
}

// A pair of alternatives whose ids come from the controls themselves, so unlike the author forms
// they need not follow the group's id.
QGroupBox* PickGroup(QWidget* parent, QButtonGroup& buttons, const PickControls& controls, Pick pick) {
    QGroupBox* group = MakeGroup(parent, controls.group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(MakeRadio(buttons, group, controls.first));
    layout->addWidget(MakeRadio(buttons, group, controls.second));
    // Pick::None gives the id 0 and leaves both buttons unchecked.
    Check(buttons, pick == Pick::First ? controls.first.id : pick == Pick::Second ? controls.second.id : 0);
    return group;
}

// Has to mirror the mapping in PickGroup, or opening a style and saving it unchanged would alter
// it.
Pick PickOf(const QButtonGroup& buttons, const PickControls& controls) {
    int id = CheckedId(buttons);
    return id == controls.first.id ? Pick::First : id == controls.second.id ? Pick::Second : Pick::None;
}

// Any joiner other than the two with a button gives 0, so neither is checked.
int JoinerId(Joiner joiner) {
    return joiner == Joiner::And         ? StyleEditorDialog::kJoinerAnd.id
           : joiner == Joiner::Ampersand ? StyleEditorDialog::kJoinerAmpersand.id
                                         : 0;
}

// The reverse of JoinerId, with an unchecked group read as Joiner::None.
Joiner JoinerOf(const QButtonGroup& buttons) {
    int id = CheckedId(buttons);
    return id == StyleEditorDialog::kJoinerAnd.id         ? Joiner::And
           : id == StyleEditorDialog::kJoinerAmpersand.id ? Joiner::Ampersand
                                                          : Joiner::None;
}

}  // namespace

StyleEditorBox::StyleEditorBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    const styles::StyleEditorValues& setUp = logic.SetUpValues();
    auto* name = MakeEdit(this, Logic::kStyleName, setUp.StyleName);
    // The button groups are made on the heap with the dialog as parent because the Save handler
    // still reads them after the constructor has returned.
    auto* first = new QButtonGroup(this);
    auto* middle = new QButtonGroup(this);
    auto* last = new QButtonGroup(this);
    QGroupBox* firstGroup = AuthorGroup(this, *first, Logic::kFirstAuthorGroup, setUp.FirstAuthorForm);
    QGroupBox* middleGroup = AuthorGroup(this, *middle, Logic::kMiddleAuthorsGroup, setUp.MiddleAuthorForm);
    QGroupBox* lastGroup = AuthorGroup(this, *last, Logic::kLastAuthorGroup, setUp.LastAuthorForm);

    auto* joiners = new QButtonGroup(this);
    QGroupBox* joinerGroup = MakeGroup(this, Logic::kJoinerGroup);
    auto* joinerLayout = new QVBoxLayout(joinerGroup);
    joinerLayout->addWidget(MakeRadio(*joiners, joinerGroup, Logic::kJoinerAnd));
    joinerLayout->addWidget(MakeRadio(*joiners, joinerGroup, Logic::kJoinerAmpersand));
    Check(*joiners, JoinerId(setUp.LastAuthorJoiner));

    QGroupBox* etAlGroup = MakeGroup(this, Logic::kEtAlGroup);
    auto* etAlAfter = MakeEdit(etAlGroup, Logic::kEtAlAfter, setUp.EtAlAfter);
    auto* etAlText = MakeEdit(etAlGroup, Logic::kEtAlText, setUp.EtAlText);
    auto* etAlIfMoreThan = MakeEdit(etAlGroup, Logic::kEtAlIfMoreThan, setUp.EtAlIfMoreThan);
    // Room for five digits and a margin; the texts for the et al. wording and the in-text style
    // get twice as much.
    const int numberWidth = etAlAfter->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    etAlAfter->setFixedWidth(numberWidth);
    etAlIfMoreThan->setFixedWidth(numberWidth);
    etAlText->setFixedWidth(numberWidth * 2);
    auto* etAlLayout = new QGridLayout(etAlGroup);
    etAlLayout->addWidget(MakeLabel(etAlGroup, Logic::kEtAlAfterLabel), 0, 0, Qt::AlignRight);
    etAlLayout->addWidget(etAlAfter, 0, 1);
    etAlLayout->addWidget(MakeLabel(etAlGroup, Logic::kWrittenAsLabel), 0, 2, Qt::AlignRight);
    etAlLayout->addWidget(etAlText, 0, 3);
    etAlLayout->addWidget(MakeLabel(etAlGroup, Logic::kIfMoreThanLabel), 1, 0, Qt::AlignRight);
    etAlLayout->addWidget(etAlIfMoreThan, 1, 1);
    etAlLayout->addWidget(MakeLabel(etAlGroup, Logic::kAuthorsLabel), 1, 2, Qt::AlignLeft);

    auto* pages = new QButtonGroup(this);
    auto* journal = new QButtonGroup(this);
    auto* year = new QButtonGroup(this);
    QGroupBox* pagesGroup = PickGroup(this, *pages, Logic::kPagesGroup, setUp.Pages);
    QGroupBox* journalGroup = PickGroup(this, *journal, Logic::kJournalGroup, setUp.Journal);
    // The check box stands in the journal frame but not in its button group, so it is ticked
    // independently of the two alternatives.
    auto* periods = MakeCheckBox(journalGroup, Logic::kPeriods, setUp.Periods);
    // PickGroup has already given the frame its layout, so the box is added below the radio
    // buttons there.
    journalGroup->layout()->addWidget(periods);
    QGroupBox* yearGroup = PickGroup(this, *year, Logic::kYearGroup, setUp.Year);

    auto* descriptor = MakeEdit(this, Logic::kDescriptor, setUp.Descriptor);
    auto* bookDescriptor = MakeEdit(this, Logic::kBookDescriptor, setUp.BookDescriptor);
    auto* inText = MakeEdit(this, Logic::kInTextStyle, setUp.InTextStyle);
    inText->setFixedWidth(numberWidth * 2);

    auto* save = MakeButton(this, Logic::kSaveButton);
    save->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    // Pointers are copied into the handler and the widgets are read at the click. Each value must
    // be read with the same group control that was used to build its buttons, as the ids are
    // worked out from it.
    OnClick(save, [=, &logic] {
        styles::StyleEditorValues chosen;
        chosen.StyleName = EditText(name);
        chosen.FirstAuthorForm = FormOf(*first, Logic::kFirstAuthorGroup);
        chosen.MiddleAuthorForm = FormOf(*middle, Logic::kMiddleAuthorsGroup);
        chosen.LastAuthorForm = FormOf(*last, Logic::kLastAuthorGroup);
        chosen.LastAuthorJoiner = JoinerOf(*joiners);
        // The et al. numbers go over as text, just as they came; nothing here checks that they are
        // digits.
        chosen.EtAlAfter = EditText(etAlAfter);
        chosen.EtAlText = EditText(etAlText);
        chosen.EtAlIfMoreThan = EditText(etAlIfMoreThan);
        chosen.Pages = PickOf(*pages, Logic::kPagesGroup);
        chosen.Journal = PickOf(*journal, Logic::kJournalGroup);
        chosen.Periods = periods->isChecked();
        chosen.Year = PickOf(*year, Logic::kYearGroup);
        chosen.Descriptor = EditText(descriptor);
        chosen.BookDescriptor = EditText(bookDescriptor);
        chosen.InTextStyle = EditText(inText);
        logic.Save(chosen);
    });
    CancelOn(cancel);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(MakeLabel(this, Logic::kStyleNameLabel));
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
    patterns->addWidget(MakeLabel(this, Logic::kDescriptorLabel), 0, 0, Qt::AlignRight);
    patterns->addWidget(descriptor, 0, 1);
    patterns->addWidget(MakeLabel(this, Logic::kBookDescriptorLabel), 1, 0, Qt::AlignRight);
    patterns->addWidget(bookDescriptor, 1, 1);
    patterns->addWidget(MakeLabel(this, Logic::kInTextStyleLabel), 2, 0, Qt::AlignRight);
    patterns->addWidget(inText, 2, 1, Qt::AlignLeft);

    // The rows are listed in the order in which they are meant to stand, from the name to the
    // buttons.
    FrameDialog(*this, {nameRow, authors, joinAndEtAl, forms, patterns, ButtonRow({save, cancel})});
    name->setFocus();
}

}  // namespace gui
