/*
 * Wraps a Qt scroll bar and a QTimer as controls that call handler fields. When the user moves the
 * scroll bar, the move runs through fromUser and fires Scroll while the thumb is held, or Change
 * otherwise or on release. Writes by code run through written, which mutes the valueChanged
 * handler and fires Change itself, once, if the value moved. The timer restarts whenever Enabled
 * or Interval is written.
 */
#include "platform/forms/scrollbar.h"

namespace platform
{

ScrollBar::ScrollBar(QWidget *parent, Qt::Orientation orientation) : ControlWidget<QScrollBar>(parent)
{
    setOrientation(orientation);
    // The default range, until Min and Max are set.
    setRange(0, 32767);
    QObject::connect(this, &QScrollBar::valueChanged, this, [this] {
        // A write by code is told by written, so it is not told here a second time.
        if (m_writing)
            return;
        fromUser([this] { fire(isSliderDown() ? onScroll : onChange); });
    });
    QObject::connect(this, &QScrollBar::sliderReleased, this,
                     [this] { fromUser([this] { fire(onChange); }); });
}

void ScrollBar::written(const std::function<void()> &write)
{
    // Comparing with the value from before catches a value that Qt clamps when the range narrows.
    // For example, at value 20, setMax(10) moves the value to 10 and fires Change once.
    const int before = value();
    m_writing = true;
    write();
    m_writing = false;
    if (value() != before)
        fire(onChange);
}

void ScrollBar::setMin(int value)
{
    written([&] { setMinimum(value); });
}

void ScrollBar::setMax(int value)
{
    written([&] { setMaximum(value); });
}

void ScrollBar::setValue(int value)
{
    // An out-of-range value is refused rather than clamped by Qt.
    if (value < minimum() || value > maximum())
        throw RuntimeError(380, QStringLiteral("Valore della proprietà non valido"));
    written([&] { QScrollBar::setValue(value); });
}

Timer::Timer(QObject *parent) : QObject(parent)
{
    QObject::connect(&m_timer, &QTimer::timeout, this,
                     [this] { Control::fromUser([this] { Control::fire(onTimer); }); });
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    restart();
}

void Timer::restart()
{
    // An interval of 0 or less stops the timer even when enabled.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace platform
