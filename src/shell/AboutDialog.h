#pragma once
// The About box: the product, what it is, its version, and OK.

#include "platform/Port.h"

namespace shell {

class AboutDialog : public platform::DialogLogic {
public:
    static constexpr const char* kProductName = "REFDEXOR\xAE";  // the registered sign in ANSI
    static constexpr const char* kDescription = "A literature reference manager for the desktop";
    static constexpr const char* kVersion = "Version 3.0";

    void Ok() { Close(); }
};

}  // namespace shell
