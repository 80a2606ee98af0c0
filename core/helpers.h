#pragma once

#include "core/resources.h"
#include "platform/textlines.h"

#include <QString>

namespace core
{

// Helpers every window uses: folders, files, the fields of separated archive lines, separators,
// and the help pages the program carries. Only the opening of a help page and the reading of an
// archive with damaged lines show a message.

// Whether the file can be opened for reading; a folder, a pipe, a device, an empty path or any error
// gives false, and nothing waits.
bool EsisteFile(const QString &path);

// The program folder without a trailing separator: callers append "/ici.dat" and the like.
QString PercorsoApp();

// The private temporary folder, ending with the separator; the program folder when none can be
// made. Every generated file goes there under a fixed name.
QString PercorsoTemp();

// Field n (from 1) of a line whose fields are joined by the separator; "" for n < 1 or a field
// beyond the last.
QString EstraiCampo(const QString &riga, const QString &separatore, int n);
// The same as a view into the line, for the readers that go through a whole archive.
QStringView CampoRiga(QStringView riga, QChar separatore, int n);

int ContaVirgole(const QString &riga);
int ContaPuntiVirgola(const QString &riga);

// These change the caller's variable in place and also return the changed text; the const
// overloads serve callers that pass a temporary.
QString VirgoleInPuntiVirgola(QString &riga);
inline QString VirgoleInPuntiVirgola(const QString &riga)
{
    QString copy = riga;
    return VirgoleInPuntiVirgola(copy);
}

// Replaces every occurrence, left to right, never rescanning inserted text. An empty searched
// text changes nothing.
QString SostituisciTesto(QString &testo, const QString &cerca, const QString &sostituto);
inline QString SostituisciTesto(const QString &testo, const QString &cerca, const QString &sostituto)
{
    QString copy = testo;
    return SostituisciTesto(copy, cerca, sostituto);
}

// Writes the embedded help page with that resource number into the temporary folder under the
// given name and opens it with its default handler. A page the program does not carry leaves an
// existing file as it is (a missing one is created empty) and is still opened. A page that cannot be
// written, or that nothing can open, is told to the user.
void ApriPaginaHtml(const QString &nomeFile, int risorsa);
void ApriPaginaHtml(const PaginaAiuto &pagina);

// The clean-up at exit: the help pages this run wrote into the temporary folder, each while it is
// still the file written.
void CancellaPagineAiuto();

// Deletes a file of the temporary folder when this run wrote it there and it is still that file;
// errors are absorbed.
void CancellaFileTemp(const QString &nomeFile);

// Every line of an archive in the program folder, whole, in file order; a missing file is an empty
// archive. Lines too long to be records (damaged lines, which the reader keeps cut) are told to the
// user once a run for each archive; the file stays as it is.
platform::FileStatus LeggiRigheArchivio(const QString &percorso, QStringList &righe);
platform::FileStatus LeggiRigheArchivio(const QString &percorso, platform::TextLines &righe);
// The first of the lines that reads riga, or -1. riga is a line as a read keeps it, so a damaged line
// too long for a record is found by its start.
qsizetype CercaRiga(const platform::TextLines &righe, QStringView riga);

} // namespace core
