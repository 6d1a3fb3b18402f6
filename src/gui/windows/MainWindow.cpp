/*
 * Builds the main window and translates between its widgets and the rest of the program. Menu
 * items, toolbar buttons and the extra keys all end in one signal, commandRequested, carrying a
 * command number, and no command is carried out here. While the menu and the form are built, their
 * widgets are recorded in maps by command or by box; the keys, the tool tips and the setters
 * called later find their widgets through these maps. Record text goes in through SetBoxText and
 * comes back through BoxText, which share the stored bytes and each document's modified flag.
 */
#include "gui/windows/MainWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "chrome/Toolbar.h"
#include "core/EditingState.h"
#include "gui/chrome/BitmapButton.h"
#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/TextConversion.h"
#include "gui/chrome/WindowColours.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/LimitedTextEdit.h"
#include "record/AnsiText.h"
#include "shell/CommandTable.h"

namespace gui {

namespace {

using platform::Box;
using shell::Command;

// Within this unnamed namespace the overload hides gui::IdName, which is why the calls here and in
// Bookcase are qualified. The members of MainWindow see both, and the argument type picks one.
QString IdName(const char* kind, Command command) { return gui::IdName(kind, static_cast<int>(command)); }

// The buttons of one toolbar row, left to right: the top row is the one nearest the
// top of the window.
std::vector<const chrome::ToolbarButton*> ToolbarRow(bool top) {
    // The smallest y marks the top row, and a button belongs to it only when its y is exactly
    // equal. With y values 5, 5 and 200, ToolbarRow(true) gives the first two buttons and
    // ToolbarRow(false) the third. The table must not be empty, since front() is read first.
    int topY = chrome::ToolbarButtons.front().y;
    for (const chrome::ToolbarButton& button : chrome::ToolbarButtons) topY = std::min(topY, button.y);
    std::vector<const chrome::ToolbarButton*> row;
    for (const chrome::ToolbarButton& button : chrome::ToolbarButtons)
        if ((button.y == topY) == top) row.push_back(&button);
    // The order of the table does not matter: x alone decides the place from left to right.
    std::sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    return row;
}

QLabel* Bookcase(QWidget* parent, int id) {
    auto* bookcase = new QLabel(parent);
    bookcase->setObjectName(gui::IdName("icon", id));
    bookcase->setPixmap(QPixmap(guichrome::IconPath("BOOKCASE")));
    return bookcase;
}

// The desktop's own keys for the commands that have one (the menus show them), and the
// usual key where the platform's key theme has none (Save As and Quit on a plain X11).
struct StandardKey {
    Command command;
    QKeySequence::StandardKey key;
    QKeyCombination usual;
};
const StandardKey kStandardKeys[] = {
    {Command::Open, QKeySequence::Open, Qt::CTRL | Qt::Key_O},
    {Command::MenuSaveItem, QKeySequence::Save, Qt::CTRL | Qt::Key_S},
    {Command::SaveAs, QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {Command::MenuNewItem, QKeySequence::New, Qt::CTRL | Qt::Key_N},
    {Command::MenuFind, QKeySequence::Find, Qt::CTRL | Qt::Key_F},
    {Command::PrintReferences, QKeySequence::Print, Qt::CTRL | Qt::Key_P},
    {Command::Exit, QKeySequence::Quit, Qt::CTRL | Qt::Key_Q},
    {Command::Help, QKeySequence::HelpContents, QKeyCombination(Qt::Key_F1)},
};

// The program's own keys for its most used commands, which the desktop names none for
// (the Help page "Keys" lists them).
const std::pair<Command, QKeyCombination> kCommandKeys[] = {
    {Command::ExportReferenceNote, Qt::CTRL | Qt::Key_E},
    {Command::InTextAuthorYear, Qt::CTRL | Qt::Key_T},
    {Command::InTextAuthorThenYear, Qt::CTRL | Qt::SHIFT | Qt::Key_T},
    {Command::RefdexView, Qt::CTRL | Qt::Key_R},
    {Command::NewProject, Qt::CTRL | Qt::SHIFT | Qt::Key_N},
};

// Moving between records, on keys the boxes leave alone while editing (the Help page
// "Keys" lists them).
const std::pair<Command, std::array<QKeyCombination, 2>> kRecordKeys[] = {
    {Command::ButtonPrevious, {Qt::ALT | Qt::Key_Left, Qt::CTRL | Qt::Key_PageUp}},
    {Command::ButtonNext, {Qt::ALT | Qt::Key_Right, Qt::CTRL | Qt::Key_PageDown}},
    {Command::ButtonFirst, {Qt::ALT | Qt::Key_Home, Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp}},
    {Command::ButtonLast, {Qt::ALT | Qt::Key_End, Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown}},
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("REFDEX"));
    setWindowTitle(QStringLiteral("REFDEXOR"));
    guichrome::LoadChromeResources();
    setWindowIcon(QIcon(guichrome::IconPath("REFDEX")));
    BuildMenu();
    setCentralWidget(BuildForm());

    // F3 is sent whatever state the menu items and buttons are in, unlike the record keys, which
    // look at their button first.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setObjectName(QStringLiteral("accelF3"));
    connect(f3, &QShortcut::activated, this,
            [this] { emit commandRequested(static_cast<int>(Command::F3Key)); });
    // Has to come after the menu and the form: with the maps still empty, ActionFor would return
    // null, every menu key would be skipped without an error, and no button would get a tip.
    AddKeys();
    setAcceptDrops(true);
    resize(560, 520);
}

void MainWindow::AddKeys() {
    for (const StandardKey& standard : kStandardKeys) {
        QAction* action = ActionFor(standard.command);
        if (action == nullptr) continue;
        // A platform may bind several keys to one standard command. All of them are set on the
        // action; the first is the one action->shortcut() returns, and so the one a tool tip
        // names.
        QList<QKeySequence> keys = QKeySequence::keyBindings(standard.key);
        if (keys.isEmpty()) keys.append(QKeySequence(standard.usual));
        action->setShortcuts(keys);
    }
    for (const auto& [command, key] : kCommandKeys)
        if (QAction* action = ActionFor(command)) action->setShortcut(QKeySequence(key));
    // These commands get shortcuts of their own, tied to the toolbar button instead of a menu
    // action. Each has two keys, so four commands make eight shortcuts, named after their key, as
    // in "accelAlt+Left".
    for (const auto& [command, keys] : kRecordKeys) {
        for (QKeyCombination key : keys) {
            auto* shortcut = new QShortcut(QKeySequence(key), this);
            shortcut->setObjectName(QStringLiteral("accel%1").arg(QKeySequence(key).toString()));
            // A record key works as the button does, and not while the button is off.
            connect(shortcut, &QShortcut::activated, this, [this, command] {
                // Looked up at each press, so the state last set by EnableCommands counts. A
                // command without a button does nothing.
                auto button = toolbar_.find(command);
                if (button != toolbar_.end() && button->second->isEnabled())
                    emit commandRequested(static_cast<int>(command));
            });
        }
    }
    // Last, because the tips read the shortcuts set above.
    NameKeysInToolTips();
}

// A button's tip names the key of the menu item that does what the button does.
void MainWindow::NameKeysInToolTips() {
    for (const auto& [command, button] : toolbar_) {
        // A button and a menu item can do the same job under different command numbers, so they
        // are matched by their handler. A null handler must match nothing, or all commands without
        // one would count as the same.
        const shell::Handler handler = shell::HandlerFor(command);
        QKeySequence key;
        // A record key goes first, and only the first of its pair is named: the button for
        // ButtonPrevious shows Alt+Left, not Ctrl+PageUp.
        for (const auto& [recordCommand, keys] : kRecordKeys)
            if (recordCommand == command) key = QKeySequence(keys.front());
        // The search goes on past matching items that have no shortcut and keeps the first key it
        // finds.
        for (const auto& [menuCommand, action] : actions_)
            if (key.isEmpty() && handler && shell::HandlerFor(menuCommand) == handler)
                key = action->shortcut();
        // The tip starts from the accessible name each time, which BuildToolbarButton took from
        // the button's help text, so a second call would not add the key twice.
        QString tip = button->accessibleName();
        if (!key.isEmpty()) tip += QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
        button->setToolTip(tip);
    }
}

void MainWindow::BuildMenu() {
    menuBar()->setObjectName(QStringLiteral("FILEMENU"));
    int index = 0;
    for (const shell::MenuPopup& popup : shell::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(FromAnsi(popup.title));
        menu->setObjectName(IdName("popup", index++));
        AddMenuItems(menu, popup.items);
    }
}

// Calls itself for submenus, so the menu may be nested to any depth.
void MainWindow::AddMenuItems(QMenu* menu, const std::vector<shell::MenuItem>& items) {
    for (const shell::MenuItem& item : items) {
        QString text = FromAnsi(item.text);
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            QMenu* sub = menu->addMenu(text);
            sub->setObjectName(QStringLiteral("popup") + text);
            AddMenuItems(sub, item.items);
            // A Recent submenu starts empty and disabled; SetRecentFiles finds it through this map
            // and enables it once there are names.
            if (item.recent) {
                recentMenus_[static_cast<int>(*item.recent)] = sub;
                sub->setEnabled(false);
            }
        } else {
            QAction* action = menu->addAction(text);
            action->setObjectName(IdName("menu", item.command));
            action->setData(static_cast<int>(item.command));
            connect(action, &QAction::triggered, this,
                    [this, command = item.command] { emit commandRequested(static_cast<int>(command)); });
            // One action is kept for each command; ActionFor, SetMenuText, SetMenuCheck and
            // EnableCommands reach the item through it.
            actions_[item.command] = action;
        }
    }
}

QWidget* MainWindow::BuildForm() {
    // Set before anything else, since the functions that build the rows use form_ as the parent of
    // their widgets.
    form_ = new QWidget(this);
    QWidget* form = form_;
    form->setObjectName(QStringLiteral("form"));

    // An editable box: its length limit comes from core::BoxCapacity, and Tab leaves the box
    // instead of typing a tab character.
    auto addBox = [&](Box box) {
        auto* edit = new LimitedTextEdit(static_cast<qsizetype>(core::BoxCapacity(box)), form);
        edit->setObjectName(IdName("edit", static_cast<int>(box)));
        edit->setTabChangesFocus(true);
        boxes_[box] = edit;
        return edit;
    };
    LimitedTextEdit* authors = addBox(Box::Authors);
    LimitedTextEdit* title = addBox(Box::Title);
    // A plain edit without a length limit, as the user cannot type in it. It still goes into
    // boxes_, so SetBoxText and BoxText treat it like the others.
    auto* source = new QPlainTextEdit(form);
    source->setObjectName(IdName("edit", static_cast<int>(Box::Source)));
    source->setReadOnly(true);
    // Out of the Tab chain: typing there would vanish, since the source is edited only
    // in the Source dialog. A click still lets the user select and copy the line.
    source->setFocusPolicy(Qt::ClickFocus);
    source->setTabChangesFocus(true);
    boxes_[Box::Source] = source;
    LimitedTextEdit* abstract = addBox(Box::Abstract);
    // A screen reader names each box as its label does.
    authors->setAccessibleName(tr("Authors"));
    title->setAccessibleName(tr("Title"));
    source->setAccessibleName(tr("Source"));
    abstract->setAccessibleName(tr("Abstract"));

    // Heights follow the font: so many lines plus 12 pixels. At a line spacing of 16, Authors and
    // Source are 44 high, Title is 60 and Abstract is at least 92.
    const int line = fontMetrics().lineSpacing();
    authors->setFixedHeight(line * 2 + 12);
    authors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title->setFixedHeight(line * 3 + 12);
    source->setFixedHeight(line * 2 + 12);
    source->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    abstract->setMinimumHeight(line * 5 + 12);

    auto* sourceButton = new QPushButton(tr("Source"), form);
    sourceButton->setObjectName(QStringLiteral("button163"));
    sourceButton->setAutoDefault(false);
    connect(sourceButton, &QPushButton::clicked, this, &MainWindow::sourceRequested);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(MakeLabel(form, 102, tr("Authors")), 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(authors, 0, 1);
    grid->addWidget(MakeLabel(form, 103, tr("Title")), 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(title, 1, 1);
    grid->addWidget(sourceButton, 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(source, 2, 1);
    grid->addWidget(MakeLabel(form, 106, tr("Abstract")), 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(abstract, 3, 1);
    // Extra width goes to the boxes and extra height to the abstract, the one box without a fixed
    // height.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addLayout(BuildTopRow());
    layout->addLayout(grid, 1);
    layout->addLayout(BuildStyleAndPosition());
    layout->addLayout(BuildBottomRow());
    guichrome::ApplyMainWindowGrey(form);
    return form;
}

QAbstractButton* MainWindow::BuildToolbarButton(const chrome::ToolbarButton& button) {
    auto* face = new guichrome::BitmapButton(button, form_);
    face->setObjectName(IdName("button", button.id));
    // A click must not take the focus, so the caret stays in the box the user was editing.
    face->setFocusPolicy(Qt::NoFocus);
    face->setAccessibleName(QString::fromLatin1(button.helpText.data(), button.helpText.size()));
    // The button's id is itself the command number: it is sent as it is, and cast to Command it is
    // the key in toolbar_.
    connect(face, &QAbstractButton::clicked, this, [this, id = button.id] { emit commandRequested(id); });
    connect(face, &guichrome::BitmapButton::HelpRequested, this, &MainWindow::buttonHelpRequested);
    toolbar_[static_cast<Command>(button.id)] = face;
    return face;
}

QLayout* MainWindow::BuildTopRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(Bookcase(form_, 160));
    row->addStretch(1);
    for (const chrome::ToolbarButton* button : ToolbarRow(true)) row->addWidget(BuildToolbarButton(*button));
    return row;
}

QLayout* MainWindow::BuildStyleAndPosition() {
    QWidget* form = form_;
    styleBox_ = new QComboBox(form);
    styleBox_->setObjectName(QStringLiteral("combo166"));
    styleBox_->setMinimumContentsLength(24);
    // The width comes from the 24 characters above, not from the longest style name, so a long
    // name cannot widen the window.
    styleBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Qt sends activated only for a choice made by the user, not for an index set by the program.
    connect(styleBox_, &QComboBox::activated, this, &MainWindow::styleChosen);
    styleBox_->setAccessibleName(tr("Journal Style"));

    number_ = MakeLabel(form, {static_cast<int>(platform::Label::Number)});
    count_ = MakeLabel(form, {static_cast<int>(platform::Label::Count)});
    for (QLabel* label : {number_, count_}) {
        // Room for five digits, so the row does not shift as the numbers grow up to 99999.
        label->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        label->setAlignment(Qt::AlignCenter);
    }

    auto* row = new QHBoxLayout;
    // Alt+J reaches the style box from any box, as its label's mnemonic.
    QLabel* styleLabel = MakeLabel(form, 165, tr("&Journal Style"));
    styleLabel->setBuddy(styleBox_);
    row->addWidget(styleLabel);
    row->addWidget(styleBox_);
    row->addStretch(1);
    row->addWidget(new QLabel(tr("Reference"), form));
    row->addWidget(number_);
    row->addWidget(new QLabel(tr("of"), form));
    row->addWidget(count_);
    return row;
}

QLayout* MainWindow::BuildBottomRow() {
    auto* row = new QHBoxLayout;
    row->addStretch(2);
    std::vector<const chrome::ToolbarButton*> buttons = ToolbarRow(false);
    // The space at both ends is twice the space between buttons: three buttons get stretches of 2,
    // 1, 1 and 2.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        row->addWidget(BuildToolbarButton(*buttons[i]));
        row->addStretch(i + 1 == buttons.size() ? 2 : 1);
    }
    row->addWidget(Bookcase(form_, 161));
    return row;
}

// Disabling an action also turns off its shortcut, and disabling a record button turns off its two
// keys, so this one pass covers the keys as well.
void MainWindow::EnableCommands(const std::function<bool(Command)>& available) {
    for (auto& [command, action] : actions_) action->setEnabled(available(command));
    for (auto& [command, button] : toolbar_) button->setEnabled(available(command));
}

// Null when the menu has no item for the command; callers have to check.
QAction* MainWindow::ActionFor(Command command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::SetMenuText(Command command, const QString& text) {
    if (QAction* action = ActionFor(command)) action->setText(text);
}

void MainWindow::SetRecentFiles(shell::RecentList list, const std::vector<std::string>& names) {
    QMenu* menu = RecentMenu(list);
    // Deletes the old entries along with their connections, so the list is built anew at each
    // call.
    menu->clear();
    for (std::size_t n = 0; n < names.size(); ++n) {
        QString name = QFile::decodeName(QByteArray::fromStdString(names[n]));
        // The first nine are reached by their number; an & of the name stays an &.
        QString number = n < 9 ? QStringLiteral("&%1 ").arg(n + 1) : QString();
        // The number in front is the mnemonic: a first file named "a&b" becomes "&1 a&&b" and
        // shows as "1 a&b". From the tenth on, names stand without a number.
        QAction* action = menu->addAction(number + QString(name).replace('&', QStringLiteral("&&")));
        action->setObjectName(QStringLiteral("recent%1").arg(n));
        // Only the position is reported, not the name, so the receiver must look it up in a list
        // of the same order as `names`.
        connect(action, &QAction::triggered, this,
                [this, list, n] { emit recentChosen(static_cast<int>(list), static_cast<int>(n)); });
    }
    menu->setEnabled(!names.empty());
}

void MainWindow::SetBoxText(Box box, std::string_view text) {
    // boxes_.at throws for a box the form did not create.
    QPlainTextEdit* edit = boxes_.at(box);
    edit->setPlainText(FromAnsi(text));
    // BoxText goes by this flag, so it is cleared after the text is in, and the bytes kept below
    // belong to the same text.
    edit->document()->setModified(false);
    shown_[box] = std::string(text);
}

// A box shows some bytes differently from how they are stored (a lone CR or LF is a
// line break like CR LF), so what the user left alone is handed back as it was
// given; an edited box gives its text as typed, no blank for a non-breaking space.
std::string MainWindow::BoxText(Box box) {
    QPlainTextEdit* edit = boxes_.at(box);
    // Undoing every edit clears the flag again, and the stored bytes are returned once more.
    if (!edit->document()->isModified()) {
        auto shown = shown_.find(box);
        if (shown != shown_.end()) return shown->second;
    }
    // toRawText keeps non-breaking spaces, which toPlainText would turn into blanks; it gives line
    // breaks as U+2029, so ToAnsi receives those and not newlines.
    return ToAnsi(edit->document()->toRawText());
}

void MainWindow::FocusBox(Box box) { boxes_.at(box)->setFocus(Qt::OtherFocusReason); }

void MainWindow::SetLabel(platform::Label label, std::string_view text) {
    (label == platform::Label::Number ? number_ : count_)->setText(FromAnsi(text));
}

void MainWindow::SetCaption(std::string_view caption) { setWindowTitle(CaptionText(caption)); }

void MainWindow::SetStyleBox(const std::vector<platform::StyleBoxEntry>& entries, int selectedIndex) {
    // Clearing and filling move the current index; the blocker keeps those steps from being
    // signalled. An index of -1 leaves no style selected.
    QSignalBlocker quiet(styleBox_);
    styleBox_->clear();
    for (const platform::StyleBoxEntry& entry : entries)
        styleBox_->addItem(FromAnsi(entry.name), entry.itemData);
    styleBox_->setCurrentIndex(selectedIndex);
}

void MainWindow::SetMenuCheck(int command, bool checked) {
    QAction* action = ActionFor(static_cast<Command>(command));
    if (!action) return;
    // Items become checkable at their first use here, since a mark shows only on a checkable
    // action.
    action->setCheckable(true);
    action->setChecked(checked);
}

void MainWindow::showEvent(QShowEvent* event) {
    // Done at showing and not in the constructor, because the controls have their final positions
    // only once the layout has run.
    OrderTabsByPosition(*form_);
    QMainWindow::showEvent(event);
}

namespace {
// The local files a drag carries; none for text or other data.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    // Web addresses are left out: two files and a web link dropped together give two names. The
    // names are encoded as the file system has them, the reverse of the decoding in
    // SetRecentFiles.
    std::vector<std::string> names;
    if (!data || !data->hasUrls()) return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return names;
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Returning without accepting leaves the drag refused, so Qt sends no drop for it.
    if (DroppedFiles(event->mimeData()).empty()) return;
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> names = DroppedFiles(event->mimeData());
    if (names.empty()) return;
    event->acceptProposedAction();
    emit filesDropped(names);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a check set, the window closes at once. The check runs at each attempt to close, and
    // false leaves the window open as it was.
    if (closeCheck_ && !closeCheck_()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace gui
