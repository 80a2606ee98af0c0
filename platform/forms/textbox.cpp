/*
 * Implements the text editing shared by text controls, DragSource's queueing of drops, and
 * TextBox, which puts a single-line or multi-line editor widget behind that editing. Every read
 * and write of the text and selection goes through the current*, writeText and select helpers:
 * these use the Typing buffer while a typed-in-whole run is open, and the widget otherwise.
 * checkChanged detects a change by revision or by comparison with the last text told, applies
 * capitals, records it in m_history, then raises Change. m_writing marks the code's own writes so
 * the widgets' textChanged handlers do not report them again.
 */
#include "platform/forms/textbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>

#include "platform/desktop.h"
#include "platform/forms/control_p.h"
#include "platform/forms/form.h"
#include "platform/textcase.h"
#include "platform/textfile.h"

namespace platform
{

// ---- TextEditing ---------------------------------------------------------------------------------

QString TextEditing::currentText() const
{
    return m_typing ? m_typing->text : editorText();
}

qsizetype TextEditing::currentSize() const
{
    return m_typing ? m_typing->text.size() : editorText().size();
}

int TextEditing::currentStart() const
{
    return m_typing ? m_typing->start : editorSelStart();
}

int TextEditing::currentLength() const
{
    return m_typing ? m_typing->length : editorSelLength();
}

void TextEditing::writeText(const QString &text)
{
    if (!m_typing) {
        setEditorText(text);
        return;
    }
    // The revision moves only on a real difference, so writing the same text raises no Change.
    if (text != m_typing->text) {
        m_typing->text = text;
        ++m_typing->revision;
    }
}

void TextEditing::select(int start, int length)
{
    if (!m_typing) {
        setEditorSelection(start, length);
        return;
    }
    m_typing->start = start;
    m_typing->length = length;
}

QString TextEditing::Text() const
{
    return currentText();
}

void TextEditing::setText(const QString &text)
{
    beginEdit(EditKind::Other);
    // The guard closes the edit in the history even when a Change handler throws.
    const auto edited = qScopeGuard([this] { endEdit(); });
    m_writing = true;
    if (text != currentText())
        writeText(text);
    // Setting the text puts the caret at the start, whether or not the text differed.
    select(0, 0);
    m_writing = false;
    // The change is recorded first, then written decides whether the history survives it.
    checkChanged();
    written();
}

void TextEditing::written()
{
    // Also where the text stays: it is the program's value now, or the new record's. A reformat
    // keeps the value the box held, and leaves its history as it was.
    if (newContents() || (m_userEdits == 0 && !m_unrecorded))
        m_history.clear();
}

void TextEditing::reformat(const QString &text)
{
    // The previous flag is kept so that a reformat nested inside an undo leaves it set.
    const bool unrecorded = std::exchange(m_unrecorded, true);
    const auto restored = qScopeGuard([this, unrecorded] { m_unrecorded = unrecorded; });
    setText(text);
}

int TextEditing::SelStart() const
{
    return currentStart();
}

void TextEditing::setSelStart(int start)
{
    // For example, with a 5-character text, setSelStart(9) puts the caret at 5 with nothing
    // selected.
    select(std::clamp(start, 0, int(currentSize())), 0);
}

int TextEditing::SelLength() const
{
    return currentLength();
}

void TextEditing::setSelLength(int length)
{
    const int start = currentStart();
    // For example, with start 3 in a 5-character text, a length of 10 becomes 2.
    select(start, std::clamp(length, 0, int(currentSize()) - start));
}

QString TextEditing::SelText() const
{
    return currentText().mid(currentStart(), currentLength());
}

void TextEditing::selectAll()
{
    // The start goes first, because setSelLength measures from the current start.
    setSelStart(0);
    setSelLength(int(currentSize()));
}

void TextEditing::setSelText(const QString &text)
{
    beginEdit(EditKind::Other);
    const auto edited = qScopeGuard([this] { endEdit(); });
    // A write by code is not held to MaxLength; only typing is.
    replaceSelection(text, false);
    checkChanged();
    written();
}

void TextEditing::replaceSelection(const QString &text, bool keepWithinMaxLength)
{
    const int start = currentStart();
    const int length = currentLength();
    // What is typed goes in whole or not at all (a line break is two characters): a refused key beeps.
    if (keepWithinMaxLength && m_maxLength > 0 && currentSize() - length + text.size() > m_maxLength) {
        Beep();
        return;
    }
    m_writing = true;
    if (m_typing) {
        // In place: typed at the end of the text, a character costs the same however long the text.
        if (length != text.size() || QStringView(m_typing->text).mid(start, length) != text) {
            m_typing->text.replace(start, length, text);
            ++m_typing->revision;
        }
        select(start + int(text.size()), 0);
    } else {
        const QString current = editorText();
        // Without a typing run, the whole text is rebuilt and written back to the widget.
        setEditorText(current.left(start) + text + current.mid(start + length));
        setEditorSelection(start + int(text.size()), 0);
    }
    m_writing = false;
}

bool TextEditing::editCharacter(int KeyAscii, bool multiLine)
{
    switch (KeyAscii) {
    case 8: {
        // Backspace with nothing selected selects the character before the caret, or the whole
        // line break, then deletes the selection.
        if (currentLength() == 0) {
            const int start = currentStart();
            if (start == 0)
                return true;
            // For example, in "a\r\nb" with the caret at 3, the two characters before it are a
            // line break, so both go.
            const bool lineBreak = start >= 2 && QStringView(currentText()).mid(start - 2, 2) == u"\r\n";
            const int width = lineBreak ? 2 : 1;
            select(start - width, width);
        }
        replaceSelection(QString(), false);
        return true;
    }
    case 10:
    case 13:
        // A single-line box swallows Enter. A multi-line one inserts a line break, which counts
        // against MaxLength.
        if (multiLine)
            replaceSelection(QStringLiteral("\r\n"), true);
        return true;
    case 3: // copy
        // With nothing selected, the clipboard keeps what it held.
        if (currentLength() > 0)
            desktop().setClipboardText(SelText());
        return true;
    case 24: // cut
        if (currentLength() > 0) {
            desktop().setClipboardText(SelText());
            replaceSelection(QString(), false);
        }
        return true;
    case 22: // paste
        typePasted(desktop().clipboardText());
        return true;
    default:
        // Other control characters are swallowed. Every path reports the key as handled.
        if (KeyAscii < 32)
            return true;
        // One UTF-16 unit, held to MaxLength like any typed character.
        replaceSelection(QString(QChar(KeyAscii)), true);
        return true;
    }
}

bool TextEditing::editingClipboardKey(const QKeyEvent *event)
{
    // Only Shift and Ctrl take part in the comparisons below; Alt and the rest are ignored.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool insert = event->key() == Qt::Key_Insert, del = event->key() == Qt::Key_Delete;
    if (event->matches(QKeySequence::Paste) || (insert && mods == Qt::ShiftModifier)) {
        // A read-only box still takes the paste key, and does nothing with it.
        if (!readOnly())
            typePasted(desktop().clipboardText());
        return true;
    }
    if (event->matches(QKeySequence::Cut) || (del && mods == Qt::ShiftModifier)) {
        // In a read-only box, cut only copies.
        editCharacter(readOnly() ? 3 : 24, false);
        return true;
    }
    if (event->matches(QKeySequence::Copy) || (insert && mods == Qt::ControlModifier)) {
        editCharacter(3, false);
        return true;
    }
    return false;
}

bool TextEditing::editingStandardKey(Control &owner, const QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    // Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z bring back, whatever the desktop's own bindings.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Redo is checked before undo, so Ctrl+Shift+Z redoes.
    if (event->matches(QKeySequence::Redo) ||
        (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Z) ||
        (mods == Qt::ControlModifier && event->key() == Qt::Key_Y)) {
        if (!readOnly())
            redo();
        return true;
    }
    if (event->matches(QKeySequence::Undo) || (mods == Qt::ControlModifier && event->key() == Qt::Key_Z)) {
        if (!readOnly())
            undo();
        return true;
    }
    struct Alias {
        QKeySequence::StandardKey standard;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    static const Alias aliases[] = {{QKeySequence::Cut, Qt::Key_Delete, Qt::ShiftModifier},
                                    {QKeySequence::Copy, Qt::Key_Insert, Qt::ControlModifier},
                                    {QKeySequence::Paste, Qt::Key_Insert, Qt::ShiftModifier}};
    for (const Alias &alias : aliases) {
        // An event that is already the alias key is skipped, so a binding where, say, Shift+Delete
        // itself means Cut is not sent back through the pipeline forever.
        if (!event->matches(alias.standard) || event->key() == alias.key)
            continue;
        QKeyEvent same(QEvent::KeyPress, alias.key, alias.modifiers);
        // The rebuilt key goes through the owner's pipeline, where the window's key rules see it
        // as they would the real alias key.
        owner.keyPressed(&same);
        return true;
    }
    return false;
}

bool TextEditing::copyForCut(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Any other key lets the caller go on.
    if (event->key() != Qt::Key_Delete || mods != Qt::ShiftModifier)
        return true;
    if (currentLength() == 0)
        return false;
    desktop().setClipboardText(SelText());
    return true;
}

bool TextEditing::typeable(char32_t c)
{
    return fitsWindows1252(c);
}

// The menu of a text: its items do what the keys Ctrl+Z, Shift+Delete, Ctrl+Insert, Shift+Insert and
// Delete do, through the control's key pipeline, so that the window's key rules hold for them too.
void editMenu(Control &owner, TextEditing &editing)
{
    struct Item {
        const char *caption;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool shown;
    };
    // Items that cannot act are left out. For example, a locked box with a selection shows only
    // Copia and Seleziona tutto.
    const bool selected = editing.SelLength() > 0, editable = !editing.readOnly();
    const Item items[] = {
        {"Annulla", Qt::Key_Z, Qt::ControlModifier, editable && editing.canUndo()},
        {"Taglia", Qt::Key_Delete, Qt::ShiftModifier, selected && editable},
        {"Copia", Qt::Key_Insert, Qt::ControlModifier, selected},
        {"Incolla", Qt::Key_Insert, Qt::ShiftModifier, editable && !desktop().clipboardText().isEmpty()},
        {"Elimina", Qt::Key_Delete, Qt::NoModifier, selected && editable},
        {"Seleziona tutto", 0, Qt::NoModifier, true},
    };
    QStringList captions;
    // Maps the index chosen in the shortened menu back to its item.
    std::vector<const Item *> shown;
    for (const Item &item : items) {
        if (item.shown) {
            captions.append(QString::fromUtf8(item.caption));
            shown.push_back(&item);
        }
    }
    const int chosen = desktop().popupMenu(captions);
    // An index outside the shown items, such as a negative one, does nothing.
    if (chosen < 0 || chosen >= int(shown.size()))
        return;
    const Item &item = *shown[std::size_t(chosen)];
    // A key of 0 marks Select All, which is done directly.
    if (item.key == 0) {
        editing.selectAll();
        return;
    }
    QKeyEvent press(QEvent::KeyPress, item.key, item.modifiers);
    owner.keyPressed(&press);
    // The release follows, so that handlers of the key's release run as for a real key.
    QKeyEvent release(QEvent::KeyRelease, item.key, item.modifiers);
    owner.keyReleased(&release);
}

void TextEditing::toCapitals()
{
    const QString text = currentText(), capital = upperCase(text);
    m_writing = true;
    if (capital != text)
        writeText(capital);
    // The caret goes to the end even when the text was already in capitals.
    select(int(capital.size()), 0);
    m_writing = false;
}

void TextEditing::checkChanged()
{
    QString before;
    if (m_typing) {
        if (m_typing->seen == m_typing->revision)
            return;
        // In a run, the capitals write raises the revision, and seen is taken after it so that
        // this write is not told again.
        if (capitals)
            toCapitals();
        m_typing->seen = m_typing->revision;
    } else {
        // Outside a run, a change is one against the last text told.
        if (editorText() == m_lastText)
            return;
        if (capitals)
            toCapitals();
        QString now = editorText();
        // Typed in small letters over the same capitals: no change after all.
        if (now == m_lastText)
            return;
        // Only this path has a previous text; a run records its change with an empty one.
        before = std::exchange(m_lastText, std::move(now));
    }
    // The order is: record for undo, then the hook, then Change.
    recordChange(before);
    textChangedHook();
    if (onChange)
        onChange();
}

void TextEditing::noteTextSilently()
{
    // Told to no one, but a change all the same, which an undo takes back.
    if (m_typing) {
        // The exchange returns the old count. A difference means an untold change, which is
        // recorded with nothing raised.
        if (std::exchange(m_typing->seen, m_typing->revision) != m_typing->revision)
            recordChange(QString());
    } else if (QString now = editorText(); now != m_lastText) {
        recordChange(std::exchange(m_lastText, std::move(now)));
    }
}

// ---- Undo ------------------------------------------------------------------------------------------

TextState TextEditing::currentShown() const
{
    return {currentText(), currentStart(), currentLength()};
}

bool TextEditing::newContents() const
{
    // TextEditing is not itself a Control, so the form is found through a cast. Without a form,
    // nothing counts as new contents.
    const auto *control = dynamic_cast<const Control *>(this);
    const Form *form = control ? control->parentForm() : nullptr;
    return form && form->receivingNewContents();
}

void TextEditing::beginUserEdit(EditKind kind)
{
    // Raised before the edit opens, and lowered after it closes, so that a write inside it sees
    // the user's edit under way.
    ++m_userEdits;
    beginEdit(kind);
}

void TextEditing::endUserEdit()
{
    endEdit();
    --m_userEdits;
}

void TextEditing::beginEdit(EditKind kind)
{
    m_history.beginEdit(kind, currentShown());
}

void TextEditing::endEdit()
{
    m_history.endEdit(currentShown());
}

void TextEditing::recordChange(const QString &before)
{
    // New contents end the history, even for a change made during the user's edit.
    if (newContents())
        m_history.clear();
    else if (!m_unrecorded)
        m_history.changed(before, textShown());
}

bool TextEditing::canUndo() const
{
    // acceptsUndo lets the history pass over texts the box would refuse.
    return m_history.canUndo(currentText(), acceptsUndo);
}

void TextEditing::undo()
{
    restore(m_history.undo(currentShown(), acceptsUndo));
}

void TextEditing::redo()
{
    restore(m_history.redo(currentShown(), acceptsUndo));
}

void TextEditing::restore(const std::optional<TextState> &state)
{
    if (!state) {
        Beep();
        return;
    }
    // Brought back as by the user's own edit, not a write: Change sees the caret at the end of the
    // text (a type-ahead keeps what stands before the caret), then the selection it had comes back,
    // unless a Change handler made the text another.
    beginUserEdit(EditKind::Other);
    // Marked unrecorded so that writing the state back is not itself recorded as a change.
    const bool unrecorded = std::exchange(m_unrecorded, true);
    // The guard restores the flag, closes the user edit, then ends the run, so that what is typed
    // next is a change of its own.
    const auto restored = qScopeGuard([this, unrecorded] {
        m_unrecorded = unrecorded;
        endUserEdit();
        endTypingRun();
    });
    m_writing = true;
    writeText(state->text);
    select(int(state->text.size()), 0);
    m_writing = false;
    checkChanged();
    // A Change handler that rewrote the text keeps its text and caret.
    if (currentText() == state->text) {
        // The start is set first; both values are clamped to the text now shown.
        setSelStart(state->start);
        setSelLength(state->length);
    }
}

void TextEditing::beginTyping()
{
    // Only the outermost call opens the buffer.
    if (m_typingDepth++ > 0)
        return;
    // The buffer starts from the widget's text and selection.
    Typing typing{editorText(), editorSelStart(), editorSelLength()};
    // A change not yet told is told at the first character.
    if (typing.text != m_lastText)
        typing.revision = 1;
    m_typing = std::move(typing);
}

void TextEditing::endTyping()
{
    if (--m_typingDepth > 0 || !m_typing)
        return;
    // The buffer is taken out before the writes below, so that they reach the widget instead of
    // the buffer.
    const Typing typing = std::move(*m_typing);
    m_typing.reset();
    m_writing = true;
    // The widget's text is rewritten only if it differs.
    if (typing.text != editorText())
        setEditorText(typing.text);
    setEditorSelection(typing.start, typing.length);
    m_writing = false;
    // If every change was told, the last text told catches up, so that checkChanged finds nothing.
    if (typing.seen == typing.revision)
        m_lastText = typing.text;
    // A change left untold (a handler that failed half-way) is told now.
    checkChanged();
}

// ---- DragSource ----------------------------------------------------------------------------------

int DragSource::s_depth = 0;
std::vector<std::function<void()>> DragSource::s_drops;

DragSource::~DragSource()
{
    // Only the last one to finish runs the queued drops.
    if (--s_depth > 0)
        return;
    // Taken out first: a drop typed in here may run a drag of its own, which types its own drops.
    std::vector<std::function<void()>> drops;
    drops.swap(s_drops);
    for (const std::function<void()> &drop : drops)
        drop();
}

void DragSource::drop(QWidget *editor, Control &owner, const QString &text, bool focus)
{
    // If the editor widget is destroyed before a queued drop runs, the drop does nothing.
    auto typing = [guard = QPointer<QWidget>(editor), &owner, text, focus] {
        if (!guard)
            return;
        if (focus)
            guard->setFocus(Qt::MouseFocusReason);
        owner.typeText(text);
    };
    // During a drag the drop waits until the drag ends; otherwise it is typed at once.
    if (s_depth > 0)
        s_drops.push_back(std::move(typing));
    else
        typing();
}

// ---- TextBox -------------------------------------------------------------------------------------

// A box keeps its selection while the focus is elsewhere, but only the box that has the focus shows
// it, so that never two boxes look selected at once.
void showSelection(QWidget *editor, bool shown)
{
    // A shown selection takes the parent's colours, since the editor's own highlight may have been
    // made transparent earlier.
    const QPalette from =
        shown && editor->parentWidget() ? editor->parentWidget()->palette() : editor->palette();
    QPalette palette = editor->palette();
    // A hidden selection keeps its range but draws as plain text on no highlight.
    palette.setBrush(QPalette::Highlight, shown ? from.brush(QPalette::Highlight) : QBrush(Qt::transparent));
    palette.setBrush(QPalette::HighlightedText,
                     from.brush(shown ? QPalette::HighlightedText : QPalette::Text));
    editor->setPalette(palette);
}

TextBox::TextBox(QWidget *parent, bool multiLine) : ControlWidget<QWidget>(parent)
{
    auto *layout = new QHBoxLayout(this);
    // No margins, so that the inner editor fills the control.
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *inner;
    if (multiLine) {
        m_plain = new PlainEditor(this, this);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QObject::connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            // Only the user's edits are reported from here; writes by code are reported by their
            // own path.
            if (!m_writing)
                fromUser([this] { checkChanged(); });
        });
        inner = m_plain;
        // In a multi-line box, Enter makes a line break instead of moving the focus.
        enterMovesFocus = false;
    } else {
        m_line = new LineEditor(this, this);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] {
            if (!m_writing)
                fromUser([this] { checkChanged(); });
        });
        inner = m_line;
    }
    layout->addWidget(inner);
    // Focus given to the box passes to the inner editor.
    setFocusProxy(inner);
    setFocusPolicy(Qt::StrongFocus);
}

TextBox::~TextBox() = default;

QWidget *TextBox::editor() const
{
    // Exactly one of the two editors is set, chosen at construction.
    return m_line ? static_cast<QWidget *>(m_line) : m_plain;
}

bool TextBox::Locked() const
{
    return m_line ? m_line->isReadOnly() : m_plain->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_plain->setReadOnly(locked);
}

void TextBox::setAlignment(int alignment)
{
    // A multi-line box ignores the alignment.
    if (m_line)
        m_line->setAlignment(horizontalAlignment(alignment) | Qt::AlignVCenter);
}

QString TextBox::editorText() const
{
    if (m_line)
        return m_line->text();
    // QPlainTextEdit separates lines with \n, and \r\n is given back, so a line break counts as
    // two characters, as in the texts the program writes.
    return m_plain->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TextBox::setEditorText(const QString &text)
{
    // The previous flag is restored afterwards, so a write nested in another write leaves it set.
    const bool writing = m_writing;
    m_writing = true;
    if (m_line) {
        m_line->setText(text);
    } else {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_plain->setPlainText(plain);
    }
    m_writing = writing;
}

int TextBox::editorSelStart() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    const QTextCursor cursor = m_plain->textCursor();
    // PlainEditor::fromQt converts the cursor position in the widget's own text into an editorText
    // position.
    return PlainEditor::fromQt(m_plain->toPlainText(), cursor.selectionStart());
}

int TextBox::editorSelLength() const
{
    if (m_line)
        return int(m_line->selectedText().size());
    const QTextCursor cursor = m_plain->textCursor();
    const QString plain = m_plain->toPlainText();
    return PlainEditor::fromQt(plain, cursor.selectionEnd()) -
           PlainEditor::fromQt(plain, cursor.selectionStart());
}

void TextBox::setEditorSelection(int start, int length)
{
    if (m_line) {
        // A length of 0 only places the caret.
        if (length > 0)
            m_line->setSelection(start, length);
        else
            m_line->setCursorPosition(start);
        return;
    }
    const QString text = editorText();
    QTextCursor cursor = m_plain->textCursor();
    // The anchor goes at the start and the cursor at the end, both converted into the widget's
    // positions.
    cursor.setPosition(PlainEditor::toQt(text, start));
    cursor.setPosition(PlainEditor::toQt(text, start + length), QTextCursor::KeepAnchor);
    m_plain->setTextCursor(cursor);
}

bool TextBox::typeCharacter(int KeyAscii)
{
    // A locked box still copies; nothing else changes it.
    if (Locked() && KeyAscii != 3)
        return true;
    return editCharacter(KeyAscii, MultiLine());
}

void TextBox::baseKeyPress(QKeyEvent *event)
{
    // The widget's own key handling runs muted; afterKey then reports any change through
    // checkChanged.
    m_writing = true;
    if (m_line)
        m_line->baseKey(event);
    else
        m_plain->baseKey(event);
    m_writing = false;
}

void TextBox::focusArrived()
{
    endTypingRun();
    if (selectAllOnFocus)
        selectAll();
    // Whatever selects the whole text now (this rule, or the window's GotFocus) holds for a click.
    if (m_line && firstClickKeepsSelection)
        m_line->armFirstClick();
}

} // namespace platform
