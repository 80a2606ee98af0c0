#include "platform/forms/combobox.h"

#include <QKeyEvent>

#include "platform/forms/control_p.h"

namespace platform
{

ComboBox::ComboBox(QWidget *parent) : ControlWidget<QComboBox>(parent)
{
    setModel(&m_items);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            fromUser([&] { userPicked(index); });
    });
    setDropDownList(false);
}

void ComboBox::beforeItemsChange()
{
    m_textBefore = m_editor ? m_editor->text() : QString();
    m_selStartBefore = editorSelStart();
    m_selLengthBefore = editorSelLength();
}

// The view chooses an item or empties the edit part of its own accord when the items change; the
// box keeps its chosen item and its text instead.
void ComboBox::afterItemsChange()
{
    syncView();
    if (m_editor && m_editor->text() != m_textBefore) {
        m_writing = true;
        m_editor->setText(m_textBefore);
        setEditorSelection(m_selStartBefore, m_selLengthBefore);
        m_writing = false;
    }
}

void ComboBox::afterClear()
{
    if (!m_editor)
        return;
    // Emptying the list empties the edit part too, silently, as on the original desktop.
    m_writing = true;
    m_editor->setText(QString());
    m_writing = false;
    noteTextSilently();
}

void ComboBox::setDropDownList(bool listOnly)
{
    m_syncing = true;
    if (listOnly) {
        // Qt deletes the edit part later, and an edit part still leading its focus to the box would
        // take the focus away from the box as it goes, after the window has opened.
        if (m_editor)
            m_editor->setFocusProxy(nullptr);
        setEditable(false);
        m_editor = nullptr;
    } else if (!m_editor) {
        setEditable(true);
        m_editor = new LineEditor(this, nullptr, this);
        setLineEdit(m_editor);
        setCompleter(nullptr);
        QObject::connect(m_editor, &QLineEdit::textChanged, this, [this] {
            // Qt rewrites the edit text while the chosen item changes; that is not a typed change.
            if (m_writing || m_syncing || QComboBox::currentIndex() != m_items.selected())
                return;
            fromUser([this] { checkChanged(); });
        });
        noteTextSilently();
    }
    m_syncing = false;
}

QString ComboBox::Text() const
{
    return m_editor ? m_editor->text() : m_items.text(m_items.selected());
}

void ComboBox::setText(const QString &text)
{
    if (m_editor) {
        TextEditing::setText(text);
        return;
    }
    // A list the user cannot type in shows only its items: writing one chooses it.
    for (int i = 0; i < m_items.count(); ++i) {
        if (m_items.text(i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    }
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= m_items.count())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    const bool changed = index != m_items.selected();
    m_items.setSelected(index);
    syncView();
    if (index >= 0 && m_editor) {
        m_writing = true;
        m_editor->setText(m_items.text(index));
        m_editor->setCursorPosition(0);
        m_writing = false;
        noteTextSilently();
        written();
    }
    if (changed && index >= 0)
        fire(onClick);
}

void ComboBox::userPicked(int index)
{
    if (index == m_items.selected())
        return;
    m_items.setSelected(index);
    noteTextSilently();
    fire(onClick);
}

void ComboBox::syncView()
{
    const bool syncing = m_syncing;
    m_syncing = true;
    const int wanted = m_items.selected();
    if (QComboBox::currentIndex() != wanted) {
        // Qt would empty the edit part when nothing is chosen; the box keeps its text.
        const QString text = m_editor ? m_editor->text() : QString();
        const int start = m_editor ? editorSelStart() : 0, length = m_editor ? editorSelLength() : 0;
        setCurrentIndex(wanted);
        if (m_editor && m_editor->text() != text) {
            m_writing = true;
            m_editor->setText(text);
            setEditorSelection(start, length);
            m_writing = false;
        }
    }
    m_syncing = syncing;
}

void ComboBox::textChangedHook()
{
    // Typing or writing a text that is not the chosen item's leaves no item chosen.
    const int selected = m_items.selected();
    if (selected >= 0 && m_items.text(selected) != m_editor->text()) {
        m_items.setSelected(-1);
        syncView();
    }
}

QString ComboBox::editorText() const
{
    return m_editor ? m_editor->text() : Text();
}

void ComboBox::setEditorText(const QString &text)
{
    if (!m_editor)
        return;
    const bool writing = m_writing;
    m_writing = true;
    m_editor->setText(text);
    m_writing = writing;
}

int ComboBox::editorSelStart() const
{
    if (!m_editor)
        return 0;
    return m_editor->hasSelectedText() ? m_editor->selectionStart() : m_editor->cursorPosition();
}

int ComboBox::editorSelLength() const
{
    return m_editor ? int(m_editor->selectedText().size()) : 0;
}

void ComboBox::setEditorSelection(int start, int length)
{
    if (!m_editor)
        return;
    if (length > 0)
        m_editor->setSelection(start, length);
    else
        m_editor->setCursorPosition(start);
}

// The keys and the drop-down part read the rows themselves: a sorted list's latest additions must be
// in place first.
void ComboBox::showPopup()
{
    m_items.flush();
    QComboBox::showPopup();
}

void ComboBox::baseKeyPress(QKeyEvent *event)
{
    m_items.flush();
    m_writing = true;
    QComboBox::keyPressEvent(event);
    m_writing = false;
}

void ComboBox::afterKey()
{
    if (m_editor)
        checkChanged();
}

void ComboBox::focusArrived()
{
    endTypingRun();
    // The desktop's combo box selects its text when reached from the keyboard; a click puts the
    // caret where it lands, unless the window asks for the selection then too.
    if (m_editor && (selectAllOnFocus || !m_editor->focusByMouse()))
        selectAll();
}

} // namespace platform
