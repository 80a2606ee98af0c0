#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/forms/control.h"

namespace platform
{

// The text editing shared by text boxes and editable combo boxes: positions count characters, a
// write puts the caret at the start and raises Change when the text differs, typing stays within
// MaxLength (0: no limit) and a character refused for want of room beeps. Every change of the text,
// a write by code included, can be taken back.
class TextEditing
{
public:
    virtual ~TextEditing() = default;

    QString Text() const;
    void setText(const QString &text);
    // Writes the value the box holds in another form (an amount written to the cent as the box is
    // left): Change runs as for any write, but for undo and redo it is no change of its own, so an
    // undo goes back to the value before it and what a redo would bring back stays.
    void reformat(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void selectAll();
    void setSelText(const QString &text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    std::function<void()> onChange;
    // Turns the text to upper case at every change, a write by code included, and puts the caret at
    // its end, before Change runs: Change sees the text only in capitals, once.
    bool capitals = false;

    // Takes back the last change of the text (Ctrl+Z, "Annulla" in the box's menu): the text and the
    // selection come back as they were before it, and Change runs as for any other change, with the
    // caret at the end of the text. One change is what one key does with all its handlers (its
    // release included), one text typed in whole, or a run of characters typed one after another (or
    // of Backspace and Delete) with nothing else between them. A write by the program outside the
    // user's own edit of the box (a load, a hand-over, a picker's choice, a value proposed or put
    // right as the focus moves) ends the history: what the box held before it never comes back. So
    // does a new record (Form::NewContents), also where it leaves the text as it was. Texts written
    // while the box was not shown are not kept. Nothing to take back: a beep.
    void undo();
    // Brings back what the undo took (Ctrl+Y, Ctrl+Shift+Z), until the text changes otherwise.
    void redo();
    bool canUndo() const;
    // A click in the box, or the focus coming to it, ends a run of typing: what is typed next is a
    // change of its own.
    void endTypingRun() { m_history.endRun(); }
    // Whether the box's rules take a text that undo or redo would bring back: those it refuses are
    // passed over, so that neither brings back a text the box refuses. Unset: every text it held.
    std::function<bool(const QString &text)> acceptsUndo;

protected:
    // Pasted text, typed in through the control's key pipeline.
    virtual void typePasted(const QString &text) = 0;
    virtual bool readOnly() const { return false; }
    // The clipboard keys of a text: Shift+Insert pastes, Shift+Delete cuts, Ctrl+Insert copies.
    bool editingClipboardKey(const QKeyEvent *event);
    // Shift+Delete: the selection goes to the clipboard first, whatever deletes it afterwards; false
    // for one with nothing selected, which does nothing.
    bool copyForCut(const QKeyEvent *event);
    // Ctrl+A selects the whole text; Ctrl+X, Ctrl+C and Ctrl+V go through `owner`'s key pipeline as
    // Shift+Delete, Ctrl+Insert and Shift+Insert, the keys the windows' rules and the edit menu know,
    // so that a box whose rules refuse control characters still cuts, copies and pastes.
    bool editingStandardKey(Control &owner, const QKeyEvent *event);
    // Only characters that the archives' Windows-1252 holds enter a text, so that a box shows what
    // a file will keep of it.
    static bool typeable(char32_t c);
    friend void editMenu(Control &owner, TextEditing &editing);

    // What a text widget offers; positions as the windows count them.
    virtual QString editorText() const = 0;
    virtual void setEditorText(const QString &text) = 0;
    virtual int editorSelStart() const = 0;
    virtual int editorSelLength() const = 0;
    virtual void setEditorSelection(int start, int length) = 0;
    // Called after every change of the text, before Change.
    virtual void textChangedHook() {}

    bool editCharacter(int KeyAscii, bool multiLine);
    void replaceSelection(const QString &text, bool keepWithinMaxLength);
    // Raises Change when the text differs from the last one seen.
    void checkChanged();
    void noteTextSilently();
    bool m_writing = false;

    // Text typed in whole (a paste, a drop) reaches the editor once, after its last character: until
    // then the text and the selection live here, where the window's handlers read and write them, so
    // that each character costs the same however long the text grows. Nested calls count.
    void beginTyping();
    void endTyping();

    // Around the user's own edit of the box: a key or its release, a text typed in whole
    // (Control::editStarts), an undo or a redo. What the text goes through in between, the window's
    // handlers included, is the user's doing; any other write is the program's.
    void beginUserEdit(EditKind kind);
    void endUserEdit();
    // Around a write by code.
    void beginEdit(EditKind kind);
    void endEdit();
    // After a write by code: the program's, ending the history, unless the user's own edit of the box
    // makes it.
    void written();
    // Whether the user sees the text now: one written while the box is hidden is not taken back to.
    virtual bool textShown() const { return true; }

private:
    struct Typing {
        QString text;
        int start = 0;
        int length = 0;
        // Changes made, and the number of them that Change has been raised for.
        quint64 revision = 0;
        quint64 seen = 0;
    };
    // The text and the selection as the windows see them: the typing's while one runs, else the editor's.
    QString currentText() const;
    qsizetype currentSize() const;
    int currentStart() const;
    int currentLength() const;
    void writeText(const QString &text);
    void select(int start, int length);

    QString m_lastText;
    int m_maxLength = 0;
    std::optional<Typing> m_typing;
    int m_typingDepth = 0;

    TextState currentShown() const;
    // Whether what is written now replaces the box's values with others (Form::NewContents).
    bool newContents() const;
    // A change of the text from `before` (the text last told, for a change outside any edit).
    void recordChange(const QString &before);
    // Writes back what an undo or a redo took from the history; a beep when it took nothing.
    void restore(const std::optional<TextState> &state);
    UndoHistory m_history;
    // Set while the text changes in a way that is no change of its own (an undo, a reformat).
    bool m_unrecorded = false;
    // How many of the user's own edits of the box are under way (nested ones count).
    int m_userEdits = 0;
    // The text in capitals with the caret at its end, for a box that keeps them.
    void toCapitals();
};

class LineEditor;
class PlainEditor;

class TextBox : public ControlWidget<QWidget>, public TextEditing
{
public:
    explicit TextBox(QWidget *parent = nullptr, bool multiLine = false);
    ~TextBox() override;

    bool MultiLine() const { return m_plain != nullptr; }
    bool Locked() const;
    void setLocked(bool locked);
    // vbLeftJustify, vbRightJustify or vbCenter.
    void setAlignment(int alignment);
    // Selects the whole text whenever the box gets the focus, before GotFocus runs (also when a click
    // gives it).
    bool selectAllOnFocus = false;
    // For a box that holds one number, which the number typed next replaces: when the focus comes by
    // the keyboard or by code with the whole text selected, the first click keeps that selection, as a
    // click that gives the focus does, so that the new number is not joined to the old one; the next
    // click places the caret. In any other box a click places the caret where it lands.
    bool firstClickKeepsSelection = false;

    QWidget *editor() const;

protected:
    QString editorText() const override;
    void setEditorText(const QString &text) override;
    int editorSelStart() const override;
    int editorSelLength() const override;
    void setEditorSelection(int start, int length) override;
    bool typeCharacter(int KeyAscii) override;
    bool acceptsCharacter(char32_t c) const override { return typeable(c); }
    bool takesLineBreaks() const override { return MultiLine() && !enterMovesFocus; }
    bool clipboardKey(const QKeyEvent *event) override { return editingClipboardKey(event); }
    bool copyBeforeCut(const QKeyEvent *event) override { return copyForCut(event); }
    bool standardEditKey(QKeyEvent *event) override { return editingStandardKey(*this, event); }
    void typePasted(const QString &text) override { typeText(text); }
    void typingStarts() override { beginTyping(); }
    void typingEnds() override { endTyping(); }
    void editStarts(EditKind kind) override { beginUserEdit(kind); }
    void editEnds() override { endUserEdit(); }
    bool textShown() const override { return isVisible(); }
    bool readOnly() const override { return Locked(); }
    void baseKeyPress(QKeyEvent *event) override;
    void afterKey() override { checkChanged(); }
    void focusArrived() override;

private:
    friend class LineEditor;
    friend class PlainEditor;
    friend class Control;
    LineEditor *m_line = nullptr;
    PlainEditor *m_plain = nullptr;
};

} // namespace platform
