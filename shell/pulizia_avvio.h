#pragma once

// What a run of the program killed before it was done leaves behind, cleared by the next start: the new
// files of archive rewrites and upgrade backups never put in place, a change of an archive shared by a
// hard link to put right, and the files of prints never put in place. Another copy of the program,
// running in another folder that shares the archives or with the same private temporary folder, may be
// at work on such files right now: whatever it holds locked is left to it.
namespace shell
{

void PuliziaAvvio();

} // namespace shell
