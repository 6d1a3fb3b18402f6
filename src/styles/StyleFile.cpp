#include "styles/StyleFile.h"

namespace styles {

bool StyleFile::Open(const std::string& name, core::Access access) { return file_.Open(name, access); }

void StyleFile::Create(const std::string& name) { file_.Create(name); }

int StyleFile::StyleCount() const { return static_cast<int>(file_.Count()); }

StyleRecord StyleFile::ReadStyle(int number) const {
    StyleRecord style;
    file_.Read(number, &style);
    return style;
}

void StyleFile::WriteStyle(int number, const StyleRecord& style) { file_.Write(number, &style); }

int StyleFile::AppendStyle(const StyleRecord& style) { return static_cast<int>(file_.Append(&style)); }

}  // namespace styles
