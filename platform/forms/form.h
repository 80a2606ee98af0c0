#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/vb.h"

class QMdiArea;
class QMdiSubWindow;
class QVBoxLayout;

namespace platform
{

class Control;
struct Menu;

// A window of the program. A concrete window derives from Form, creates its controls as members
// in its constructor, wires their events there and overrides the steps it has (Form_Load, ...).
// Windows reach each other only through the registry below: form<T>() creates and loads a window
// on first use, exactly as the original did.
class Form : public QWidget
{
public:
    enum Kind { TopLevel, MdiChild, MdiParent };
    explicit Form(Kind kind = TopLevel);
    ~Form() override;

    Kind kind() const { return m_kind; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The window's own steps.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int & /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int & /*Cancel*/) {}

    // Shows the window (loading it first); vbModal blocks the caller until the window is hidden
    // or unloaded.
    void Show(int mode = vbModeless);
    void Hide();
    // Paints the shown window now, before a blocking pause: lets the pending window messages through
    // until the desktop has put the window on the screen (a second at most), then once more to paint it.
    void Refresh();
    // Unloads the window: QueryUnload and Unload may cancel; the object is destroyed later, so a
    // window may unload itself inside its own handler.
    bool Unload(int unloadMode = vbFormCode);
    bool Visible() const;
    bool Loaded() const { return m_loaded; }

    // Shows the menu as a pop-up menu at the mouse pointer and runs the Click of the item chosen;
    // returns once the menu is closed.
    void PopupMenu(const Menu &menu);

    // The keyboard order of the window's controls: Enter and Tab move to the next enabled and
    // visible one, Esc and Shift+Tab to the previous one, wrapping around.
    void setFocusOrder(std::vector<Control *> order) { m_focusOrder = std::move(order); }
    const std::vector<Control *> &focusOrder() const { return m_focusOrder; }
    void focusNext(Control *from);
    void focusPrevious(Control *from);
    bool inFocusOrder(const Control *control) const;
    // The control that has, or last had, the focus in this window.
    Control *ActiveControl() const;
    // Runs the Validate of the window's enabled and visible controls, the active one first; at the
    // first that cancels, the focus goes there and the answer is false.
    bool ValidateControls();

    // A record loaded into the window, a reset or a hand-over: what its boxes held before belongs to
    // other values, which no undo may bring back. While one lives, a text that code writes into a box
    // of the window, the box's own handlers included, ends that box's undo history. Nested ones count.
    class NewContents
    {
    public:
        explicit NewContents(Form &form) : m_form(&form) { ++form.m_newContents; }
        ~NewContents()
        {
            if (m_form)
                --m_form->m_newContents;
        }
        NewContents(const NewContents &) = delete;
        NewContents &operator=(const NewContents &) = delete;

    private:
        QPointer<Form> m_form; // a load may close the window
    };
    bool receivingNewContents() const { return m_newContents > 0; }

    // Size of the inside of the window, in twips.
    void setClientSize(int width, int height);
    int ScaleWidth() const { return pixelsToTwips(width()); }
    int ScaleHeight() const { return pixelsToTwips(height()); }
    void centerOnScreen();
    void setTopmost(bool topmost);
    // A fixed border: no resizing, no minimise or maximise box. Set in the constructor; a child
    // window's frame made later in the main frame takes it over.
    void setFixedBorder();
    void setMaximizeButton(bool enabled);
    // The window's background, in the designs' &H00BBGGRR form; the controls keep their own.
    void setBackColor(unsigned bgr);

    // The main frame's area for child windows (MdiParent only).
    QMdiArea *mdiArea() const { return m_mdiArea; }
    // A picture box aligned to the top or bottom edge of the main frame.
    void dock(QWidget *widget, bool top);
    QMdiSubWindow *subWindow() const { return m_subWindow; }

    // Used by the registry and the desktop services.
    void markLoaded() { m_loaded = true; }
    // Gives each text, combo and list box whose window's own code named no label for it the label
    // that stands before it: the nearest control on its left on the same row, or else the only one
    // just above it, when that is a label naming no other box. A box left without a label inside a
    // frame takes the frame's caption as its name. A list left without any label, alone in its
    // window, speaks the window's title.
    void pairLabelsWithBoxes();
    void attachToParent(Form &parent);
    void setModalLoop(QEventLoop *loop) { m_modalLoop = loop; }
    bool inModalLoop() const { return m_modalLoop != nullptr; }
    void destroyNow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void activated();
    // Gives the lists that speak the window's title its new title: a picker's caption, set after it
    // loads, is what its list speaks.
    void followTitle();
    // The border flags on the widget that carries the title bar: the sub-window frame of a child
    // window, the window itself otherwise.
    void applyBorder();
    // A modal window opens owned by the window it is opened from, centred on it.
    void takeOwner(QWidget *owner);
    // Leaves the registry and the main frame; returns the emptied sub-window frame to dispose of.
    QMdiSubWindow *leaveRegistry();
    void focusStep(Control *from, int step);
    QWidget *frameWidget() const;

    Kind m_kind;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_active = false;
    bool m_fixedBorder = false;
    int m_newContents = 0;
    std::vector<Control *> m_focusOrder;
    QEventLoop *m_modalLoop = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QVBoxLayout *m_frameLayout = nullptr;
    int m_topDocks = 0;
    QMdiSubWindow *m_subWindow = nullptr;
};

namespace detail
{
Form *findForm(std::type_index type);
// Registers a newly made window and loads it (the main frame first for a child window).
void loadForm(std::type_index type, Form *form);
void setMdiParentFactory(std::function<Form *()> factory);
} // namespace detail

// The window of class T, created and loaded on first use.
template <class T> T &form()
{
    if (Form *existing = detail::findForm(typeid(T)))
        return static_cast<T &>(*existing);
    T *made = new T;
    detail::loadForm(typeid(T), made);
    return *made;
}

template <class T> bool isLoaded()
{
    return detail::findForm(typeid(T)) != nullptr;
}

// Unloads the window of class T when it is loaded; never creates it.
template <class T> void unload()
{
    if (Form *existing = detail::findForm(typeid(T)))
        existing->Unload();
}

// The main frame is declared before the first window opens (at start, or by a test's fixture), so
// that loading a child window loads and shows it first.
template <class T> void registerMdiParent()
{
    detail::setMdiParentFactory([]() -> Form * { return &form<T>(); });
}
// No main frame: child windows open on their own (tests clear the declaration after each case).
inline void clearMdiParent()
{
    detail::setMdiParentFactory(nullptr);
}

// The loaded windows, in the order they were loaded.
std::vector<Form *> loadedForms();
// Destroys every window without running its steps (tests end with this).
void destroyAllForms();

// Lets the pending window messages be processed once.
void DoEvents();

} // namespace platform
