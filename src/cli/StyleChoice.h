#pragma once
// The style a formatting verb writes in: --style NAME or --style-number N, from
// --style-file (refdexg.sty in the current directory, else the desktop program's).

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "styles/StyleFile.h"
#include "styles/StyleRecord.h"

namespace cli {

struct StyleChoice {
    std::string styleFile = styles::StyleFileToUse();
    std::optional<std::string> styleName;
    std::optional<int> styleNumber;
};

void AddStyleChoiceOptions(CLI::App& verb, StyleChoice& choice);
// The chosen style, read from the style file; CliError when there is none such.
styles::StyleRecord ChosenStyle(const StyleChoice& choice);

}  // namespace cli
