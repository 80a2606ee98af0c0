#include "platform/forms/label.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "platform/forms/combobox.h"
#include "platform/forms/control_p.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"

namespace platform
{

Label::Label(QWidget *parent) : ControlWidget<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(vbLeftJustify);
}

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

// The label that stands before the box among its siblings, or none.
Label *labelBefore(const QWidget *box)
{
    const QRect b = box->geometry();
    QWidget *left = nullptr;
    std::vector<QWidget *> above;
    int aboveBottom = -1;
    for (QObject *object : box->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == box || !dynamic_cast<Control *>(sibling))
            continue;
        const QRect s = sibling->geometry();
        const int right = s.x() + s.width(), bottom = s.y() + s.height();
        // A pixel of overlap is rounding of the twips, not a control on top of another.
        if (right <= b.x() + 1 && s.y() < b.y() + b.height() && bottom > b.y()) {
            if (!left || right > left->x() + left->width())
                left = sibling;
        } else if (bottom <= b.y() + 1 && s.x() < b.x() + b.width() && right > b.x()) {
            if (bottom > aboveBottom)
                above.clear(), aboveBottom = bottom;
            if (bottom == aboveBottom)
                above.push_back(sibling);
        }
    }
    if (auto *label = dynamic_cast<Label *>(left); label && !label->buddy())
        return label;
    // Above only a single caption close by: a row of labels there heads the columns of a list.
    if (above.size() == 1 && b.y() - aboveBottom <= b.height())
        if (auto *label = dynamic_cast<Label *>(above.front()); label && !label->buddy())
            return label;
    return nullptr;
}

} // namespace

void Control::setAccessibleCaption(const QString &name)
{
    nameBox(m_self, name);
}

void pairLabelsWithBoxes(QWidget &window)
{
    for (QWidget *box : window.findChildren<QWidget *>()) {
        if (!isBox(box) || labelOf(box) || !box->accessibleName().isEmpty())
            continue;
        if (Label *label = labelBefore(box))
            label->setBuddy(box);
        else if (auto *frame = qobject_cast<QGroupBox *>(box->parentWidget()))
            nameBox(box, withoutAccessKey(frame->title()));
    }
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
