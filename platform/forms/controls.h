#pragma once

// The controls the windows are made of: thin Qt widgets with the properties and events of the
// original desktop's controls. A window wires the events it handles in its constructor, e.g.
//     Text1.onChange = [this] { Text1_Change(); };
// Events raised by a property write run at once, nested in the writer, as the windows expect.
// One header a family; a window includes this one for them all. The editors' Qt headers come
// along, as windows and tests reach a box's editor.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/forms/buttons.h"
#include "platform/forms/combobox.h"
#include "platform/forms/control.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/picture.h"
#include "platform/forms/scrollbar.h"
#include "platform/forms/textbox.h"
