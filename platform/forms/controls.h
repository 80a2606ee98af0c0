#pragma once

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/itemlist.h"
#include "platform/vb.h"

// The controls the windows are made of: thin Qt widgets with the properties and events of the
// original desktop's controls. A window wires the events it handles in its constructor, e.g.
//     Text1.onChange = [this] { Text1_Change(); };
// Events raised by a property write run at once, nested in the writer, as the windows expect.
namespace platform
{

class Form;

// A colour written as in the designs, &H00BBGGRR.
inline QColor vbColor(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// What every control has: the common properties, the focus and the events.
class Control
{
public:
    explicit Control(QWidget *self);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    QWidget *widget() const { return m_self; }
    Form *parentForm() const;

    bool Enabled() const { return m_self->isEnabled(); }
    // The control's own visibility, also while its window is hidden.
    bool Visible() const { return !m_self->isHidden(); }
    // Moves the focus here; does nothing on a disabled or hidden control.
    void SetFocus();
    bool Focused() const;

    // Placement in twips within the container.
    int Left() const { return pixelsToTwips(m_self->x()); }
    int Top() const { return pixelsToTwips(m_self->y()); }
    int Width() const { return pixelsToTwips(m_self->width()); }
    int Height() const { return pixelsToTwips(m_self->height()); }
    void Move(int left, int top, int width = -1, int height = -1);
    void setLeft(int left) { Move(left, Top()); }
    void setTop(int top) { Move(Left(), top); }
    void setWidth(int width) { Move(Left(), Top(), width, Height()); }
    void setHeight(int height) { Move(Left(), Top(), Width(), height); }

    QString ToolTipText() const { return m_self->toolTip(); }
    void setToolTipText(const QString &text) { m_self->setToolTip(text); }
    void setBackColor(unsigned bgr);
    void setForeColor(unsigned bgr);
    void setFontBold(bool bold);
    void setFontSize(double points);
    void setFontName(const QString &family);
    // The pointer shown over the control: a picture of the program's own, with its hot spot in pixels.
    void setMouseIcon(const QPixmap &icon, QPoint hotSpot);
    // The control's name on the accessibility bus where no one label names it, as in a grid whose
    // boxes are named by a row caption and a column heading; a box named so takes no label.
    void setAccessibleCaption(const QString &name);

    QString Tag;

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int &KeyCode, int Shift)> onKeyDown;
    std::function<void(int &KeyAscii)> onKeyPress;
    std::function<void(int &KeyCode, int Shift)> onKeyUp;
    // Button and Shift as the constants of vb.h; X and Y in twips (a picture box: its scale).
    std::function<void(int Button, int Shift, float X, float Y)> onMouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> onMouseMove;
    std::function<void(int Button, int Shift, float X, float Y)> onMouseUp;

    // The key pipeline: KeyDown (code by reference), KeyPress (character by reference, 0 swallows),
    // Enter/Esc along the window's focus order, the control's own edit, Change; KeyUp on release.
    void keyPressed(QKeyEvent *event);
    void keyReleased(QKeyEvent *event);
    // Text that comes in otherwise than by a key (a paste, the middle button, a drop, an input
    // method): its characters are typed one after another, each through KeyPress, the control's own
    // edit within MaxLength and Change, so the window's entry rules hold for it as for typing. A
    // one-line box takes the text up to its first line break; refused characters beep once.
    void typeText(const QString &text);
    void mouseEvent(QMouseEvent *event);
    static bool isMouseEvent(const QEvent *event);

    // Runs an event that comes from the user (a key, a click, a tick): a run-time error that no
    // handler dealt with is shown to the user instead of ending the program.
    static void fromUser(const std::function<void()> &event);
    // Runs an event raised by code: at once, errors going up to the writer.
    static void fire(const std::function<void()> &event)
    {
        if (event)
            event();
    }

    // Whether Enter and Esc move the focus (not in a multi-line box or on a button).
    bool enterMovesFocus = true;

    // The control's access key (Alt and the letter after "&" in its caption): the focus moves here
    // first, as with a click, so the box being left runs its LostFocus; then the control is pressed.
    void accessKeyPressed();

protected:
    // The widget's own handling of a key: navigation, Delete, the keys of a list.
    virtual void baseKeyPress(QKeyEvent *event) = 0;
    // The widget's own handling of a key release (a button pressed with Space goes off on it).
    virtual void baseKeyRelease(QKeyEvent * /*event*/) {}
    // What a click on the control does, without the mouse; nothing for controls that take no click.
    virtual void press() {}
    // The control's own edit of a typed character; false when the control has none.
    virtual bool typeCharacter(int /*KeyAscii*/) { return false; }
    // Whether a character may enter the control at all; a refused one beeps and reaches no handler.
    virtual bool acceptsCharacter(char32_t /*c*/) const { return true; }
    // Whether a line break in text typed in stays one (a box where Enter breaks the line).
    virtual bool takesLineBreaks() const { return false; }
    // A key that types nothing but edits through the clipboard (Shift+Insert, Shift+Delete,
    // Ctrl+Insert), done by the control itself; false leaves it to the widget.
    virtual bool clipboardKey(const QKeyEvent * /*event*/) { return false; }
    // After a key: raises Change when the key changed the text.
    virtual void afterKey() {}
    // Mouse coordinates in the unit the control's events use.
    virtual QPointF toScale(QPointF pixels) const;
    // Whether the widget raises Click itself (buttons, lists); others get it from the mouse.
    virtual bool raisesOwnClick() const { return false; }

private:
    QWidget *m_self;
};

// While a nested event loop runs (a modal window, a message box), the user's events in it are
// events of their own again: their errors are shown there, not carried out of the loop.
class NestedEventLoop
{
public:
    NestedEventLoop();
    ~NestedEventLoop();
    NestedEventLoop(const NestedEventLoop &) = delete;
    NestedEventLoop &operator=(const NestedEventLoop &) = delete;

private:
    int m_saved;
};

// Hooks a Qt widget's key and mouse handling into Control.
template <class W> class ControlWidget : public W, public Control
{
public:
    explicit ControlWidget(QWidget *parent) : W(parent), Control(this) { this->setMouseTracking(true); }

protected:
    void keyPressEvent(QKeyEvent *event) override { keyPressed(event); }
    void keyReleaseEvent(QKeyEvent *event) override { keyReleased(event); }
    void baseKeyPress(QKeyEvent *event) override { W::keyPressEvent(event); }
    bool event(QEvent *event) override
    {
        const bool handled = W::event(event);
        if (isMouseEvent(event))
            mouseEvent(static_cast<QMouseEvent *>(event));
        return handled;
    }
};

// The text editing shared by text boxes and editable combo boxes: positions count characters, a
// write puts the caret at the start and raises Change when the text differs, typing stays within
// MaxLength (0: no limit).
class TextEditing
{
public:
    virtual ~TextEditing() = default;

    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    std::function<void()> onChange;

protected:
    // Pasted text, typed in through the control's key pipeline.
    virtual void typePasted(const QString &text) = 0;
    virtual bool readOnly() const { return false; }
    // The clipboard keys of a text: Shift+Insert pastes, Shift+Delete cuts, Ctrl+Insert copies.
    bool editingClipboardKey(const QKeyEvent *event);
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
    void noteTextSilently() { m_lastText = editorText(); }
    bool m_writing = false;

private:
    QString m_lastText;
    int m_maxLength = 0;
};

// The items of a list box or combo box with the properties the windows use; an index outside
// the items is a run-time error, as it was for the original.
class ListItems
{
public:
    bool Sorted() const { return m_items.sorted(); }
    // Set before the first item is added.
    void setSorted(bool sorted) { m_items.setSorted(sorted); }

    // Adds nothing else: no event. A sorted list puts the item in its place; NewIndex tells where.
    void AddItem(const QString &text, int index = -1) { AddItem(QStringView(text), index); }
    void AddItem(QStringView text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return m_items.count(); }
    // "" for an index outside the items.
    QString List(int index) const { return m_items.text(index); }
    // Writes an item's text in place, even in a sorted list.
    void setList(int index, const QString &text);
    long ItemData(int index) const;
    void setItemData(int index, long value);
    int NewIndex() const { return m_items.newIndex(); }
    int ListIndex() const { return m_items.selected(); }
    // Every item's text, in the list's order.
    QStringList texts() const;
    // Every line, as AddItem would add them one by one, without a copy of each (ItemList::addLines).
    void AddLines(const TextLines &lines) { m_items.addLines(lines); }
    // Visits every item's text as a view, without a copy of each (ItemList::forEach).
    void forEachItem(const std::function<void(QStringView text)> &visit) const { m_items.forEach(visit); }

    ItemList &items() { return m_items; }

protected:
    ListItems();
    virtual ~ListItems();
    ListItems(const ListItems &) = delete;
    ListItems &operator=(const ListItems &) = delete;

    // Around every change of the items: the view reacts to changed items of its own accord, and
    // the control puts back what it shows.
    virtual void beforeItemsChange() {}
    virtual void afterItemsChange() = 0;
    virtual void afterClear() {}
    void checkIndex(int index) const;

    ItemList m_items;
    // Set while the control itself moves its view, whose signals are then not the user's.
    bool m_syncing = false;

private:
    int m_changeDepth = 0;
    bool m_syncingBefore = false;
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
    // Selects the whole text whenever the box gets the focus, before GotFocus runs.
    bool selectAllOnFocus = false;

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
    void typePasted(const QString &text) override { typeText(text); }
    bool readOnly() const override { return Locked(); }
    void baseKeyPress(QKeyEvent *event) override;
    void afterKey() override { checkChanged(); }

private:
    friend class LineEditor;
    friend class PlainEditor;
    friend class Control;
    LineEditor *m_line = nullptr;
    PlainEditor *m_plain = nullptr;
};

class ComboBox : public ControlWidget<QComboBox>, public TextEditing, public ListItems
{
public:
    // An editable combo box; setDropDownList(true) makes it a list the user cannot type in.
    explicit ComboBox(QWidget *parent = nullptr);

    // The list's item data, not Qt's per-role data of the same name.
    using ListItems::setItemData;

    bool DropDownList() const { return m_editor == nullptr; }
    void setDropDownList(bool listOnly);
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
    void typePasted(const QString &text) override { typeText(text); }
    void baseKeyPress(QKeyEvent *event) override;
    void afterKey() override;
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

class ListView;

class ListBox : public ControlWidget<QWidget>, public ListItems
{
public:
    explicit ListBox(QWidget *parent = nullptr);

    // Selects the item, scrolls it into view and raises Click when the selection changes.
    void setListIndex(int index);
    // The selected item's text.
    QString Text() const;

    int TopIndex() const;
    void setTopIndex(int index);
    // Whole rows the list shows, and the height of one row in pixels.
    int VisibleCount() const;
    int ItemHeight() const;

    std::function<void()> onScroll;

    // Tab stops, in dialog units (a quarter of the font's average letter): a tab in an item moves on
    // to the next stop past what is already written; a negative stop aligns the text before it on the
    // right. Without stops a tab shows as a blank.
    void setTabStops(std::vector<int> stops);
    // A dialog unit across, in pixels of the list's font.
    double DialogUnit() const;

    QListView *view() const;

protected:
    void baseKeyPress(QKeyEvent *event) override;
    bool raisesOwnClick() const override { return true; }
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void afterItemsChange() override;

private:
    friend class ListView;
    void select(int index, bool fromUser, bool clickAlways = false);
    void applyTop();
    void syncView();
    void syncSelection();
    ListView *m_view = nullptr;
    int m_top = 0;
};

class Label : public ControlWidget<QLabel>
{
public:
    explicit Label(QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }
    // Raises Change on every write, even of the same caption.
    void setCaption(const QString &caption);
    // vbLeftJustify, vbRightJustify or vbCenter.
    void setAlignment(int alignment);
    // vbTransparent or vbOpaque.
    void setBackStyle(int style);
    // vbBSNone or vbFixedSingle.
    void setBorderStyle(int style);
    void setAutoSize(bool autoSize);
    // The box this label names: its caption, without the access key's "&", is the box's name on the
    // accessibility bus, also after the caption changes; the access key moves the focus to the box.
    void setBuddy(QWidget *box);

    std::function<void()> onChange;

private:
    QString m_caption;
    bool m_autoSize = false;
};

// Gives each text, combo and list box of a window whose own code named no label for it the label
// that stands before it: the nearest control on its left on the same row, or else the only one just
// above it, when that is a label naming no other box. A box left without a label inside a frame takes
// the frame's caption as its name.
void pairLabelsWithBoxes(QWidget &window);

// What the three kinds of button share: a caption, and a Click of their own.
template <class W> class ButtonControl : public ControlWidget<W>
{
public:
    explicit ButtonControl(QWidget *parent) : ControlWidget<W>(parent) {}
    QString Caption() const { return this->text(); }
    void setCaption(const QString &caption) { this->setText(caption); }

protected:
    bool raisesOwnClick() const override { return true; }
    void baseKeyRelease(QKeyEvent *event) override { W::keyReleaseEvent(event); }
    void press() override { this->click(); }
    bool event(QEvent *event) override
    {
        // An access key shared by two controls only moves the focus between them, as Qt does.
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            this->accessKeyPressed();
            return true;
        }
        return ControlWidget<W>::event(event);
    }
    // Set while code writes the value, whose signals are then not the user's.
    bool m_writing = false;
};

class CheckBox : public ButtonControl<QCheckBox>
{
public:
    explicit CheckBox(QWidget *parent = nullptr);
    int Value() const;
    // Raises Click when the value changes.
    void setValue(int value);
};

class OptionButton : public ButtonControl<QRadioButton>
{
public:
    explicit OptionButton(QWidget *parent = nullptr);
    bool Value() const { return isChecked(); }
    // True selects this one and raises its Click when it was not selected; the others of the
    // same container drop silently.
    void setValue(bool value);
};

class CommandButton : public ButtonControl<QPushButton>
{
public:
    explicit CommandButton(QWidget *parent = nullptr);

protected:
    void baseKeyPress(QKeyEvent *event) override;
};

class Frame : public ControlWidget<QGroupBox>
{
public:
    explicit Frame(QWidget *parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PictureBox : public ControlWidget<QWidget>
{
public:
    explicit PictureBox(QWidget *parent = nullptr);

    enum Align { AlignNone = 0, AlignTop = 1, AlignBottom = 2 };
    // A picture box aligned to the top or bottom of a main frame fills its width there.
    int AlignMode() const { return m_align; }
    void setAlign(int align);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // vbBSNone or vbFixedSingle.
    void setBorderStyle(int style);
    // vbTwips (the default) or vbPixels: the unit of the mouse events and of ScaleWidth/ScaleHeight.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode) { m_scaleMode = mode; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // What is drawn on the box stays on it (a persistent image the size of the box).
    QImage &canvas();
    void Cls();
    void Refresh() { update(); }

    std::function<void()> onResize;
    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QPointF toScale(QPointF pixels) const override;

private:
    QPixmap m_picture;
    QImage m_canvas;
    int m_align = AlignNone;
    int m_scaleMode = vbTwips;
    int m_border = vbBSNone;
};

class ScrollBar : public ControlWidget<QScrollBar>
{
public:
    explicit ScrollBar(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
    int Min() const { return minimum(); }
    void setMin(int value);
    int Max() const { return maximum(); }
    void setMax(int value);
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int value) { setSingleStep(value); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int value) { setPageStep(value); }
    int Value() const { return value(); }
    // Raises Change when the value changes.
    void setValue(int value);

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    void written(const std::function<void()> &write);
    bool m_writing = false;
};

class Timer : public QObject
{
public:
    explicit Timer(QObject *parent = nullptr);
    bool Enabled() const { return m_enabled; }
    // Enabling restarts the count.
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void setInterval(int ms);

    std::function<void()> onTimer;

private:
    void restart();
    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};

class Image : public ControlWidget<QLabel>
{
public:
    explicit Image(QWidget *parent = nullptr);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    void setBorderStyle(int style);

    // An image the user presses like a button: Tab reaches it and shows the focus on it; Space (down,
    // then up) and Enter press it as the left button would in its middle (MouseDown, MouseUp, Click);
    // the accessibility bus shows it as a button named by its tool tip, which it can press.
    void setPressable(bool pressable);
    bool Pressable() const { return m_pressable; }

protected:
    void press() override;
    void baseKeyPress(QKeyEvent *event) override;
    void baseKeyRelease(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showPicture();
    void buttonDown();
    void buttonUp();
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_pressable = false;
    bool m_spaceDown = false;
};

// An item of a window's menu: its caption and its Click.
struct MenuItem {
    explicit MenuItem(const QString &caption = QString()) : Caption(caption) {}
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    std::function<void()> onClick;
};

// A menu of a window that is shown as a pop-up menu over its controls (Form::PopupMenu).
struct Menu {
    QString Caption;
    std::vector<MenuItem *> Items;
};

// A line between two points of its container, in twips.
class Line : public QWidget
{
public:
    explicit Line(QWidget *parent = nullptr);
    void setLine(int x1, int y1, int x2, int y2);
    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setBorderColor(unsigned bgr);
    void setBorderWidth(int pixels);
    bool Visible() const { return !isHidden(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = Qt::black;
    int m_width = 1;
};

} // namespace platform
