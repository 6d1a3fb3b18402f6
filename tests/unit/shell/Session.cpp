/*
 * Sets up a session's state and turns what its fakes recorded into lines that tests can compare.
 * Records and styles go to files in the session's own folder and are then opened from there.
 * OpenDatabase and OpenStyles clear part of what opening showed, so that Trace, called last,
 * reports the labels and messages of later commands.
 */
#include "Session.h"

#include <gtest/gtest.h>

#include "record/FixedText.h"
#include "shell/AboutDialog.h"
#include "styles/StyleBox.h"

void Session::AnswerAbout() {
    fake.dialogs.Next<shell::AboutDialog>([this](shell::AboutDialog& about) {
        // Noted when the box runs, not when the answer is queued, so an About box that never opens
        // leaves no line in Trace.
        dialogsRun.push_back("about");
        about.Ok();
    });
}

void Session::OpenDatabase(int count) {
    std::vector<record::ReferenceRecord> records;
    for (int i = 0; i < count; ++i) records.push_back(testing_support::Tagged("R" + std::to_string(i)));
    testing_support::OpenDatabaseWith(program.editing, dir.File("refs.rdx"), records);
    ASSERT_TRUE(program.editing.database);
    core::SetMainCaption(program.editing, port.view, dir.File("refs.rdx"));
    core::ShowRecord(program.editing, port);
    // Trace writes its labels line only when a later command sets a label again.
    fake.view.labels.clear();
}

std::vector<std::string> Session::Trace() const {
    std::vector<std::string> trace = desktop.events;
    for (const std::string& popup : popupScreen.opened) trace.push_back("popup " + popup);
    for (const std::string& dialog : dialogsRun) trace.push_back("dialog " + dialog);
    for (const auto& request : fake.fileNames.requests)
        trace.push_back(std::string(request.mode == platform::FileMode::Open ? "open " : "save ") + "'" +
                        request.initialText + "'");
    for (const std::string& message : fake.MessageLog()) trace.push_back("message " + message);
    if (!fake.view.labels.empty())
        trace.push_back("labels " + fake.view.Number() + " of " + fake.view.Count());
    return trace;
}

void Session::WriteStyles(const std::vector<std::string>& names) {
    styles::StyleFile file;
    file.Create(dir.File(styles::kStyleFileName));
    for (const std::string& name : names) {
        styles::StyleRecord style = styles::NewStyleRecord();
        record::SetField(style.StyleName, name);
        // The count is the index just past the last style, so each write appends: 0, then 1, and
        // so on.
        file.WriteStyle(file.StyleCount(), style);
    }
}

void Session::OpenStyles(const std::vector<std::string>& names) {
    WriteStyles(names);
    styles::LoadStyleBox(program.styles, port);
    fake.messages.shown.clear();
}
