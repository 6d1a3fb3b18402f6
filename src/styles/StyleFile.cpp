#include "styles/StyleFile.h"

namespace styles {

bool StyleFile::Open(const std::string& name, core::Access access) { return file_.Open(name, access); }

void StyleFile::Create(const std::string& name) { file_.Create(name); }

}  // namespace styles
