#include "platform/undohistory.h"

#include <utility>

namespace platform
{

void UndoHistory::beginEdit(EditKind kind, const TextState &now)
{
    if (m_editDepth++ > 0)
        return;
    m_editKind = kind;
    m_editBefore = now;
    m_editRecorded = false;
}

void UndoHistory::endEdit(const TextState &now)
{
    if (--m_editDepth > 0)
        return;
    // A run goes on only from where its last key left the text, and another change ends it; a key
    // that changes nothing (Shift held for a capital) leaves it alone.
    if (m_editRecorded && m_editKind != EditKind::Other) {
        m_runKind = m_editKind;
        m_runEnd = now;
    } else if (m_editRecorded) {
        m_runKind = EditKind::Other;
    }
}

void UndoHistory::changed(const QString &before, bool shown)
{
    m_redo.clear();
    if (!shown) {
        m_undo.clear();
        m_runKind = EditKind::Other;
        return;
    }
    TextState earlier;
    if (m_editDepth == 0) {
        // Made outside the key pipeline and any write (the editor's own drag).
        earlier.text = before;
        m_runKind = EditKind::Other;
    } else {
        if (std::exchange(m_editRecorded, true))
            return;
        if (m_editKind != EditKind::Other && m_editKind == m_runKind && m_editBefore == m_runEnd)
            return;
        earlier = m_editBefore;
    }
    constexpr std::size_t Kept = 100;
    if (m_undo.size() == Kept)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(earlier));
}

void UndoHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_runKind = EditKind::Other;
}

namespace
{

// The last of `states` that may come back: not the text shown now, and taken by `accepts`; -1 for none.
qsizetype restorable(const std::vector<TextState> &states, const QString &now,
                     const std::function<bool(const QString &)> &accepts)
{
    for (qsizetype i = qsizetype(states.size()); i-- > 0;) {
        const QString &text = states[std::size_t(i)].text;
        if (text != now && (!accepts || accepts(text)))
            return i;
    }
    return -1;
}

} // namespace

bool UndoHistory::canUndo(const QString &now, const std::function<bool(const QString &)> &accepts) const
{
    return restorable(m_undo, now, accepts) >= 0;
}

std::optional<TextState> UndoHistory::undo(const TextState &now,
                                           const std::function<bool(const QString &)> &accepts)
{
    return take(m_undo, m_redo, now, accepts);
}

std::optional<TextState> UndoHistory::redo(const TextState &now,
                                           const std::function<bool(const QString &)> &accepts)
{
    return take(m_redo, m_undo, now, accepts);
}

std::optional<TextState> UndoHistory::take(std::vector<TextState> &from, std::vector<TextState> &to,
                                           const TextState &now,
                                           const std::function<bool(const QString &)> &accepts)
{
    const qsizetype i = restorable(from, now.text, accepts);
    if (i < 0)
        return std::nullopt;
    TextState state = std::move(from[std::size_t(i)]);
    from.resize(std::size_t(i));
    to.push_back(now);
    return state;
}

} // namespace platform
