#include "platform/forms/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

#include "platform/forms/combobox.h"
#include "platform/forms/control_p.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"

namespace platform
{

namespace
{

// A caption as a screen reader speaks it: an access key's "&" dropped, "&&" standing for "&".
QString withoutAccessKey(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            spoken += caption.at(i);
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            spoken += caption.at(++i);
    }
    return spoken;
}

// A label on the accessibility bus as Qt shows one, named by what it shows, except that a label
// showing nothing is nameless: Qt's own would take the caption of the frame around it, so that an
// empty result box would be read as the frame's title.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(Label *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (const QString name = widget()->accessibleName(); !name.isEmpty())
            return name;
        const auto *label = static_cast<const Label *>(widget());
        return label->buddy() ? withoutAccessKey(label->Caption()) : label->Caption();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QAccessibleInterface *box =
                    QAccessible::queryAccessibleInterface(static_cast<const Label *>(widget())->buddy()))
                found.emplace_back(box, QAccessible::Labelled);
        return found;
    }
};

QAccessibleInterface *labelAccessible(const QString &, QObject *object)
{
    auto *label = dynamic_cast<Label *>(object);
    return label ? new LabelAccessible(label) : nullptr;
}

// The name goes to the box and to the widget inside it that takes the focus, which is the one a
// screen reader announces.
void nameBox(QWidget *box, const QString &name)
{
    box->setAccessibleName(name);
    if (QWidget *inner = box->focusProxy())
        inner->setAccessibleName(name);
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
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

Label::Label(QWidget *parent) : ControlWidget<QLabel>(parent)
{
    installAccessibleFactory(labelAccessible);
    setTextFormat(Qt::PlainText);
    setAlignment(vbLeftJustify);
}

void Control::setAccessibleCaption(const QString &name)
{
    nameBox(m_self, name);
}

void pairLabelsWithBoxes(QWidget &window)
{
    for (QWidget *box : window.findChildren<QWidget *>()) {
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
        if (name.isEmpty() && dynamic_cast<const ListBox *>(box) && box->parentWidget() == &window &&
            !box->isHidden()) {
            box->setProperty(NamedByTitle, true);
            name = window.windowTitle();
        }
        if (!name.isEmpty())
            nameBox(box, name);
    }
}

void followTitle(QWidget &window)
{
    for (QWidget *box : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (box->property(NamedByTitle).toBool())
            nameBox(box, window.windowTitle());
}

void Label::setBuddy(QWidget *box)
{
    QLabel::setBuddy(box);
    if (box)
        nameBox(box, withoutAccessKey(m_caption));
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(caption);
    if (buddy())
        nameBox(buddy(), withoutAccessKey(caption));
    if (m_autoSize)
        adjustSize();
    fire(onChange);
}

void Label::setAlignment(int alignment)
{
    QLabel::setAlignment(horizontalAlignment(alignment) | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    setAutoFillBackground(style == vbOpaque);
}

void Label::setBorderStyle(int style)
{
    setFrameStyle(frameOfBorder(style));
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (autoSize)
        adjustSize();
}

} // namespace platform
