/*
 * Gives a label its accessibility and keeps the box it names in step with it. A factory installed
 * for each Label makes an interface that names the label by its caption, marks it read-only and
 * reports its buddy as the box it labels. Setting the buddy or the caption writes the caption,
 * without its access-key ampersands, as the box's accessible name. withoutAccessKey and nameBox
 * are the shared helpers; nameBox also names the widget a box hands its focus to and a combo box's
 * edit line, so the name is on whichever part a screen reader lands.
 */
#include "platform/forms/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "platform/forms/control_p.h"

namespace platform
{

namespace
{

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
        // A name set explicitly on the label wins over its caption.
        if (const QString name = widget()->accessibleName(); !name.isEmpty())
            return name;
        const auto *label = static_cast<const Label *>(widget());
        // Only a label with a buddy drops the ampersands, as only then do they mark an access key.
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
        // Reporting the buddy as Labelled lets a screen reader tie the label to its box; a label
        // without a buddy adds nothing, since no interface is found for a null object.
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
    // Declining any object that is not a Label leaves it to the other factories.
    return label ? new LabelAccessible(label) : nullptr;
}

} // namespace

// Drops each single '&' and keeps one of a doubled pair: "Save && &Quit" becomes "Save & Quit",
// and a lone '&' at the end is dropped.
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

void nameBox(QWidget *box, const QString &name)
{
    box->setAccessibleName(name);
    // A box whose focus goes to an inner widget must carry the name there too, where the focus and
    // the screen reader actually land.
    if (QWidget *inner = box->focusProxy())
        inner->setAccessibleName(name);
    // An editable combo's line edit takes the focus while typing, so it gets the same name.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

Label::Label(QWidget *parent) : ControlWidget<QLabel>(parent)
{
    installAccessibleFactory(labelAccessible);
    // Plain text, so a caption is never read as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(vbLeftJustify);
}

void Control::setAccessibleCaption(const QString &name)
{
    // Gives any control the same naming a buddy gets, inner focus widget and combo edit line
    // included.
    nameBox(m_self, name);
}

void Label::setBuddy(QWidget *box)
{
    QLabel::setBuddy(box);
    // Names the box from the current caption at once; later setCaption calls rename it.
    if (box)
        nameBox(box, withoutAccessKey(m_caption));
}

void Label::setCaption(const QString &caption)
{
    // The raw caption is kept apart from the shown text, so Caption returns exactly what was
    // written.
    m_caption = caption;
    setText(caption);
    if (buddy())
        nameBox(buddy(), withoutAccessKey(caption));
    // Resizing after setText fits the label to the new caption.
    if (m_autoSize)
        adjustSize();
    fire(onChange);
}

void Label::setAlignment(int alignment)
{
    // Vertical alignment is always top; only the horizontal part comes from the argument.
    QLabel::setAlignment(horizontalAlignment(alignment) | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    // Only vbOpaque fills the background; every other value leaves it unfilled.
    setAutoFillBackground(style == vbOpaque);
}

void Label::setBorderStyle(int style)
{
    setFrameStyle(frameOfBorder(style));
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    // Turning AutoSize off keeps the current size; turning it on fits the caption now.
    if (autoSize)
        adjustSize();
}

} // namespace platform
