#pragma once

namespace platform
{
class ComboBox;
} // namespace platform

// The type-ahead of an editable combo box, run from its Change handler: the box shows the first
// item that begins with what stands left of the caret, with the completed part selected; when
// none does, only the text left of the caret stays.
void CompletaCombo(platform::ComboBox &combo);
