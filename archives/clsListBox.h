#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace archives
{

// One item of a list box: its text and its item data.
struct VoceLista {
    QString testo;
    long dato = 0;
};

// Turns items made of fields joined by a separator into aligned columns for a fixed-pitch font: each
// column is as wide as its longest field; text columns are padded on the right, numeric columns
// (every field a number, or "---") on the left; the padding string follows every column. The window
// that shows the list sets its font and puts the items back (archives/forms/listacolonne.h).
class clsListBox
{
public:
    clsListBox();

    // Where an item is split into fields; ";" to begin with.
    QString ColumnSeparator() const { return m_separatore; }
    void setColumnSeparator(const QString &rhs) { m_separatore = rhs; }
    // Appended after every column; its first character pads the fields. Five blanks to begin with.
    QString ColumnPaddingString() const { return m_riempimento; }
    void setColumnPaddingString(const QString &rhs) { m_riempimento = rhs; }

    // Lays the items out in place, in the same order with the same item data. False, with the items
    // unchanged, when there is no pad character.
    bool FormatListBoxListItemsAsColumns(std::vector<VoceLista> &voci);

    // The width in characters of each column of the last layout.
    const QList<int> &LarghezzeColonne() const { return m_larghezze; }

private:
    QString m_separatore;
    QString m_riempimento;
    QList<int> m_larghezze;
};

} // namespace archives
