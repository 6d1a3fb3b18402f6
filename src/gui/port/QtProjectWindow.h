#pragma once
// The project window of the port: the one ProjectBox while a project is open.

#include "gui/port/QtModelessWindow.h"
#include "gui/windows/ProjectBox.h"
#include "platform/Port.h"

namespace gui {

class QtProjectWindow : public platform::ProjectWindow, public QtModelessWindow<ProjectBox> {
public:
    void Open(std::string_view caption) override;
    void SetCaption(std::string_view caption) override;
    void SetLines(std::vector<std::string> lines) override;
    void Close() override;
};

}  // namespace gui
