#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform
{

// What a key does to a text, for the controls that can take back a change: types a character,
// erases one (Backspace, Delete), or anything else (a text typed in whole, a move, a shortcut).
enum class EditKind { Other, Typing, Erasing };

// A text and its selection, as an undo brings them back.
struct TextState {
    QString text;
    int start = 0;
    int length = 0;
    bool operator==(const TextState &) const = default;
};

// The changes of one box's text that an undo takes back and a redo brings back. One change is what
// one edit does (a key with all its handlers, a text typed in whole, a write by code), a change made
// outside any edit, or a run of typing (or of erasing) in which each key starts where the last one
// left the text. The box tells the history around each edit and at each change; it never reads the
// box itself.
class UndoHistory
{
public:
    // Around an edit, `now` being the text as it stands; nested edits are part of the outermost one.
    void beginEdit(EditKind kind, const TextState &now);
    void endEdit(const TextState &now);
    // The text has changed. Outside any edit `before` is the text it had (the selection's place
    // before it is gone). A change the user did not see (`shown` false) leaves nothing to take back.
    void changed(const QString &before, bool shown);
    // What was before belongs to another record: nothing of it comes back.
    void clear();
    // A click in the box, or the focus coming to it: what is typed next is a change of its own.
    void endRun() { m_runKind = EditKind::Other; }

    // Whether an undo has a text to bring back other than `now` that `accepts` takes (every text
    // when unset).
    bool canUndo(const QString &now, const std::function<bool(const QString &)> &accepts) const;
    // The state an undo (or a redo) brings back from `now`, none when there is none. The states
    // passed over go with it, since the box refuses them; `now` is kept for the way back.
    std::optional<TextState> undo(const TextState &now, const std::function<bool(const QString &)> &accepts);
    std::optional<TextState> redo(const TextState &now, const std::function<bool(const QString &)> &accepts);

private:
    static std::optional<TextState> take(std::vector<TextState> &from, std::vector<TextState> &to,
                                         const TextState &now,
                                         const std::function<bool(const QString &)> &accepts);

    std::vector<TextState> m_undo, m_redo;
    int m_editDepth = 0;
    EditKind m_editKind = EditKind::Other;
    TextState m_editBefore;
    bool m_editRecorded = false;
    // Where the last run of typing or erasing left the text: an edit of the same kind that starts
    // there goes on with the same change.
    EditKind m_runKind = EditKind::Other;
    TextState m_runEnd;
};

} // namespace platform
