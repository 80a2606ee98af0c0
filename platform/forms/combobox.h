#pragma once

#include <QComboBox>

#include "platform/forms/control.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"

namespace platform
{

class ComboBox : public ControlWidget<QComboBox>, public TextEditing, public ListItems
{
public:
    // An editable combo box; setDropDownList(true) makes it a list the user cannot type in.
    explicit ComboBox(QWidget *parent = nullptr);

    // The list's item data, not Qt's per-role data of the same name.
    using ListItems::setItemData;

    bool DropDownList() const { return m_editor == nullptr; }
    void setDropDownList(bool listOnly);
    // Selects the whole text also when the focus comes by a click (from the keyboard it always does).
    bool selectAllOnFocus = false;

    // The text of the box: what stands in its edit part, or the chosen item of a list.
    QString Text() const;
    void setText(const QString &text);
    // Puts the item's text in the box and raises Click (no Change); -1 leaves the text.
    void setListIndex(int index);
    // Opens the drop-down part with every item in its place.
    void showPopup() override;

protected:
    QString editorText() const override;
    void setEditorText(const QString &text) override;
    int editorSelStart() const override;
    int editorSelLength() const override;
    void setEditorSelection(int start, int length) override;
    void textChangedHook() override;
    bool typeCharacter(int KeyAscii) override { return m_editor && editCharacter(KeyAscii, false); }
    bool acceptsCharacter(char32_t c) const override { return typeable(c); }
    bool clipboardKey(const QKeyEvent *event) override { return m_editor && editingClipboardKey(event); }
    bool copyBeforeCut(const QKeyEvent *event) override { return !m_editor || copyForCut(event); }
    bool standardEditKey(QKeyEvent *event) override { return m_editor && editingStandardKey(*this, event); }
    void typePasted(const QString &text) override { typeText(text); }
    void editStarts(EditKind kind) override { beginUserEdit(kind); }
    void editEnds() override { endUserEdit(); }
    bool textShown() const override { return isVisible(); }
    void baseKeyPress(QKeyEvent *event) override;
    void afterKey() override;
    void focusArrived() override;
    bool raisesOwnClick() const override { return true; }
    void beforeItemsChange() override;
    void afterItemsChange() override;
    void afterClear() override;

private:
    friend class Control;
    void userPicked(int index);
    void syncView();
    LineEditor *m_editor = nullptr;
    QString m_textBefore;
    int m_selStartBefore = 0, m_selLengthBefore = 0;
};

} // namespace platform
