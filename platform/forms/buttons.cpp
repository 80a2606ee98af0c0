/*
 * Builds the check box, option button, command button and frame on Qt's widgets. A change the user
 * makes reaches fire(onClick) through fromUser; one made by code sets m_writing, so the widget's
 * own signal is ignored and setValue raises Click itself. A command button yields first to a
 * refused focus move, then to the form's validation.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/form.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace platform
{

CheckBox::CheckBox(QWidget *parent) : ButtonControl<QCheckBox>(parent)
{
    // stateChanged comes from the user and from setValue alike; m_writing keeps a written value
    // from raising Click twice.
    QObject::connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!m_writing)
            fromUser([this] { fire(onClick); });
    });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    if (value < vbUnchecked || value > vbGrayed)
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    if (value == Value())
        return;
    m_writing = true;
    // The third state is allowed only while shown: tristate goes on before PartiallyChecked and
    // off after Checked or Unchecked, so once the value leaves grayed, a user's click toggles
    // between two states.
    if (value == vbGrayed)
        setTristate(true);
    setCheckState(value == vbChecked  ? Qt::Checked
                  : value == vbGrayed ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
    if (value != vbGrayed)
        setTristate(false);
    m_writing = false;
    fire(onClick);
}

OptionButton::OptionButton(QWidget *parent) : ButtonControl<QRadioButton>(parent)
{
    // toggled comes for the button turned off too; only the one turned on raises Click, so one
    // pick raises one Click.
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_writing)
            fromUser([this] { fire(onClick); });
    });
}

void OptionButton::setValue(bool value)
{
    if (value == isChecked())
        return;
    m_writing = true;
    if (value) {
        setChecked(true);
    } else {
        // Qt ignores unchecking an auto-exclusive radio button, so exclusivity is switched off
        // around it, leaving no option of the group chosen.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
    m_writing = false;
    if (value)
        fire(onClick);
}

CommandButton::CommandButton(QWidget *parent) : ButtonControl<QPushButton>(parent)
{
    setAutoDefault(false);
    enterMovesFocus = false;
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        fromUser([this] {
            // Nothing is read while the box being left, or any other, holds what it refuses.
            if (takeRefusedFocus())
                return;
            if (Form *form = parentForm(); CausesValidation && form && !form->ValidateControls())
                return;
            fire(onClick);
        });
    });
}

void CommandButton::baseKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

Frame::Frame(QWidget *parent) : ControlWidget<QGroupBox>(parent) {}

bool Frame::event(QEvent *event)
{
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous())
        return ControlWidget<QGroupBox>::event(event);
    const Form *form = parentForm();
    if (!form)
        return ControlWidget<QGroupBox>::event(event);
    // The first control in the form's focus order that lies inside this frame, is enabled and
    // would show with it takes the key.
    for (Control *control : form->focusOrder()) {
        QWidget *w = control->widget();
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this)) {
            control->accessKeyPressed();
            return true;
        }
    }
    return ControlWidget<QGroupBox>::event(event);
}

void Frame::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    if (!autoFillBackground())
        return;
    // The style shades the inside of a frame; a frame given a back colour is that colour inside its
    // line, as on the old desktop, so that a check box or picture of the same colour does not stand out.
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().color(QPalette::Window));
}

} // namespace platform
