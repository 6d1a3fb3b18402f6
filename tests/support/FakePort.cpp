#include "FakePort.h"

#include <sstream>

namespace fake {

platform::Answer Messages::Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                                platform::Icon icon, std::optional<platform::Answer> defaultAnswer) {
    shown.push_back({std::string(text), std::string(caption), buttons, icon, defaultAnswer});
    if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
    for (;;) {
        if (answers.empty()) throw std::logic_error("unexpected question: " + std::string(text));
        std::optional<platform::Answer> answer = answers.front();
        answers.pop_front();
        if (!answer) answer = platform::AnswerWhenDismissed(buttons);
        if (answer) return *answer;
        ++refusedDismissals;
    }
}

std::optional<std::string> FileNames::Choose(platform::FileMode mode, std::string_view initialText,
                                             std::string_view title) {
    requests.push_back({mode, std::string(initialText), std::string(title)});
    if (answers.empty()) throw std::logic_error("unexpected file name dialog: " + std::string(initialText));
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

void StatusPopup::Show(std::string_view caption, std::string_view text, double seconds) {
    std::ostringstream line;
    line << "show " << caption << "|" << text << "|" << seconds;
    events.push_back(line.str());
}

void StatusPopup::SetText(std::string_view text) { events.push_back("text " + std::string(text)); }

void StatusPopup::Close() { events.push_back("close"); }

std::string MainView::Box(platform::Box box) const {
    auto it = boxes.find(box);
    return it == boxes.end() ? std::string() : it->second;
}

std::string MainView::Label(platform::Label label) const {
    auto it = labels.find(label);
    return it == labels.end() ? std::string() : it->second;
}

void Dialogs::Run(platform::DialogLogic& dialog) {
    ++runs;
    if (steps.empty()) throw std::logic_error("unexpected dialog");
    auto step = steps.front();
    steps.pop_front();
    step(dialog);
    if (!dialog.Closed()) dialog.Cancel();
}

void ListWindow::Create() {
    if (exists) throw std::logic_error("the list window was created twice");
    exists = true;
    events.push_back("create");
}

void ListWindow::Fill(std::string_view text, const std::vector<platform::ListLine>& shown) {
    caption = text;
    lines = shown;
    events.push_back("fill " + caption);
}

void ListWindow::SetStayOnTop(bool top) {
    onTop = top;
    events.push_back(top ? "top on" : "top off");
}

void ListWindow::Close() {
    ++closes;
    events.push_back("close");
    if (onClose) onClose();
}

void ListWindow::Destroy() {
    exists = false;
    lines.clear();
    events.push_back("destroy");
}

void ListWindow::HideMainWindow() { events.push_back("hide main"); }

void ListWindow::ShowMainWindow() { events.push_back("show main"); }

std::vector<std::string> ListWindow::Lines() const {
    std::vector<std::string> result;
    for (const platform::ListLine& line : lines)
        result.push_back(std::to_string(line.record) + "|" + line.text);
    return result;
}

std::vector<std::string> Port::MessageLog() const {
    std::vector<std::string> log;
    for (const auto& m : messages.shown) log.push_back(m.text + "|" + m.caption);
    return log;
}

}  // namespace fake
