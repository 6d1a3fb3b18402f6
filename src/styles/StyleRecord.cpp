#include "styles/StyleRecord.h"

#include "record/FixedText.h"

namespace styles {

StyleRecord NewStyleRecord() {
    StyleRecord style{};
    style.FirstAuthorForm = 1;
    style.MiddleAuthorForm = 1;
    style.LastAuthorForm = 1;
    style.EtAlAfter = 3;
    style.EtAlIfMoreThan = 3;
    record::SetField(style.EtAlText, kDefaultEtAlText);
    style.JournalForm = 1;
    style.YearForm = 1;
    style.PagesForm = 2;
    record::SetField(style.Descriptor, kDefaultDescriptor);
    record::SetField(style.InTextStyle, kDefaultInTextStyle);
    return style;
}

}  // namespace styles
