#pragma once
// The About box: the product, what it is, its version, and OK.

#include "platform/Dialog.h"

namespace shell {

class AboutDialog : public platform::Dialog<AboutDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::About;
    static constexpr platform::DialogTitle kTitle{"About", "About"};
    static constexpr const char* kProductName = "REFDEXOR\xAE";  // the registered sign in ANSI
    static constexpr const char* kDescription = "A literature reference manager for the desktop";
    static constexpr const char* kVersion = "Version 3.0";

    void Ok() { Close(); }
};

}  // namespace shell
