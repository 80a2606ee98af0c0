#pragma once

#include <QString>
#include <functional>

// Whether an output file can be replaced: asked before each document is printed to its fixed name.

// Results of FileBloccato.
enum : int {
    FileAssente = -999,    // no such file: the document can be written there
    FileInUsoAltrove = -1, // held by another program (it holds a lock on it)
    FileLibero = 0,
    FileNonApribile = -2, // exists but cannot be probed (a folder, no permission): not "in use"
};

// True when the path names an existing file or folder.
bool FileTrovato(const QString &path);

// Probes the file without reading or changing it. Nothing on Linux locks a file the way an open
// file is locked on Windows, so "held by another program" means another process holds an advisory
// lock on it (flock or a record lock); a viewer merely showing it does not stop the writer, which
// replaces files by renaming over them.
int FileBloccato(const QString &path);

// The notice shown when the file is in use.
QString MessaggioFileInUso();

// True when the file is held by another program; `avvisa` has then been called with the notice
// (the caller shows it in a message box titled "Fiscoro" with the information icon and OK). False,
// without a notice, when the file is free, absent, or cannot be probed for another reason.
bool VerificaFileInUso(const QString &path, const std::function<void(const QString &)> &avvisa);
