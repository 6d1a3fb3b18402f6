/*
 * Builds the form for the connection to a shared library, filled from the logic's initial fields.
 * The five texts are read from the widgets when OK is pressed and go to the logic in one call.
 */
#include "gui/dialogs/SharedLibraryBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogs/DialogParts.h"

namespace gui {

SharedLibraryBox::SharedLibraryBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    setWindowTitle(QString::fromLatin1(logic.Caption()));
    // These values also decide the focus at the end: an empty database name puts the cursor there,
    // otherwise it starts in the library field.
    const shell::SharedLibraryFields& initial = logic.Initial();
    auto* host = MakeEdit(this, Logic::kHost, initial.host);
    auto* port = MakeEdit(this, Logic::kPort, initial.port);
    auto* database = MakeEdit(this, Logic::kDatabase, initial.database);
    auto* user = MakeEdit(this, Logic::kUser, initial.user);
    auto* library = MakeEdit(this, Logic::kLibrary, initial.library);
    // A placeholder shows only while the field is empty and is not part of its text, so a port
    // left blank reaches the logic as blank, not as 5432.
    port->setPlaceholderText(QStringLiteral("5432"));
    auto* hint = MakeLabel(this, Logic::kHint);
    hint->setWordWrap(true);
    auto* ok = MakeButton(this, platform::kOkButton);
    ok->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    // The texts are matched by position and all have the same type, so the compiler would not
    // notice two of them swapped.
    OnClick(ok, [&logic, host, port, database, user, library] {
        logic.Ok({EditText(host), EditText(port), EditText(database), EditText(user), EditText(library)});
    });
    CancelOn(cancel);

    auto* form = new QFormLayout;
    form->addRow(MakeLabel(this, Logic::kHostLabel), host);
    form->addRow(MakeLabel(this, Logic::kPortLabel), port);
    form->addRow(MakeLabel(this, Logic::kDatabaseLabel), database);
    form->addRow(MakeLabel(this, Logic::kUserLabel), user);
    form->addRow(MakeLabel(this, Logic::kLibraryLabel), library);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    FrameDialog(*this, {form, hintRow, buttons});
    (initial.database.empty() ? database : library)->setFocus();
}

}  // namespace gui
