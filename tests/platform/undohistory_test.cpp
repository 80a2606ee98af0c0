#include "platform/undohistory.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// A box as the history sees it: its text and caret, and the edits the box tells about.
struct Casella {
    UndoHistory storia;
    TextState ora;
    bool mostrata = true;

    // One edit that leaves the text `testo` with the caret at its end (an edit that changes nothing
    // tells no change).
    void modifica(EditKind tipo, const QString &testo)
    {
        storia.beginEdit(tipo, ora);
        const QString prima = ora.text;
        ora = {testo, int(testo.size()), 0};
        if (testo != prima)
            storia.changed(prima, mostrata);
        storia.endEdit(ora);
    }
    void digita(const QString &testo) { modifica(EditKind::Typing, ora.text + testo); }
    bool annulla(const std::function<bool(const QString &)> &accetta = {})
    {
        return riporta(storia.undo(ora, accetta));
    }
    bool ripristina() { return riporta(storia.redo(ora, {})); }
    bool riporta(const std::optional<TextState> &stato)
    {
        if (stato)
            ora = *stato;
        return stato.has_value();
    }
};

// Keys typed one after another, each where the last one left the text, are one change; a click, a
// key of another kind, or a key typed elsewhere starts the next. Undo takes the changes back one by
// one with the selection they had, redo brings them back until the text changes otherwise.
TEST(UndoHistory, TakesBackOneChangeAtATimeAndBringsItBack)
{
    Casella c;
    c.digita("ab");
    c.digita("c");
    c.modifica(EditKind::Erasing, "ab");
    c.storia.endRun();
    c.digita("d");
    c.modifica(EditKind::Other, "WRITTEN");
    c.ora.start = 2; // the caret moved
    c.modifica(EditKind::Typing, "WRxITTEN");

    const char *indietro[] = {"WRITTEN", "abd", "ab", "abc", ""};
    for (const char *testo : indietro) {
        ASSERT_TRUE(c.storia.canUndo(c.ora.text, {}));
        ASSERT_TRUE(c.annulla());
        EXPECT_EQ(c.ora.text, QString::fromUtf8(testo));
    }
    EXPECT_EQ(c.ora.start, 0);
    EXPECT_FALSE(c.annulla()) << "nothing left: the box beeps";

    ASSERT_TRUE(c.ripristina());
    EXPECT_EQ(c.ora.text, "abc");
    EXPECT_EQ(c.ora.start, 3);
    c.digita("z");
    EXPECT_FALSE(c.ripristina()) << "a new change ends what redo could bring back";
    ASSERT_TRUE(c.annulla());
    EXPECT_EQ(c.ora.text, "abc");
}

// A text the box would refuse now is passed over, and goes; one the user never saw, a record loaded
// over the old one, and a hundred changes back are not kept.
TEST(UndoHistory, KeepsOnlyWhatMayComeBack)
{
    Casella c;
    c.modifica(EditKind::Other, "1");
    c.modifica(EditKind::Other, "1,2,3");
    c.modifica(EditKind::Other, "5");
    const auto senzaDueVirgole = [](const QString &t) { return t.count(u',') < 2; };
    ASSERT_TRUE(c.annulla(senzaDueVirgole));
    EXPECT_EQ(c.ora.text, "1");
    EXPECT_TRUE(c.ripristina());
    EXPECT_EQ(c.ora.text, "5");
    ASSERT_TRUE(c.annulla());
    EXPECT_EQ(c.ora.text, "1") << "1,2,3 went when it was passed over";

    // A change outside any edit (the editor's own drag) brings back the text alone.
    c.ora.start = 1;
    c.storia.changed("1", true);
    c.ora = {"dragged", 7, 0};
    ASSERT_TRUE(c.annulla());
    EXPECT_EQ(c.ora, (TextState{"1", 0, 0}));

    c.mostrata = false;
    c.modifica(EditKind::Other, "hidden");
    c.mostrata = true;
    EXPECT_FALSE(c.annulla());

    c.modifica(EditKind::Other, "A");
    c.modifica(EditKind::Other, "B");
    c.annulla();
    c.storia.clear();
    EXPECT_FALSE(c.annulla());
    EXPECT_FALSE(c.ripristina());

    for (int i = 0; i < 150; ++i)
        c.modifica(EditKind::Other, QString::number(i));
    int indietro = 0;
    while (c.annulla())
        ++indietro;
    EXPECT_EQ(indietro, 100);
    EXPECT_EQ(c.ora.text, "49");
}

} // namespace
