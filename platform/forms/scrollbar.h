/*
 * Declares two controls. ScrollBar exposes QScrollBar's range, single step, page step and value as
 * properties, and tells changes through onChange and onScroll. Timer runs a QTimer only while it
 * is enabled with a positive interval, and calls onTimer at each tick.
 */
#pragma once

#include <QObject>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "platform/forms/control.h"

namespace platform
{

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

    // Called after a change by the user (on release, for a drag) or by code.
    std::function<void()> onChange;
    // Called for each value change while the thumb is dragged.
    std::function<void()> onScroll;

private:
    void written(const std::function<void()> &write);
    // True only while written runs the write it was given.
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
    // Enabled by default, but with an interval of 0 nothing ticks until Interval is set.
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace platform
