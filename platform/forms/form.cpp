#include "platform/forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <map>

#include "platform/desktop.h"
#include "platform/forms/control_p.h"
#include "platform/forms/controls.h"
#include "platform/forms/look.h"

namespace platform
{

namespace
{

struct Registry {
    std::map<std::type_index, Form *> byType;
    std::vector<Form *> order;
    std::function<Form *()> mdiParent;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

void forget(Form *form)
{
    Registry &r = registry();
    for (auto it = r.byType.begin(); it != r.byType.end();) {
        if (it->second == form)
            it = r.byType.erase(it);
        else
            ++it;
    }
    r.order.erase(std::remove(r.order.begin(), r.order.end(), form), r.order.end());
}

Control *controlOf(QWidget *widget, const Form *form)
{
    for (QWidget *w = widget; w && w != form; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<Control *>(w))
            return control;
    }
    return nullptr;
}

bool isBox(const QWidget *widget)
{
    return dynamic_cast<const TextBox *>(widget) || dynamic_cast<const ComboBox *>(widget) ||
           dynamic_cast<const ListBox *>(widget);
}

Label *labelOf(const QWidget *box)
{
    for (QObject *sibling : box->parentWidget()->children())
        if (auto *label = dynamic_cast<Label *>(sibling); label && label->buddy() == box)
            return label;
    return nullptr;
}

// The siblings next to a box: the nearest control on its left in the same row, and the row of
// controls standing just above it.
struct Vicini {
    QWidget *left = nullptr;
    std::vector<QWidget *> above;
    int aboveBottom = -1;
};

Vicini viciniOf(const QWidget *box)
{
    const QRect b = box->geometry();
    Vicini v;
    for (QObject *object : box->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == box || !dynamic_cast<Control *>(sibling))
            continue;
        const QRect s = sibling->geometry();
        const int right = s.x() + s.width(), bottom = s.y() + s.height();
        // A pixel of overlap is rounding of the twips, not a control on top of another.
        if (right <= b.x() + 1 && s.y() < b.y() + b.height() && bottom > b.y()) {
            if (!v.left || right > v.left->x() + v.left->width())
                v.left = sibling;
        } else if (bottom <= b.y() + 1 && s.x() < b.x() + b.width() && right > b.x()) {
            if (bottom > v.aboveBottom)
                v.above.clear(), v.aboveBottom = bottom;
            if (bottom == v.aboveBottom)
                v.above.push_back(sibling);
        }
    }
    return v;
}

// The label that stands before the box among its siblings, or none.
Label *labelBefore(const QWidget *box)
{
    const Vicini v = viciniOf(box);
    if (auto *label = dynamic_cast<Label *>(v.left); label && !label->buddy())
        return label;
    // Above only a single caption close by: a row of labels there heads the columns of a list.
    if (v.above.size() == 1 && box->y() - v.aboveBottom <= box->height())
        if (auto *label = dynamic_cast<Label *>(v.above.front()); label && !label->buddy())
            return label;
    return nullptr;
}

// The column headings right above a list, left to right, joined as a screen reader reads a row:
// the name of a list that has no caption of its own. Empty when no row of labels heads it.
QString headingsOf(const QWidget *box)
{
    if (!dynamic_cast<const ListBox *>(box))
        return QString();
    Vicini v = viciniOf(box);
    std::sort(v.above.begin(), v.above.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QStringList headings;
    for (QWidget *w : v.above) {
        auto *label = dynamic_cast<Label *>(w);
        if (!label)
            return QString();
        if (const QString text = withoutAccessKey(label->Caption()).simplified(); !text.isEmpty())
            headings << text;
    }
    return headings.size() >= 2 ? headings.join(QStringLiteral(", ")) : QString();
}

// The property of a list that speaks its window's title, which it follows as the title changes.
constexpr char NamedByTitle[] = "platformNamedByTitle";

} // namespace

Form::Form(Kind kind) : QWidget(nullptr), m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(programFont());
    if (kind == MdiParent) {
        m_frameLayout = new QVBoxLayout(this);
        m_frameLayout->setContentsMargins(0, 0, 0, 0);
        m_frameLayout->setSpacing(0);
        m_mdiArea = new QMdiArea(this);
        m_mdiArea->setBackground(palette().brush(QPalette::Dark));
        // A child window larger than the area (a larger desktop font, a form of a given size) can
        // always be scrolled into reach, as on the old desktop.
        m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_frameLayout->addWidget(m_mdiArea, 1);
        QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea, [](QMdiSubWindow *sub) {
            if (auto *child = sub ? dynamic_cast<Form *>(sub->widget()) : nullptr)
                child->activated();
        });
    }
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
    forget(this);
}

QWidget *Form::frameWidget() const
{
    return m_subWindow ? static_cast<QWidget *>(m_subWindow) : const_cast<Form *>(this);
}

void Form::attachToParent(Form &parent)
{
    if (!parent.mdiArea())
        return;
    m_subWindow = parent.mdiArea()->addSubWindow(this);
    m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_subWindow->setWindowIcon(windowIcon());
    m_subWindow->adjustSize();
    // At the area's top left, not cascaded below a window that is about to close (a hand-over): a
    // child window fits the frame whole only from there.
    m_subWindow->move(0, 0);
    applyBorder();
}

void Form::dock(QWidget *widget, bool top)
{
    if (!m_frameLayout)
        return;
    m_frameLayout->removeWidget(widget);
    widget->setProperty("platformDocked", true);
    widget->setFixedHeight(widget->height());
    if (top)
        m_frameLayout->insertWidget(m_topDocks++, widget);
    else
        m_frameLayout->addWidget(widget);
}

void Form::Show(int mode)
{
    if (!m_loaded)
        return;
    // The control the user was in when a modal window opened gets the focus back when it closes.
    QPointer<QWidget> opener;
    if (mode == vbModal) {
        if (Visible() || m_modalLoop)
            throw RuntimeError(
                400, QStringLiteral("Form già visualizzato; impossibile visualizzarlo come modale"));
        opener = QApplication::focusWidget();
        takeOwner(opener ? opener->window() : QApplication::activeWindow());
        setWindowModality(Qt::ApplicationModal);
    }
    if (m_subWindow) {
        m_subWindow->show();
        m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
        QWidget *frame = m_subWindow->window();
        if (frame->isVisible() && !frame->isActiveWindow())
            QApplication::setActiveWindow(frame);
    } else {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    if (mode == vbModal) {
        QPointer<Form> self(this);
        desktop().runModal(*this);
        if (self)
            self->setWindowModality(Qt::NonModal);
        if (opener && opener->isVisible()) {
            if (Control *control = controlOf(opener, nullptr))
                control->SetFocus();
            else
                opener->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Form::takeOwner(QWidget *owner)
{
    if (m_subWindow || !owner || owner == this || parentWidget() == owner)
        return;
    setParent(owner, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // A window whose design gives no size takes the size of its contents when first shown.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    QRect box(QPoint(), frameGeometry().size());
    box.moveCenter(owner->frameGeometry().center());
    move(box.topLeft());
}

void Form::Hide()
{
    frameWidget()->hide();
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::Refresh()
{
    QElapsedTimer waited;
    waited.start();
    DoEvents();
    const QWindow *window = frameWidget()->window()->windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < 1000)
        DoEvents();
    DoEvents();
}

bool Form::Visible() const
{
    return !frameWidget()->isHidden();
}

bool Form::Unload(int unloadMode)
{
    if (!m_loaded || m_unloading)
        return true;
    m_unloading = true;
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel == 0 && m_kind == MdiParent) {
        // The children go first; one that refuses keeps the frame open.
        std::vector<Form *> children;
        for (Form *form : registry().order) {
            if (form->m_subWindow && form->m_subWindow->mdiArea() == m_mdiArea)
                children.push_back(form);
        }
        for (auto it = children.rbegin(); it != children.rend() && cancel == 0; ++it) {
            if (!(*it)->Unload(vbFormMDIForm))
                cancel = 1;
        }
    }
    if (cancel == 0)
        Form_Unload(cancel);
    m_unloading = false;
    if (cancel != 0)
        return false;

    // The window's own handler may still be running: destroy it when control is back in the loop.
    if (QMdiSubWindow *sub = leaveRegistry())
        sub->deleteLater();
    hide();
    deleteLater();
    return true;
}

void Form::destroyNow()
{
    delete leaveRegistry();
    delete this;
}

QMdiSubWindow *Form::leaveRegistry()
{
    m_loaded = false;
    forget(this);
    if (m_modalLoop)
        m_modalLoop->quit();
    QMdiSubWindow *sub = m_subWindow;
    m_subWindow = nullptr;
    if (sub) {
        sub->hide();
        if (QMdiArea *area = sub->mdiArea())
            area->removeSubWindow(this);
        else
            sub->setWidget(nullptr);
    }
    return sub;
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!m_loaded)
        return;
    bool closed = false;
    Control::fromUser([&] { closed = Unload(vbFormControlMenu); });
    if (closed)
        event->accept();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        followTitle();
    if (event->type() == QEvent::ActivationChange && !m_subWindow) {
        if (isActiveWindow())
            activated();
        else
            m_active = false;
    }
}

void Form::activated()
{
    if (!m_loaded || m_active)
        return;
    m_active = true;
    if (m_subWindow) {
        // Only one child is active at a time.
        for (Form *form : registry().order) {
            if (form != this && form->m_subWindow)
                form->m_active = false;
        }
    }
    Control::fromUser([this] { Form_Activate(); });
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_loaded)
        Control::fromUser([this] { Form_Resize(); });
}

void Form::PopupMenu(const Menu &menu)
{
    std::vector<MenuItem *> shown;
    QStringList captions;
    for (MenuItem *item : menu.Items) {
        if (item->Visible) {
            shown.push_back(item);
            captions << item->Caption;
        }
    }
    const int chosen = desktop().popupMenu(captions);
    if (chosen >= 0 && chosen < int(shown.size()) && shown[size_t(chosen)]->Enabled)
        Control::fire(shown[size_t(chosen)]->onClick);
}

bool Form::inFocusOrder(const Control *control) const
{
    return std::find(m_focusOrder.begin(), m_focusOrder.end(), control) != m_focusOrder.end();
}

Control *Form::ActiveControl() const
{
    return controlOf(focusWidget(), this);
}

bool Form::ValidateControls()
{
    Control *active = ActiveControl();
    std::vector<Control *> controls;
    if (active)
        controls.push_back(active);
    for (QWidget *child : findChildren<QWidget *>()) {
        auto *control = dynamic_cast<Control *>(child);
        if (control && control != active && control->parentForm() == this)
            controls.push_back(control);
    }
    for (Control *control : controls) {
        if (!control->onValidate || !control->Enabled() || !control->widget()->isVisibleTo(this))
            continue;
        bool cancel = false;
        control->onValidate(cancel);
        if (cancel) {
            control->SetFocus();
            return false;
        }
    }
    return true;
}

void Form::focusNext(Control *from)
{
    focusStep(from, 1);
}

void Form::focusPrevious(Control *from)
{
    focusStep(from, -1);
}

void Form::focusStep(Control *from, int step)
{
    const int count = int(m_focusOrder.size());
    if (count == 0)
        return;
    auto at = std::find(m_focusOrder.begin(), m_focusOrder.end(), from);
    int index = at == m_focusOrder.end() ? (step > 0 ? -1 : count) : int(at - m_focusOrder.begin());
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        Control *candidate = m_focusOrder[size_t(index)];
        QWidget *w = candidate->widget();
        if (candidate != from && w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus) {
            candidate->SetFocus();
            return;
        }
    }
}

bool Form::focusNextPrevChild(bool next)
{
    if (m_focusOrder.empty())
        return QWidget::focusNextPrevChild(next);
    Control *from = ActiveControl();
    Control::fromUser([&] { next ? focusNext(from) : focusPrevious(from); });
    return true;
}

void Form::setClientSize(int width, int height)
{
    // A fixed border fixes the size the window has until it is given another one here.
    if (m_fixedBorder)
        setFixedSize(twipsToPixels(width), twipsToPixels(height));
    else
        resize(twipsToPixels(width), twipsToPixels(height));
    if (m_subWindow) {
        if (m_fixedBorder) {
            m_subWindow->setMinimumSize(0, 0);
            m_subWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        m_subWindow->adjustSize();
        if (m_fixedBorder)
            m_subWindow->setFixedSize(m_subWindow->size());
    }
}

void Form::centerOnScreen()
{
    QWidget *frame = frameWidget();
    const QScreen *screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect box = frame->frameGeometry();
    box.moveCenter(screen->availableGeometry().center());
    frame->move(box.topLeft());
}

void Form::setTopmost(bool topmost)
{
    QWidget *frame = frameWidget();
    const bool visible = frame->isVisible();
    const QPoint place = frame->pos();
    frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    frame->move(place);
    if (visible)
        frame->show();
}

void Form::setFixedBorder()
{
    m_fixedBorder = true;
    setFixedSize(size());
    applyBorder();
}

void Form::applyBorder()
{
    if (!m_fixedBorder)
        return;
    // Naming the title-bar parts leaves out the minimise and maximise boxes and their menu commands.
    const Qt::WindowFlags parts =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QWidget *frame = frameWidget();
    frame->setWindowFlags((frame->windowFlags() & Qt::WindowType_Mask) | parts);
    if (m_subWindow) {
        m_subWindow->adjustSize();
        m_subWindow->setFixedSize(m_subWindow->size());
    }
}

void Form::setBackColor(unsigned bgr)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, vbColor(bgr));
    setPalette(background);
    setAutoFillBackground(true);
}

void Form::setMaximizeButton(bool enabled)
{
    frameWidget()->setWindowFlag(Qt::WindowMaximizeButtonHint, enabled);
}

namespace detail
{

Form *findForm(std::type_index type)
{
    const Registry &r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void setMdiParentFactory(std::function<Form *()> factory)
{
    registry().mdiParent = std::move(factory);
}

void loadForm(std::type_index type, Form *form)
{
    Registry &r = registry();
    // Known before its load step runs, so the step can already reach the window through form<T>().
    r.byType[type] = form;
    r.order.push_back(form);
    try {
        if (form->kind() == Form::MdiChild && r.mdiParent) {
            Form *parent = r.mdiParent();
            parent->Show();
            form->attachToParent(*parent);
        }
        form->markLoaded();
        form->pairLabelsWithBoxes();
        form->Form_Load();
        // A child window is shown the moment it is loaded.
        if (form->kind() == Form::MdiChild && form->Loaded())
            form->Show();
    } catch (...) {
        // A window whose load step failed is not loaded.
        if (findForm(type) == form)
            form->destroyNow();
        throw;
    }
}

} // namespace detail

std::vector<Form *> loadedForms()
{
    return registry().order;
}

void destroyAllForms()
{
    // Children first, so the main frame never holds a child that is already gone.
    std::vector<Form *> forms = registry().order;
    std::stable_partition(forms.begin(), forms.end(), [](Form *f) { return f->kind() != Form::MdiParent; });
    for (Form *form : forms)
        form->destroyNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DoEvents()
{
    QCoreApplication::processEvents();
}

void Form::pairLabelsWithBoxes()
{
    for (QWidget *box : findChildren<QWidget *>()) {
        if (!isBox(box) || labelOf(box) || !box->accessibleName().isEmpty())
            continue;
        if (Label *label = labelBefore(box)) {
            label->setBuddy(box);
            continue;
        }
        // Else the caption of its frame, or else the headings of its columns, or else, for a list
        // standing alone in a picker, the window's title.
        QString name;
        if (auto *frame = qobject_cast<QGroupBox *>(box->parentWidget()))
            name = withoutAccessKey(frame->title());
        if (name.isEmpty())
            name = headingsOf(box);
        if (name.isEmpty() && dynamic_cast<const ListBox *>(box) && box->parentWidget() == this &&
            !box->isHidden()) {
            box->setProperty(NamedByTitle, true);
            name = windowTitle();
        }
        if (!name.isEmpty())
            nameBox(box, name);
    }
}

void Form::followTitle()
{
    for (QWidget *box : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (box->property(NamedByTitle).toBool())
            nameBox(box, windowTitle());
}

} // namespace platform
